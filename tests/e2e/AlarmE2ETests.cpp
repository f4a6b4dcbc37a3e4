// Alarms in the real pinwick.exe: the due note's dialog, what its buttons
// and keys leave in the saved note file, the dialog on a desktop with a
// window manager, and a linked program started by the alarm.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../alarm/TimeTestSupport.h"
#include "PinwickProcess.h"
#include "WindowManager.h"
#include "res/AlarmDialogIds.h"
#include "res/NoteDialogIds.h"
#include "res/resource.h"
#include "store/Note.h"
#include "store/NoteFile.h"
#include "store/Noteboard.h"
#include "support/TableText.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/WindowsPath.h"
#include "ui/MainWindow.h"

namespace {

// Now, moved by whole days (the calendar's) and minutes.
DateTime nowPlus(int days, int minutes)
{
    DateTime when;
    when.setNow();
    when.addDays(days);
    when.addSeconds(minutes * 60);
    return when;
}

class AlarmE2E : public testing::Test {
protected:
    TempDir dir;
    PinwickProcess program{dir.path()};

    std::string path(const char* name) const { return program.file(name); }

    // A note file whose one board holds "keep" and the alarm's note "due".
    void writeNoteFile(const DateTime& when, int repeat, const std::string& linked = "")
    {
        NoteFile file;
        Noteboard* board = file.addBoard("Default");
        auto* keep = new Note;
        keep->setTitle("keep");
        file.addNote(board, keep);
        auto* due = new Note;
        due->setTitle("due");
        due->setText(linked.empty() ? "the text of the due note" : linked.c_str());
        Alarm alarm;
        alarm.assignTime(when);
        alarm.setRepeat(repeat);
        due->setAlarm(&alarm);
        if (!linked.empty()) {
            due->setFileLink(1);
            due->setAutoStart(1);
        }
        file.addNote(board, due);
        file.getSettings().startAutomatically = 0;
        ASSERT_TRUE(file.saveToFile(path("pinwick.dat").c_str()));
    }

    void start()
    {
        ASSERT_TRUE(program.start());
        ASSERT_NE(program.waitForMainWindow(), nullptr);
        ASSERT_TRUE(program.sync());
    }

    // A pass of the alarm timer, as every ten seconds.
    void alarmTick() { PostMessageA(program.mainWindow(), WM_TIMER, MainWindow::ALARM_TIMER, 0); }

    PinwickProcess::Box waitForAlarm()
    {
        PinwickProcess::Box box = program.waitForBox();
        EXPECT_EQ(box.caption, "Pinwick Alarm");
        EXPECT_EQ(program.text(box, IDC_ALARM_TITLE), "due");
        return box;
    }

    // The note called "due" in the note file saved at exit, or none.
    const Note* savedDueNote(NoteFile& saved)
    {
        EXPECT_EQ(program.exitProgram(), 0);
        EXPECT_TRUE(saved.loadFromFile(path("pinwick.dat").c_str()));
        Noteboard* board = saved.getBoards().firstBoard();
        for (PtrList::Node* n = board ? board->first() : nullptr; n; n = n->next) {
            if (std::string(board->noteAt(n)->getTitle()) == "due")
                return board->noteAt(n);
        }
        return nullptr;
    }
};

TEST_F(AlarmE2E, ADueAlarmIsAnnouncedWithinTenSecondsOfTheStartAndClearedForGood)
{
    const DateTime when = nowPlus(0, -60);
    writeNoteFile(when, REPEAT_NONE);
    const auto started = std::chrono::steady_clock::now();
    start();
    PinwickProcess::Box box = waitForAlarm();
    const auto waited = std::chrono::steady_clock::now() - started;
    ASSERT_NE(box.window, nullptr);
    // The first pass of the ten-second timer, and the start-up before it.
    EXPECT_LT(waited, std::chrono::milliseconds(11500));
    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    EXPECT_EQ(program.text(box, IDC_ALARM_CLEAR_OR_REPEAT), tableText(STR_CLEAR_ALARM_BUTTON));
    program.press(box, IDC_ALARM_CLEAR_OR_REPEAT);

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(due, nullptr);
    EXPECT_FALSE(due->hasAlarm());
    EXPECT_EQ(wallClock(due->getAlarm().getTime()), wallClock(when));
}

TEST_F(AlarmE2E, RepeatTellsOfTheMissedDaysAndMovesPastNow)
{
    // Three days and an hour late: four steps to the first time after now.
    DateTime when = nowPlus(-3, -60);
    writeNoteFile(when, REPEAT_DAILY);
    start();
    alarmTick();
    PinwickProcess::Box box = waitForAlarm();
    EXPECT_EQ(program.text(box, IDC_ALARM_CLEAR_OR_REPEAT), "&Repeat daily");
    PostMessageA(box.window, WM_COMMAND, IDC_ALARM_CLEAR_OR_REPEAT, 0);
    PinwickProcess::Box message;
    ASSERT_TRUE(waitUntil([&] {
        message = program.openBox();
        return message.window && message.window != box.window;
    }));
    EXPECT_EQ(message.text, "4 repeated alarms have been skipped because they have already expired.");
    program.press(message, IDOK);
    // The alarm dialog ends only after the message.
    ASSERT_TRUE(waitUntil([&box] { return !IsWindow(box.window); }));

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->hasAlarm());
    when.addDays(4);
    EXPECT_EQ(wallClock(due->getAlarm().getTime()), wallClock(when));
}

