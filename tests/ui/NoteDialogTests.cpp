// The full and the simple note dialog, run modally and driven by messages.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../alarm/TimeTestSupport.h"
#include "res/NoteDialogIds.h"
#include "res/SimpleNoteDialogIds.h"
#include "store/Note.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"
#include "support/WindowsPath.h"
#include "ui/NoteDialog.h"
#include "ui/NoteboardNameDialog.h"
#include "ui/SimpleNoteDialog.h"
#include "support/TableText.h"

namespace {

// Runs the note dialogs modally on a Note and checks both what they show and what they write back.
// The fixture fixes the present time, and its run helper sets up the scripted answers, opens the
// full dialog and returns the button it ended with. Scripts read and change controls by message
// while the dialog is open; the note is examined after it has closed. Where a commit is refused, a
// second step answers the message box and posts Cancel to the dialog behind it, since the modal
// call would not return otherwise. The simple dialog and the noteboard name dialog are driven in
// the same way.
std::string text(HWND dialog, int id)
{
    return windowTextOf(GetDlgItem(dialog, id));
}

void setText(HWND dialog, int id, const char* value)
{
    SetDlgItemTextA(dialog, id, value);
}

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

// BM_CLICK goes to the button itself, so a check box changes its mark and the dialog handles the
// click before this returns. The script can read the outcome on its next line.
void click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Setting text by message does not move the focus, so the notification that makes the dialog
// reformat a field is sent by hand.
void leave(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Presses the upper or the lower arrow of an up-down control.
void pressArrow(HWND dialog, int spin, bool up)
{
    HWND control = GetDlgItem(dialog, spin);
    RECT r;
    GetClientRect(control, &r);
    // A quarter and three quarters of the height fall in the middle of the two arrows: with a
    // height of 20, y is 5 for the upper one and 15 for the lower.
    LPARAM point = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    // Released at once, so the control does not start repeating and one press is one step.
    SendMessageA(control, WM_LBUTTONUP, 0, point);
}

Alarm alarmAt(int year, int month, int day, int hour, int minute, int repeat = REPEAT_NONE)
{
    Alarm alarm;
    alarm.assignTime(DateTime(year, month, day, hour, minute));
    alarm.setRepeat(repeat);
    return alarm;
}

// The clock reads Tuesday 10 March 2020, 12:00.
class NoteDialogTest : public testing::Test {
protected:
    // Held by the fixture, so the same present applies to the alarms a test builds and to the
    // dialogs it runs.
    FixedClock clock{2020, 3, 10, 12, 0};
    Note note;

    void SetUp() override { InitCommonControls(); }

    // The answerer must exist before doModal, which blocks until a step ends the dialog. It lives
    // for this call alone, so a caller that wants the list of dialogs gets a copy through seen.
    // The note belongs to the fixture and outlasts the call, which lets a test run the dialog
    // again to see how stored values are shown.
    INT_PTR run(std::vector<DialogAnswerer::Step> steps, int monthFirst = 0,
                std::vector<DialogAnswerer::Seen>* seen = nullptr)
    {
        DialogAnswerer answerer(std::move(steps));
        NoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, monthFirst);
        INT_PTR result = dialog.doModal();
        if (seen)
            *seen = answerer.seen();
        return result;
    }

    // Runs the dialog with one script and OK.
    INT_PTR runAndPress(int button, std::function<void(HWND)> script)
    {
        return run({{button, script}});
    }
};

// The controls that follow the alarm box alone. The repeat box is among them, but its radio
// buttons form a group of their own because they need the repeat box ticked as well.
const std::vector<int> ALARM_CONTROLS = {NOTE_DIALOG_TIME, NOTE_DIALOG_TIME_SPIN, NOTE_DIALOG_DATE,
                                         NOTE_DIALOG_DATE_SPIN, NOTE_DIALOG_REPEAT};
const std::vector<int> REPEAT_RADIOS = {NOTE_DIALOG_HOURLY, NOTE_DIALOG_DAILY, NOTE_DIALOG_WEEKLY,
                                        NOTE_DIALOG_MONTHLY, NOTE_DIALOG_YEARLY};
const std::vector<int> FILE_CONTROLS = {NOTE_DIALOG_OPEN, NOTE_DIALOG_BROWSE};

// Which of the dependent controls are enabled, as a set of ids.
std::set<int> enabledControls(HWND d)
{
    std::set<int> on;
    for (const auto* group : {&ALARM_CONTROLS, &REPEAT_RADIOS, &FILE_CONTROLS})
        for (int id : *group)
            if (enabled(d, id))
                on.insert(id);
    // Kept out of the groups because it depends on two boxes: it is expected on with both the
    // alarm and the file link ticked, and off with the link alone.
    if (enabled(d, NOTE_DIALOG_AUTO_START))
        on.insert(NOTE_DIALOG_AUTO_START);
    return on;
}

// Builds the expected set for comparison with enabledControls. Whole sets are compared, so a
// control that is wrongly enabled fails the test just as a missing one does.
std::set<int> idsOf(std::initializer_list<const std::vector<int>*> groups, std::initializer_list<int> more = {})
{
    std::set<int> ids(more);
    for (const auto* group : groups)
        ids.insert(group->begin(), group->end());
    return ids;
}

TEST_F(NoteDialogTest, ANewNoteStartsEmptyAndTheAlarmBoxFillsInThePresent)
{
    std::vector<std::set<int>> enabling;
    std::vector<std::string> shown;
    // The states are collected in the order of the clicks: nothing ticked, alarm, repeat, file
    // link, and then the alarm unticked again. Cancel ends the run, so the note is not part of
    // this check.
    runAndPress(IDCANCEL, [&](HWND d) {
        shown = {text(d, NOTE_DIALOG_TIME), text(d, NOTE_DIALOG_DATE), text(d, NOTE_DIALOG_WEEKDAY)};
        EXPECT_TRUE(checked(d, NOTE_DIALOG_HOURLY));
        EXPECT_EQ(windowTextOf(d), "Pinwick");
        enabling.push_back(enabledControls(d));
        click(d, NOTE_DIALOG_ALARM);
        shown.insert(shown.end(), {text(d, NOTE_DIALOG_TIME), text(d, NOTE_DIALOG_DATE),
                                   text(d, NOTE_DIALOG_WEEKDAY)});
        enabling.push_back(enabledControls(d));
        click(d, NOTE_DIALOG_REPEAT);
        enabling.push_back(enabledControls(d));
        click(d, NOTE_DIALOG_FILE_LINK);
        enabling.push_back(enabledControls(d));
        // The repeat box still has its mark here, yet its radio buttons must go off together with
        // the alarm.
        click(d, NOTE_DIALOG_ALARM);
        enabling.push_back(enabledControls(d));
    });
    // Before the alarm box is ticked the fields are empty and the weekday label reads "Day";
    // ticking it fills in the fixed clock's time, day first.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "Day", "12:00", "10-03-2020", "Tuesday"}));
    ASSERT_EQ(enabling.size(), 5u);
    EXPECT_EQ(enabling[0], std::set<int>{});
    EXPECT_EQ(enabling[1], idsOf({&ALARM_CONTROLS}));
    EXPECT_EQ(enabling[2], idsOf({&ALARM_CONTROLS, &REPEAT_RADIOS}));
    EXPECT_EQ(enabling[3], idsOf({&ALARM_CONTROLS, &REPEAT_RADIOS, &FILE_CONTROLS}, {NOTE_DIALOG_AUTO_START}));
    EXPECT_EQ(enabling[4], idsOf({&FILE_CONTROLS}));
}

TEST_F(NoteDialogTest, AFutureAlarmIsShownAndKeptWhenTheAlarmBoxIsTickedAgain)
{
    // Lies ahead of the clock's 2020. Ticking the box fills in the present for a new note, but
    // here it must bring back the note's own time.
    Alarm daily = alarmAt(2030, 7, 5, 9, 5, REPEAT_DAILY);
    note.setAlarm(&daily);
    std::vector<std::string> shown;
    runAndPress(IDCANCEL, [&](HWND d) {
        EXPECT_TRUE(checked(d, NOTE_DIALOG_ALARM));
        EXPECT_TRUE(checked(d, NOTE_DIALOG_REPEAT));
        EXPECT_TRUE(checked(d, NOTE_DIALOG_DAILY));
        EXPECT_FALSE(checked(d, NOTE_DIALOG_HOURLY));
        // Off and on again; the fields are read after the second click.
        click(d, NOTE_DIALOG_ALARM);
        click(d, NOTE_DIALOG_ALARM);
        shown = {text(d, NOTE_DIALOG_TIME), text(d, NOTE_DIALOG_DATE), text(d, NOTE_DIALOG_WEEKDAY)};
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"09:05", "05-07-2030", "Friday"}));
}

