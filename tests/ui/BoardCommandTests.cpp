// The noteboard commands with the name dialog, and the tabs' double click.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "res/resource.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TableText.h"

namespace {

using Titles = std::vector<std::string>;

const int NAME_FIELD = 1025;

// Gives each board a different list: one row for Work, two for Home, none for Misc. The rows on
// screen therefore tell which board is shown. Tab indexes follow the same order, 0 to 2.
class BoardCommandTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        add(work, "w");
        add(home, "h1");
        add(home, "h2");
    }

    // Drives the tab control directly rather than by a click, so the list is refreshed by hand to
    // match the newly selected board.
    void showBoard(int index)
    {
        window->boardTabs().select(index);
        window->refreshList();
    }
};

// Builds a step that first copies the field's initial text to shown, if given, and only then
// overwrites it with name. The lambda captures both pointers, not the strings, so what they point
// to must outlive the answerer.
DialogAnswerer::Step typeName(const char* name, int button, std::string* shown = nullptr)
{
    return {button, [=](HWND d) {
                if (shown)
                    *shown = windowTextOf(GetDlgItem(d, NAME_FIELD));
                SetDlgItemTextA(d, NAME_FIELD, name);
            }};
}

TEST_F(BoardCommandTest, AddPutsTheNewBoardFirstAndCurrentEvenWithAnEmptyName)
{
    create();
    showBoard(1);
    // Starts as something other than the expected empty text, so the check below passes only if
    // the step really ran and read the field.
    std::string shown = "unset";
    DialogAnswerer answerer({typeName("", IDOK, &shown)});
    command(IDM_ADD_NOTEBOARD);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_ADD_BOARD_TITLE));
    EXPECT_EQ(shown, "");
    EXPECT_EQ(tabTexts(tabs()), (Titles{"", "Work", "Home", "Misc"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 0);
    EXPECT_EQ(window->boardTabs().currentBoard(), file.getBoards().firstBoard());
    EXPECT_STREQ(file.getBoards().firstBoard()->getName().chars(), "");
    EXPECT_TRUE(rowsOf(list()).empty());
}

TEST_F(BoardCommandTest, RenameKeepsTheNotesAndThePlaceAndStaysSelected)
{
    create();
    showBoard(1);
    // Clears the modified mark of board 1, Home, so that the mark found after the command can only
    // come from the rename.
    file.setModified(0, 1);
    std::string shown;
    DialogAnswerer answerer({typeName("House", IDOK, &shown)});
    command(IDM_RENAME_NOTEBOARD);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_RENAME_BOARD_TITLE));
    EXPECT_EQ(shown, "Home");
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "House", "Misc"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 1);
    EXPECT_EQ(window->boardTabs().currentBoard(), home);
    EXPECT_STREQ(home->getName().chars(), "House");
    EXPECT_TRUE(file.getBoards().isModified(1));
    EXPECT_EQ(rowTitles(list()), (Titles{"h1", "h2"}));
}

// The parameter is the menu command to send. Adding and renaming share one test because cancelling
// either must leave the same state behind.
class BoardDialogCancelled : public BoardCommandTest, public testing::WithParamInterface<int> {};

TEST_P(BoardDialogCancelled, LeavesTheBoardsAndTheTabsAsTheyWere)
{
    create();
    showBoard(1);
    file.setModified(0, 1);
    DialogAnswerer answerer({typeName("typed", IDCANCEL)});
    command(GetParam());
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Home", "Misc"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 1);
    EXPECT_FALSE(file.isModified(1));
}

INSTANTIATE_TEST_SUITE_P(Commands, BoardDialogCancelled, testing::Values(IDM_ADD_NOTEBOARD, IDM_RENAME_NOTEBOARD),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == IDM_ADD_NOTEBOARD ? "Add" : "Rename");
                         });

TEST_F(BoardCommandTest, DeletingTheLastBoardIsRefused)
{
    // Both boards go before the window is created, so it opens with Misc as its single tab.
    file.deleteBoard(work);
    file.deleteBoard(home);
    create();
    DialogAnswerer answerer({{IDOK, nullptr}});
    command(IDM_DELETE_NOTEBOARD);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_LAST_BOARD));
    EXPECT_EQ(tabTexts(tabs()), Titles{"Misc"});
    EXPECT_EQ(file.getBoards().count(), 1);
}

TEST_F(BoardCommandTest, DeletingABoardWithNotesAsksAndCancelKeepsIt)
{
    create();
    showBoard(1);
    file.setModified(0, 1);
    // The two steps serve two separate commands: the first question is cancelled, the second
    // confirmed. The answerer's record grows across both, hence one box seen after the first
    // command and two after the second.
    DialogAnswerer answerer({{IDCANCEL, nullptr}, {IDOK, nullptr}});
    command(IDM_DELETE_NOTEBOARD);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_BOARD_NOT_EMPTY));
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Home", "Misc"}));
    EXPECT_FALSE(file.isModified(1));

    command(IDM_DELETE_NOTEBOARD);
    EXPECT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Misc"}));
    EXPECT_EQ(file.getBoards().count(), 2);
    // Home stood at index 1. With it gone the selection falls back to index 0, so the list must
    // hold Work's single row.
    EXPECT_EQ(window->boardTabs().currentIndex(), 0);
    EXPECT_EQ(rowTitles(list()), Titles{"w"});
    EXPECT_TRUE(file.getBoards().isModified(0));
    // Notes that went with their board are not kept for undo.
    EXPECT_EQ(file.getDeletedNotes().first(), nullptr);
}

