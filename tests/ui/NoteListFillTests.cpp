/*
 * Compares two ways of getting a noteboard's rows into a list control. One list takes the whole
 * board in a single fill, the other takes it note by note in board order, and the rows read back
 * from both must be equal. The note-by-note list is thus the expected result, so no sort order is
 * written down here. Titles, alarms and file links vary, to make order and pictures both count.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "store/NoteFile.h"
#include "ui/NoteListView.h"

namespace {

// A fixed time long gone, so that no alarm falls due between the filling of the two lists.
const Alarm PAST_ALARM = [] {
    Alarm alarm;
    alarm.assignTime(DateTime(2001, 2, 3, 4, 5));
    return alarm;
}();

// Titles the control sorts in ways a plain byte order does not: case,
// punctuation, ANSI letters, the empty title, and titles that compare
// equal without being the same bytes.
const std::vector<std::string> AWKWARD_TITLES = {
    "b", "a", "B", "A", "ab", "a-b", "a b", "aB", "Ab", "", "z", "Z", "_x", "-x", "1", "10", "2",
    "\xe4pfel", "apfel", "\xc4pfel", "co-op", "coop", "co op", "a'b", "x\x01", "x", "A", "a", "", "b",
    "%", "~", "\xfc" "ber", "uber", "x"};

class NoteListFill : public testing::Test {
protected:
    NoteFile file;
    Noteboard* board = nullptr;
    HWND parent = nullptr;
    NoteListView list;
    NoteListView reference;

    void SetUp() override
    {
        InitCommonControls();
        board = file.addBoard("Board");
        parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        const RECT rect = {0, 0, 400, 300};
        ASSERT_EQ(list.create(GetModuleHandleA(nullptr), parent, rect), 1);
        ASSERT_EQ(reference.create(GetModuleHandleA(nullptr), parent, rect), 1);
    }

    void TearDown() override
    {
        list.destroy();
        reference.destroy();
        DestroyWindow(parent);
    }

    // Notes appended, so that the board holds them in the order given.
    void addInBoardOrder(const std::vector<std::string>& titles)
    {
        // Goes from the last title to the first, while index stays the title's place in the
        // vector: of three titles, the first pass has 3 - 0 - 1 = 2 and the last has 0. Index 0
        // gets an alarm and a link, 3 only an alarm, 5 only a link, 1 neither.
        for (auto t = titles.rbegin(); t != titles.rend(); ++t) {
            auto* note = new Note;
            note->setTitle(t->c_str());
            const size_t index = size_t(titles.rend() - t) - 1;
            if (index % 3 == 0)
                note->setAlarm(&PAST_ALARM);
            note->setFileLink(index % 5 == 0);
            file.addNote(board, note);
        }
    }

    // The rows of the board inserted note by note, in board order.
    std::vector<Row> oneByOne()
    {
        // Nothing empties the reference list first, so a second call in one test would add the
        // rows again.
        for (PtrList::Node* node = board->first(); node; node = node->next)
            addNoteToList(*board->noteAt(node), reference.handle(), 0);
        return rowsOf(reference.handle());
    }

    static int marked(HWND control, int which)
    {
        // The search from -1 takes in the first row; a result of -1 means that no row has the
        // state.
        return int(SendMessageA(control, LVM_GETNEXTITEM, WPARAM(-1), which));
    }
};

TEST_F(NoteListFill, GivesTheRowsOrderAndPicturesOfInsertingNoteByNote)
{
    addInBoardOrder(AWKWARD_TITLES);
    list.fill(*board);
    const std::vector<Row> rows = rowsOf(list.handle());
    EXPECT_EQ(rows, oneByOne());
    EXPECT_EQ(rows.size(), AWKWARD_TITLES.size());
    EXPECT_EQ(marked(list.handle(), LVNI_SELECTED), -1);
    EXPECT_EQ(marked(list.handle(), LVNI_FOCUSED), -1);
}

TEST_F(NoteListFill, AManyNoteBoardWithRepeatedTitles)
{
    std::vector<std::string> titles;
    // The fixed seed gives the same titles on every run, and the unsigned arithmetic wraps at 32
    // bits by definition. The first step yields 3429651764, which picks entry 7 and suffix 1:
    // "aB1". 35 entries with 4 suffixes make at most 140 different titles, so 600 notes must
    // repeat some.
    uint32_t state = 7;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;
        titles.push_back(AWKWARD_TITLES[(state >> 16) % AWKWARD_TITLES.size()] + std::to_string((state >> 8) % 4));
    }
    addInBoardOrder(titles);
    list.fill(*board);
    EXPECT_EQ(rowsOf(list.handle()), oneByOne());
}

TEST_F(NoteListFill, ReplacesTheRowsAndShowsAScrollBarForThemAll)
{
    addInBoardOrder({"old"});
    list.fill(*board);
    Noteboard* other = file.addBoard("Other");
    std::vector<std::string> titles(100, "new");
    for (size_t i = 0; i < titles.size(); ++i)
        titles[i] += std::to_string(i);
    // The helpers work on the member, so it has to point to the new board before they run.
    board = other;
    addInBoardOrder(titles);
    list.fill(*other);
    EXPECT_EQ(rowsOf(list.handle()), oneByOne());
    SCROLLINFO scroll = {};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(list.handle(), SB_VERT, &scroll));
    // Both ends of the range count: 0 to 99 is 100 rows.
    EXPECT_EQ(scroll.nMax - scroll.nMin + 1, 100);
    EXPECT_GT(scroll.nPage, 0u);
    list.fill(Noteboard());
    EXPECT_TRUE(rowsOf(list.handle()).empty());
}

}  // namespace
