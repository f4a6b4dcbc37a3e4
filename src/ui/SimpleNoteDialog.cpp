/*
 * Lets the user edit a note's title and text, and writes them back only through commit. Opening
 * fills the two fields and builds the summary line from the alarm and the link flag. OK and the
 * switch button both go through commit, so going on to the full dialog keeps what was typed;
 * cancelling writes nothing.
 */
#include "ui/SimpleNoteDialog.h"

#include "app/WindowText.h"
#include "res/SimpleNoteDialogIds.h"
#include "res/StringIds.h"
#include "store/Note.h"
#include "ui/LinkedFile.h"
#include "ui/NoteFields.h"

SimpleNoteDialog::SimpleNoteDialog(HINSTANCE instance, HWND owner, Note* edited, int monthFirstDates)
    : DialogBase(IDD_SIMPLE_NOTE, instance, owner), note(edited), monthFirst(monthFirstDates)
{
}

INT_PTR SimpleNoteDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    // Tested ahead of the switch, so that no handler below works on a null note.
    if (!note) {
        EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case SIMPLE_DIALOG_SWITCH:
            // The command's identifier becomes the dialog's result, which tells the caller which
            // of the two buttons was pressed.
            commit(LOWORD(wParam));
            return TRUE;
        case IDCANCEL:
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        case SIMPLE_NOTE_TITLE:
        case SIMPLE_NOTE_TEXT:
            if (HIWORD(wParam) == EN_MAXTEXT)
                tellNoteTooLong(hwnd);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void SimpleNoteDialog::onInitDialog()
{
    centerOverOwner();
    allowWholeNote(hwnd, SIMPLE_NOTE_TITLE, SIMPLE_NOTE_TEXT);
    SetDlgItemTextA(hwnd, SIMPLE_NOTE_TITLE, note->getTitle());
    SetDlgItemTextA(hwnd, SIMPLE_NOTE_TEXT, note->getText());
    String summary = note->hasAlarm() ? note->getAlarm().describe(monthFirst) : String(STR_NO_ALARM);
    if (note->isFileLink()) {
        String blank(STR_SPACE);
        summary.append(blank);
        summary.append(blank);
        summary.append(String(STR_FILE_LINK));
    }
    SetDlgItemTextA(hwnd, SIMPLE_NOTE_SUMMARY, summary.chars());
}

void SimpleNoteDialog::commit(int result)
{
    String title = windowText(GetDlgItem(hwnd, SIMPLE_NOTE_TITLE));
    String text = windowText(GetDlgItem(hwnd, SIMPLE_NOTE_TEXT));
    // For a file link the text is the file's path. The check comes before both setters, so a
    // refusal leaves the note unchanged and the dialog open with the typed text.
    if (note->isFileLink() && !confirmLinkedFile(hwnd, text.chars()))
        return;
    note->setTitle(title.chars());
    note->setText(text.chars());
    EndDialog(hwnd, result);
}
