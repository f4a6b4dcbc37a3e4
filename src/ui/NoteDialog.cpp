/*
 * Fills a dialog from one note, helps the user type an alarm time, and writes the note only when
 * the input has passed its checks. dialogProc hands messages to onInitDialog, onCommand and
 * onDeltaPos, and the controls hold the user's input until commit reads them. workingAlarm is a
 * copy of the note's alarm made in the constructor, so cancelling leaves the note as it was.
 * shownAlarmTime records the time controls once they are filled; commit compares against it to
 * decide whether the time must be read and checked again.
 */
#include "ui/NoteDialog.h"

#include <commctrl.h>

#include <cstring>
#include <initializer_list>

#include "app/WindowText.h"
#include "res/NoteDialogIds.h"
#include "res/StringIds.h"
#include "store/Note.h"
#include "tools/ShellRoutines.h"
#include "ui/LinkedFile.h"
#include "ui/NoteFields.h"

namespace {
const int FIELD_CAPACITY = 100;
const int REFORMAT_CAPACITY = 20;
const int WEEKDAY_CAPACITY = 20;
const int32_t SECONDS_PER_DAY = 86400;
const int32_t SECONDS_PER_MINUTE = 60;

// The repeat kinds 1 to 5 and their radio buttons.
const int REPEAT_BUTTONS[] = {NOTE_DIALOG_HOURLY, NOTE_DIALOG_DAILY, NOTE_DIALOG_WEEKLY, NOTE_DIALOG_MONTHLY,
                              NOTE_DIALOG_YEARLY};

// Kind 3 gives index 2, the weekly button. A kind outside the table falls to the yearly button
// instead of reading past its end.
int repeatButton(int kind)
{
    return kind >= REPEAT_HOURLY && kind < REPEAT_YEARLY ? REPEAT_BUTTONS[kind - REPEAT_HOURLY]
                                                         : NOTE_DIALOG_YEARLY;
}
}  // namespace

NoteDialog::NoteDialog(HINSTANCE instance, HWND owner, Note* edited, int monthFirstDates)
    : DialogBase(IDD_NOTE, instance, owner), note(edited), monthFirst(monthFirstDates)
{
    if (note && note->hasAlarm())
        workingAlarm = note->getAlarm();
}

