#pragma once
// The shell's folder picker.
#include <windows.h>

#include "store/String.h"

// Runs the picker with the title, starting at folder when it names one. 1
// when the user chose a folder: folder then holds its path in the
// program's code page, or is empty when the path has no form there (a
// character the code page lacks). 0 on Cancel, or when the picker could
// not run; folder is then as it was.
int chooseFolder(HWND owner, const char* title, String& folder);
