#pragma once
#include <windows.h>

// Has an edit control take typed characters whole. A control made by the
// ANSI functions gets each typed character in the ANSI code page, one
// message per character, and a character that needs more than one byte of
// UTF-8 cannot pass that way: it arrives as "?". The message loop must
// take messages as UTF-16 (GetMessageW) for this to help. The control's
// text still goes in and out through the ANSI functions, in UTF-8.
void takeUnicodeInput(HWND control);

