#pragma once
#include <cstdint>

#include "alarm/Alarm.h"
#include "app/DialogBase.h"
#include "store/String.h"

class Note;

// A note with all its parts: title, text, file link with auto start, and
// alarm with time, date and repeat. The alarm and the linked file are
// checked before anything is written. Ends with IDOK, IDCANCEL or
// NOTE_DIALOG_SWITCH (written, go on in the simple dialog).
class NoteDialog : public DialogBase {
public:
    NoteDialog(HINSTANCE instance, HWND owner, Note* note, int monthFirst);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void updateEnabling();
    // Shows the present moment when the alarm being edited is not ahead.
    void fillNowIfPast();
    // Rewrites the time or date field in its standard form, moved by shift
    // seconds; a field that cannot be read stays as it is.
    void reformatField(int field, int isDate, int32_t shift);
    // The weekday of a typed date, or "Invalid date".
    String weekdayOf(const char* text) const;
    void commit(int result);

private:
    // What the alarm's time controls say: on or off, the time and the date
    // as typed.
    struct AlarmTimeFields {
        int on;
        String time;
        String date;
    };

    void onInitDialog();
    void onCommand(int id, int code);
    void onDeltaPos(const NMHDR* header);
    int isChecked(int id) const;
    void showTime(const DateTime& when);
    int checkedRepeat() const;
    AlarmTimeFields alarmTimeFields() const;
    int isAlarmTimeAsShown() const;
    // Reads the time and date fields into workingAlarm; 0, after saying
    // why, when they give no alarm time that can be set.
    int readAlarmTime(int alarmOn);

    Note* note;
    int monthFirst;
    Alarm workingAlarm;
    // The alarm time as the dialog opened with it: left so, it is kept as
    // it was, also when it has passed by now.
    AlarmTimeFields shownAlarmTime = {0, String(), String()};
};