INT_PTR NoteDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a note there is nothing to show or write, so the dialog ends as cancelled before any
    // handler can use the pointer.
    if (!note) {
        EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return TRUE;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY:
        onDeltaPos(reinterpret_cast<const NMHDR*>(lParam));
        // Every change of the arrows is allowed.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void NoteDialog::onInitDialog()
{
    centerOverOwner();
    allowWholeNote(hwnd, NOTE_DIALOG_TITLE, NOTE_DIALOG_TEXT);
    SetDlgItemTextA(hwnd, NOTE_DIALOG_TITLE, note->getTitle());
    SetDlgItemTextA(hwnd, NOTE_DIALOG_TEXT, note->getText());
    if (note->hasAlarm()) {
        showTime(workingAlarm.getTime());
        int kind = workingAlarm.getRepeat();
        if (kind != REPEAT_NONE)
            CheckDlgButton(hwnd, NOTE_DIALOG_REPEAT, BST_CHECKED);
        // An alarm without repeat gets the daily button marked in advance; it stays disabled until
        // the repeat box is ticked.
        CheckRadioButton(hwnd, NOTE_DIALOG_HOURLY, NOTE_DIALOG_YEARLY,
                         kind == REPEAT_NONE ? NOTE_DIALOG_DAILY : repeatButton(kind));
    } else {
        CheckRadioButton(hwnd, NOTE_DIALOG_HOURLY, NOTE_DIALOG_YEARLY, NOTE_DIALOG_HOURLY);
    }
    CheckDlgButton(hwnd, NOTE_DIALOG_FILE_LINK, note->isFileLink() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, NOTE_DIALOG_ALARM, note->hasAlarm() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, NOTE_DIALOG_AUTO_START, note->isAutoStart() ? BST_CHECKED : BST_UNCHECKED);
    // Taken after the time, the date and the alarm box are set: taken earlier, it would differ
    // from the untouched controls and commit would check an alarm the user never changed.
    shownAlarmTime = alarmTimeFields();
    updateEnabling();
}

// Setting the date fires its change notification, which names the weekday.
void NoteDialog::showTime(const DateTime& when)
{
    // Each field is set on its own; one whose text cannot be formatted keeps what it shows.
    char text[FIELD_CAPACITY];
    if (when.formatText(DateTime::TIME, text, sizeof text))
        SetDlgItemTextA(hwnd, NOTE_DIALOG_TIME, text);
    if (when.formatText(monthFirst ? DateTime::MONTH_DAY_YEAR : DateTime::DAY_MONTH_YEAR, text, sizeof text))
        SetDlgItemTextA(hwnd, NOTE_DIALOG_DATE, text);
}

void NoteDialog::onCommand(int id, int code)
{
    switch (id) {
    case IDOK:
    case NOTE_DIALOG_SWITCH:
        commit(id);
        break;
    case IDCANCEL:
        EndDialog(hwnd, IDCANCEL);
        break;
    case NOTE_DIALOG_ALARM:
        // Only ticking the box offers the present moment; clearing it leaves the typed time and
        // date in their fields.
        if (isChecked(NOTE_DIALOG_ALARM))
            fillNowIfPast();
        updateEnabling();
        break;
    case NOTE_DIALOG_FILE_LINK:
    case NOTE_DIALOG_REPEAT:
        updateEnabling();
        break;
    case NOTE_DIALOG_OPEN:
        if (isChecked(NOTE_DIALOG_FILE_LINK))
            openWithShell(hwnd, windowText(GetDlgItem(hwnd, NOTE_DIALOG_TEXT)).chars());
        break;
    case NOTE_DIALOG_BROWSE: {
        String path;
        if (browseForFile(hwnd, String(STR_SELECT_FILE).chars(), 0, path))
            SetDlgItemTextA(hwnd, NOTE_DIALOG_TEXT, path.chars());
        break;
    }
    case NOTE_DIALOG_TITLE:
    case NOTE_DIALOG_TEXT:
        if (code == EN_MAXTEXT)
            tellNoteTooLong(hwnd);
        break;
    case NOTE_DIALOG_TIME:
        // Rewriting waits until the field loses the focus, so the text does not change under the
        // user's typing. A shift of 0 only brings it into standard form.
        if (code == EN_KILLFOCUS)
            reformatField(NOTE_DIALOG_TIME, 0, 0);
        break;
    case NOTE_DIALOG_DATE:
        // The weekday follows every change, so a date typed halfway may show as invalid until it
        // can be read.
        if (code == EN_CHANGE)
            SetDlgItemTextA(hwnd, NOTE_DIALOG_WEEKDAY,
                            weekdayOf(windowText(GetDlgItem(hwnd, NOTE_DIALOG_DATE)).chars()).chars());
        else if (code == EN_KILLFOCUS)
            reformatField(NOTE_DIALOG_DATE, 1, 0);
        break;
    default:
        break;
    }
}

// With the arrows' default range the up arrow reports -1: a minute or a
// day later.
void NoteDialog::onDeltaPos(const NMHDR* header)
{
    if (header->code != UINT(UDN_DELTAPOS))
        return;
    // An up click has iDelta -1: the time moves by 60 seconds, the date by 1, which reformatField
    // turns into 86400 seconds.
    const int delta = reinterpret_cast<const NMUPDOWN*>(header)->iDelta;
    if (header->idFrom == NOTE_DIALOG_DATE_SPIN)
        reformatField(NOTE_DIALOG_DATE, 1, -delta);
    else if (header->idFrom == NOTE_DIALOG_TIME_SPIN)
        reformatField(NOTE_DIALOG_TIME, 0, -delta * SECONDS_PER_MINUTE);
}

int NoteDialog::isChecked(int id) const
{
    return IsDlgButtonChecked(hwnd, id) == BST_CHECKED;
}

// Reads the three boxes afresh, so it must run after any change to them. The repeat buttons need
// both alarm and repeat, auto start both alarm and file link. A disabled control keeps its tick,
// so the earlier choice is back when it is enabled again.
void NoteDialog::updateEnabling()
{
    const int alarm = isChecked(NOTE_DIALOG_ALARM);
    const int fileLink = isChecked(NOTE_DIALOG_FILE_LINK);
    const int repeat = isChecked(NOTE_DIALOG_REPEAT);
    for (int id : {NOTE_DIALOG_TIME, NOTE_DIALOG_TIME_SPIN, NOTE_DIALOG_DATE, NOTE_DIALOG_DATE_SPIN,
                   NOTE_DIALOG_REPEAT})
        EnableWindow(GetDlgItem(hwnd, id), alarm);
    for (int id : {NOTE_DIALOG_OPEN, NOTE_DIALOG_BROWSE})
        EnableWindow(GetDlgItem(hwnd, id), fileLink);
    for (int id : REPEAT_BUTTONS)
        EnableWindow(GetDlgItem(hwnd, id), alarm && repeat);
    EnableWindow(GetDlgItem(hwnd, NOTE_DIALOG_AUTO_START), alarm && fileLink);
}

void NoteDialog::fillNowIfPast()
{
    DateTime now;
    now.setNow();
    // The comparison is with workingAlarm, not with the typed fields; an alarm exactly at the
    // present moment counts as past too.
    if (workingAlarm.getTime().compare(now) <= 0)
        showTime(now);
}

// For the date field shift counts days and is turned into seconds here; for the time field it is
// seconds already. Only the named field is written, so stepping the time over midnight does not
// move the date.
void NoteDialog::reformatField(int field, int isDate, int32_t shift)
{
    String text = windowText(GetDlgItem(hwnd, field));
    DateTime value;
    if (isDate) {
        if (!value.parseDate(text.chars(), monthFirst))
            return;
        shift *= SECONDS_PER_DAY;
    } else if (!value.parseTime(text.chars())) {
        return;
    }
    char result[REFORMAT_CAPACITY];
    int kind = !isDate ? DateTime::TIME : monthFirst ? DateTime::MONTH_DAY_YEAR : DateTime::DAY_MONTH_YEAR;
    // A sum or a text that cannot be made leaves the field as it was.
    if (value.addSeconds(shift) && value.formatText(kind, result, sizeof result))
        SetDlgItemTextA(hwnd, field, result);
}

String NoteDialog::weekdayOf(const char* text) const
{
    DateTime date;
    char weekday[WEEKDAY_CAPACITY];
    if (date.parseDate(text, monthFirst) && date.formatPattern("%A", weekday, sizeof weekday))
        return String(weekday);
    return String(STR_INVALID_DATE);
}

int NoteDialog::checkedRepeat() const
{
    // Tests kinds 1 to 4 against their buttons; yearly needs no test, being the answer when none
    // of them is marked.
    for (int kind = REPEAT_HOURLY; kind < REPEAT_YEARLY; ++kind) {
        if (isChecked(REPEAT_BUTTONS[kind - REPEAT_HOURLY]))
            return kind;
    }
    return REPEAT_YEARLY;
}

NoteDialog::AlarmTimeFields NoteDialog::alarmTimeFields() const
{
    return {isChecked(NOTE_DIALOG_ALARM), windowText(GetDlgItem(hwnd, NOTE_DIALOG_TIME)),
            windowText(GetDlgItem(hwnd, NOTE_DIALOG_DATE))};
}

// Compares the text as typed, not the moment it means: the same time written differently counts as
// changed, and so does switching the alarm on or off.
int NoteDialog::isAlarmTimeAsShown() const
{
    const AlarmTimeFields now = alarmTimeFields();
    return now.on == shownAlarmTime.on && strcmp(now.time.chars(), shownAlarmTime.time.chars()) == 0 &&
           strcmp(now.date.chars(), shownAlarmTime.date.chars()) == 0;
}

int NoteDialog::readAlarmTime(int alarmOn)
{
    // A field that does not read leaves the default date or time of day.
    DateTime candidate;
    String date = windowText(GetDlgItem(hwnd, NOTE_DIALOG_DATE));
    String time = windowText(GetDlgItem(hwnd, NOTE_DIALOG_TIME));
    if (!date.isEmpty())
        candidate.parseDate(date.chars(), monthFirst);
    if (!time.isEmpty())
        candidate.parseTime(time.chars());
    // With the alarm off neither check applies, so unreadable or past fields do not keep the user
    // from saving the note.
    if (alarmOn && !candidate.normalise()) {
        messageBoxId(hwnd, STR_ALARM_INVALID, MB_OK);
        return 0;
    }
    DateTime now;
    now.setNow();
    if (alarmOn && candidate.isBefore(now)) {
        messageBoxId(hwnd, STR_ALARM_PASSED, MB_OK);
        return 0;
    }
    // Reached only after both checks, so a refused entry leaves the time in workingAlarm
    // untouched.
    workingAlarm.assignTime(candidate);
    return 1;
}

// The checks come first and the writes last: a return before the setters leaves the dialog open
// and the note unchanged, so the user can correct the input.
void NoteDialog::commit(int result)
{
    const int alarm = isChecked(NOTE_DIALOG_ALARM);
    const int fileLink = isChecked(NOTE_DIALOG_FILE_LINK);
    const int autoStart = isChecked(NOTE_DIALOG_AUTO_START);
    // Set before the time check because the repeat may change while the time stays as shown; it
    // touches only the working copy, and the next commit sets it again.
    workingAlarm.setRepeat(isChecked(NOTE_DIALOG_REPEAT) ? checkedRepeat() : REPEAT_NONE);
    // Untouched time controls skip readAlarmTime, so a note whose alarm has already passed can
    // still have its title or text edited.
    if (!isAlarmTimeAsShown() && !readAlarmTime(alarm))
        return;
    String title = windowText(GetDlgItem(hwnd, NOTE_DIALOG_TITLE));
    String text = windowText(GetDlgItem(hwnd, NOTE_DIALOG_TEXT));
    if (fileLink && !confirmLinkedFile(hwnd, text.chars()))
        return;
    note->setTitle(title.chars());
    note->setText(text.chars());
    // A null alarm takes the alarm off the note, whatever workingAlarm holds.
    note->setAlarm(alarm ? &workingAlarm : nullptr);
    note->setFileLink(fileLink);
    note->setAutoStart(autoStart);
    // Hands on IDOK or NOTE_DIALOG_SWITCH, by which the caller can tell whether to go on in the
    // simple dialog.
    EndDialog(hwnd, result);
}