TEST_F(NoteDialogTest, TheArrowsMoveTheDateByDaysAndTheTimeByMinutesOnItsOwn)
{
    std::vector<std::string> shown;
    runAndPress(IDCANCEL, [&](HWND d) {
        // Ticked first, because the arrows are disabled without the alarm and because ticking
        // writes the present into both fields.
        click(d, NOTE_DIALOG_ALARM);
        // 2000 is a leap year, so two presses go from 28 February to the 29th and then to 1 March.
        setText(d, NOTE_DIALOG_DATE, "28-02-2000");
        setText(d, NOTE_DIALOG_TIME, "23:59");
        for (int i = 0; i < 2; ++i) {
            pressArrow(d, NOTE_DIALOG_DATE_SPIN, true);
            shown.push_back(text(d, NOTE_DIALOG_DATE) + " " + text(d, NOTE_DIALOG_WEEKDAY));
        }
        // One minute past 23:59 is 00:00, and the date stays at 01-03-2000: the time wraps without
        // carrying into the day. Pressing back gives 23:59, again on the same date, until the date
        // arrow moves it to the 29th.
        pressArrow(d, NOTE_DIALOG_TIME_SPIN, true);
        shown.push_back(text(d, NOTE_DIALOG_TIME) + " " + text(d, NOTE_DIALOG_DATE));
        pressArrow(d, NOTE_DIALOG_TIME_SPIN, false);
        pressArrow(d, NOTE_DIALOG_DATE_SPIN, false);
        shown.push_back(text(d, NOTE_DIALOG_TIME) + " " + text(d, NOTE_DIALOG_DATE));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"29-02-2000 Tuesday", "01-03-2000 Wednesday", "00:00 01-03-2000",
                                               "23:59 29-02-2000"}));
}

