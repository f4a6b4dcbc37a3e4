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
    void onInitDialog();
    void onCommand(int id, int code);
    void onDeltaPos(const NMHDR* header);
    int isChecked(int id) const;
    void showTime(const DateTime& when);
    int checkedRepeat() const;

    Note* note;
    int monthFirst;
    Alarm workingAlarm;
};
