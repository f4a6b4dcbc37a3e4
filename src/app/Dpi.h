#pragma once
#include <windows.h>

// The screen's resolution in dots per inch: 96 is 100 %, 144 is 150 %.
// Windows 8.1 and 10 tell it for each monitor; on older systems every
// monitor has the one DPI of the screen.
const int BASE_DPI = 96;

// The DPI that font heights and system metrics are measured in: the
// primary monitor's when the user logged on.
int systemDpi();
// The DPI of the monitor the window is on.
int windowDpi(HWND window);
// The DPI of the monitor nearest the point.
int dpiAtPoint(POINT point);

// Pixels at 96 DPI, at the DPI given (rounded to the nearest pixel).
int scaledToDpi(int pixels, int dpi);
// A system metric (GetSystemMetrics' SM_ values) at the DPI given.
int systemMetricAtDpi(int index, int dpi);

// For tests: from now on the system DPI is systemDpi and every monitor has
// monitorDpi; 0 and 0 give the screen's DPIs back.
void setDpiForTests(int systemDpi, int monitorDpi);

// Sent to a top-level window that moved to a monitor of another DPI, or
// whose monitor's DPI changed; the headers for Windows XP do not name it.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
