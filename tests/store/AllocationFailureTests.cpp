// Every allocation of a load and of a save fails in turn, alone and with
// every one after it; the sanitizers and the leak check at exit watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/NoteFile.h"
#include "store/NoteMerge.h"
#include "support/CountingAllocator.h"
#include "support/FaultyFiles.h"
#include "support/SampleNoteFile.h"
#include "support/TempDir.h"

namespace {

TEST(StringAllocationTest, AssigningAPartOfItselfNeedsNoMemory)
{
    String s("abcdef");
    {
        // Fails the first allocation and all later ones. The inner block ends this before the
        // checks, which may need memory themselves.
        AllocationFailure noMemory(1, true);
        s.assign(s.chars() + 2);
    }
    EXPECT_STREQ(s.chars(), "cdef");
    EXPECT_TRUE(s.isModified(0));
}

// Start-up ends when it cannot give the user the board "Default".
TEST(DefaultBoardAllocationTest, TheBoardIsMadeWithItsNameOrReportedMissing)
{
    // k is the number of the allocation that fails. The sweep ends with the first k that the call
    // does not reach: if it allocates three times, rounds 1 to 3 are struck and round 4 runs
    // through untouched. struck is read while the failure is still in force, and k > 1 at the end
    // proves that at least one allocation was tried.
    for (long k = 1;; ++k) {
        NoteFile file;
        int made;
        bool struck;
        {
            AllocationFailure failing(k);
            made = file.addDefaultBoardIfNone();
            struck = failing.struck();
        }
        if (!struck) {
            EXPECT_EQ(made, 1);
            EXPECT_GT(k, 1) << "making the board met a failing allocation";
            break;
        }
        EXPECT_EQ(made, 0) << k;
    }
    NoteFile file;
    ASSERT_EQ(file.addDefaultBoardIfNone(), 1);
    ASSERT_EQ(file.getBoards().count(), 1);
    EXPECT_STREQ(file.getBoards().firstBoard()->getName().chars(), "Default");
}

class AllocationSweepTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        NoteFile tree;
        fillVariedTree(tree);
        addPlainNotes(tree, 5);
        ASSERT_TRUE(tree.saveToFile(path.c_str()));
        before = readFileBytes(path);
    }
    bool andAllAfter() const { return GetParam(); }

    // Declared before path, whose initializer calls dir.file.
    TempDir dir;
    std::string path = dir.file("pinwick.dat");
    std::string before;
};

TEST_P(AllocationSweepTest, ALoadSurvivesEveryFailingAllocation)
{
    for (long k = 1;; ++k) {
        NoteFile tree;
        int loaded;
        bool struck;
        {
            AllocationFailure failing(k, andAllAfter());
            // The result is not checked in a struck round. Whether or not the load reports
            // success, the tree must be fit to save and the file on disk unchanged.
            loaded = tree.loadFromFile(path.c_str());
            struck = failing.struck();
        }
        if (!struck) {
            EXPECT_EQ(loaded, 1);
            EXPECT_GT(k, 1) << "the load met a failing allocation";
            break;
        }
        // What was read before the failure is a whole tree of its own.
        EXPECT_TRUE(tree.saveToFile(dir.file("partial.dat").c_str())) << k;
        ASSERT_TRUE(readFileBytes(path) == before) << "the previous note file changed, " << k;
    }
}

TEST_P(AllocationSweepTest, ASaveSurvivesEveryFailingAllocation)
{
    NoteFile tree;
    ASSERT_TRUE(tree.loadFromFile(path.c_str()));
    for (long k = 1;; ++k) {
        // A new name each round makes the tree differ from the file. Without it, a save that
        // wrongly wrote the file could leave the same bytes and pass the comparison.
        tree.getBoards().firstBoard()->setName(("changed " + std::to_string(k)).c_str());
        int saved;
        bool struck;
        {
            AllocationFailure failing(k, andAllAfter());
            saved = tree.saveToFile(path.c_str());
            struck = failing.struck();
        }
        ASSERT_EQ(filesIn(dir.path()), std::vector<std::string>{"pinwick.dat"}) << k;
        if (!struck) {
            EXPECT_EQ(saved, 1);
            break;
        }
        // A save may succeed in spite of a failed allocation. Only one that reports failure must
        // leave the old bytes and keep the tree marked as modified.
        if (!saved) {
            EXPECT_TRUE(readFileBytes(path) == before) << "the previous note file changed, " << k;
            EXPECT_TRUE(tree.isModified(1)) << k;
        }
        ASSERT_TRUE(tree.saveToFile(path.c_str())) << "the next save, with memory again, " << k;
        // The file now holds this round's name, so the next round compares against it.
        before = readFileBytes(path);
    }
}

