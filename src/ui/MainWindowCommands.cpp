// The main window's commands: dispatch, the note commands, the
// notifications of the list and the tabs, and the greying of the menus.
#include "ui/MainWindow.h"

#include <commctrl.h>

#include "app/UnicodeInput.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "tools/Clipboard.h"
#include "tools/ShellRoutines.h"

namespace {
// The high word of a command's wParam for a key of an accelerator table.
const WORD FROM_ACCELERATOR = 1;
}  // namespace

LRESULT MainWindow::onCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_EXIT:
        onExit();
        return 0;
    case IDM_ABOUT:
        onAbout();
        return 0;
    case IDM_ADD_NOTE:
        onAddNote();
        return 0;
    case IDM_EDIT_NOTE:
        onEditNote();
        return 0;
    case IDM_DELETE_NOTE:
        // The key deletes only the row the user is at: with the focus on
        // the tabs the row's selection is easily overlooked.
        if (HIWORD(wParam) == FROM_ACCELERATOR && GetFocus() != list.handle())
            return 0;
        onDeleteNote();
        return 0;
    case IDM_OPEN_LINKED_FILE:
        onOpenLinkedFile();
        return 0;
    case IDM_HIDE:
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case IDM_SHOW:
        onShow();
        return 0;
    case IDM_UNDO_DELETE:
        onUndoDelete();
        return 0;
    case IDM_CUT_NOTE:
        onCutNote();
        return 0;
    case IDM_COPY_NOTE:
        onCopyNote();
        return 0;
    case IDM_PASTE_NOTE:
        onPasteNote();
        return 0;
    case IDM_ADD_NOTEBOARD:
        onAddNoteboard();
        return 0;
    case IDM_RENAME_NOTEBOARD:
        onRenameNoteboard();
        return 0;
    case IDM_DELETE_NOTEBOARD:
        onDeleteNoteboard();
        return 0;
    case IDM_NEXT_BOARD:
        onSwitchBoard(1);
        return 0;
    case IDM_PREVIOUS_BOARD:
        onSwitchBoard(-1);
        return 0;
    case IDM_OPTIONS:
        onOptions();
        return 0;
    case IDM_FIND:
        onFind();
        return 0;
    case IDM_EXPORT_CLIPBOARD:
        onExportToClipboard();
        return 0;
    case IDM_EXPORT_FILE:
        onExportToFile();
        return 0;
    case IDM_PRINT_ALL:
        onPrintAll();
        return 0;
    case IDM_PRINT_NOTEBOARD:
        onPrintNoteboard();
        return 0;
    case IDM_PRINT_NOTE:
        onPrintNote();
        return 0;
    case IDM_HELP:
        onHelp();
        return 0;
    case IDM_LICENSE:
        onLicense();
        return 0;
    default:
        return WindowBase::windowProc(WM_COMMAND, wParam, lParam);
    }
}

void MainWindow::onAddNote()
{
    Note* note = noteFile->newNote();
    if (!note)
        return;
    Noteboard* board = tabs.currentBoard();
    if (!board || !editNote(note, board)) {
        delete note;
        return;
    }
    if (noteFile->addNote(board, note))
        list.showRow(addNoteToList(*note, list.handle(), 1));
}

void MainWindow::onEditNote()
{
    Note* note = list.selectedNote();
    if (!note || !editNote(note))
        return;
    // A merge under the dialog may have filled the list anew.
    const int row = list.findNote(note);
    if (row >= 0) {
        updateNoteInList(*note, list.handle(), row, 1);
        list.showRow(row);
    }
}

void MainWindow::onDeleteNote()
{
    int row = -1;
    Note* note = list.selectedNote(&row);
    if (!note || !tabs.currentBoard())
        return;
    // The row goes before its note is destroyed.
    SendMessageA(list.handle(), LVM_DELETEITEM, row, 0);
    noteFile->deleteNote(note);
    list.fitColumn();
}

void MainWindow::onCutNote()
{
    onCopyNote();
    onDeleteNote();
}

// Paste takes its note from the copy kept here; the Windows clipboard gets
// the text for other programs and is never read.
void MainWindow::onCopyNote()
{
    Note* note = list.selectedNote();
    if (!note)
        return;
    noteFile->copyNote(*note);
    copyTextToClipboard(hwnd, note->toText(noteFile->getSettings().monthFirstDates).chars());
}

