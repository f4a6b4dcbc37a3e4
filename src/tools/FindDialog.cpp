/*
 * Runs the search dialog over a set of noteboards. A search fills the list box with the titles of
 * matching notes and ties each note's pointer to its entry; the buttons, the detail text and the
 * jump all read the selected note back from there. The chosen note leaves through the caller's
 * slot. The pointers are borrowed, so the boards and their notes must stay in place while the
 * dialog is open.
 */
#include "tools/FindDialog.h"

#include "app/WindowText.h"
#include "res/FindDialogIds.h"
#include "store/NoteboardList.h"

FindDialog::FindDialog(HINSTANCE moduleInstance, HWND owner, const NoteboardList* searched, Note** slot)
    : DialogBase(IDD_FIND, moduleInstance, owner), boards(searched), resultSlot(slot)
{
    // Emptied at once, so a cancelled dialog leaves null in the slot.
    if (resultSlot)
        *resultSlot = nullptr;
}

INT_PTR FindDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return TRUE;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void FindDialog::onInitDialog()
{
    centerOverOwner();
    // Ending the dialog here matters to the other methods: search uses boards and gotoNote uses
    // resultSlot without a test of their own.
    if (!boards || !resultSlot) {
        EndDialog(hwnd, IDCANCEL);
        return;
    }
    // This clears each radio button whose id lies between the first two and checks the last one
    // given, so the ids of the group must stay in one run with these two at its ends.
    CheckRadioButton(hwnd, IDC_FIND_IN_BOTH, IDC_FIND_IN_TEXT, IDC_FIND_IN_BOTH);
    updateButtons();
    updateDetail();
}

void FindDialog::onCommand(int id, int notification)
{
    switch (id) {
    case IDCANCEL:
        EndDialog(hwnd, IDCANCEL);
        break;
    case IDC_FIND_SEARCH:
        search();
        break;
    case IDC_FIND_GOTO:
        gotoNote();
        break;
    case IDC_FIND_RESULTS:
        if (notification == LBN_SELCHANGE) {
            updateButtons();
            updateDetail();
        } else if (notification == LBN_DBLCLK) {
            gotoNote();
        }
        break;
    case IDC_FIND_TEXT:
        if (notification == EN_CHANGE)
            updateButtons();
        break;
    default:
        break;
    }
}

FindScope FindDialog::scope() const
{
    if (IsDlgButtonChecked(hwnd, IDC_FIND_IN_TEXT) == BST_CHECKED)
        return FIND_IN_TEXT;
    if (IsDlgButtonChecked(hwnd, IDC_FIND_IN_TITLE) == BST_CHECKED)
        return FIND_IN_TITLE;
    // Also the answer when no button of the group is checked.
    return FIND_IN_BOTH;
}

void FindDialog::search()
{
    String searchText = windowText(GetDlgItem(hwnd, IDC_FIND_TEXT));
    // An empty search text leaves the earlier hits in the list.
    if (searchText.isEmpty())
        return;
    HWND results = GetDlgItem(hwnd, IDC_FIND_RESULTS);
    // A list that draws and sets its scroll bar at every hit takes seconds
    // for a few hundred: the hits go in with redraw off, shown at once.
    SendMessageA(results, WM_SETREDRAW, FALSE, 0);
    SendMessageA(results, LB_RESETCONTENT, 0, 0);
    FindScope where = scope();
    for (PtrList::Node* b = boards->first(); b; b = b->next) {
        const Noteboard* board = boards->boardAt(b);
        if (!board)
            continue;
        for (PtrList::Node* n = board->first(); n; n = n->next) {
            Note* note = board->noteAt(n);
            if (!note || !noteMatches(*note, searchText.chars(), where))
                continue;
            // The list box answers with the place the title took, which in a sorted list need not
            // be the end. The note is tied to that index, so equal titles still lead to their own
            // notes.
            LRESULT index = SendMessageA(results, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(note->getTitle()));
            if (index != LB_ERR && index != LB_ERRSPACE)
                SendMessageA(results, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(note));
        }
    }
    SendMessageA(results, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not paint the list by itself.
    InvalidateRect(results, nullptr, TRUE);
    // Emptying the list dropped the selection without an LBN_SELCHANGE, so the buttons and the
    // detail are brought up to date here.
    updateButtons();
    updateDetail();
}

Note* FindDialog::selectedNote() const
{
    HWND results = GetDlgItem(hwnd, IDC_FIND_RESULTS);
    LRESULT index = SendMessageA(results, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return nullptr;
    LRESULT data = SendMessageA(results, LB_GETITEMDATA, WPARAM(index), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<Note*>(data);
}

void FindDialog::updateButtons()
{
    EnableWindow(GetDlgItem(hwnd, IDC_FIND_GOTO), selectedNote() != nullptr);
    EnableWindow(GetDlgItem(hwnd, IDC_FIND_SEARCH), GetWindowTextLengthA(GetDlgItem(hwnd, IDC_FIND_TEXT)) > 0);
}

void FindDialog::updateDetail()
{
    String detail;
    if (Note* note = selectedNote()) {
        detail.assign(note->getTitle());
        detail.append("\r\n");
        detail.append(note->getText());
    }
    SetDlgItemTextA(hwnd, IDC_FIND_DETAIL, detail.chars());
}

void FindDialog::gotoNote()
{
    // A double click gets here without passing the button that updateButtons disables, so the
    // selection is tested again.
    Note* note = selectedNote();
    if (!note)
        return;
    *resultSlot = note;
    // The slot is filled before the dialog ends, and the result differs from IDCANCEL, so the
    // caller can tell a jump from a cancel.
    EndDialog(hwnd, IDC_FIND_GOTO);
}
