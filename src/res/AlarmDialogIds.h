#pragma once
// Control ids of the alarm dialog, shared by its template and its code.
#define IDC_ALARM_TEXT 1000
#define IDC_ALARM_OPEN_FILE 1005
#define IDC_ALARM_SNOOZE 1006
#define IDC_ALARM_EDIT_NOTE 1007
#define IDC_ALARM_CLEAR_OR_REPEAT 1008
#define IDC_ALARM_SNOOZE_COUNT 1009
#define IDC_ALARM_MINUTES 1010
#define IDC_ALARM_HOURS 1011
#define IDC_ALARM_DAYS 1012
#define IDC_ALARM_SPIN 1020
#define IDC_ALARM_TITLE 1021
// The delete button has the id of the dialog manager's "abort" command.
// No button has that of "cancel": Esc, the close box and Alt+F4 snooze.
#define IDC_ALARM_DELETE_NOTE 3
