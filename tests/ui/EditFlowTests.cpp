// The edit flow: the two note dialogs in turn on a copy of the note.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../alarm/TimeTestSupport.h"
#include "MainWindowFixture.h"
#include "res/NoteDialogIds.h"
#include "res/SimpleNoteDialogIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"

namespace {

class EditFlowTest : public MainWindowTest {
protected:
    // The dates in these tests are set around this moment: an alarm at 11:00 on the same day is
    // already due, and one at 08:00 on the next day is still to come.
    FixedClock clock{2020, 3, 10, 12, 0};
    Note* note = nullptr;
    std::vector<std::string> dialogs;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        note = add(work, "original");
        note->setText("text");
        create();
        // Comes last, so that the adding of the note and the creation of the window do not count
        // as changes made by an edit.
        file.setModified(0, 1);
    }

    // Notes which dialog is open and whether the main window is disabled.
    void record(HWND d)
    {
        // Tells the two dialogs apart by the alarm control, which the simple one lacks.
        std::string kind = GetDlgItem(d, NOTE_DIALOG_ALARM) ? "full" : "simple";
        // The main window must stay disabled under each dialog. If it were not, the entry would
        // read "full enabled", say, and the comparison in the test would fail.
        dialogs.push_back(kind + (IsWindowEnabled(window->handle()) ? " enabled" : ""));
    }

    // A step that fills in the alarm and then leaves the full dialog by its switch button, so the
    // values have to travel to the simple dialog.
    DialogAnswerer::Step setAlarmAndHide()
    {
        return {NOTE_DIALOG_SWITCH, [this](HWND d) {
                    record(d);
                    // A simulated click, unlike setting the check mark directly, also notifies the
                    // dialog, which can then react as it does to a user.
                    SendMessageA(GetDlgItem(d, NOTE_DIALOG_ALARM), BM_CLICK, 0, 0);
                    SetDlgItemTextA(d, NOTE_DIALOG_DATE, "11-03-2020");
                    SetDlgItemTextA(d, NOTE_DIALOG_TIME, "08:00");
                }};
    }
};

// The alarm entered in the full dialog must appear in the summary of the simple one, and the title
// typed there must be found in the full dialog again. The note itself is checked after OK.
TEST_F(EditFlowTest, SwitchesBothWaysAndEachDialogSeesWhatTheOtherWrote)
{
    std::string summary, titleBack;
    DialogAnswerer answerer({setAlarmAndHide(),
                             {SIMPLE_DIALOG_SWITCH,
                              [&](HWND d) {
                                  record(d);
                                  summary = windowTextOf(GetDlgItem(d, SIMPLE_NOTE_SUMMARY));
                                  SetDlgItemTextA(d, SIMPLE_NOTE_TITLE, "typed in the simple dialog");
                              }},
                             {IDOK, [&](HWND d) {
                                  record(d);
                                  titleBack = windowTextOf(GetDlgItem(d, NOTE_DIALOG_TITLE));
                              }}});
    EXPECT_EQ(window->editNote(note), 1);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"full", "simple", "full"}));
    // The date was typed as 11-03-2020 and is read with the day first: 11 March 2020 is a
    // Wednesday.
    EXPECT_EQ(summary, "Alarm : 08:00, Wednesday, 11-03-2020.");
    EXPECT_EQ(titleBack, "typed in the simple dialog");
    EXPECT_STREQ(note->getTitle(), "typed in the simple dialog");
    // Stops here if there is no alarm, since its hour is read next.
    ASSERT_TRUE(note->hasAlarm());
    EXPECT_EQ(note->getAlarm().getTime().hour(), 8);
    EXPECT_TRUE(file.getBoards().isModified(1));
    EXPECT_TRUE(IsWindowEnabled(window->handle()));
}

TEST_F(EditFlowTest, CancelAfterASwitchLeavesTheNoteExactlyAsItWas)
{
    // Cancels in the second dialog, after the first has already handed its alarm on. That alarm
    // must be dropped along with the rest, and the file must not be marked as modified.
    DialogAnswerer answerer({setAlarmAndHide(), {IDCANCEL, [this](HWND d) { record(d); }}});
    EXPECT_EQ(window->editNote(note), 0);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"full", "simple"}));
    EXPECT_STREQ(note->getTitle(), "original");
    EXPECT_STREQ(note->getText(), "text");
    EXPECT_FALSE(note->hasAlarm());
    EXPECT_FALSE(file.isModified(1));
}

