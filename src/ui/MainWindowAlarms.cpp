// The alarm monitor: finds the first note whose alarm is due and announces
// it, by opening its file, by a beep, or with the alarm dialog.
#include "ui/MainWindow.h"

#include "alarm/AlarmDialog.h"
#include "app/ModalPopup.h"
#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "tools/ShellRoutines.h"
#include "ui/Beeper.h"

void MainWindow::checkAlarms(int forced)
{
    // The dialogs and boxes of a pass pump messages: a pass started from
    // them would stack a second announcement on the first.
    if (alarmCheckBusy)
        return;
    alarmCheckBusy = 1;
    Note* note = findDueNote();
    const int result = note ? handleDueNote(note, forced) : AlarmDialog::ALARM_NO_NOTE;
    alarmCheckBusy = 0;
    // The edit that the alarm dialog asked for is a dialog like any other:
    // the passes while it is open deal with the other alarms as under any
    // dialog, so it runs once this pass is over.
    if (result == AlarmDialog::ALARM_EDIT_NOTE)
        onEditNote();
}

Note* MainWindow::findDueNote()
{
    Note* note = noteFile->getBoards().findDueNote();
    setTrayAlert(note ? 1 : 0);
    return note;
}

int MainWindow::handleDueNote(Note* note, int forced)
{
    if (note->isFileLink() && note->hasAlarm() && note->isAutoStart()) {
        autoStartNote(note);
        delayCountdown = ALARM_DELAY_PASSES;
        return AlarmDialog::ALARM_NO_NOTE;
    }
    // A modal dialog of ours is open, most often a note being edited.
    if (!IsWindowEnabled(hwnd)) {
        beep(MB_ICONINFORMATION);
        if (--delayCountdown <= 0) {
            delayCountdown = ALARM_DELAY_PASSES;
            messageBoxId(alarmBoxOwner(), STR_ALARM_DELAYED, MB_ICONINFORMATION);
        }
        return AlarmDialog::ALARM_NO_NOTE;
    }
    HWND front = GetForegroundWindow();
    if (!forced && !noteFile->getSettings().popDialogForAlarms && front != hwnd && !IsChild(hwnd, front)) {
        showNote(note);
        beep(MB_ICONINFORMATION);
        return AlarmDialog::ALARM_NO_NOTE;
    }
    const int result = showAlarm(note);
    delayCountdown = ALARM_DELAY_PASSES;
    return result;
}

// While a modal dialog is open the boxes of a pass belong to it: a box
// owned by the disabled main window would enable it again as it closes,
// under the dialog that is still open.
HWND MainWindow::alarmBoxOwner() const
{
    return modalPopupOf(hwnd);
}

void MainWindow::autoStartNote(Note* note)
{
    openWithShell(alarmBoxOwner(), note->getText());
    moveAlarmOn(*note);
    int row = list.findNote(note);
    if (row != -1)
        updateNoteInList(*note, list.handle(), row, 1);
    setTrayAlert(0);
}

int MainWindow::showAlarm(Note* note)
{
    // The control of ours that has the keyboard, if any: the dialog gives
    // it back as it closes.
    HWND focus = GetFocus();
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    FlashWindow(hwnd, TRUE);
    beep(MB_ICONINFORMATION);
    showNote(note);
    FlashWindow(hwnd, FALSE);
    AlarmDialog dialog(instance, hwnd, note);
    const int result = int(dialog.doModal());
    // Deleting and editing go to the note the dialog announced, whatever
    // the selection is by now: a title edited in place selects its own
    // note again as the dialog takes the focus.
    showNote(note);
    if (result == AlarmDialog::ALARM_DELETE_NOTE)
        onDeleteNote();
    returnFocus(focus);
    setTrayAlert(0);
    return result;
}

// The main window that the closed dialog left active does not take the
// focus by itself; another program that the user went to meanwhile keeps
// it.
void MainWindow::returnFocus(HWND control)
{
    if (IsChild(hwnd, control) && GetActiveWindow() == hwnd)
        SetFocus(control);
}