struct ReformatCase {
    const char* what;
    // The control that is typed into, left and read back.
    int field;
    const char* typed;
    const char* shown;
    // Checked for time fields too. There the date is the one filled in from the clock, 10 March
    // 2020, so the label must stay at Tuesday.
    const char* weekday;
};

class Reformat : public NoteDialogTest, public testing::WithParamInterface<ReformatCase> {};

TEST_P(Reformat, LeavingAFieldWritesItInTheStandardForm)
{
    const ReformatCase& c = GetParam();
    std::string shown, weekday;
    runAndPress(IDCANCEL, [&](HWND d) {
        click(d, NOTE_DIALOG_ALARM);
        setText(d, c.field, c.typed);
        leave(d, c.field);
        shown = text(d, c.field);
        weekday = text(d, NOTE_DIALOG_WEEKDAY);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(weekday, c.weekday);
}

// Values past their range roll over: February 2000 has 29 days, so the 31st becomes 2 March, and
// 25:10 becomes 01:10 without moving the day. Text that does not read stays as typed; in the date
// field it also turns the weekday label into "Invalid date", while in the time field it leaves the
// label alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reformat,
    testing::Values(ReformatCase{"short date", NOTE_DIALOG_DATE, "5-7-99", "05-07-1999", "Monday"},
                    ReformatCase{"short time", NOTE_DIALOG_TIME, "9:5", "09:05", "Tuesday"},
                    ReformatCase{"day past the month", NOTE_DIALOG_DATE, "31-02-2000", "02-03-2000", "Thursday"},
                    ReformatCase{"hour past the day", NOTE_DIALOG_TIME, "25:10", "01:10", "Tuesday"},
                    ReformatCase{"date that does not read", NOTE_DIALOG_DATE, "soon", "soon", "Invalid date"},
                    ReformatCase{"time that does not read", NOTE_DIALOG_TIME, "noon", "noon", "Tuesday"}),
    CaseWhat());

TEST_F(NoteDialogTest, MonthFirstDatesAreShownAndReadMonthFirst)
{
    Alarm july = alarmAt(2030, 7, 5, 9, 5);
    note.setAlarm(&july);
    std::string shown;
    INT_PTR result = run({{IDOK,
                           [&](HWND d) {
                               shown = text(d, NOTE_DIALOG_DATE);
                               // Reads as 1 December; taken day first it would be 12 January, so
                               // the checks on month and day tell the two orders apart.
                               setText(d, NOTE_DIALOG_DATE, "12-01-2031");
                           }}},
                         1);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, "07-05-2030");
    const DateTime& t = note.getAlarm().getTime();
    EXPECT_EQ(t.month(), 12);
    EXPECT_EQ(t.day(), 1);
    EXPECT_EQ(t.year(), 2031);
}

