#pragma once
#include <windows.h>

class Settings;

// The main window's smallest tracking size.
const int MIN_WINDOW_WIDTH = 180;
const int MIN_WINDOW_HEIGHT = 115;

// 1 when enough of the saved rectangle lies on the screens to be used;
// screens is the rectangle around all monitors.
int isWindowRectVisible(const RECT& windowRect, const RECT& screens);
// The saved rectangle when it is wanted and visible on any monitor, else
// two fifths of the desktop in each direction, centred on it.
RECT startRect(int saveWindowPosition, const RECT& windowRect, const RECT& desktop, const RECT& screens);

// The same, for the settings and the real desktop and monitors.
RECT desktopRect();
RECT allScreensRect();
int isWindowRectVisible(const Settings& settings);
RECT startRect(const Settings& settings);
