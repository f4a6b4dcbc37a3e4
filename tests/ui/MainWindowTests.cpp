/*
 * Tests the main window through its real controls and messages: what the tabs and the list show,
 * how it hides, moves and lays itself out, when the automatic save writes the file, and what
 * happens when a control cannot be made. Most tests fill the boards and settings first and then
 * call create(), since the window takes its contents, fonts and style from them. The saving tests
 * call the tick by hand instead of waiting for a timer, and remove the note file they leave beside
 * the program. The start rectangle is tested apart from the window, as a calculation over a table
 * of cases.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "store/NoteFile.h"
#include "support/DialogAnswerer.h"
#include "support/FixedClock.h"
#include "support/TempDir.h"
#include "tools/ShellRoutines.h"
#include "ui/MainWindow.h"
#include "ui/WindowPlacement.h"
#include "support/CaseName.h"
#include "support/TableText.h"

namespace {

HINSTANCE module()
{
    return GetModuleHandleA(nullptr);
}

Alarm alarmAt(const DateTime& when)
{
    Alarm alarm;
    alarm.assignTime(when);
    return alarm;
}

// Past and future for a clock fixed between the two.
const Alarm PAST_ALARM = alarmAt(DateTime(2001, 2, 3, 4, 5));
const Alarm FUTURE_ALARM = alarmAt(DateTime(2021, 6, 7, 8, 9));

// The order is that of the board list, Work first, and the first tab is current without being
// selected by the test.
TEST_F(MainWindowTest, TabsShowTheBoardsInListOrder)
{
    create();
    EXPECT_EQ(tabTexts(tabs()), (std::vector<std::string>{"Work", "Home", "Misc"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 0);
    EXPECT_EQ(window->boardTabs().currentBoard(), work);
    EXPECT_EQ(window->boardTabs().indexOfBoard(misc), 2);
    EXPECT_EQ(GetDlgCtrlID(tabs()), 1024);
    EXPECT_EQ(GetDlgCtrlID(list()), 1023);
}

// The picture number adds up: 1 for an alarm still to come, 2 for a file link, 4 for an alarm
// whose time has passed. So kiwi is 1 + 2 = 3 and lime 4 + 2 = 6. The notes are added out of order
// to show that the list sorts them by title.
TEST_F(MainWindowTest, ListShowsTheNotesByTitleWithTheirPictures)
{
    // Lies between the two alarm times, in 2001 and 2021, so which one is past does not depend on
    // the day the test runs.
    FixedClock clock(2020, 1, 1, 12, 0);
    Note* pear = add(work, "pear");
    Note* apple = add(work, "apple", &FUTURE_ALARM);
    Note* fig = add(work, "fig", nullptr, 1);
    Note* kiwi = add(work, "kiwi", &FUTURE_ALARM, 1);
    Note* date = add(work, "date", &PAST_ALARM);
    Note* lime = add(work, "lime", &PAST_ALARM, 1);
    // A due time without the alarm flag shows no bell.
    Note* mango = add(work, "mango", &PAST_ALARM);
    mango->setAlarm(nullptr);
    add(home, "elsewhere");
    create();
    EXPECT_EQ(rowsOf(list()), (std::vector<Row>{{"apple", 1, apple},
                                                {"date", 4, date},
                                                {"fig", 2, fig},
                                                {"kiwi", 3, kiwi},
                                                {"lime", 6, lime},
                                                {"mango", 0, mango},
                                                {"pear", 0, pear}}));
    // Starts at 0, so the -1 below shows that the call wrote it when nothing was selected.
    int row = 0;
    EXPECT_EQ(window->noteList().selectedNote(&row), nullptr);
    EXPECT_EQ(row, -1);
}

TEST_F(MainWindowTest, SelectedTabRefillsTheList)
{
    add(work, "w");
    Note* h = add(home, "h");
    create();
    window->boardTabs().select(1);
    // The test refills the list itself after it has changed the tab from code.
    window->refreshList();
    EXPECT_EQ(rowsOf(list()), (std::vector<Row>{{"h", 0, h}}));
}

TEST_F(MainWindowTest, ShowNoteSwitchesToItsTabAndSelectsIt)
{
    add(work, "w");
    add(home, "a");
    Note* b = add(home, "b");
    create();
    window->showNote(b);
    EXPECT_EQ(window->boardTabs().currentIndex(), 1);
    int row = -1;
    EXPECT_EQ(window->noteList().selectedNote(&row), b);
    // The list is sorted, so b stands in row 1 below a. Showing the note changes tab and selection
    // only; the window stays hidden.
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(IsWindowVisible(window->handle()));
}

TEST_F(MainWindowTest, HasAMinimumTrackingSizeAndNoMaximiseBox)
{
    HWND w = create();
    MINMAXINFO info = {};
    SendMessageA(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 180);
    EXPECT_EQ(info.ptMinTrackSize.y, 115);
    LONG style = GetWindowLongA(w, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainWindowTest, AlwaysOnTopMakesItTopmost)
{
    file.getSettings().alwaysOnTop = 1;
    HWND w = create();
    EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// Closing must leave the window alive, as destroying it would post the quit that ends the
// program's loop. Minimising hides it too and does not turn it into an icon, which the last check
// tells apart.
TEST_F(MainWindowTest, CloseAndMinimiseOnlyHide)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    ShowWindow(w, SW_SHOW);
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(IsIconic(w));
}

TEST_F(MainWindowTest, MovingRecordsTheRectangleAndMarksOnlyTheSettings)
{
    HWND w = create();
    // Clears the marks that making the boards and the window left, so those found below come from
    // showing and moving it.
    file.setModified(0, 1);
    ShowWindow(w, SW_SHOW);
    SetWindowPos(w, nullptr, 50, 60, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT actual;
    GetWindowRect(w, &actual);
    const RECT& saved = file.getSettings().windowRect;
    EXPECT_TRUE(EqualRect(&actual, &saved));
    EXPECT_EQ(saved.left, 50);
    EXPECT_EQ(saved.top, 60);
    EXPECT_TRUE(file.getSettings().isModified(0));
    EXPECT_FALSE(file.getBoards().isModified(1));
    // Without the option the next start still uses the default rectangle.
    RECT start = startRect(file.getSettings());
    // Passing 0 for the option gives the default rectangle whatever is saved, which is what the
    // settings should lead to while the option is off.
    RECT fallback = startRect(0, saved, 96, desktopRect(), 96, allScreensRect());
    EXPECT_TRUE(EqualRect(&start, &fallback));
}

TEST_F(MainWindowTest, ListCoversTheTabsDisplayArea)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    SetWindowPos(w, nullptr, 0, 0, 500, 350, SWP_NOZORDER | SWP_NOMOVE);
    RECT client;
    GetClientRect(w, &client);
    RECT display = window->boardTabs().displayRect(&client);
    RECT listRect;
    GetWindowRect(list(), &listRect);
    // Turns the list's rectangle from screen into client coordinates. The count of 2 treats the
    // RECT as its two corner points.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&listRect), 2);
    EXPECT_TRUE(EqualRect(&listRect, &display));
    // The display area begins below the row of tabs, so a list that covered the whole client area
    // would fail here.
    EXPECT_GT(display.top, client.top);
}

TEST_F(MainWindowTest, ControlsGetTheSettingsFonts)
{
    file.getSettings().listFont.copyFrom(FontSpec(1));
    const LOGFONTA& tabWanted = file.getSettings().tabFont.getLogFont();
    const LOGFONTA& listWanted = file.getSettings().listFont.getLogFont();
    // With the same face in both settings, a window that swapped the two fonts could still pass.
    ASSERT_STRNE(tabWanted.lfFaceName, listWanted.lfFaceName);
    create();
    for (auto [control, wanted] : {std::make_pair(tabs(), &tabWanted), std::make_pair(list(), &listWanted)}) {
        auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTA shown = {};
        GetObjectA(font, sizeof shown, &shown);
        EXPECT_STREQ(shown.lfFaceName, wanted->lfFaceName);
        EXPECT_EQ(shown.lfHeight, wanted->lfHeight);
    }
}

TEST_F(MainWindowTest, AutoSaveWritesOnEveryTenthTickWhenABoardChanged)
{
    String path = pathInProgramDir("pinwick.dat");
    std::remove(path.chars());
    create();
    file.setModified(0, 1);
    // Only the settings count as changed now, and a whole period of ticks must not write the file
    // for them.
    file.getSettings().setModified(1, 0);
    for (int i = 0; i < MainWindow::AUTO_SAVE_TICKS; ++i)
        window->autoSaveTick();
    EXPECT_EQ(GetFileAttributesA(path.chars()), INVALID_FILE_ATTRIBUTES);

    work->setName("Changed");
    // The period above ended on its last tick, so the count begins again here: one tick short of a
    // period writes nothing, and the next one does.
    for (int i = 0; i < MainWindow::AUTO_SAVE_TICKS - 1; ++i)
        window->autoSaveTick();
    EXPECT_EQ(GetFileAttributesA(path.chars()), INVALID_FILE_ATTRIBUTES);
    window->autoSaveTick();
    NoteFile saved;
    EXPECT_EQ(saved.loadFromFile(path.chars()), 1);
    // The renamed board is Work, the first in the list.
    EXPECT_EQ(std::string(saved.getBoards().firstBoard()->getName().chars()), "Changed");
    EXPECT_FALSE(file.isModified(1));
    std::remove(path.chars());
}

// While the error box is open its message loop still delivers timer messages to the main window. A
// tick handled there must neither start a second save nor count towards the next one.
TEST_F(MainWindowTest, TicksDuringAFailedSaveStartNoSaveOfTheirOwn)
{
    String path = pathInProgramDir("pinwick.dat");
    // A folder where the save puts its temporary file makes the save fail.
    // Without a note file to write in place instead.
    std::remove(path.chars());
    // The save's own function names the temporary file, so the folder stands exactly where the
    // save will try to create it.
    String blocker;
    ASSERT_TRUE(Persistent::temporaryPathOf(path.chars(), blocker));
    ASSERT_TRUE(CreateDirectoryA(blocker.chars(), nullptr));
    HWND w = create();
    work->setName("Changed");
    // Nobody answers the error box for longer than the time between two
    // saves: every tick of that time arrives while it is open, and the
    // cause of the failure is gone meanwhile.
    bool causeGone = false;
    // Runs while the box is open. The folder goes first, so a save wrongly started by one of the
    // posted ticks would succeed and leave a note file to be found.
    auto ticksOfAWholePeriod = [&](HWND) {
        causeGone = RemoveDirectoryA(blocker.chars());
        for (int i = 0; i < MainWindow::AUTO_SAVE_TICKS; ++i)
            PostMessageA(w, WM_TIMER, MainWindow::AUTO_SAVE_TIMER, 0);
    };
    // The second answer is a spare: a second box would be closed and counted, and would not leave
    // the test waiting.
    DialogAnswerer answerer({{IDOK, ticksOfAWholePeriod}, {IDOK, nullptr}});
    for (int i = 0; i < MainWindow::AUTO_SAVE_TICKS; ++i)
        window->autoSaveTick();
    ASSERT_TRUE(causeGone);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fileExists(path.chars())) << "no save starts while the box of the failed one is open";
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_SAVE_FAILED));
    EXPECT_TRUE(file.getBoards().isModified(1)) << "the change is still waiting for the next save";

    // The next try comes a whole period after the box was closed.
    for (int i = 0; i < MainWindow::AUTO_SAVE_TICKS - 1; ++i)
        window->autoSaveTick();
    // Still unsaved one tick before the period ends. Had the ticks during the box been counted,
    // the save would have come earlier.
    EXPECT_TRUE(file.getBoards().isModified(1));
    window->autoSaveTick();
    EXPECT_FALSE(file.getBoards().isModified(1));
    EXPECT_EQ(answerer.seen().size(), 1u);
    std::remove(path.chars());
}

// Refuses to make windows of one class on this thread.
class CreationRefusal {
public:
    // The name is set before the hook is installed, so the hook finds it from its first call. The
    // pointer is kept, not the text, so the string must outlive the object.
    explicit CreationRefusal(const char* className)
    {
        refused = className;
        hook = SetWindowsHookExA(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
    }
    ~CreationRefusal() { UnhookWindowsHookEx(hook); }
    CreationRefusal(const CreationRefusal&) = delete;
    CreationRefusal& operator=(const CreationRefusal&) = delete;

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            // The hook is installed with the A function, so the class name arrives as ANSI text.
            // It may also be an atom in place of a pointer, which must not be read as a string.
            // Returning 1 makes Windows refuse the window; the comparison ignores case, as class
            // names do.
            const char* name = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
            if (!IS_INTRESOURCE(name) && lstrcmpiA(name, refused) == 0)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because a hook procedure gets no pointer to an object. Two refusals alive at once
    // would share the later name.
    static const char* refused;
    HHOOK hook = nullptr;
};
const char* CreationRefusal::refused = nullptr;

class ControlRefused : public MainWindowTest, public testing::WithParamInterface<const char*> {};

// The refusal ends with the inner block, so the hook is gone before the checks. SetUp has removed
// older quit messages, so one found here would come from the failed creation.
TEST_P(ControlRefused, FailsTheWindowAndLeavesTheLoopRunning)
{
    {
        CreationRefusal refusal(GetParam());
        window = std::make_unique<MainWindow>(&file);
        EXPECT_EQ(window->create(100, 100, 400, 300, module()), 0);
    }
    EXPECT_EQ(window->handle(), nullptr);
    // The box that reports the failure must not meet a pending WM_QUIT.
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The window classes of the tab control and the list view, each refused in a run of its own.
INSTANTIATE_TEST_SUITE_P(Controls, ControlRefused, testing::Values("SysTabControl32", "SysListView32"));

// One call of startRect with the rectangle it must give. The saved size is at 96 DPI, the expected
// one in pixels of the monitor.
struct PlacementCase {
    const char* name;
    RECT desktop;
    int saveWindowPosition;
    RECT saved;
    RECT expected;
    RECT screens = {0, 0, 0, 0};  // all monitors; empty: the desktop alone
    int savedDpi = 96;            // of the monitor at the saved corner
    int desktopDpi = 96;
};

class StartRect : public testing::TestWithParam<PlacementCase> {};

TEST_P(StartRect, FollowsTheSavedRectangleOnlyWhenEnoughOfItIsVisible)
{
    const PlacementCase& c = GetParam();
    RECT r = startRect(c.saveWindowPosition, c.saved, c.savedDpi, c.desktop, c.desktopDpi,
                       IsRectEmpty(&c.screens) ? c.desktop : c.screens);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

// The default is two fifths of the desktop each way, centred: 1024 by 768 gives 410 by 307, and
// (1024 - 410) / 2 = 307 for the left edge.
const RECT XGA = {0, 0, 1024, 768};
const RECT SVGA = {0, 0, 800, 600};
const RECT XGA_DEFAULT = {307, 230, 717, 537};

// The visible part must reach the minimum window size, 180 by 115 at 96 DPI. JustEnoughVisible
// meets it exactly: 1024 - 844 = 180 and 768 - 653 = 115. At 144 DPI the minimum is 270 by 173, so
// the same corner falls back to the default. The default is never smaller than that minimum
// either: two fifths of 400 is 160, so the small desktop gets 180, from 110 to 290.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartRect,
    testing::Values(
        PlacementCase{"Default1024x768", XGA, 0, {0, 0, 0, 0}, XGA_DEFAULT},
        PlacementCase{"Default800x600", SVGA, 0, {0, 0, 0, 0}, {240, 180, 560, 420}},
        PlacementCase{"SavedAndVisible", XGA, 1, {10, 20, 410, 320}, {10, 20, 410, 320}},
        PlacementCase{"SavedButOptionOff", XGA, 0, {10, 20, 410, 320}, XGA_DEFAULT},
        PlacementCase{"MostlyOffToTheRight", XGA, 1, {900, 100, 1300, 400}, XGA_DEFAULT},
        PlacementCase{"MostlyOffBelow", XGA, 1, {100, 700, 500, 1000}, XGA_DEFAULT},
        PlacementCase{"EntirelyOff", XGA, 1, {-800, -600, -400, -300}, XGA_DEFAULT},
        PlacementCase{"JustEnoughVisible", XGA, 1, {844, 653, 1200, 900}, {844, 653, 1200, 900}},
        PlacementCase{"NeverRecorded", XGA, 1, {0, 0, 0, 0}, XGA_DEFAULT},
        PlacementCase{"OnASecondMonitorToTheRight", XGA, 1, {1200, 100, 1600, 400}, {1200, 100, 1600, 400},
                      {0, 0, 2048, 768}},
        PlacementCase{"OnASecondMonitorToTheLeft", XGA, 1, {-900, 50, -500, 350}, {-900, 50, -500, 350},
                      {-1024, 0, 1024, 768}},
        PlacementCase{"OffEveryMonitor", XGA, 1, {2100, 100, 2500, 400}, XGA_DEFAULT, {0, 0, 2048, 768}},
        // The file keeps the size at 96 DPI: at 144 the window is half as
        // large again, its corner where it was.
        PlacementCase{"SavedAndVisibleAt144", XGA, 1, {10, 20, 410, 320}, {10, 20, 610, 470}, {}, 144},
        PlacementCase{"SavedAndVisibleAt72", XGA, 1, {10, 20, 410, 320}, {10, 20, 310, 245}, {}, 72},
        PlacementCase{"TooLittleVisibleAt144", XGA, 1, {844, 653, 1200, 900}, XGA_DEFAULT, {}, 144},
        PlacementCase{"DefaultAt144", XGA, 0, {0, 0, 0, 0}, XGA_DEFAULT, {}, 96, 144},
        PlacementCase{"DefaultOnASmallDesktop", {0, 0, 400, 300}, 0, {0, 0, 0, 0}, {110, 90, 290, 210}},
        PlacementCase{"DefaultOnASmallDesktopAt144", {0, 0, 400, 300}, 0, {0, 0, 0, 0}, {65, 63, 335, 236}, {}, 96,
                      144}),
    CaseName());

}  // namespace
