// The edit flow: the full and the simple note dialog, in turn as the user
// switches, on one copy of the note.
#include "res/NoteDialogIds.h"
#include "res/SimpleNoteDialogIds.h"
#include "store/NoteFile.h"
#include "store/NoteMerge.h"
#include "ui/MainWindow.h"
#include "ui/NoteDialog.h"
#include "ui/SimpleNoteDialog.h"

namespace {
int isSameAlarm(const Note& note, int on, const Alarm& alarm)
{
    return note.hasAlarm() == on && note.getAlarm().getRepeat() == alarm.getRepeat() &&
           note.getAlarm().getTime().isEqual(alarm.getTime());
}
}  // namespace

// The hold of the open note dialog, for the merges made under it.
class EditHold {
public:
    EditHold(MergeHold*& slot, MergeHold& hold) : slot(slot) { slot = &hold; }
    ~EditHold() { slot = nullptr; }
    EditHold(const EditHold&) = delete;
    EditHold& operator=(const EditHold&) = delete;

private:
    MergeHold*& slot;
};

int MainWindow::editNote(Note* note, Noteboard* board)
{
    if (!note)
        return 0;
    MergeHold hold;
    hold.note = note;
    hold.board = board;
    EditHold held(editHold, hold);
    Note copy(*note);
    const int alarmWasOn = note->hasAlarm();
    const Alarm alarmBefore(note->getAlarm());
    const Settings& settings = noteFile->getSettings();
    // Each result names the dialog that comes next: SIMPLE_DIALOG_SWITCH
    // the full one, NOTE_DIALOG_SWITCH the simple one.
    INT_PTR state = settings.simpleEditByDefault ? NOTE_DIALOG_SWITCH : SIMPLE_DIALOG_SWITCH;
    while (state == SIMPLE_DIALOG_SWITCH || state == NOTE_DIALOG_SWITCH) {
        if (state == SIMPLE_DIALOG_SWITCH) {
            NoteDialog dialog(instance, hwnd, &copy, settings.monthFirstDates);
            state = dialog.doModal();
        } else {
            SimpleNoteDialog dialog(instance, hwnd, &copy, settings.monthFirstDates);
            state = dialog.doModal();
        }
    }
    if (state != IDOK) {
        letGoOfHeld(hold, note, board, 0);
        return 0;
    }
    // The alarm monitor goes on while the dialogs are open: an edit that
    // left the alarm as it was keeps what the monitor did to the note's
    // alarm meanwhile (an auto-start file opened, its alarm moved on).
    if (isSameAlarm(copy, alarmWasOn, alarmBefore)) {
        copy.getAlarm() = note->getAlarm();
        copy.setAlarm(note->hasAlarm() ? &note->getAlarm() : nullptr);
    }
    if (!letGoOfHeld(hold, note, board, board || !isSameNote(copy, *note)))
        return 0;
    note->copyFrom(copy);
    return 1;
}

// A note or a board that another computer deleted while the dialog was
// open stayed for the dialog alone: it goes when the dialog ends without
// keeping anything in it. 0 when the note went.
int MainWindow::letGoOfHeld(const MergeHold& hold, Note* note, Noteboard* board, int keeps)
{
    const int adds = board != nullptr;
    if (keeps || (adds && !hold.boardKeptForHold) || (!adds && !hold.noteKeptForHold))
        return 1;
    if (adds && board->count() == 0)
        noteFile->deleteBoard(board);
    if (!adds) {
        Noteboard* holder = noteFile->getBoards().findBoardOfNote(note);
        holder->remove(note);
        if (hold.boardKeptForHold && holder->count() == 0)
            noteFile->deleteBoard(holder);
    }
    showMergedNotes(tabs.currentBoard(), list.selectedNote());
    return 0;
}
