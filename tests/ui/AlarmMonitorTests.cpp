// The alarm monitor: which note a pass finds and how it announces it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "AlarmWindowFixture.h"
#include "res/AlarmDialogIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TableText.h"
#include "support/WindowsPath.h"

namespace {

// True under any dialog of the program, not only while a note is edited.
const std::string DELAYED = "Alarm delayed because a Pinwick dialog is open.";
const std::string MISSING_FILE = tableText(STR_FILE_NOT_FOUND);
const Moment NOW = {2024, 5, 6, 10, 0};
const int DELAY_PASSES = MainWindow::ALARM_DELAY_PASSES;

// Answers every alarm dialog with the button, noting the title it showed.
DialogAnswerer::Step answerAlarm(std::vector<std::string>& titles, int button = IDC_ALARM_CLEAR_OR_REPEAT)
{
    return {button, [&titles](HWND d) { titles.push_back(windowTextOf(GetDlgItem(d, IDC_ALARM_TITLE))); }};
}

using AlarmMonitor = AlarmWindowTest;

TEST_F(AlarmMonitor, FindsByBoardOrderThenTheBoardsOwnOrder)
{
    add(home, "home", &DUE);
    add(work, "apple", &DUE);
    // In front of "apple" in the board, behind it in the title-sorted list.
    add(work, "zebra", &DUE);
    add(work, "not yet", &LATER_TODAY);
    create();
    std::vector<std::string> titles;
    DialogAnswerer answerer({answerAlarm(titles), answerAlarm(titles), answerAlarm(titles)});
    for (int pass = 0; pass < 4; ++pass)
        window->checkAlarms(1);
    EXPECT_EQ(titles, (std::vector<std::string>{"zebra", "apple", "home"}));
    EXPECT_EQ(answerer.seen().size(), 3u);
}

TEST_F(AlarmMonitor, SwitchesTheTrayIconWithWhatItFinds)
{
    Note* note = add(misc, "later", &LATER_TODAY);
    create();
    EXPECT_EQ(window->findDueNote(), nullptr);
    EXPECT_FALSE(window->isTrayAlert());
    clock.set(2024, 5, 6, 18, 0);
    EXPECT_EQ(window->findDueNote(), note);
    EXPECT_TRUE(window->isTrayAlert());
    note->setAlarm(nullptr);
    EXPECT_EQ(window->findDueNote(), nullptr);
    EXPECT_FALSE(window->isTrayAlert());
}

struct ModalCase {
    const char* name;
    // The dialog was never the active window: the main window was (a
    // second start of the program brings it forward).
    bool mainWasActiveLast;
};

class AlarmUnderADialog : public AlarmWindowTest, public testing::WithParamInterface<ModalCase> {};

TEST_P(AlarmUnderADialog, BeepsAndTellsOfTheDelayEveryTwelfthPass)
{
    Note* note = add(work, "due", &DUE);
    create();
    std::vector<size_t> boxesAfterPass;
    std::vector<int> enabledAfterPass;
    std::vector<DialogAnswerer::Seen> seen = whileADialogIsOpen(
        [&](HWND) {
            if (GetParam().mainWasActiveLast)
                SetForegroundWindow(main);
            for (int pass = 1; pass <= 25; ++pass) {
                window->checkAlarms(pass % 2);
                boxesAfterPass.push_back(seenSoFar());
                enabledAfterPass.push_back(IsWindowEnabled(main));
            }
        },
        {{IDOK, nullptr}, {IDOK, nullptr}});
    EXPECT_EQ(beeps(), 25);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].text, DELAYED);
    EXPECT_EQ(seen[2].text, DELAYED);
    EXPECT_EQ(boxesAfterPass[10], 1u);
    EXPECT_EQ(boxesAfterPass[11], 2u);
    EXPECT_EQ(boxesAfterPass[22], 2u);
    EXPECT_EQ(boxesAfterPass[23], 3u);
    // The box left the window under the dialog disabled.
    EXPECT_EQ(enabledAfterPass, std::vector<int>(25, 0));
    EXPECT_TRUE(note->isAlarmDue());
    EXPECT_TRUE(window->isTrayAlert());

    // Once the dialog is closed, the next pass announces the alarm.
    std::vector<std::string> titles;
    DialogAnswerer after({answerAlarm(titles)});
    window->checkAlarms(0);
    EXPECT_EQ(titles, std::vector<std::string>{"due"});
    EXPECT_FALSE(note->hasAlarm());
}