// An existing file with a path of more than 128 characters.
class LongPathFile {
public:
    LongPathFile()
    {
        // Folder and file name add 60 + 1 + 70 + 4 = 135 characters to the temporary folder's
        // path, so the total passes 128 wherever that folder is. Splitting the length keeps both
        // names within what a file system allows for one name.
        std::string folder = dir.file(std::string(60, 'd'));
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\" + std::string(70, 'f') + ".txt";
        writeFileBytes(path, "linked");
    }
    TempDir dir;
    std::string path;
};

// One press of a button that commits, with the state of the dialog at that moment. The date and
// time are typed even when alarm is false, to show that they are not checked then.
struct CommitCase {
    const char* what;
    int button;
    bool alarm;
    const char* date;
    const char* time;
    bool fileLink;
    const char* path;  // null: a long path to a file that exists
    const char* message;  // null: the dialog ends with the button
};

class Commit : public NoteDialogTest, public testing::WithParamInterface<CommitCase> {};

TEST_P(Commit, ChecksTheAlarmAndTheLinkedFileBeforeWriting)
{
    const CommitCase& c = GetParam();
    LongPathFile existing;
    // Null stands for the existing file, whose path is not known until the test runs.
    const std::string path = c.path ? c.path : existing.path;
    note.setTitle("old");
    // Cleared so that a refused commit can be shown to leave the note unmodified as well as its
    // title unchanged.
    note.setModified(0, 1);
    std::vector<DialogAnswerer::Seen> seen;
    INT_PTR result = run({{c.button,
                           [&](HWND d) {
                               setText(d, NOTE_DIALOG_TITLE, "new");
                               setText(d, NOTE_DIALOG_TEXT, path.c_str());
                               // Before the date and the time, because ticking the box fills both
                               // fields with the present and would overwrite them.
                               if (c.alarm)
                                   click(d, NOTE_DIALOG_ALARM);
                               setText(d, NOTE_DIALOG_DATE, c.date);
                               setText(d, NOTE_DIALOG_TIME, c.time);
                               if (c.fileLink)
                                   click(d, NOTE_DIALOG_FILE_LINK);
                           }},
                          // The box of a refused commit; the dialog is then cancelled.
                          {IDOK, [](HWND box) { PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, IDCANCEL, 0); }}},
                         0, &seen);
    if (c.message) {
        ASSERT_EQ(seen.size(), 2u);
        // The message about a missing file ends with the path; the messages about the alarm stand
        // alone.
        EXPECT_EQ(seen[1].text, std::string(c.message) + (c.fileLink && !c.alarm ? path : ""));
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_STREQ(note.getTitle(), "old");
        EXPECT_FALSE(note.isModified(1));
        return;
    }
    // An accepted commit shows no message box, so the second step goes unused.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(result, c.button);
    EXPECT_STREQ(note.getTitle(), "new");
    EXPECT_EQ(note.getText(), path);
    EXPECT_EQ(note.hasAlarm(), c.alarm);
    EXPECT_EQ(note.isFileLink(), c.fileLink);
}

// The case table keeps c_str() pointers into these strings, so they must stay unchanged for as
// long as the tests run.
const std::string PASSED = tableText(STR_ALARM_PASSED);
const std::string INVALID = tableText(STR_ALARM_INVALID);
const std::string MISSING = tableText(STR_FILE_NOT_FOUND);
// The folder does not exist either, so no file can turn up under this path by chance.
const char* const NO_FILE = "C:\\no such folder\\no such file.txt";

