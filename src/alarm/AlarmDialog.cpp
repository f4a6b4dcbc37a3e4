/*
 * Announces a note's due alarm and turns the button pressed into a change of that alarm and a
 * result for the caller. Messages enter through dialogProc, which fills the controls on
 * WM_INITDIALOG and passes button ids to onCommand. Snoozing and repeating change a copy of the
 * alarm, hand it to the note and then end the dialog, so the note is up to date by the time the
 * result is read. Deleting and editing just end the dialog with their result.
 */
#include "alarm/AlarmDialog.h"

#include <commctrl.h>

#include <cstdint>

#include "res/AlarmDialogIds.h"
#include "res/StringIds.h"
#include "res/resource.h"
#include "store/Note.h"
#include "tools/ShellRoutines.h"

namespace {
const char* const DEFAULT_SNOOZE = "5";
const int SNOOZE_MIN = 1;
const int SNOOZE_MAX = 60;
const int64_t SECONDS_PER_MINUTE = 60;
const int64_t SECONDS_PER_HOUR = 3600;
const int64_t SECONDS_PER_DAY = 86400;

// The word of the clear-or-repeat button: clear for a single alarm, else
// repeat with the kind.
String clearOrRepeatText(int repeat)
{
    if (repeat == REPEAT_NONE)
        return String(STR_CLEAR_ALARM_BUTTON);
    String text(STR_REPEAT_BUTTON);
    text.append(String(repeatWord(repeat)));
    return text;
}
}  // namespace

AlarmDialog::AlarmDialog(HINSTANCE instance, HWND owner, Note* dueNote)
    : DialogBase(IDD_ALARM, instance, owner), note(dueNote)
{
}

INT_PTR AlarmDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tested before the message is looked at, since the handlers use the note without a check of
    // their own.
    if (!note) {
        EndDialog(hwnd, ALARM_NO_NOTE);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        // The focus has been set.
        return FALSE;
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        // This message also comes for moves and resizes; the flag picks out the moment the window
        // becomes visible.
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
            onShown();
        return FALSE;
    default:
        return FALSE;
    }
}

void AlarmDialog::onInitDialog()
{
    centerOverOwner();
    SetDlgItemTextA(hwnd, IDC_ALARM_TITLE, note->getTitle());
    SetDlgItemTextA(hwnd, IDC_ALARM_TEXT, note->getText());
    SetDlgItemTextA(hwnd, IDC_ALARM_SNOOZE_COUNT, DEFAULT_SNOOZE);
    // The low word takes the upper limit and the high word the lower. The range bounds the arrows;
    // a typed 90 is still read as 90 by snoozeSeconds.
    SendDlgItemMessageA(hwnd, IDC_ALARM_SPIN, UDM_SETRANGE, 0, MAKELPARAM(SNOOZE_MAX, SNOOZE_MIN));
    EnableWindow(GetDlgItem(hwnd, IDC_ALARM_OPEN_FILE), note->isFileLink());
    SetDlgItemTextA(hwnd, IDC_ALARM_CLEAR_OR_REPEAT, clearOrRepeatText(note->getAlarm().getRepeat()).chars());
    CheckDlgButton(hwnd, IDC_ALARM_MINUTES, BST_CHECKED);
    SetFocus(GetDlgItem(hwnd, IDC_ALARM_TITLE));
}

// A window manager may refuse to bring the dialog forward from the
// background: the taskbar button flashes until the user comes to it.
void AlarmDialog::onShown()
{
    FLASHWINFO flash = {};
    flash.cbSize = sizeof flash;
    flash.hwnd = hwnd;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    FlashWindowEx(&flash);
}

void AlarmDialog::onCommand(int id)
{
    switch (id) {
    case IDC_ALARM_CLEAR_OR_REPEAT:
        onClearOrRepeat();
        break;
    // Esc, the close box and Alt+F4 snooze as the button does: only the
    // clear button switches an alarm off.
    case IDC_ALARM_SNOOZE:
    case IDCANCEL:
        onSnooze();
        break;
    case IDC_ALARM_OPEN_FILE:
        onOpenFile();
        break;
    case IDC_ALARM_DELETE_NOTE:
        EndDialog(hwnd, ALARM_DELETE_NOTE);
        break;
    case IDC_ALARM_EDIT_NOTE:
        EndDialog(hwnd, ALARM_EDIT_NOTE);
        break;
    default:
        break;
    }
}

int moveAlarmOn(Note& note)
{
    // Steps are counted from the alarm's own time: a daily alarm of Monday 9:00, handled on
    // Wednesday at 10:00, moves to Thursday 9:00 in 3 steps.
    Alarm next(note.getAlarm());
    const int steps = next.advancePastNow();
    note.setAlarm(steps ? &next : nullptr);
    return steps;
}

void AlarmDialog::onClearOrRepeat()
{
    const int steps = moveAlarmOn(*note);
    if (steps == 0) {
        EndDialog(hwnd, ALARM_CLEARED);
        return;
    }
    // More than one step means that later occurrences have gone by as well, so the user is told.
    if (steps > 1) {
        String text;
        String::formatString(text, String(STR_ALARMS_SKIPPED).chars(), steps);
        messageBox(hwnd, text.chars(), MB_ICONINFORMATION);
    }
    EndDialog(hwnd, ALARM_REPEATED);
}

int64_t AlarmDialog::snoozeSeconds() const
{
    BOOL isNumber = FALSE;
    // Kept in 64 bits, where even the largest unsigned count times 86400 fits; onSnooze can then
    // test the product against its limit.
    const int64_t count = GetDlgItemInt(hwnd, IDC_ALARM_SNOOZE_COUNT, &isNumber, FALSE);
    if (!isNumber)
        return 0;
    if (IsDlgButtonChecked(hwnd, IDC_ALARM_MINUTES) == BST_CHECKED)
        return count * SECONDS_PER_MINUTE;
    if (IsDlgButtonChecked(hwnd, IDC_ALARM_HOURS) == BST_CHECKED)
        return count * SECONDS_PER_HOUR;
    return count * SECONDS_PER_DAY;
}

void AlarmDialog::onSnooze()
{
    const int64_t seconds = snoozeSeconds();
    if (seconds == 0) {
        messageBoxId(hwnd, STR_ALARM_VALUE_ZERO, MB_ICONINFORMATION);
        return;
    }
    DateTime when;
    // The size is tested before the cast to 32 bits: 24855 days are 2147472000 seconds and pass,
    // 24856 days are 2147558400 and do not. The snooze counts from the present, not from the time
    // the alarm was due. On failure the dialog stays open and the note keeps its alarm.
    if (seconds > INT32_MAX || !when.setNow() || !when.addSeconds(int32_t(seconds))) {
        messageBoxId(hwnd, STR_ALARM_ADD_FAILED, MB_ICONWARNING);
        return;
    }
    Alarm snoozed(note->getAlarm());
    snoozed.assignTime(when);
    note->setAlarm(&snoozed);
    EndDialog(hwnd, ALARM_SNOOZED);
}

void AlarmDialog::onOpenFile()
{
    // The dialog stays open afterwards, so the alarm still has to be answered.
    if (note->isFileLink())
        openWithShell(hwnd, note->getText());
}