INSTANTIATE_TEST_SUITE_P(Cases, AlarmUnderADialog,
                         testing::Values(ModalCase{"DialogWasActive", false}, ModalCase{"MainWasActiveLast", true}),
                         CaseName());

TEST_F(AlarmMonitor, QuietReminderWhileAnotherWindowIsInFront)
{
    file.getSettings().popDialogForAlarms = 0;
    add(work, "w");
    Note* note = add(home, "due", &DUE);
    create();
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetForegroundWindow(), other);
    std::vector<std::string> titles;
    DialogAnswerer answerer({answerAlarm(titles)});

    SendMessageA(main, WM_TIMER, MainWindow::ALARM_TIMER, 0);
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(window->boardTabs().currentBoard(), home);
    EXPECT_EQ(selectedNote(), note);
    EXPECT_EQ(selectedRowImage(), 4);

    // The forced pass of an activation shows the dialog all the same.
    SendMessageA(main, WM_TIMER, MainWindow::FORCED_ALARM_TIMER, 0);
    EXPECT_EQ(titles, std::vector<std::string>{"due"});
    EXPECT_TRUE(IsWindowVisible(main));
    DestroyWindow(other);
}

TEST_F(AlarmMonitor, ActivationAsksForAForcedPass)
{
    create();
    pump();
    SendMessageA(main, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, main, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(MainWindow::FORCED_ALARM_TIMER));
}

TEST_F(AlarmMonitor, APassDuringTheDialogReturnsAtOnce)
{
    add(work, "first", &DUE);
    add(work, "second", &DUE);
    create();
    std::vector<std::string> titles;
    DialogAnswerer answerer({{IDC_ALARM_CLEAR_OR_REPEAT, [&](HWND d) {
                                  titles.push_back(windowTextOf(GetDlgItem(d, IDC_ALARM_TITLE)));
                                  // Delivered by the dialog's own loop before the press.
                                  PostMessageA(main, WM_TIMER, MainWindow::ALARM_TIMER, 0);
                                  PostMessageA(main, WM_TIMER, MainWindow::FORCED_ALARM_TIMER, 0);
                              }}});
    window->checkAlarms(0);
    EXPECT_EQ(titles, std::vector<std::string>{"second"});
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(beeps(), 1);
}

TEST_F(AlarmMonitor, ShowsTheWindowAndTheNoteAndRefreshesItsRowAfterwards)
{
    add(work, "w");
    Note* note = add(misc, "due", &DUE);
    create();
    HWND tabOfNote = nullptr;
    Note* selectedDuringDialog = nullptr;
    DialogAnswerer answerer({{IDC_ALARM_CLEAR_OR_REPEAT, [&](HWND d) {
                                  tabOfNote = GetParent(d);
                                  selectedDuringDialog = selectedNote();
                              }}});
    window->checkAlarms(0);
    EXPECT_EQ(tabOfNote, main);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(selectedDuringDialog, note);
    EXPECT_EQ(window->boardTabs().currentBoard(), misc);
    EXPECT_EQ(selectedNote(), note);
    // The bell is gone from the row and from the tray.
    EXPECT_EQ(selectedRowImage(), 0);
    EXPECT_FALSE(window->isTrayAlert());
}

TEST_F(AlarmMonitor, DeleteNoteFromTheDialogDeletesThatNote)
{
    Note* keep = add(work, "keep");
    add(work, "due", &DUE);
    create();
    DialogAnswerer answerer({{IDC_ALARM_DELETE_NOTE, nullptr}});
    window->checkAlarms(0);
    EXPECT_EQ(work->count(), 1);
    EXPECT_EQ(work->firstNote(), keep);
    EXPECT_EQ(SendMessageA(window->noteList().handle(), LVM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_NE(file.getDeletedNotes().firstNote(), nullptr);
    EXPECT_STREQ(file.getDeletedNotes().firstNote()->getTitle(), "due");
}

TEST_F(AlarmMonitor, EditNoteCancelledLeavesTheAlarmDueForTheNextPass)
{
    Note* note = add(work, "due", &DUE);
    create();
    std::vector<std::string> titles;
    // The alarm dialog, then the note's own dialog, cancelled.
    DialogAnswerer answerer({answerAlarm(titles, IDC_ALARM_EDIT_NOTE), {IDCANCEL, nullptr}, answerAlarm(titles)});
    window->checkAlarms(0);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].caption, "Pinwick");
    EXPECT_TRUE(note->isAlarmDue());
    window->checkAlarms(0);
    EXPECT_EQ(titles, (std::vector<std::string>{"due", "due"}));
    EXPECT_FALSE(note->hasAlarm());
}

