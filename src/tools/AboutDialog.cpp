#include "tools/AboutDialog.h"

#include "res/resource.h"

AboutDialog::AboutDialog(HINSTANCE instance, HWND owner) : DialogBase(IDD_ABOUT, instance, owner) {}

INT_PTR AboutDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        centerOverOwner();
        return TRUE;
    case WM_COMMAND:
        // OK carries the cancel id, so OK, Esc and the close box all end here.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
