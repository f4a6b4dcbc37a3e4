#pragma once
#include <windows.h>

#include "store/String.h"

// The text of a window or control, of any length; empty for no window.
String windowText(HWND window);