// The clock reads 12:00, so 11:59 is refused as passed while 12:00 itself is accepted. Two empty
// fields count as passed too, whereas a date in 2040 gets the other message. The switch button
// goes through the same checks as OK. With the alarm or the link unticked, a past time or a
// missing file does not stop the commit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Commit,
    testing::Values(CommitCase{"alarm with both fields empty", IDOK, true, "", "", false, NO_FILE, PASSED.c_str()},
                    CommitCase{"alarm beyond the range", IDOK, true, "1-1-2040", "10:00", false, NO_FILE, INVALID.c_str()},
                    CommitCase{"alarm a minute ago", IDOK, true, "10-03-2020", "11:59", false, NO_FILE, PASSED.c_str()},
                    CommitCase{"alarm for the present minute", IDOK, true, "10-03-2020", "12:00", false, NO_FILE,
                               nullptr},
                    CommitCase{"switch with a passed alarm", NOTE_DIALOG_SWITCH, true, "10-03-2020", "11:00", false,
                               NO_FILE, PASSED.c_str()},
                    CommitCase{"switch with a future alarm", NOTE_DIALOG_SWITCH, true, "11-03-2020", "08:00", false,
                               NO_FILE, nullptr},
                    CommitCase{"passed time without the alarm", IDOK, false, "1-1-2001", "10:00", false, NO_FILE,
                               nullptr},
                    CommitCase{"link to a missing file", IDOK, false, "", "", true, NO_FILE, MISSING.c_str()},
                    CommitCase{"link to a file with a long path", IDOK, false, "", "", true, nullptr, nullptr},
                    CommitCase{"missing file without the link", IDOK, false, "", "", false, NO_FILE, nullptr}),
    CaseWhat());

// Text that no file's path can be is not handed to the shell, which does
// not survive a path of 1,000 characters: the file is missing.
TEST_F(NoteDialogTest, OpenWithAPathNoFileCanHaveSaysTheFileIsMissing)
{
    const std::string path = pathOfLength(1000);
    std::vector<DialogAnswerer::Seen> seen;
    // The script ticks the link first, because the Open button is disabled without it; the step
    // then presses Open. Open does not end the dialog, so the result comes from the Cancel posted
    // by the second step.
    INT_PTR result = run({{NOTE_DIALOG_OPEN,
                           [&](HWND d) {
                               setText(d, NOTE_DIALOG_TEXT, path.c_str());
                               click(d, NOTE_DIALOG_FILE_LINK);
                           }},
                          {IDOK, [](HWND box) { PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, IDCANCEL, 0); }}},
                         0, &seen);
    ASSERT_EQ(seen.size(), 2u);
    // Here the message stands without the path, unlike the one for a commit with a missing file.
    EXPECT_EQ(seen[1].text, MISSING);
    EXPECT_EQ(result, IDCANCEL);
}

// A change made to a note whose alarm is already an hour old, and what should be left of that
// alarm after OK.
struct PassedAlarmCase {
    const char* name;
    std::function<void(HWND)> change;
    const char* kept;  // the alarm time kept, or null: refused as passed
    // Compared when the commit is accepted; a refused case returns before reaching it.
    int repeat;
};

class AlarmThatHasPassed : public NoteDialogTest, public testing::WithParamInterface<PassedAlarmCase> {};

// The note dialog opened after the alarm fell due (from the alarm dialog's
// Edit Note, say): only a time the user changes must lie ahead.
TEST_P(AlarmThatHasPassed, IsKeptWhenTheUserLeavesItsTime)
{
    const PassedAlarmCase& c = GetParam();
    // 11:00 on the clock's own day, one hour before its present.
    Alarm daily = alarmAt(2020, 3, 10, 11, 0, REPEAT_DAILY);
    note.setAlarm(&daily);
    std::vector<DialogAnswerer::Seen> seen;
    INT_PTR result = run({{IDOK,
                           [&](HWND d) {
                               setText(d, NOTE_DIALOG_TITLE, "new");
                               c.change(d);
                           }},
                          {IDOK, [](HWND box) { PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, IDCANCEL, 0); }}},
                         0, &seen);
    // Holds for both outcomes: neither a refused nor an accepted commit may drop the alarm.
    ASSERT_TRUE(note.hasAlarm());
    if (!c.kept) {
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].text, PASSED);
        // The script typed "new", so the title still being empty shows that the refusal came
        // before anything was written.
        EXPECT_STREQ(note.getTitle(), "");
        return;
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_STREQ(note.getTitle(), "new");
    EXPECT_EQ(wallClock(note.getAlarm().getTime()), c.kept);
    EXPECT_EQ(note.getAlarm().getRepeat(), c.repeat);
}

