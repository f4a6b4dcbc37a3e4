/*
 * Edits one string of the caller through a modal dialog. The string is read when the dialog opens
 * and written only on IDOK, so it must outlive the dialog, and cancelling leaves it as it was.
 */
#include "ui/NoteboardNameDialog.h"

#include "app/WindowText.h"
#include "res/NoteboardNameDialogIds.h"

NoteboardNameDialog::NoteboardNameDialog(HINSTANCE instance, HWND owner, String* nameOut, const char* title)
    : DialogBase(IDD_NOTEBOARD_NAME, instance, owner), name(nameOut), caption(title ? title : "")
{
}

INT_PTR NoteboardNameDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            name->assign(windowText(GetDlgItem(hwnd, NOTEBOARD_NAME_EDIT)));
            EndDialog(hwnd, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void NoteboardNameDialog::onInitDialog()
{
    // Ending here keeps the IDOK branch, which writes through name, from meeting a null pointer.
    if (!name) {
        EndDialog(hwnd, IDCANCEL);
        return;
    }
    centerOverOwner();
    SetDlgItemTextA(hwnd, NOTEBOARD_NAME_EDIT, name->chars());
    if (!caption.isEmpty())
        SetWindowTextA(hwnd, caption.chars());
}