TEST_F(AlarmMonitor, TheDelayIsCountedAnewAfterAnAlarmDialog)
{
    add(work, "first", &DUE);
    add(work, "second", &DUE);
    create();
    // One pass short of the box.
    std::vector<DialogAnswerer::Seen> seen = whileADialogIsOpen([&](HWND) {
        for (int pass = 1; pass < DELAY_PASSES; ++pass)
            window->checkAlarms(0);
    });
    ASSERT_EQ(seen.size(), 1u);
    std::vector<std::string> titles;
    {
        DialogAnswerer answerer({answerAlarm(titles)});
        window->checkAlarms(0);
    }
    ASSERT_EQ(titles, std::vector<std::string>{"second"});
    // The main window's activation as the dialog closed asked for a forced
    // pass: without it, the passes below are all there are.
    MSG forced;
    while (PeekMessageA(&forced, main, WM_TIMER, WM_TIMER, PM_REMOVE))
        ;
    std::vector<size_t> boxesAfterPass;
    seen = whileADialogIsOpen(
        [&](HWND) {
            for (int pass = 1; pass <= DELAY_PASSES; ++pass) {
                window->checkAlarms(0);
                boxesAfterPass.push_back(seenSoFar());
            }
        },
        {{IDOK, nullptr}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, DELAYED);
    EXPECT_EQ(boxesAfterPass.front(), 1u);
    EXPECT_EQ(boxesAfterPass[DELAY_PASSES - 2], 1u);
    EXPECT_EQ(boxesAfterPass.back(), 2u);
}

// A box on top of a dialog, as the note dialog's "alarm passed": the
// window that takes the user's input is the box, two levels above the main
// window, also when the main window was activated last.
TEST_F(AlarmMonitor, ABoxOnADialogGetsTheDelayedBoxAndTheTrayClick)
{
    add(work, "due", &DUE);
    create();
    HWND box = nullptr;
    HWND ownerOfDelayed = nullptr;
    HWND frontAfterClick = nullptr;
    int dialogEnabled = -1;
    HWND about = nullptr;
    auto onTheBox = [&](HWND shown) {
        box = shown;
        later([&] {
            // As a second start of the program does.
            SetForegroundWindow(main);
            for (int pass = 1; pass <= DELAY_PASSES; ++pass)
                window->checkAlarms(0);
            dialogEnabled = IsWindowEnabled(about);
            SendMessageA(main, MainWindow::TRAY_NOTIFY, MainWindow::TRAY_ICON_ID, WM_LBUTTONUP);
            frontAfterClick = GetForegroundWindow();
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
    };
    std::vector<DialogAnswerer::Seen> seen = whileADialogIsOpen(
        [&](HWND dialog) {
            about = dialog;
            // On the screen, as by the time the user works in it.
            ShowWindow(about, SW_SHOW);
            MessageBoxA(about, "a box of the dialog", "Pinwick", MB_OK);
        },
        {{0, onTheBox}, {IDOK, [&](HWND delayed) { ownerOfDelayed = GetWindow(delayed, GW_OWNER); }}});
    // The about box, its box and the delayed box; the forced pass that the
    // main window's activation asked for announces the alarm once they are
    // closed.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2].text, DELAYED);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ownerOfDelayed, box);
    // Closing the delayed box left the dialog under its own box disabled.
    EXPECT_EQ(dialogEnabled, 0);
    EXPECT_EQ(frontAfterClick, box);
}

struct ActCase {
    const char* name;
    int button;
};

class AlarmDuringATitleEdit : public AlarmWindowTest, public testing::WithParamInterface<ActCase> {};

// The title being edited ends as the alarm dialog takes the focus, is
// stored and selects its own note again.
TEST_P(AlarmDuringATitleEdit, ActsOnTheNoteTheDialogAnnounced)
{
    Note* edited = add(work, "Y");
    add(work, "X", &DUE);
    create();
    ShowWindow(main, SW_SHOW);
    SetForegroundWindow(main);
    int row = window->noteList().findNote(edited);
    window->noteList().selectRow(row);
    SetFocus(window->noteList().handle());
    auto titleEditor = reinterpret_cast<HWND>(SendMessageA(window->noteList().handle(), LVM_EDITLABELA, row, 0));
    ASSERT_NE(titleEditor, nullptr);
    SetWindowTextA(titleEditor, "Y typed");
    std::string editorTitle = "<none>";
    // Pressed once the dialog's own loop runs: the title edit has ended by
    // then.
    const int button = GetParam().button;
    DialogAnswerer answerer({{0, [button](HWND d) { later([d, button] { PostMessageA(d, WM_COMMAND, button, 0); }); }},
                             {IDCANCEL, [&](HWND editor) { editorTitle = windowTextOf(GetDlgItem(editor, 1021)); }}});
    window->checkAlarms(0);
    EXPECT_FALSE(window->isLabelEditing());
    if (button == IDC_ALARM_DELETE_NOTE) {
        EXPECT_EQ(titlesOf(*work), std::vector<std::string>{"Y typed"});
        EXPECT_EQ(rowTitles(window->noteList().handle()), std::vector<std::string>{"Y typed"});
        ASSERT_NE(file.getDeletedNotes().firstNote(), nullptr);
        EXPECT_STREQ(file.getDeletedNotes().firstNote()->getTitle(), "X");
    } else {
        EXPECT_EQ(editorTitle, "X");
        EXPECT_EQ(titlesOf(*work), (std::vector<std::string>{"X", "Y typed"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlarmDuringATitleEdit,
                         testing::Values(ActCase{"DeleteNote", IDC_ALARM_DELETE_NOTE},
                                         ActCase{"EditNote", IDC_ALARM_EDIT_NOTE}),
                         CaseName());

// The edit that the alarm dialog opens is a dialog like any other: a linked
// file falls due and opens, and the note being edited, still due, beeps
// and is told of as delayed.
TEST_F(AlarmMonitor, AnEditFromTheAlarmDialogLetsTheOtherAlarmsThrough)
{
    add(work, "due", &DUE);
    const Moment fiveAfterTen = {2024, 5, 6, 10, 5};
    Note* linked = add(work, "linked", &fiveAfterTen);
    linked->setFileLink(1);
    linked->setAutoStart(1);
    linked->setText("C:\\no such folder\\linked.txt");
    create();
    int beepsDuringTheEdit = -1;
    DialogAnswerer answerer({{IDC_ALARM_EDIT_NOTE, nullptr},
                             {0, [&](HWND editor) {
                                  later([&, editor] {
                                      const int before = beeps();
                                      clock.set(2024, 5, 6, 10, 5);
                                      // The file, then the passes that find the edited note due.
                                      for (int pass = 0; pass <= DELAY_PASSES; ++pass)
                                          window->checkAlarms(0);
                                      beepsDuringTheEdit = beeps() - before;
                                      PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
                                  });
                              }},
                             {IDOK, nullptr},
                             {IDOK, nullptr}});
    window->checkAlarms(0);
    std::vector<std::string> boxes;
    for (size_t i = 2; i < answerer.seen().size(); ++i)
        boxes.push_back(answerer.seen()[i].text);
    EXPECT_EQ(boxes, (std::vector<std::string>{MISSING_FILE, DELAYED}));
    EXPECT_FALSE(linked->hasAlarm());
    EXPECT_EQ(beepsDuringTheEdit, DELAY_PASSES);
}

struct FocusCase {
    const char* name;
    bool mainShown;
    // The user goes to another program while the dialog is open.
    bool anotherProgramLater;
};

class FocusAfterTheAlarmDialog : public AlarmWindowTest, public testing::WithParamInterface<FocusCase> {};

// The keyboard goes back where it was before the dialog: to the control of
// ours that had it (here the tabs, which the main window would not choose
// by itself), but never away from another program the user went to.
TEST_P(FocusAfterTheAlarmDialog, ReturnsToTheWindowThatHadIt)
{
    const FocusCase& c = GetParam();
    add(work, "due", &DUE);
    create();
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (c.mainShown) {
        ShowWindow(main, SW_SHOW);
        SetForegroundWindow(main);
        SetFocus(tabs());
    }
    HWND before = GetFocus();
    const bool toOther = c.anotherProgramLater;
    DialogAnswerer answerer({{0, [other, toOther](HWND d) {
                                  later([d, other, toOther] {
                                      if (toOther) {
                                          ShowWindow(other, SW_SHOW);
                                          SetForegroundWindow(other);
                                      }
                                      PostMessageA(d, WM_COMMAND, IDC_ALARM_SNOOZE, 0);
                                  });
                              }}});
    window->checkAlarms(0);
    pump();
    HWND focus = GetFocus();
    HWND front = GetForegroundWindow();
    DestroyWindow(other);
    ASSERT_EQ(answerer.seen().size(), 1u);
    if (c.anotherProgramLater) {
        EXPECT_EQ(front, other);
    } else {
        EXPECT_EQ(front, main);
        EXPECT_EQ(focus, c.mainShown ? before : list());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusAfterTheAlarmDialog,
                         testing::Values(FocusCase{"TheTabsHadIt", true, false},
                                         FocusCase{"TheMainWindowWasHidden", false, false},
                                         FocusCase{"AnotherProgramCameInFront", true, true}),
                         CaseName());

struct AutoStartCase {
    const char* name;
    Moment alarm;
    int repeat;
    Moment now;
    int dialogOpen;
    bool stillOn;
    const char* next;
    std::string path = "C:\\no such folder\\linked.txt";
};

class AutoStart : public AlarmWindowTest, public testing::WithParamInterface<AutoStartCase> {};

TEST_P(AutoStart, OpensTheFileWithoutADialogAndMovesTheAlarmOn)
{
    const AutoStartCase& c = GetParam();
    clock.set(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    Note* note = add(work, "linked", &c.alarm, c.repeat);
    note->setFileLink(1);
    note->setAutoStart(1);
    note->setText(c.path.c_str());
    create();
    std::vector<DialogAnswerer::Seen> seen;
    if (c.dialogOpen) {
        seen = whileADialogIsOpen([&](HWND) { window->checkAlarms(0); }, {{IDOK, nullptr}});
        ASSERT_EQ(seen.size(), 2u);
        seen.erase(seen.begin());
        EXPECT_TRUE(IsWindowEnabled(main));
    } else {
        DialogAnswerer answerer({{IDOK, nullptr}});
        window->checkAlarms(0);
        seen = answerer.seen();
    }
    // The shell was asked for the file: here it is missing, and says so.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, MISSING_FILE);
    EXPECT_EQ(beeps(), 0);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(note->hasAlarm(), c.stillOn);
    EXPECT_EQ(wallClock(note->getAlarm().getTime()), c.next);
    EXPECT_EQ(selectedNote(), note);
    EXPECT_FALSE(window->isTrayAlert());
    // Nothing is left due: the next pass opens nothing.
    DialogAnswerer none({});
    window->checkAlarms(0);
    EXPECT_TRUE(none.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoStart,
    testing::Values(AutoStartCase{"Single", DUE, REPEAT_NONE, NOW, 0, false, "2024-05-06 09:00"},
                    AutoStartCase{"DailyTwoDaysLate", {2024, 5, 4, 9, 0}, REPEAT_DAILY, NOW, 0, true,
                                  "2024-05-07 09:00"},
                    AutoStartCase{"WhileADialogIsOpen", DUE, REPEAT_WEEKLY, NOW, 1, true, "2024-05-13 09:00"},
                    // Cannot move on: switched off rather than opened at every pass.
                    AutoStartCase{"YearlyBeyond2038", {2037, 3, 1, 9, 0}, REPEAT_YEARLY, {2037, 4, 1, 9, 0}, 0,
                                  false, "2037-03-01 09:00"},
                    // Missing as a file is, and never handed to the shell,
                    // which does not survive it.
                    AutoStartCase{"PathNoFileCanHave", DUE, REPEAT_NONE, NOW, 0, false, "2024-05-06 09:00",
                                  pathOfLength(1000)}),
    CaseName());

}  // namespace
