#pragma once
#include <windows.h>

// Brings a window of the program in front of the user: restored first when
// it is minimised, shown when hidden.
void bringForward(HWND window);

// Brings the modal dialog or box that is open over a window forward. A
// window manager iconifies a dialog together with its owner without either
// hearing of it (a dialog has no minimise box, its owner is disabled):
// minimised and restored, the dialog is shown again, and its owner with it.
void bringPopupForward(HWND popup);
