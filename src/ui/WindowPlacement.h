#pragma once
#include <windows.h>

class Settings;

// The main window's smallest tracking size at 96 DPI.
const int MIN_WINDOW_WIDTH = 180;
const int MIN_WINDOW_HEIGHT = 115;

// The smallest tracking size at a DPI.
SIZE minWindowSize(int dpi);

// The note file keeps the window's top left corner in screen pixels and its
// size in pixels at 96 DPI: a rectangle saved on a screen of one DPI comes
// back where it was and as large, for its text and pictures, on another.
RECT rectToSave(const RECT& windowRect, int dpi);
RECT savedRectAt(const RECT& saved, int dpi);

// 1 when enough of the rectangle lies on the screens to be used at the
// DPI; screens is the rectangle around all monitors.
int isWindowRectVisible(const RECT& windowRect, const RECT& screens, int dpi);
// The saved rectangle at the DPI of the monitor at its corner, when it is
// wanted and visible on any monitor; else two fifths of the desktop in each
// direction, but no less than the smallest size at the desktop's DPI,
// centred on it.
RECT startRect(int saveWindowPosition, const RECT& saved, int savedDpi, const RECT& desktop, int desktopDpi,
               const RECT& screens);

// The same, for the settings and the real desktop and monitors.
RECT desktopRect();
RECT allScreensRect();
int isWindowRectVisible(const Settings& settings);
RECT startRect(const Settings& settings);