void pressKey(HWND control, WPARAM key)
{
    PostMessageA(control, WM_KEYDOWN, key, 0);
    PostMessageA(control, WM_KEYUP, key, 0xC0000000);
}

struct SnoozeWay {
    const char* name;
    int repeat;
    // Types the snooze amount, if any, and snoozes.
    std::function<void(PinwickProcess&, const PinwickProcess::Box&)> snooze;
    int minutes;
};

class SnoozeE2E : public AlarmE2E, public testing::WithParamInterface<SnoozeWay> {};

TEST_P(SnoozeE2E, MovesTheAlarmOnFromNowAndNeverSwitchesItOff)
{
    writeNoteFile(nowPlus(0, -60), GetParam().repeat);
    start();
    alarmTick();
    PinwickProcess::Box box = waitForAlarm();
    const std::string before = wallClock(nowPlus(0, GetParam().minutes));
    GetParam().snooze(program, box);
    ASSERT_TRUE(waitUntil([&box] { return !IsWindow(box.window); }));
    const std::string after = wallClock(nowPlus(0, GetParam().minutes));

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->hasAlarm());
    EXPECT_EQ(due->getAlarm().getRepeat(), GetParam().repeat);
    const std::string snoozed = wallClock(due->getAlarm().getTime());
    EXPECT_TRUE(snoozed == before || snoozed == after) << snoozed;
}

// A repeating alarm keeps its kind; a single one is never switched off by
// a key or the close box.
INSTANTIATE_TEST_SUITE_P(
    Ways, SnoozeE2E,
    testing::Values(
        SnoozeWay{"Button", REPEAT_WEEKLY,
                  [](PinwickProcess& p, const PinwickProcess::Box& b) { p.press(b, IDC_ALARM_SNOOZE); }, 5},
        SnoozeWay{"Esc", REPEAT_NONE,
                  [](PinwickProcess&, const PinwickProcess::Box& b) {
                      pressKey(GetDlgItem(b.window, IDC_ALARM_TITLE), VK_ESCAPE);
                  },
                  5},
        SnoozeWay{"CloseBox", REPEAT_NONE,
                  [](PinwickProcess&, const PinwickProcess::Box& b) {
                      PostMessageA(b.window, WM_SYSCOMMAND, SC_CLOSE, 0);
                  },
                  5},
        SnoozeWay{"EnterInTheSnoozeField", REPEAT_NONE,
                  [](PinwickProcess& p, const PinwickProcess::Box& b) {
                      p.setText(b, IDC_ALARM_SNOOZE_COUNT, "30");
                      pressKey(GetDlgItem(b.window, IDC_ALARM_SNOOZE_COUNT), VK_RETURN);
                  },
                  30}),
    CaseName());

TEST_F(AlarmE2E, DeleteNoteRemovesTheNote)
{
    writeNoteFile(nowPlus(0, -60), REPEAT_NONE);
    start();
    alarmTick();
    program.press(waitForAlarm(), IDC_ALARM_DELETE_NOTE);

    NoteFile saved;
    EXPECT_EQ(savedDueNote(saved), nullptr);
    ASSERT_NE(saved.getBoards().firstBoard(), nullptr);
    EXPECT_EQ(saved.getBoards().firstBoard()->count(), 1);
}

struct ActOnNoteCase {
    const char* name;
    int button;
};

class AlarmResultE2E : public AlarmE2E, public testing::WithParamInterface<ActOnNoteCase> {};

