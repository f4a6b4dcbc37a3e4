// The three-way merge of two copies of the notes changed apart from a
// common base: nothing added or changed on either side is lost, nothing
// deleted on one side and untouched on the other comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/NoteFile.h"
#include "store/NoteMerge.h"
#include "support/BoardText.h"
#include "support/CaseName.h"

namespace {

// One row: the common base, the two copies that grew from it, and what ours must hold after theirs
// is merged into it. The merged boards are compared in order, so a row also fixes where an added
// note or board lands.
struct MergeCase {
    const char* what;
    Boards base;
    Boards ours;
    Boards theirs;
    Boards merged;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row shows its description
// instead of a dump of the struct's bytes.
void PrintTo(const MergeCase& c, std::ostream* out)
{
    *out << c.what;
}

class MergeTable : public testing::TestWithParam<MergeCase> {};

// The boards and their notes in an order of their own.
Boards unordered(Boards boards)
{
    // Notes are sorted before the boards because boards of equal name are ordered by their notes.
    // With A {b, a} and A {a, c}, sorting the boards first would end in {a, c}, {a, b}, while this
    // order gives {a, b}, {a, c} whatever the input order was.
    for (auto& board : boards)
        std::sort(board.second.begin(), board.second.end());
    std::sort(boards.begin(), boards.end());
    return boards;
}

// Theirs is merged into ours in place, so the result is read from ours, while theirs must come out
// with the contents it went in with.
TEST_P(MergeTable, KeepsEveryChangeOfBothSides)
{
    const MergeCase& c = GetParam();
    NoteFile base, ours, theirs;
    fill(base, c.base);
    fill(ours, c.ours);
    fill(theirs, c.theirs);
    // Clears the marks on the file and what it holds after filling, so that a mark found below can
    // only come from the merge.
    ours.setModified(0, 1);
    const int changes = mergeNotes(base, theirs, ours);
    EXPECT_EQ(contentsOf(ours), c.merged);
    // The return value and the mark must agree: a file with a positive count of changes has to be
    // marked as modified, and one without has to stay unmarked.
    EXPECT_EQ(changes > 0, bool(ours.isModified(1))) << changes;
    EXPECT_EQ(contentsOf(theirs), c.theirs) << "theirs is left as it is";
    // Both sides of the comparison go through unordered, so boards that differed in order alone
    // would still expect 1. In "changed there" ours ends equal to theirs, which gives 1; in "added
    // here" ours has one note more, which gives 0.
    EXPECT_EQ(holdsSameNotes(ours, theirs), unordered(c.merged) == unordered(c.theirs) ? 1 : 0);
}

// The note b has a neighbour on either side, so a row that touches it also shows that its place
// between a and c is kept.
const Boards ABC = {{"Home", {"a", "b", "c"}}};

// An edited note reads as its old form gone and a new form added. In "changed on both sides apart"
// b is gone from both copies and b|mine and b|theirs are both new, so both stay, ours in front.
// Equal notes are counted, not merely looked up: two in the base, two here and one there leave 2 +
// 1 - 2 = 1. Boards go by name, so a rename to Job takes w along, and the note added to Work there
// needs a Work board again. With an empty base nothing can count as deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTable,
    testing::Values(
        MergeCase{"nothing changed", ABC, ABC, ABC, ABC},
        MergeCase{"added here", ABC, {{"Home", {"a", "new", "b", "c"}}}, ABC, {{"Home", {"a", "new", "b", "c"}}}},
        MergeCase{"added there, behind the note it follows there", ABC, ABC, {{"Home", {"a", "b", "new", "c"}}},
                  {{"Home", {"a", "b", "new", "c"}}}},
        MergeCase{"added there in front", ABC, ABC, {{"Home", {"new", "a", "b", "c"}}},
                  {{"Home", {"new", "a", "b", "c"}}}},
        MergeCase{"added on both sides", ABC, {{"Home", {"x", "a", "b", "c"}}}, {{"Home", {"a", "b", "c", "y"}}},
                  {{"Home", {"x", "a", "b", "c", "y"}}}},
        MergeCase{"the same note added on both sides", ABC, {{"Home", {"a", "b", "c", "new"}}},
                  {{"Home", {"a", "b", "c", "new"}}}, {{"Home", {"a", "b", "c", "new"}}}},
        MergeCase{"deleted here", ABC, {{"Home", {"a", "c"}}}, ABC, {{"Home", {"a", "c"}}}},
        MergeCase{"deleted there", ABC, ABC, {{"Home", {"b", "c"}}}, {{"Home", {"b", "c"}}}},
        MergeCase{"deleted on both sides", ABC, {{"Home", {"a", "c"}}}, {{"Home", {"a", "c"}}}, {{"Home", {"a", "c"}}}},
        MergeCase{"changed here", ABC, {{"Home", {"a", "b|edited", "c"}}}, ABC, {{"Home", {"a", "b|edited", "c"}}}},
        MergeCase{"changed there", ABC, ABC, {{"Home", {"a", "b|edited", "c"}}}, {{"Home", {"a", "b|edited", "c"}}}},
        MergeCase{"changed on both sides alike", ABC, {{"Home", {"a", "b|edited", "c"}}},
                  {{"Home", {"a", "b|edited", "c"}}}, {{"Home", {"a", "b|edited", "c"}}}},
        MergeCase{"changed on both sides apart: both forms", ABC, {{"Home", {"a", "b|mine", "c"}}},
                  {{"Home", {"a", "b|theirs", "c"}}}, {{"Home", {"a", "b|mine", "b|theirs", "c"}}}},
        MergeCase{"changed here, deleted there", ABC, {{"Home", {"a", "b|edited", "c"}}}, {{"Home", {"a", "c"}}},
                  {{"Home", {"a", "b|edited", "c"}}}},
        MergeCase{"deleted here, changed there", ABC, {{"Home", {"a", "c"}}}, {{"Home", {"a", "b|edited", "c"}}},
                  {{"Home", {"a", "b|edited", "c"}}}},
        MergeCase{"two equal notes, one deleted there", {{"Home", {"a", "a"}}}, {{"Home", {"a", "a"}}},
                  {{"Home", {"a"}}}, {{"Home", {"a"}}}},
        MergeCase{"a board added there, behind the board it follows", ABC, ABC,
                  {{"Home", {"a", "b", "c"}}, {"Work", {"w"}}}, {{"Home", {"a", "b", "c"}}, {"Work", {"w"}}}},
        MergeCase{"an empty board added there", ABC, ABC, {{"Empty", {}}, {"Home", {"a", "b", "c"}}},
                  {{"Empty", {}}, {"Home", {"a", "b", "c"}}}},
        MergeCase{"a board deleted there, untouched here", {{"Home", {"a"}}, {"Work", {"w"}}},
                  {{"Home", {"a"}}, {"Work", {"w"}}}, {{"Home", {"a"}}}, {{"Home", {"a"}}}},
        MergeCase{"a board deleted there keeps what was added here", {{"Home", {"a"}}, {"Work", {"w"}}},
                  {{"Home", {"a"}}, {"Work", {"w", "more"}}}, {{"Home", {"a"}}}, {{"Home", {"a"}}, {"Work", {"more"}}}},
        MergeCase{"a board deleted here keeps what was changed there", {{"Home", {"a"}}, {"Work", {"w"}}},
                  {{"Home", {"a"}}}, {{"Home", {"a"}}, {"Work", {"w|edited"}}},
                  {{"Home", {"a"}}, {"Work", {"w|edited"}}}},
        MergeCase{"a board renamed here while there a note was added to it", {{"Work", {"w"}}}, {{"Job", {"w"}}},
                  {{"Work", {"w", "new"}}}, {{"Job", {"w"}}, {"Work", {"new"}}}},
        MergeCase{"the same board added on both sides", ABC, {{"Home", {"a", "b", "c"}}, {"Work", {"x"}}},
                  {{"Home", {"a", "b", "c"}}, {"Work", {"x", "y"}}}, {{"Home", {"a", "b", "c"}}, {"Work", {"x", "y"}}}},
        MergeCase{"no base: the union of both", {}, {{"Home", {"a", "b"}}}, {{"Home", {"b", "c"}}},
                  {{"Home", {"a", "b", "c"}}}},
        MergeCase{"nothing here yet", {}, {}, ABC, ABC},
        MergeCase{"everything deleted there", ABC, ABC, {}, {}}),
    CaseWhat());

// The two copies of b differ in the alarm alone, with the same title, so the merge has to look
// beyond title and text to see a change.
TEST(Merge, AnAlarmIsPartOfTheNoteAndTheNotesThatStayAreTheSameObjects)
{
    NoteFile base, ours, theirs;
    fill(base, ABC);
    fill(ours, ABC);
    fill(theirs, ABC);
    // Remembers the address, not the text: a merge that rebuilt the board would still show an "a"
    // in front, but pointers held elsewhere to the old object would no longer be good.
    Note* kept = ours.getBoards().firstBoard()->firstNote();
    Alarm alarm;
    Note* withAlarm = theirs.getBoards().firstBoard()->noteAt(theirs.getBoards().firstBoard()->first()->next);
    withAlarm->setAlarm(&alarm);
    // One altered note yields 2, which fits the old b taken out and the b with its alarm put in.
    EXPECT_EQ(mergeNotes(base, theirs, ours), 2);
    EXPECT_EQ(ours.getBoards().firstBoard()->firstNote(), kept);
    const Note* b = ours.getBoards().firstBoard()->noteAt(ours.getBoards().firstBoard()->first()->next);
    EXPECT_STREQ(b->getTitle(), "b");
    EXPECT_TRUE(b->hasAlarm());
}

// An open note dialog holds a note (the one it edits) or a board (the one
// a new note goes to): a merge under it keeps them, and says whether they
// stayed for that alone.
struct HoldCase {
    const char* what;
    Boards theirs;
    // A null pointer here or in heldBoard means that this kind of thing is not held in the row.
    const char* heldNote;
    const char* heldBoard;
    Boards merged;
    // True only where the merge alone would have removed the held object. Being held is not
    // enough: in "another note deleted there" b is held but was in no danger, so the flag stays
    // false.
    bool noteKeptForHold;
    bool boardKeptForHold;
};

void PrintTo(const HoldCase& c, std::ostream* out)
{
    *out << c.what;
}

class MergeHoldTable : public testing::TestWithParam<HoldCase> {};

// The hold carries data both ways: the test puts in pointers to what is held, and the merge
// answers through the two flags.
TEST_P(MergeHoldTable, KeepsWhatTheDialogHolds)
{
    const HoldCase& c = GetParam();
    // Base and ours both start from these boards, so the differences the merge sees all come from
    // theirs.
    const Boards start = {{"Home", {"a", "b"}}, {"Work", {"w"}}};
    NoteFile base, ours, theirs;
    fill(base, start);
    fill(ours, start);
    fill(theirs, c.theirs);
    MergeHold hold;
    // The held pointers must be those of objects inside ours, since ours is what the merge
    // changes. They can only be looked up after fill has made them.
    for (PtrList::Node* b = ours.getBoards().first(); b; b = b->next) {
        Noteboard* board = ours.getBoards().boardAt(b);
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (c.heldBoard && board->getName().chars() == std::string(c.heldBoard))
            hold.board = board;
        for (PtrList::Node* n = board->first(); n; n = n->next)
            if (c.heldNote && board->noteAt(n)->getTitle() == std::string(c.heldNote))
                hold.note = board->noteAt(n);
    }
    // A negative result ends the test here, since the contents and flags would then say nothing
    // about holding.
    ASSERT_GE(mergeNotes(base, theirs, ours, &hold), 0);
    EXPECT_EQ(contentsOf(ours), c.merged);
    EXPECT_EQ(hold.noteKeptForHold, c.noteKeptForHold);
    EXPECT_EQ(hold.boardKeptForHold, c.boardKeptForHold);
}

// A held note keeps its board too: with Work deleted there and w held, both stay and both flags
// are set. A held board does not keep its notes: with Work held alone, w goes as an untouched note
// and an empty Work remains. Where b was changed there, the held old form stays beside b|theirs,
// as the dialog still refers to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeHoldTable,
    testing::Values(
        HoldCase{"the note deleted there", {{"Home", {"a"}}, {"Work", {"w"}}}, "b", nullptr,
                 {{"Home", {"a", "b"}}, {"Work", {"w"}}}, true, false},
        HoldCase{"the note changed there: both forms", {{"Home", {"a", "b|theirs"}}, {"Work", {"w"}}}, "b", nullptr,
                 {{"Home", {"a", "b", "b|theirs"}}, {"Work", {"w"}}}, true, false},
        HoldCase{"another note deleted there", {{"Home", {"b"}}, {"Work", {"w"}}}, "b", nullptr,
                 {{"Home", {"b"}}, {"Work", {"w"}}}, false, false},
        HoldCase{"the note's board deleted there", {{"Home", {"a", "b"}}}, "w", nullptr,
                 {{"Home", {"a", "b"}}, {"Work", {"w"}}}, true, true},
        HoldCase{"the board of a new note deleted there", {{"Home", {"a", "b"}}}, nullptr, "Work",
                 {{"Home", {"a", "b"}}, {"Work", {}}}, false, true},
        HoldCase{"another board deleted there", {{"Work", {"w"}}}, nullptr, "Work", {{"Work", {"w"}}}, false, false}),
    CaseWhat());