// Changing the repeat alone does not count as changing the time, so the old 11:00 passes. 11:30 is
// a new time that is still before 12:00 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmThatHasPassed,
    testing::Values(PassedAlarmCase{"LeftAsItWas", [](HWND) {}, "2020-03-10 11:00", REPEAT_DAILY},
                    PassedAlarmCase{"OnlyTheRepeatChanged", [](HWND d) { click(d, NOTE_DIALOG_WEEKLY); },
                                    "2020-03-10 11:00", REPEAT_WEEKLY},
                    PassedAlarmCase{"TimeChangedToAnotherPassedOne",
                                    [](HWND d) { setText(d, NOTE_DIALOG_TIME, "11:30"); }, nullptr, REPEAT_DAILY}),
    CaseName());

// The unreadable time does not block the commit: the typed date is kept and the time becomes
// 01:01. The date lies well ahead, so the alarm is not refused as passed.
TEST_F(NoteDialogTest, ATimeThatDoesNotReadLeavesOneMinutePastOneOnTheDay)
{
    EXPECT_EQ(runAndPress(IDOK,
                          [](HWND d) {
                              click(d, NOTE_DIALOG_ALARM);
                              setText(d, NOTE_DIALOG_DATE, "05-07-2030");
                              setText(d, NOTE_DIALOG_TIME, "ab");
                          }),
              IDOK);
    ASSERT_TRUE(note.hasAlarm());
    const DateTime& t = note.getAlarm().getTime();
    EXPECT_EQ(std::vector<int>({t.year(), t.month(), t.day(), t.hour(), t.minute()}),
              std::vector<int>({2030, 7, 5, 1, 1}));
}

TEST_F(NoteDialogTest, RepeatAndAlarmSwitchedOffAreStoredAndShownSo)
{
    // Repeats weekly despite the variable's name.
    Alarm daily = alarmAt(2030, 7, 5, 9, 5, REPEAT_WEEKLY);
    note.setAlarm(&daily);
    runAndPress(IDOK, [](HWND d) { click(d, NOTE_DIALOG_REPEAT); });
    ASSERT_TRUE(note.hasAlarm());
    EXPECT_EQ(note.getAlarm().getRepeat(), REPEAT_NONE);
    runAndPress(IDOK, [](HWND d) {
        EXPECT_FALSE(checked(d, NOTE_DIALOG_REPEAT));
        // An alarm stored without a repeat comes back with Daily marked, not the weekly choice it
        // had before; the choice is not kept once the repeat is switched off.
        EXPECT_TRUE(checked(d, NOTE_DIALOG_DAILY));
        click(d, NOTE_DIALOG_ALARM);
    });
    EXPECT_FALSE(note.hasAlarm());
    // Switching the alarm off leaves its time in the note.
    EXPECT_EQ(note.getAlarm().getTime().year(), 2030);
    std::vector<std::string> shown;
    runAndPress(IDCANCEL, [&](HWND d) {
        shown = {text(d, NOTE_DIALOG_TIME), text(d, NOTE_DIALOG_DATE)};
        // With the alarm off, the dialog ignores that leftover time: the fields are empty and
        // Hourly is marked, as for a new note.
        EXPECT_TRUE(checked(d, NOTE_DIALOG_HOURLY));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"", ""}));
}

TEST_F(NoteDialogTest, RepeatKindsAndAutoStartAreStoredAsChecked)
{
    LongPathFile existing;
    // The link is ticked further down, and OK would be refused if the text did not name an
    // existing file.
    note.setText(existing.path.c_str());
    runAndPress(IDOK, [](HWND d) {
        click(d, NOTE_DIALOG_ALARM);
        // Moves the alarm to the next day; the time stays at the 12:00 that ticking the box filled
        // in.
        setText(d, NOTE_DIALOG_DATE, "11-03-2020");
        click(d, NOTE_DIALOG_REPEAT);
        click(d, NOTE_DIALOG_MONTHLY);
        click(d, NOTE_DIALOG_FILE_LINK);
        // Must come after both the alarm and the link, since the box is disabled until the two are
        // ticked.
        click(d, NOTE_DIALOG_AUTO_START);
    });
    EXPECT_EQ(note.getAlarm().getRepeat(), REPEAT_MONTHLY);
    EXPECT_TRUE(note.isAutoStart());
    // Switched off with the link, the box keeps its mark and so does the note.
    runAndPress(IDOK, [](HWND d) {
        EXPECT_TRUE(checked(d, NOTE_DIALOG_MONTHLY));
        click(d, NOTE_DIALOG_FILE_LINK);
        click(d, NOTE_DIALOG_ALARM);
        EXPECT_FALSE(enabled(d, NOTE_DIALOG_AUTO_START));
    });
    EXPECT_FALSE(note.isFileLink());
    EXPECT_FALSE(note.hasAlarm());
    EXPECT_TRUE(note.isAutoStart());
}