// The list's selection moves while the dialog is open (as a title edited
// in place selects its own note again when it ends): Delete Note and Edit
// Note still go to the note the dialog announced.
TEST_P(AlarmResultE2E, ActsOnTheAnnouncedNoteWhateverIsSelected)
{
    writeNoteFile(nowPlus(0, -60), REPEAT_NONE);
    start();
    alarmTick();
    PinwickProcess::Box box = waitForAlarm();
    HWND list = FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    // The rows are sorted by title: "due", then "keep".
    pressKey(list, VK_END);
    ASSERT_TRUE(program.sync());
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(GetParam().button, BN_CLICKED), 0);
    std::string edited;
    if (GetParam().button == IDC_ALARM_EDIT_NOTE) {
        PinwickProcess::Box editor;
        ASSERT_TRUE(waitUntil([&] {
            editor = program.openBox();
            return editor.window && editor.window != box.window;
        }));
        edited = program.text(editor, NOTE_DIALOG_TITLE);
        program.press(editor, IDCANCEL);
    }
    ASSERT_TRUE(waitUntil([&box] { return !IsWindow(box.window); }));

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(saved.getBoards().firstBoard(), nullptr);
    if (GetParam().button == IDC_ALARM_DELETE_NOTE) {
        EXPECT_EQ(due, nullptr);
        ASSERT_EQ(saved.getBoards().firstBoard()->count(), 1);
        EXPECT_STREQ(saved.getBoards().firstBoard()->firstNote()->getTitle(), "keep");
    } else {
        EXPECT_EQ(edited, "due");
        EXPECT_EQ(saved.getBoards().firstBoard()->count(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlarmResultE2E,
                         testing::Values(ActOnNoteCase{"DeleteNote", IDC_ALARM_DELETE_NOTE},
                                         ActOnNoteCase{"EditNote", IDC_ALARM_EDIT_NOTE}),
                         CaseName());

bool holds(const std::vector<std::string>& names, const char* name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// On a desktop with a window manager, whose windows it manages: the main
// window shown but behind another program that the user works in, when
// the alarm falls due. The window manager refuses Pinwick's request to come
// forward; the dialog comes up above that program all the same, and into
// the taskbar.
TEST_F(AlarmE2E, OnADesktopTheDialogComesUpAboveTheProgramInFront)
{
    WindowManager desktop({PINWICK_ON_THE_DESKTOP, FRONT_PROGRAM});
    ASSERT_TRUE(desktop.running());
    writeNoteFile(nowPlus(0, -60), REPEAT_NONE);
    ASSERT_TRUE(program.start(PINWICK_ON_THE_DESKTOP));
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    ASSERT_TRUE(program.sync());
    // Shown while a dialog of Pinwick's is open, the main window's
    // activation only delays the alarm.
    program.postCommand(IDM_ABOUT);
    PinwickProcess::Box about = program.waitForBox();
    ASSERT_NE(about.window, nullptr);
    ASSERT_TRUE(program.sendCommand(IDM_SHOW));
    FrontProgram front;
    HWND other = front.waitForWindow(desktop);
    ASSERT_NE(other, nullptr);
    const unsigned long otherWindow = WindowManager::xWindowOf(other);
    program.press(about, IDCANCEL);

    alarmTick();
    PinwickProcess::Box box = waitForAlarm();
    ASSERT_NE(box.window, nullptr);
    const unsigned long dialogWindow = WindowManager::xWindowOf(box.window);
    std::vector<unsigned long> stack;
    ASSERT_TRUE(waitUntil([&] {
        stack = desktop.stacking();
        return indexOf(stack, dialogWindow) != -1;
    }));
    EXPECT_TRUE(IsWindowVisible(box.window));
    const LONG exStyle = GetWindowLongA(box.window, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_GT(indexOf(stack, dialogWindow), indexOf(stack, otherWindow));
    const std::vector<std::string> states = desktop.states(dialogWindow);
    EXPECT_TRUE(holds(states, "_NET_WM_STATE_ABOVE"));
    EXPECT_FALSE(holds(states, "_NET_WM_STATE_SKIP_TASKBAR"));
    // The user's program kept the keyboard.
    EXPECT_EQ(desktop.activeWindow(), otherWindow);
    program.press(box, IDC_ALARM_SNOOZE);
}

TEST_F(AlarmE2E, AnAutoStartNoteOpensItsProgramOnceAndMovesOn)
{
    std::string marker = path("marker.exe");
    std::string built = PW_MARKER_EXE;
    ASSERT_TRUE(CopyFileA(("Z:" + built).c_str(), marker.c_str(), FALSE));
    const DateTime when = nowPlus(0, -60);
    writeNoteFile(when, REPEAT_DAILY, marker);
    start();
    alarmTick();
    ASSERT_TRUE(waitUntil([this] { return fileExists(path("opened.txt")); }));
    // Later passes find nothing due.
    alarmTick();
    alarmTick();
    ASSERT_TRUE(program.sync());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(readFileBytes(path("opened.txt")), "opened\n");
    EXPECT_EQ(program.openBox().window, nullptr);

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->hasAlarm());
    DateTime next = when;
    next.addDays(1);
    EXPECT_EQ(wallClock(due->getAlarm().getTime()), wallClock(next));
}

// A note file from elsewhere may link a path that no file can have: the
// program says the file is missing, where the shell would have crashed it
// at the first pass of every start, and the alarm is done with.
TEST_F(AlarmE2E, AnAutoStartNoteWithAPathNoFileCanHaveSaysTheFileIsMissing)
{
    writeNoteFile(nowPlus(0, -60), REPEAT_NONE, pathOfLength(1000));
    start();
    alarmTick();
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.text, tableText(STR_FILE_NOT_FOUND));
    EXPECT_TRUE(program.running());
    program.press(box, IDOK);
    ASSERT_TRUE(program.sync());

    NoteFile saved;
    const Note* due = savedDueNote(saved);
    ASSERT_NE(due, nullptr);
    EXPECT_FALSE(due->hasAlarm());
}

}  // namespace
