#pragma once
#include <cstdint>

#include "app/DialogBase.h"

class Note;

// The dialog that announces a note whose alarm is due. Snooze, clear and
// repeat change the note's alarm here; deleting and editing the note are
// left to the caller, which reads them from the result.
class AlarmDialog : public DialogBase {
public:
    enum Result {
        ALARM_NO_NOTE = 0,
        ALARM_DELETE_NOTE = 1,
        ALARM_CLEARED = 2,
        ALARM_SNOOZED = 3,
        ALARM_EDIT_NOTE = 4,
        ALARM_REPEATED = 5,
    };

    AlarmDialog(HINSTANCE instance, HWND owner, Note* note);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onInitDialog();
    void onShown();
    void onCommand(int id);
    void onClearOrRepeat();
    void onSnooze();
    void onOpenFile();
    // The snooze the dialog shows, in seconds; 0 when it is no number.
    int64_t snoozeSeconds() const;

    Note* note;
};

// Moves the note's repeating alarm to its next occurrence not before now and
// returns the steps taken. An alarm that cannot move on (no repeat, a step
// beyond the range of times, a kind of a damaged file) is switched off
// instead, and 0 returned: left on, it would be announced at every pass.
int moveAlarmOn(Note& note);