struct SummaryCase {
    const char* name;
    bool alarm;
    bool fileLink;
    const char* summary;
};

class SimpleSummary : public NoteDialogTest, public testing::WithParamInterface<SummaryCase> {};

TEST_P(SimpleSummary, SumsUpTheAlarmAndTheLink)
{
    const SummaryCase& c = GetParam();
    Alarm daily = alarmAt(1999, 7, 5, 9, 5, REPEAT_DAILY);
    // Null leaves the note without an alarm.
    note.setAlarm(c.alarm ? &daily : nullptr);
    note.setFileLink(c.fileLink);
    note.setTitle("title");
    note.setText("text");
    std::vector<std::string> shown;
    DialogAnswerer answerer({{IDCANCEL, [&](HWND d) {
                                  shown = {windowTextOf(d), text(d, SIMPLE_NOTE_TITLE), text(d, SIMPLE_NOTE_TEXT),
                                           text(d, SIMPLE_NOTE_SUMMARY)};
                              }}});
    // The last argument, 0, selects day-first dates, so 5 July 1999 is summed up as 05-07-1999.
    SimpleNoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, 0);
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"Pinwick", "title", "text", c.summary}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleSummary,
    testing::Values(SummaryCase{"NoAlarmNoLink", false, false, "No Alarm."},
                    SummaryCase{"NoAlarmLink", false, true, "No Alarm.  File Link."},
                    SummaryCase{"DailyAlarmLink", true, true,
                                "Alarm : 09:05, Monday, 05-07-1999, repeated daily.  File Link."}),
    CaseName());

struct SimpleCommitCase {
    const char* name;
    int button;
    bool fileLink;
    bool fileExists;
    // Whether the commit goes through. When it does not, the note keeps its old title and the
    // dialog ends with the posted Cancel.
    bool written;
};

class SimpleCommit : public NoteDialogTest, public testing::WithParamInterface<SimpleCommitCase> {};

TEST_P(SimpleCommit, WritesTitleAndTextUnlessTheLinkedFileIsMissing)
{
    const SimpleCommitCase& c = GetParam();
    LongPathFile existing;
    // A missing path is used in the unlinked cases too, where it must be accepted as ordinary
    // text.
    const std::string path = c.fileExists ? existing.path : NO_FILE;
    note.setFileLink(c.fileLink);
    note.setTitle("old");
    // The second step is for the message box of a refused commit and goes unused when the note is
    // written.
    DialogAnswerer answerer({{c.button,
                              [&](HWND d) {
                                  setText(d, SIMPLE_NOTE_TITLE, "new");
                                  setText(d, SIMPLE_NOTE_TEXT, path.c_str());
                              }},
                             {IDOK, [](HWND box) { PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, IDCANCEL, 0); }}});
    SimpleNoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, 0);
    INT_PTR result = dialog.doModal();
    EXPECT_EQ(result, c.written ? c.button : IDCANCEL);
    EXPECT_STREQ(note.getTitle(), c.written ? "new" : "old");
    if (!c.written) {
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[1].text, MISSING + path);
    }
    // The simple dialog has to leave the link as it was, whether it wrote the note or not.
    EXPECT_EQ(note.isFileLink(), c.fileLink);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleCommit,
    testing::Values(SimpleCommitCase{"Ok", IDOK, false, false, true},
                    SimpleCommitCase{"Expand", SIMPLE_DIALOG_SWITCH, false, false, true},
                    SimpleCommitCase{"LinkToALongPath", IDOK, true, true, true},
                    SimpleCommitCase{"LinkToAMissingFile", IDOK, true, false, false},
                    SimpleCommitCase{"ExpandWithAMissingFile", SIMPLE_DIALOG_SWITCH, true, false, false}),
    CaseName());

// The full dialog (true) and the simple one (false) share the two fields.
class NoteFieldLimits : public NoteDialogTest, public testing::WithParamInterface<bool> {
protected:
    // Picks the dialog by the test parameter and runs it on the fixture's note. The scripts
    // address the title and the text by the full dialog's ids in both cases, so the simple
    // dialog's two fields must keep the same ids.
    INT_PTR runEither(std::vector<DialogAnswerer::Step> steps, std::vector<DialogAnswerer::Seen>* seen = nullptr)
    {
        DialogAnswerer answerer(std::move(steps));
        INT_PTR result;
        if (GetParam()) {
            NoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, 0);
            result = dialog.doModal();
        } else {
            SimpleNoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, 0);
            result = dialog.doModal();
        }
        if (seen)
            *seen = answerer.seen();
        return result;
    }
};

