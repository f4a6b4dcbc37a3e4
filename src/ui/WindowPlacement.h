#pragma once
#include <windows.h>

class Settings;

// The main window's smallest tracking size.
const int MIN_WINDOW_WIDTH = 180;
const int MIN_WINDOW_HEIGHT = 115;

// 1 when enough of the saved rectangle lies on the desktop to be used.
int isWindowRectVisible(const RECT& windowRect, const RECT& desktop);
// The saved rectangle when it is wanted and visible, else two fifths of
// the desktop in each direction, centred on it.
RECT startRect(int saveWindowPosition, const RECT& windowRect, const RECT& desktop);

// The same, for the settings and the real desktop.
RECT desktopRect();
int isWindowRectVisible(const Settings& settings);
RECT startRect(const Settings& settings);
