#pragma once
// The window side of the stored fonts: the font dialog and font handles.
#include <windows.h>

class FontSpec;

// Runs the font dialog seeded with the font; 1 when the choice replaced it.
int chooseFont(FontSpec& font, HWND owner);
// A new font handle; the caller deletes it with DeleteObject.
HFONT createFont(const FontSpec& font);