// Random changes on two copies of one base, merged: every note added or
// changed on either side is in the result, on a board of the name it was
// on, and no note deleted on one side and untouched on the other is.
class RandomChanges {
public:
    // Keeps a reference, so drawing here moves the caller's generator on. With a copy, both sides
    // would start from the same state and make the same changes.
    explicit RandomChanges(std::mt19937& random) : random(random) {}

    // The side's letter and the running number make new names unique across both copies: "note o0"
    // can't meet an equal note from the other side, which the checks by set rely on.
    void apply(Boards& boards, const std::string& side)
    {
        const int steps = int(random() % 8);
        for (int step = 0; step < steps; ++step) {
            // 0 adds a board, 1 deletes one, 2 adds a note, 3 edits a note, 4 and 5 delete one. A
            // 1 with a single board left falls through to the note branches, so the last board is
            // not deleted, and an empty board gets a note whatever was drawn from 1 up.
            const int what = int(random() % 6);
            if (what == 0 || boards.empty()) {
                const std::string name = "board " + side + std::to_string(next++);
                // The + 1 lets the new board land behind the last one as well, and keeps the
                // modulo from dividing by zero when there are no boards.
                boards.insert(boards.begin() + long(random() % (boards.size() + 1)), Board{name, {}});
                continue;
            }
            Board& board = boards[random() % boards.size()];
            if (what == 1 && boards.size() > 1) {
                // The index is recovered from the address, as vector elements lie side by side.
                // The reference is invalid after the erase and is not used again in this step.
                boards.erase(boards.begin() + (&board - &boards[0]));
            } else if (what == 2 || board.second.empty()) {
                const std::string note = "note " + side + std::to_string(next++);
                board.second.insert(board.second.begin() + long(random() % (board.second.size() + 1)), note);
            } else {
                std::string& note = board.second[random() % board.second.size()];
                // An edit replaces an earlier one instead of piling up: "note o0|edited o1"
                // becomes "note o0|edited o2". Without a bar, find gives npos and substr takes the
                // whole note.
                if (what == 3)
                    note = note.substr(0, note.find('|')) + "|edited " + side + std::to_string(next++);
                else
                    board.second.erase(board.second.begin() + (&note - &board.second[0]));
            }
        }
    }

private:
    std::mt19937& random;
    int next = 0;
};

