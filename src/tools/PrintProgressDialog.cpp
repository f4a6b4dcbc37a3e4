/*
 * Shows the box of a running print job and turns its Cancel button into the shared printCancelled
 * flag, which the printing loop checks before each row.
 */
#include "tools/PrintProgressDialog.h"

#include "res/PrintProgressDialogIds.h"
#include "tools/Printing.h"

PrintProgressDialog::PrintProgressDialog(HINSTANCE instance, HWND owner)
    : DialogBase(IDD_PRINT_PROGRESS, instance, owner)
{
}

INT_PTR PrintProgressDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        centerOverOwner();
        EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        // FALSE keeps the system from setting the default keyboard focus.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL)
            return FALSE;
        // The box stays until the job is over and printText destroys it.
        printCancelled = 1;
        return TRUE;
    default:
        return FALSE;
    }
}