// A save whose write fails must not have written over the note file, also
// when memory ran out on the way: its path is never the one it writes first.
TEST_P(AllocationSweepTest, ASaveThatAlsoFailsToWriteKeepsThePreviousFile)
{
    NoteFile tree;
    ASSERT_TRUE(tree.loadFromFile(path.c_str()));
    tree.getBoards().firstBoard()->setName("changed");
    // Every save here has to fail, so the tree stays changed and one load serves all rounds. The
    // last round, which no failing allocation strikes, covers the write error alone.
    for (long k = 1;; ++k) {
        FaultyFiles disk;
        disk.failAll(HOST_FILE_WRITE);
        bool struck;
        {
            AllocationFailure failing(k, andAllAfter());
            EXPECT_FALSE(tree.saveToFile(path.c_str())) << k;
            struck = failing.struck();
        }
        ASSERT_TRUE(readFileBytes(path) == before) << "the previous note file changed, " << k;
        ASSERT_EQ(filesIn(dir.path()), std::vector<std::string>{"pinwick.dat"}) << k;
        if (!struck)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Failing, AllocationSweepTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FromThereOn") : std::string("OneAlone");
                         });

// Notes and boards added there, one deleted: whichever allocation of the
// merge fails, ours keeps every note it had, and what was merged is whole.
std::vector<std::string> titlesOf(const NoteFile& file)
{
    // Entries read like "Home/kept" and keep the order of the lists, so comparing two vectors
    // checks boards, order and duplicates together. A board without notes adds no entry.
    std::vector<std::string> titles;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        const Noteboard* board = file.getBoards().boardAt(b);
        for (PtrList::Node* n = board->first(); n; n = n->next)
            titles.push_back(std::string(board->getName().chars()) + "/" + board->noteAt(n)->getTitle());
    }
    return titles;
}

void addTitled(Noteboard* board, const char* title)
{
    auto* note = new Note;
    note->setTitle(title);
    // New notes go to the front, so a board lists them in reverse order of adding.
    board->insertFirst(note);
}

class MergeAllocationTest : public testing::TestWithParam<bool> {};

TEST_P(MergeAllocationTest, AMergeThatRunsOutOfMemoryLosesNothing)
{
    NoteFile base, theirs;
    for (NoteFile* file : {&base, &theirs}) {
        Noteboard* board = file->addBoard("Home");
        addTitled(board, "kept");
        addTitled(board, "deleted there");
    }
    Noteboard* home = theirs.getBoards().firstBoard();
    // The first note is the one added last, "deleted there".
    home->remove(home->firstNote());
    addTitled(home, "added there");
    addTitled(theirs.addBoard("Work"), "on a new board");
    for (long k = 1;; ++k) {
        // Built anew each round, because a merge changes it.
        NoteFile ours;
        Noteboard* board = ours.addBoard("Home");
        addTitled(board, "kept");
        addTitled(board, "deleted there");
        addTitled(board, "added here");
        const std::vector<std::string> before = titlesOf(ours);
        int merged;
        bool struck;
        {
            AllocationFailure failing(k, GetParam());
            merged = mergeNotes(base, theirs, ours);
            struck = failing.struck();
        }
        const std::vector<std::string> after = titlesOf(ours);
        const std::vector<std::string> whole = {"Work/on a new board", "Home/added here", "Home/added there",
                                                "Home/kept"};
        if (!struck) {
            // theirs differs from base in four ways: a note added to Home, a note deleted from it,
            // the board Work, and the note on that board.
            EXPECT_EQ(merged, 4);
            EXPECT_EQ(after, whole);
            break;
        }
        EXPECT_EQ(merged, -1) << k;
        // before still contains "Home/deleted there", so a merge that fails must not have carried
        // out the deletion, nor doubled a note.
        for (const std::string& title : before)
            EXPECT_EQ(std::count(after.begin(), after.end(), title), 1) << k << " " << title;
        // Notes already merged may stay, but under a full title from either list; one left without
        // its title would read "Home/" and fail.
        for (const std::string& title : after) {
            const bool known = std::count(before.begin(), before.end(), title) || std::count(whole.begin(), whole.end(), title);
            EXPECT_TRUE(known) << k << ": merged in part, " << title;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Failing, MergeAllocationTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FromThereOn" : "OneAlone");
                         });

} // namespace