// Inserts as typing or pasting would, so the edit control's limit applies. SetDlgItemTextA, used
// by setText, is not held to that limit and would prove nothing here.
void paste(HWND dialog, int field, const std::string& text)
{
    SendDlgItemMessageA(dialog, field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Far beyond the edit controls' own limit of 30,000 characters.
TEST_P(NoteFieldLimits, ALongPastedTitleAndTextAreKeptWhole)
{
    const std::string title(40000, 'T');
    std::string text;
    // A line has 27 characters with its line break, so the loop stops after 7,408 lines at 200,016
    // characters.
    while (text.size() < 200000)
        text += "a line of the pasted text\r\n";
    EXPECT_EQ(runEither({{IDOK, [&](HWND d) {
                              paste(d, NOTE_DIALOG_TITLE, title);
                              paste(d, NOTE_DIALOG_TEXT, text);
                          }}}),
              IDOK);
    EXPECT_EQ(std::string(note.getTitle()), title);
    EXPECT_EQ(std::string(note.getText()), text);
}

// Where a field still has a limit, the user hears of it while the text is
// whole.
TEST_P(NoteFieldLimits, TextBeyondAFieldsLimitIsToldBeforeItIsCut)
{
    note.setText("kept");
    // A marker that differs from the note's text, so the last check also fails if the message box
    // never appeared.
    std::string shownWhenTold = "unset";
    std::vector<DialogAnswerer::Seen> seen;
    runEither({{0,
                [](HWND d) {
                    // Deferred so that the paste, and the message box it brings up, come after
                    // this step's script has returned.
                    whenIdle([d] {
                        SendDlgItemMessageA(d, NOTE_DIALOG_TEXT, EM_SETLIMITTEXT, 10, 0);
                        // Puts the caret behind the four characters of "kept" with nothing
                        // selected. The 14 pasted ones would make 18, past the limit of 10 just
                        // set.
                        SendDlgItemMessageA(d, NOTE_DIALOG_TEXT, EM_SETSEL, 4, 4);
                        paste(d, NOTE_DIALOG_TEXT, " and much more");
                        // Reached once the box has been answered, because the paste does not
                        // return while it is open.
                        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                    });
                }},
               {IDOK, [&](HWND box) { shownWhenTold = text(GetWindow(box, GW_OWNER), NOTE_DIALOG_TEXT); }}},
              &seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, tableText(STR_NOTE_TOO_LONG));
    // Read from the dialog while the box was still up: no part of the paste had gone in yet.
    EXPECT_EQ(shownWhenTold, "kept");
}

// Names the two runs after the dialog they use instead of leaving them numbered.
INSTANTIATE_TEST_SUITE_P(Dialogs, NoteFieldLimits, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Full" : "Simple");
                         });

// With a null note or name there is nothing to edit, so doModal must return Cancel by itself; the
// answerer is given no steps that could press a button.
TEST(DialogWithoutItsObject, EndsAtOnceWithCancel)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DialogAnswerer answerer({});
    NoteDialog full(instance, nullptr, nullptr, 0);
    EXPECT_EQ(full.doModal(), IDCANCEL);
    SimpleNoteDialog simple(instance, nullptr, nullptr, 0);
    EXPECT_EQ(simple.doModal(), IDCANCEL);
    NoteboardNameDialog name(instance, nullptr, nullptr, "Add Noteboard");
    EXPECT_EQ(name.doModal(), IDCANCEL);
}

// A null caption leaves the one from the dialog template in place. OK without typing must also
// hand back the name as it was.
TEST(NoteboardNameDialogCaption, IsTheTemplatesWhenNoneIsGiven)
{
    String name("kept");
    std::string caption;
    DialogAnswerer answerer({{IDOK, [&](HWND d) { caption = windowTextOf(d); }}});
    NoteboardNameDialog dialog(GetModuleHandleA(nullptr), nullptr, &name, nullptr);
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(caption, "unused caption for edit Noteboard Dlg");
    EXPECT_STREQ(name.chars(), "kept");
}

}  // namespace
