#pragma once
#include <windows.h>
#include <commdlg.h>

// The system's common dialogs, from their library loaded at the first one:
// as an import, its loading would add to every start. Each answers FALSE,
// as when cancelled, when the library or the dialog cannot be had.
BOOL chooseFontDialog(CHOOSEFONTA* dialog);
BOOL printDialog(PRINTDLGA* dialog);
BOOL openFileDialog(OPENFILENAMEA* dialog);
BOOL saveFileDialog(OPENFILENAMEA* dialog);