void MainWindow::onPasteNote()
{
    Note* pasted = noteFile->pasteNote(tabs.currentBoard());
    if (pasted)
        list.showRow(addNoteToList(*pasted, list.handle(), 1));
}

// Into the board on display, whichever board the note came from.
void MainWindow::onUndoDelete()
{
    Note* restored = noteFile->undoDelete(tabs.currentBoard());
    if (restored)
        list.showRow(addNoteToList(*restored, list.handle(), 1));
}

void MainWindow::onOpenLinkedFile()
{
    Note* note = list.selectedNote();
    if (note && note->isFileLink())
        openWithShell(hwnd, note->getText());
}

LRESULT MainWindow::onNotify(int controlId, NMHDR* header)
{
    if (controlId == NOTE_LIST_ID)
        onListNotify(header);
    else if (controlId == NOTEBOARD_TABS_ID)
        onTabsNotify(header);
    return 0;
}

void MainWindow::onListNotify(NMHDR* header)
{
    switch (header->code) {
    case LVN_BEGINLABELEDITA:
        onBeginLabelEdit(header);
        break;
    case LVN_ENDLABELEDITA:
        onEndLabelEdit(header);
        break;
    case NM_DBLCLK:
        if (list.selectedNote())
            onEditNote();
        else
            onAddNote();
        break;
    default:
        break;
    }
}

// The editor takes only the first 259 characters of the row on its own: it
// gets the whole title, or a longer one would come back cut short.
void MainWindow::onBeginLabelEdit(NMHDR* header)
{
    labelEditing = 1;
    auto* note = reinterpret_cast<Note*>(reinterpret_cast<NMLVDISPINFOA*>(header)->item.lParam);
    auto edit = reinterpret_cast<HWND>(SendMessageA(header->hwndFrom, LVM_GETEDITCONTROL, 0, 0));
    if (!note || !edit)
        return;
    takeUnicodeInput(edit);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(edit, note->getTitle());
    SendMessageA(edit, EM_SETSEL, 0, -1);
}

// The control does not take the text itself: the row is written again
// from the note.
void MainWindow::onEndLabelEdit(NMHDR* header)
{
    labelEditing = 0;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    auto* note = reinterpret_cast<Note*>(item.lParam);
    if (!item.pszText || !note)
        return;
    note->setTitle(item.pszText);
    updateNoteInList(*note, header->hwndFrom, item.iItem, 1);
    list.fitColumn();
}

void MainWindow::onTabsNotify(NMHDR* header)
{
    if (header->code == UINT(TCN_SELCHANGE)) {
        refreshList();
    } else if (header->code == UINT(NM_DBLCLK)) {
        int tab = tabs.tabUnderCursor();
        if (tab == -1) {
            onAddNoteboard();
            return;
        }
        tabs.select(tab);
        refreshList();
        onRenameNoteboard();
    }
}

void MainWindow::updateMenus()
{
    HMENU menu = GetMenu(hwnd);
    if (!menu)
        return;
    const Note* note = list.selectedNote();
    const bool editing = labelEditing != 0;
    const bool noNote = !note || editing;
    const struct {
        UINT id;
        bool greyed;
    } items[] = {
        {IDM_EDIT_NOTE, noNote},
        {IDM_CUT_NOTE, noNote},
        {IDM_COPY_NOTE, noNote},
        {IDM_DELETE_NOTE, noNote},
        {IDM_PRINT_NOTE, noNote},
        {IDM_PASTE_NOTE, !noteFile->getClipboardNote() || editing},
        {IDM_UNDO_DELETE, !noteFile->getDeletedNotes().first() || editing},
        {IDM_OPEN_LINKED_FILE, noNote || !note->isFileLink()},
        {IDM_EXPORT_CLIPBOARD, editing},
        {IDM_EXPORT_FILE, editing},
        {IDM_PRINT_ALL, editing},
    };
    for (const auto& item : items)
        EnableMenuItem(menu, item.id, MF_BYCOMMAND | (item.greyed ? MF_GRAYED : MF_ENABLED));
}
