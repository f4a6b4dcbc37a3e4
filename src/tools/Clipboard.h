#pragma once
#include <windows.h>

// Places text, with its terminating zero, on the clipboard as CF_TEXT and
// as CF_UNICODETEXT. 1 when the clipboard holds it; 0 leaves the clipboard
// as the system left it.
int copyTextToClipboard(HWND owner, const char* text);