TEST_F(EditFlowTest, TheSimpleDialogComesFirstWhenTheOptionSaysSo)
{
    file.getSettings().simpleEditByDefault = 1;
    std::string summary;
    DialogAnswerer answerer({{IDCANCEL, [&](HWND d) {
                                  record(d);
                                  summary = windowTextOf(GetDlgItem(d, SIMPLE_NOTE_SUMMARY));
                              }}});
    EXPECT_EQ(window->editNote(note), 0);
    EXPECT_EQ(dialogs, std::vector<std::string>{"simple"});
    EXPECT_EQ(summary, "No Alarm.");
}

// The dialog that opens first, how the alarm repeats, and what must be left of the alarm after the
// monitor has run during the edit.
struct MonitorMeanwhileCase {
    const char* name;
    int simpleFirst;
    int repeat;
    bool stillOn;
    const char* alarmAfter;
};

class AutoStartNoteBeingEdited : public EditFlowTest, public testing::WithParamInterface<MonitorMeanwhileCase> {};

// The alarm monitor goes on under the dialogs: the note's file opens as its
// alarm falls due, and the alarm is switched off or moved on.
TEST_P(AutoStartNoteBeingEdited, KeepsWhatTheMonitorDidToTheAlarmWhenTheEditLeftIt)
{
    const MonitorMeanwhileCase& c = GetParam();
    file.getSettings().simpleEditByDefault = c.simpleFirst;
    // A file that exists, of a kind that no program opens: the shell says so.
    TempDir dir;
    const std::string linked = dir.file("linked.pinwick-test");
    ASSERT_TRUE(writeFileBytes(linked, "linked"));
    note->setText(linked.c_str());
    note->setFileLink(1);
    note->setAutoStart(1);
    Alarm alarm;
    // One hour before the fixed time of 12:00, so the alarm is due at the first check.
    alarm.assignTime(DateTime(2020, 3, 10, 11, 0));
    alarm.setRepeat(c.repeat);
    note->setAlarm(&alarm);
    std::vector<DialogAnswerer::Seen> seenDuringTheEdit;
    // Presses no button and leaves the dialog open. The work waits until the dialog is idle, so
    // the alarm check runs while the edit is under way; the handle is captured by value because
    // the callback has returned by then.
    DialogAnswerer answerer({{0, [&](HWND editor) {
                                  whenIdle([&, editor] {
                                      // Opens the linked file, which brings up the shell's
                                      // message. The next step answers it, and only then is the
                                      // title typed.
                                      window->checkAlarms(0);
                                      SetDlgItemTextA(editor, NOTE_DIALOG_TITLE, "typed");
                                      // Posted instead of sent, so this function has returned
                                      // before the dialog acts on OK and closes.
                                      PostMessageA(editor, WM_COMMAND, IDOK, 0);
                                  });
                              }},
                             {IDOK, nullptr},
                             // A refused OK: the edit is given up.
                             {IDOK, [](HWND box) { PostMessageA(GetWindow(box, GW_OWNER), WM_COMMAND, IDCANCEL, 0); }}});
    EXPECT_EQ(window->editNote(note), 1);
    // The shell's answer about the file, and nothing else.
    EXPECT_EQ(answerer.seen().size(), 2u);
    EXPECT_STREQ(note->getTitle(), "typed");
    // The edit changed the title and not the alarm, so storing it must not bring back the alarm as
    // it was when the dialog opened.
    EXPECT_EQ(note->hasAlarm(), c.stillOn);
    EXPECT_EQ(wallClock(note->getAlarm().getTime()), c.alarmAfter);
    EXPECT_EQ(note->getAlarm().getRepeat(), c.repeat);
    // Nothing is due: the next pass opens the file no second time.
    DialogAnswerer none({});
    window->checkAlarms(0);
    EXPECT_TRUE(none.seen().empty());
}

// The single alarm is switched off but keeps its time of 11:00 on the 10th. The daily one stays on
// and moves by one day, to 11:00 on the 11th.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoStartNoteBeingEdited,
    testing::Values(MonitorMeanwhileCase{"SimpleDialogSingleAlarm", 1, REPEAT_NONE, false, "2020-03-10 11:00"},
                    MonitorMeanwhileCase{"FullDialogDailyAlarm", 0, REPEAT_DAILY, true, "2020-03-11 11:00"}),
    CaseName());

TEST_F(EditFlowTest, WithoutANoteNothingOpens)
{
    DialogAnswerer answerer({});
    // A null note gives 0, the same result as a cancelled edit.
    EXPECT_EQ(window->editNote(nullptr), 0);
    EXPECT_TRUE(answerer.seen().empty());
}

}  // namespace