// Enter in the question keeps the board and its notes.
TEST_F(BoardCommandTest, EnterInTheQuestionBeforeABoardWithNotesGoesKeepsIt)
{
    // The window of an earlier test asked the thread's loop to end as it
    // went: that is no answer to the box, which waits for the key here.
    MSG quit;
    // The filter from WM_QUIT to WM_QUIT takes that message alone and leaves the rest of the
    // queue. When none is waiting the call does nothing.
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    create();
    showBoard(1);
    DialogAnswerer answerer({{0, [](HWND) {
                                  // The focus is looked up inside the idle callback, when the box
                                  // is up and holds it. The key then reaches the box's default
                                  // button, so the test shows which answer Enter gives without
                                  // naming a button.
                                  whenIdle([] { PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); });
                              }}});
    command(IDM_DELETE_NOTEBOARD);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_BOARD_NOT_EMPTY));
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Home", "Misc"}));
}

TEST_F(BoardCommandTest, DeletingAnEmptyBoardAsksNothing)
{
    create();
    showBoard(2);
    // No steps are given, and the record of seen boxes must stay empty: a question would show up
    // there.
    DialogAnswerer answerer({});
    command(IDM_DELETE_NOTEBOARD);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Home"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 0);
}

// A double click on the tab strip, with the cursor at a point of the tab
// control given in its client coordinates.
void doubleClickTabsAt(HWND window, HWND tabs, POINT point)
{
    // NMHDR carries no position, so the real cursor is moved to the point before the notification
    // is sent. The point is a by-value copy, and converting it leaves the caller's coordinates
    // alone.
    ClientToScreen(tabs, &point);
    SetCursorPos(point.x, point.y);
    NMHDR header = {tabs, UINT_PTR(GetDlgCtrlID(tabs)), UINT(NM_DBLCLK)};
    SendMessageA(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

TEST_F(BoardCommandTest, DoubleClickOnATabRenamesItsBoardAndBesideTheTabsAddsOne)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    RECT tab, client;
    // Index 2 is Misc. The rectangle comes back in the tab control's client coordinates, which is
    // what doubleClickTabsAt expects, and its centre is sure to hit the tab.
    SendMessageA(tabs(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
    GetClientRect(tabs(), &client);
    std::string shown;
    DialogAnswerer answerer({typeName("Other", IDOK, &shown), typeName("New", IDOK)});
    doubleClickTabsAt(w, tabs(), {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_EQ(shown, "Misc");
    EXPECT_EQ(tabTexts(tabs()), (Titles{"Work", "Home", "Other"}));
    EXPECT_EQ(window->boardTabs().currentIndex(), 2);

    // Five pixels in from the right edge lies beyond the last tab, at the same height as the tabs.
    // Only the vertical middle of the earlier rectangle is used, so the rename having changed the
    // tab's width does not matter.
    doubleClickTabsAt(w, tabs(), {client.right - 5, (tab.top + tab.bottom) / 2});
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_RENAME_BOARD_TITLE));
    EXPECT_EQ(answerer.seen()[1].caption, tableText(STR_ADD_BOARD_TITLE));
    EXPECT_EQ(tabTexts(tabs()), (Titles{"New", "Work", "Home", "Other"}));
}

// A key as the message loop offers it to the main window, with Ctrl and
// Shift held or not.
void pressKey(MainWindow& window, UINT key, bool shift)
{
    // SetKeyboardState replaces the whole table, so the current one is read first and only Ctrl
    // and Shift are altered. The 0x80 bit marks a key as down. Both are released afterwards, or
    // later tests on this thread would still see them held.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // The message is handed straight to preTranslateMessage and never queued. A true result means
    // the window took the key as a shortcut, even though it was addressed to the note list.
    MSG msg = {window.noteList().handle(), WM_KEYDOWN, key, 1, 0, {0, 0}};
    EXPECT_TRUE(window.preTranslateMessage(&msg));
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// One key press with Ctrl held, and the tab indexes before and after it.
struct SwitchCase {
    const char* name;
    UINT key;
    bool shift;
    int from;
    int to;
};

class SwitchBoardKey : public BoardCommandTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchBoardKey, ShowsTheNextOrPreviousBoardRoundTheTabs)
{
    const SwitchCase& c = GetParam();
    create();
    showBoard(c.from);
    pressKey(*window, c.key, c.shift);
    EXPECT_EQ(window->boardTabs().currentIndex(), c.to);
    // Indexed by board, so the expected rows follow from c.to. CtrlTabFromTheLast goes from 2 to 0
    // and must show the single row "w", while CtrlPageDown goes from 1 to 2 and must show none.
    const Titles shown[] = {{"w"}, {"h1", "h2"}, {}};
    EXPECT_EQ(rowTitles(list()), shown[c.to]);
}

// Each key is tried once between neighbouring tabs and once across the end. With three boards,
// forward from 2 wraps to 0 and backward from 0 wraps to 2.
INSTANTIATE_TEST_SUITE_P(Keys, SwitchBoardKey,
                         testing::Values(SwitchCase{"CtrlTab", VK_TAB, false, 0, 1},
                                         SwitchCase{"CtrlTabFromTheLast", VK_TAB, false, 2, 0},
                                         SwitchCase{"CtrlShiftTab", VK_TAB, true, 1, 0},
                                         SwitchCase{"CtrlShiftTabFromTheFirst", VK_TAB, true, 0, 2},
                                         SwitchCase{"CtrlPageDown", VK_NEXT, false, 1, 2},
                                         SwitchCase{"CtrlPageDownFromTheLast", VK_NEXT, false, 2, 0},
                                         SwitchCase{"CtrlPageUp", VK_PRIOR, false, 2, 1},
                                         SwitchCase{"CtrlPageUpFromTheFirst", VK_PRIOR, false, 0, 2}),
                         CaseName());

}  // namespace