// Flattens the boards to a set, dropping board, order and repeats.
std::set<std::string> notesOf(const Boards& boards)
{
    std::set<std::string> notes;
    for (const Board& board : boards)
        notes.insert(board.second.begin(), board.second.end());
    return notes;
}

// Works out what must survive from three sets of notes alone, independently of how the merge
// reaches its result.
TEST(Merge, RandomChangesOnBothSidesLoseNothing)
{
    // A fixed seed makes a failing round repeatable. The generator's sequence is set by the
    // standard, and the plain modulo used here avoids the library's distributions, which may
    // differ between implementations.
    std::mt19937 random(20261225);
    for (int round = 0; round < 300; ++round) {
        Boards base;
        // One to four boards with none to five notes each, so empty boards occur in the base too.
        const int boards = 1 + int(random() % 4);
        for (int b = 0; b < boards; ++b) {
            Board board{"board " + std::to_string(b), {}};
            for (int n = int(random() % 6); n > 0; --n)
                board.second.push_back("base " + std::to_string(b) + "." + std::to_string(n));
            base.push_back(board);
        }
        Boards mine = base;
        Boards other = base;
        RandomChanges(random).apply(mine, "o");
        RandomChanges(random).apply(other, "t");

        NoteFile baseFile, oursFile, theirsFile;
        fill(baseFile, base);
        fill(oursFile, mine);
        fill(theirsFile, other);
        ASSERT_GE(mergeNotes(baseFile, theirsFile, oursFile), 0);
        const std::set<std::string> result = notesOf(contentsOf(oursFile));
        const std::set<std::string> before = notesOf(base), inMine = notesOf(mine), inOther = notesOf(other);
        for (const std::set<std::string>* side : {&inMine, &inOther}) {
            for (const std::string& note : *side) {
                // Not in the base means added or edited on this side, and such a note must be in
                // the result.
                if (!before.count(note)) {
                    EXPECT_EQ(result.count(note), 1u) << "round " << round << ": lost " << note;
                }
            }
        }
        for (const std::string& note : before) {
            // A base note stays only if neither side dropped it. Editing "base 0.1" in mine
            // removes that text from inMine, so the old form is expected 0 times, while the loop
            // above demands the edited form.
            const bool kept = inMine.count(note) && inOther.count(note);
            EXPECT_EQ(result.count(note), kept ? 1u : 0u) << "round " << round << ": " << note;
        }
        // The other computer, merging the same two, ends with the same notes.
        NoteFile otherSide;
        fill(otherSide, other);
        // oursFile already holds the merged notes here, while the base is still the old one. A
        // note deleted in mine is in the base and in otherSide but not in oursFile, so it goes;
        // one added in other is now on both sides and must not be lost.
        ASSERT_GE(mergeNotes(baseFile, oursFile, otherSide), 0);
        EXPECT_EQ(notesOf(contentsOf(otherSide)), result) << round;
    }
}

} // namespace
