/*
 * Drives the find dialog over a note file with two boards and five notes. Each test hands run() a
 * function that works the open dialog and, except for the double click, the button that is to
 * close it. The function copies what it sees into variables of the test, and these are checked
 * once the dialog has closed. The found pointer brings the chosen note out of the dialog.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "res/FindDialogIds.h"
#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "tools/FindDialog.h"

namespace {

std::vector<std::string> listedTitles(HWND dialog)
{
    std::vector<std::string> titles;
    HWND results = GetDlgItem(dialog, IDC_FIND_RESULTS);
    int count = int(SendMessageA(results, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is not told the size of the buffer, so the titles in these tests must stay
        // below 256 bytes.
        char text[256] = {};
        SendMessageA(results, LB_GETTEXT, WPARAM(i), LPARAM(text));
        titles.push_back(text);
    }
    return titles;
}

bool enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

// Sets the text and the scope, then presses the search button. The click is sent and not posted,
// because the callers read the results as soon as this returns.
void search(HWND dialog, const char* text, int scopeButton)
{
    SetDlgItemTextA(dialog, IDC_FIND_TEXT, text);
    // Clears every radio button in the range of ids but the chosen one, so the three scope ids
    // must lie between these two.
    CheckRadioButton(dialog, IDC_FIND_IN_BOTH, IDC_FIND_IN_TEXT, scopeButton);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
}

// LB_SETCURSEL does not notify the dialog as a user's click would, so the LBN_SELCHANGE is sent by
// hand.
void selectResult(HWND dialog, int index)
{
    HWND results = GetDlgItem(dialog, IDC_FIND_RESULTS);
    SendMessageA(results, LB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_RESULTS, LBN_SELCHANGE), LPARAM(results));
}

class FindDialogTest : public testing::Test {
protected:
    NoteFile file;
    Note* beta = nullptr;
    Note* birthday = nullptr;
    Note* bob = nullptr;
    Note* linked = nullptr;

    void SetUp() override
    {
        // The order in which the notes are added differs from that of their titles, so a list in
        // title order cannot come about by chance. "Alpha report" matches none of the searches.
        Noteboard* home = file.addBoard("Home");
        Noteboard* work = file.addBoard("Work");
        beta = add(work, "beta", "Call BOB about it");
        add(work, "Alpha report", "numbers");
        birthday = add(home, "Bob's birthday", "cake");
        bob = add(home, "bob", "ask bob");
        linked = add(home, "Linked plan", "C:\\Docs\\Plan.TXT", 1);
    }

    Note* add(Noteboard* board, const char* title, const char* text, int fileLink = 0)
    {
        auto* note = new Note;
        note->setTitle(title);
        note->setText(text);
        note->setFileLink(fileLink);
        file.addNote(board, note);
        return note;
    }

    // Returns what the dialog ended with. A button of 0 is for a fill that makes the dialog close
    // by itself, as the double click does.
    INT_PTR run(std::function<void(HWND)> fill, int button, Note** found)
    {
        DialogAnswerer answerer({{button, std::move(fill)}});
        FindDialog dialog(GetModuleHandleA(nullptr), nullptr, &file.getBoards(), found);
        return dialog.doModal();
    }
};

// One search and the titles it must list, in the order of the list.
struct SearchCase {
    const char* name;
    const char* text;
    int scopeButton;
    std::vector<std::string> titles;
};

class FindSearch : public FindDialogTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(FindSearch, ListsEachMatchingNoteOnceInOrderOfTitles)
{
    std::vector<std::string> titles;
    Note* found = nullptr;
    run(
        [&titles](HWND d) {
            search(d, GetParam().text, GetParam().scopeButton);
            titles = listedTitles(d);
        },
        IDCANCEL, &found);
    EXPECT_EQ(titles, GetParam().titles);
}

// "BOB" finds beta by its text, bob by title and text yet only once, and Bob's birthday by its
// title. The text scope drops the birthday, whose text is "cake". "bob" comes before "Bob's
// birthday", which a plain comparison of bytes would turn round, as a capital B sorts before a
// small one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSearch,
    testing::Values(SearchCase{"BothInCapitals", "BOB", IDC_FIND_IN_BOTH, {"beta", "bob", "Bob's birthday"}},
                    SearchCase{"TitleOnly", "bob", IDC_FIND_IN_TITLE, {"bob", "Bob's birthday"}},
                    SearchCase{"TextOnlyInSmallLetters", "bob", IDC_FIND_IN_TEXT, {"beta", "bob"}},
                    SearchCase{"FileLinkByItsPath", "docs\\plan", IDC_FIND_IN_TEXT, {"Linked plan"}},
                    SearchCase{"NothingFound", "zebra", IDC_FIND_IN_BOTH, {}}),
    CaseName());

// The hits go in with the list's redraw off: it must come back on, or the
// list would neither draw nor show its scroll bar for the many hits.
TEST_F(FindDialogTest, ManyHitsShowTheListsScrollBar)
{
    Noteboard* many = file.addBoard("Many");
    for (int i = 0; i < 60; ++i)
        add(many, ("hit " + std::to_string(i)).c_str(), "");
    SCROLLINFO scroll = {};
    Note* found = nullptr;
    run(
        [&scroll](HWND d) {
            search(d, "hit", IDC_FIND_IN_TITLE);
            scroll.cbSize = sizeof scroll;
            scroll.fMask = SIF_RANGE | SIF_PAGE;
            GetScrollInfo(GetDlgItem(d, IDC_FIND_RESULTS), SB_VERT, &scroll);
        },
        IDCANCEL, &found);
    // nMax is the last position counted from 0, so 60 hits give 59. A page below 60 means that not
    // all rows fit, which is what calls for the scroll bar.
    EXPECT_EQ(scroll.nMax + 1, 60);
    EXPECT_LT(int(scroll.nPage), 60);
}

// What a test sees of the dialog at one moment; copies, so they can be checked after the windows
// are gone.
struct DialogState {
    bool findEnabled;
    bool gotoEnabled;
    std::string detail;
};

DialogState stateOf(HWND d)
{
    return {enabled(d, IDC_FIND_SEARCH), enabled(d, IDC_FIND_GOTO), windowTextOf(GetDlgItem(d, IDC_FIND_DETAIL))};
}

// With a note found and chosen, the Tab key goes round the search text, the
// scope, the three buttons and the results, and never into the read-only
// detail.
TEST_F(FindDialogTest, TabGoesRoundWithoutTheDetail)
{
    std::vector<int> stops;
    Note* found = nullptr;
    run(
        [&stops](HWND d) {
            search(d, "bob", IDC_FIND_IN_BOTH);
            // Go to is disabled without a selection, and GetNextDlgTabItem passes over disabled
            // controls, so it would be missing from the stops.
            selectResult(d, 0);
            HWND start = GetDlgItem(d, IDC_FIND_TEXT);
            HWND control = start;
            // The tab order is a ring, so the walk ends on coming back to its start. The cap of 20
            // stops it should the start not come round again.
            do {
                stops.push_back(GetDlgCtrlID(control));
                control = GetNextDlgTabItem(d, control, FALSE);
            } while (control && control != start && stops.size() < 20);
        },
        IDCANCEL, &found);
    // The scope gives one stop, its checked button, because the arrow keys and not Tab move within
    // a group of radio buttons.
    EXPECT_EQ(stops, (std::vector<int>{IDC_FIND_TEXT, IDC_FIND_IN_BOTH, IDC_FIND_SEARCH, IDC_FIND_GOTO, IDCANCEL,
                                       IDC_FIND_RESULTS}));
}

// Takes six snapshots: 0 as opened, 1 with text typed, 2 after a search, 3 with a hit selected, 4
// after a second search, and 5 with the text emptied.
TEST_F(FindDialogTest, ButtonsAndDetailFollowTheTextAndTheSelection)
{
    std::vector<DialogState> states;
    Note* found = nullptr;
    run(
        [&states](HWND d) {
            states.push_back(stateOf(d));
            SetDlgItemTextA(d, IDC_FIND_TEXT, "o");
            states.push_back(stateOf(d));
            search(d, "bob", IDC_FIND_IN_BOTH);
            states.push_back(stateOf(d));
            selectResult(d, 0);
            states.push_back(stateOf(d));
            // A new search empties the list and the selection with it.
            search(d, "cake", IDC_FIND_IN_BOTH);
            states.push_back(stateOf(d));
            SetDlgItemTextA(d, IDC_FIND_TEXT, "");
            states.push_back(stateOf(d));
        },
        IDCANCEL, &found);
    ASSERT_EQ(states.size(), 6u);
    EXPECT_FALSE(states[0].findEnabled);
    EXPECT_FALSE(states[0].gotoEnabled);
    EXPECT_EQ(states[0].detail, "");
    EXPECT_TRUE(states[1].findEnabled);
    EXPECT_FALSE(states[2].gotoEnabled);
    EXPECT_TRUE(states[3].gotoEnabled);
    // Row 0 is beta, the first of the three hits by title; the detail shows the title, a line
    // break and the text.
    EXPECT_EQ(states[3].detail, "beta\r\nCall BOB about it");
    EXPECT_FALSE(states[4].gotoEnabled);
    EXPECT_EQ(states[4].detail, "");
    EXPECT_FALSE(states[5].findEnabled);
}

TEST_F(FindDialogTest, GotoHandsBackTheSelectedNote)
{
    // Starts at a note other than the expected one, so a pointer left untouched fails the test.
    Note* found = beta;
    EXPECT_EQ(run(
                  [](HWND d) {
                      search(d, "bob", IDC_FIND_IN_TITLE);
                      // The hits by title are "bob" and "Bob's birthday", so row 1 is the
                      // birthday.
                      selectResult(d, 1);
                  },
                  IDC_FIND_GOTO, &found),
              IDC_FIND_GOTO);
    EXPECT_EQ(found, birthday);
}

TEST_F(FindDialogTest, DoubleClickOnAHitIsGoto)
{
    Note* found = nullptr;
    EXPECT_EQ(run(
                  [](HWND d) {
                      search(d, "plan", IDC_FIND_IN_BOTH);
                      selectResult(d, 0);
                      // Posted and not sent, so that the dialog handles it, and closes, only after
                      // this function has returned.
                      PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FIND_RESULTS, LBN_DBLCLK), 0);
                  },
                  0, &found),
              IDC_FIND_GOTO);
    EXPECT_EQ(found, linked);
}

TEST_F(FindDialogTest, GotoWithoutSelectionDoesNothingAndCloseHandsBackNone)
{
    // Starts at a note, so the null at the end shows that the dialog itself cleared the pointer.
    Note* found = beta;
    EXPECT_EQ(run(
                  [](HWND d) {
                      search(d, "bob", IDC_FIND_IN_BOTH);
                      // The button is disabled here, but a command sent straight to the dialog
                      // gets past that and reaches its handler. The later IDCANCEL result shows
                      // that the command did not close the dialog.
                      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FIND_GOTO, BN_CLICKED), 0);
                  },
                  IDCANCEL, &found),
              IDCANCEL);
    EXPECT_EQ(found, nullptr);
}

// Every label shows its whole text on one line in the dialog's font.
TEST_F(FindDialogTest, LabelsHaveRoomForTheirText)
{
    std::vector<std::string> cut;
    Note* found = nullptr;
    run(
        [&cut](HWND d) {
            HFONT font = reinterpret_cast<HFONT>(SendMessageA(d, WM_GETFONT, 0, 0));
            HDC dc = GetDC(d);
            // A fresh device context holds the system font, whose widths would not be those of the
            // labels.
            HGDIOBJ previous = SelectObject(dc, font);
            for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                char className[32] = {};
                GetClassNameA(child, className, sizeof className);
                std::string text = windowTextOf(child);
                // Only labels are of the class "Static"; an empty one has nothing to cut off.
                if (std::string(className) != "Static" || text.empty())
                    continue;
                RECT needed = {0, 0, 0, 0};
                // With DT_CALCRECT nothing is drawn: the call only widens the rectangle to fit the
                // text, whose right edge is then its width.
                DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
                RECT client;
                GetClientRect(child, &client);
                if (needed.right > client.right)
                    cut.push_back(text);
            }
            // The dialog's font must be out of the device context before that is released.
            SelectObject(dc, previous);
            ReleaseDC(d, dc);
        },
        IDCANCEL, &found);
    // Comparing the list of texts, not a flag, makes a failure name every label that is cut off.
    EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
