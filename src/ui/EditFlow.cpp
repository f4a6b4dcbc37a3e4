// The edit flow: the full and the simple note dialog, in turn as the user
// switches, on one copy of the note.
#include "res/NoteDialogIds.h"
#include "res/SimpleNoteDialogIds.h"
#include "store/NoteFile.h"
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

int MainWindow::editNote(Note* note)
{
    if (!note)
        return 0;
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
    if (state != IDOK)
        return 0;
    // The alarm monitor goes on while the dialogs are open: an edit that
    // left the alarm as it was keeps what the monitor did to the note's
    // alarm meanwhile (an auto-start file opened, its alarm moved on).
    if (isSameAlarm(copy, alarmWasOn, alarmBefore)) {
        copy.getAlarm() = note->getAlarm();
        copy.setAlarm(note->hasAlarm() ? &note->getAlarm() : nullptr);
    }
    note->copyFrom(copy);
    return 1;
}
