// A note file that another computer changes too: the notes in memory take
// in its changes before a save and at the start, with the right common
// ancestor, and a file that is not whole yet is left for later.
#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"
#include "store/NoteFileSync.h"
#include "support/BoardText.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

const Boards BASE = {{"Home", {"a", "b"}}};

class NoteFileSyncTest : public testing::Test {
protected:
    void write(const std::string& path, const Boards& boards)
    {
        NoteFile file;
        fill(file, boards);
        ASSERT_TRUE(file.saveToFile(path.c_str()));
    }
    // This computer wrote boards as the note file.
    void wroteNow(const Boards& boards)
    {
        NoteFile file;
        fill(file, boards);
        ASSERT_EQ(sync.wrote(saved(file)), 1);
    }
    // Saves the notes as the note file: the hash of the bytes written.
    uint64_t saved(NoteFile& file)
    {
        uint64_t bytesHash = 0;
        EXPECT_TRUE(file.saveToFile(notePath.c_str(), bytesHash));
        return bytesHash;
    }
    // The same, built on base.
    void wroteHere(const Boards& base, const Boards& boards)
    {
        write(basePath, base);
        wroteNow(boards);
    }

    // Memory holds here, written on base; the note file is base saved once
    // more elsewhere, and merged: a merge that changes nothing here, of a
    // file that lacks what was written here.
    void mergeVersionPutBack(NoteFile& memory, const Boards& base, const Boards& here)
    {
        wroteHere(base, here);
        write(notePath, base);
        fill(memory, here);
        ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
        ASSERT_EQ(contentsOf(memory), here);
        ASSERT_TRUE(sync.notesDifferFromTaken());
    }

    TempDir dir;
    const std::string notePath = dir.file("synced-pinwick.dat");
    const std::string basePath = dir.file("pwbase.dat");
    NoteFileSync sync{notePath.c_str(), dir.file("pwlast.dat").c_str(), basePath.c_str()};
};

TEST_F(NoteFileSyncTest, TheNoteFileCountsAsChangedOnlyWhenItsBytesAreOthers)
{
    wroteHere(BASE, BASE);
    EXPECT_FALSE(sync.changedSinceWritten());
    // Written again with the same bytes, by a sync engine say.
    const std::string bytes = readFileBytes(notePath);
    Sleep(20);
    ASSERT_TRUE(writeFileBytes(notePath, bytes));
    EXPECT_FALSE(sync.changedSinceWritten());
    write(notePath, {{"Home", {"a", "b", "there"}}});
    EXPECT_TRUE(sync.changedSinceWritten());
}

TEST_F(NoteFileSyncTest, AChangeThereAfterTheWriteHereIsMergedWithTheChangesInMemory)
{
    wroteHere(BASE, {{"Home", {"a", "b", "written here"}}});
    // The other computer had the write, deleted a note and added one.
    write(notePath, {{"Home", {"b", "written here", "there"}}});
    NoteFile memory;
    fill(memory, {{"Home", {"a", "b", "written here", "in memory"}}});
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), (Boards{{"Home", {"b", "written here", "in memory", "there"}}}));
}

// The sync engine's copies crossed: theirs was made from the version before
// the write here, which the merge must not take as deleted there.
TEST_F(NoteFileSyncTest, ACopyMadeFromTheVersionBeforeTheWriteHereKeepsThatWrite)
{
    wroteHere(BASE, {{"Home", {"a", "b", "written here"}}});
    write(notePath, {{"Home", {"a", "b", "there"}}});
    NoteFile memory;
    fill(memory, {{"Home", {"a", "b", "written here"}}});
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), (Boards{{"Home", {"a", "b", "written here", "there"}}}));
}

// Both computers changed the note file while they were apart; the sync
// engine kept one version and left the other as a conflict copy. Whichever
// side lost, what either deleted stays deleted and what either added stays.
TEST_F(NoteFileSyncTest, AConflictCopyBringsBackNothingThatEitherSideDeleted)
{
    const Boards here = {{"Home", {"a", "added here"}}};
    const Boards there = {{"Home", {"b", "added there"}}};
    const Boards both = {{"Home", {"added here", "added there"}}};
    const std::string copyPath = dir.file("synced-pinwick.sync-conflict-20261225-120000-ABCDEFG.dat");
    // This computer's version lost: the note file is the other's, already
    // merged in; the copy is the write here.
    wroteHere(BASE, here);
    write(copyPath, here);
    write(notePath, there);
    NoteFile memory;
    fill(memory, here);
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    ASSERT_EQ(sync.mergeInto(memory, copyPath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), both) << "this computer's version lost";
    // This computer's version won: the copy is the other's.
    wroteHere(BASE, here);
    write(copyPath, there);
    NoteFile kept;
    fill(kept, here);
    ASSERT_EQ(sync.mergeInto(kept, copyPath.c_str()), 1);
    EXPECT_EQ(contentsOf(kept), both) << "this computer's version won";
}

// Theirs was made from an earlier write here, which reached the other
// computer before the last write here did: that last write stays.
TEST_F(NoteFileSyncTest, ACopyMadeFromAnEarlierWriteHereKeepsTheLastWrite)
{
    wroteHere(BASE, {{"Home", {"a", "b", "first"}}});
    wroteNow({{"Home", {"b", "first", "second"}}});
    write(notePath, {{"Home", {"a", "b", "first", "there"}}});
    NoteFile memory;
    fill(memory, {{"Home", {"b", "first", "second"}}});
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), (Boards{{"Home", {"b", "first", "second", "there"}}}));
}

// This computer's version lost, and this computer saved the merge of the
// winner before it took up the conflict copy of its own older write: that
// copy takes nothing away.
TEST_F(NoteFileSyncTest, AConflictCopyOfAnOlderWriteHereAddsNothingAndTakesNothing)
{
    const Boards here = {{"Home", {"a", "added here"}}};
    const std::string copyPath = dir.file("synced-pinwick.sync-conflict-20261225-120000-ABCDEFG.dat");
    wroteHere(BASE, here);
    write(copyPath, here);
    write(notePath, {{"Home", {"b", "added there"}}});
    NoteFile memory;
    fill(memory, here);
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    const Boards both = {{"Home", {"added here", "added there"}}};
    ASSERT_EQ(contentsOf(memory), both);
    ASSERT_EQ(sync.wrote(saved(memory)), 1);
    ASSERT_EQ(sync.mergeConflictCopy(memory, copyPath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), both);
}

// A note file merged and found to hold just what is here is kept as the
// last one written; one that arrived just after it is not taken for it.
TEST_F(NoteFileSyncTest, ANoteFileReplacedAfterItsMergeIsMergedAgain)
{
    wroteHere(BASE, BASE);
    write(notePath, {{"Home", {"a", "b", "first"}}});
    NoteFile memory;
    fill(memory, {{"Home", {"a", "b", "first"}}});
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    Sleep(20);
    write(notePath, {{"Home", {"a", "b", "first", "second"}}});
    ASSERT_TRUE(sync.tookAsWritten());
    ASSERT_TRUE(sync.changedSinceWritten());
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), (Boards{{"Home", {"a", "b", "first", "second"}}}));
}

// The note file is the version the write here was built on, saved once
// more elsewhere: the merge changes nothing here, and yet the file is no
// write of ours, as it lacks what was written here.
TEST_F(NoteFileSyncTest, AnOlderVersionPutBackIsNoWriteHereEvenThoughTheMergeChangesNothing)
{
    NoteFile memory;
    ASSERT_NO_FATAL_FAILURE(mergeVersionPutBack(memory, BASE, {{"Home", {"a", "b", "written here"}}}));
    EXPECT_FALSE(sync.tookAsWritten());
    EXPECT_TRUE(sync.changedSinceWritten());
    // The same notes in another order and on the other side of a merge
    // that changed nothing are the file's.
    write(notePath, {{"Home", {"written here", "b", "a"}}});
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_FALSE(sync.notesDifferFromTaken());
    EXPECT_TRUE(sync.tookAsWritten());
    EXPECT_FALSE(sync.changedSinceWritten());
}

struct AnswerCase {
    const char* what;
    Boards there;
    Boards joined;
    bool stillToWrite;
};

class AnswerJoin : public NoteFileSyncTest, public testing::WithParamInterface<AnswerCase> {};

// Two computers that each hold to notes of their own: each merge changes
// nothing on its side, each writes its notes in answer to the other's. Once
// the version answered comes back unchanged, the notes of both are joined;
// not after a write of changes made here, which it may just lack.
TEST_P(AnswerJoin, AVersionThatComesBackInAnswerToTheNotesWrittenForItIsJoined)
{
    const Boards& there = GetParam().there;
    const Boards here = {{"Home", {"a", "b", "here"}}};
    NoteFile memory;
    ASSERT_NO_FATAL_FAILURE(mergeVersionPutBack(memory, there, here));
    wroteNow(here);
    write(notePath, there);
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    ASSERT_EQ(contentsOf(memory), here);
    ASSERT_TRUE(sync.notesDifferFromTaken());
    sync.answerTaken();
    wroteNow(here);
    write(notePath, there);
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), GetParam().joined);
    EXPECT_EQ(sync.notesDifferFromTaken(), GetParam().stillToWrite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerJoin,
    testing::Values(AnswerCase{"notes of both", {{"Home", {"a", "b", "there"}}},
                               {{"Home", {"a", "b", "here", "there"}}}, false},
                    AnswerCase{"the notes here hold all of the others", BASE, {{"Home", {"a", "b", "here"}}}, true}),
    CaseWhat());

// The sync engine put the other computer's version in place just after a
// save here: it is not kept as the write here, so it is merged and the
// notes here are written again. The write that lost comes back as a
// conflict copy, known as this computer's own: it brings back nothing.
TEST_F(NoteFileSyncTest, AVersionPutInPlaceOfASaveIsNoWriteHere)
{
    wroteHere(BASE, BASE);
    NoteFile memory;
    fill(memory, {{"Home", {"a", "b", "written here"}}});
    const uint64_t bytesHash = saved(memory);
    const std::string copyPath = dir.file("synced-pinwick.sync-conflict-20261225-120000-ABCDEFG.dat");
    ASSERT_TRUE(writeFileBytes(copyPath, readFileBytes(notePath)));
    write(notePath, {{"Home", {"a", "b", "there"}}});
    EXPECT_EQ(sync.wrote(bytesHash), -1);
    ASSERT_TRUE(sync.changedSinceWritten());
    ASSERT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    ASSERT_EQ(contentsOf(memory), (Boards{{"Home", {"a", "b", "written here", "there"}}}));
    // Deleted here since: the copy does not bring it back.
    NoteFile later;
    const Boards kept = {{"Home", {"a", "b", "there"}}};
    fill(later, kept);
    ASSERT_EQ(sync.mergeConflictCopy(later, copyPath.c_str()), 1);
    EXPECT_EQ(contentsOf(later), kept);
}

struct StartCase {
    const char* what;
    Boards onDisk;
    Boards merged;
};

class StartMerge : public NoteFileSyncTest, public testing::WithParamInterface<StartCase> {};

// While Pinwick was not running, a sync engine replaced the note file.
TEST_P(StartMerge, TheLastWriteHereJoinsTheNoteFileAsRead)
{
    wroteHere(BASE, {{"Home", {"a", "b", "written here"}}});
    write(notePath, GetParam().onDisk);
    NoteFile read;
    ASSERT_TRUE(read.loadFromFile(notePath.c_str()));
    ASSERT_EQ(sync.mergeLastWrite(read), 1);
    EXPECT_EQ(contentsOf(read), GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartMerge,
    testing::Values(StartCase{"made from the write here: its deletion stays", {{"Home", {"b", "written here"}}},
                              {{"Home", {"b", "written here"}}}},
                    StartCase{"made from the version before: the write here comes back",
                              {{"Home", {"a", "b", "there"}}}, {{"Home", {"a", "b", "there", "written here"}}}}),
    CaseWhat());

TEST_F(NoteFileSyncTest, ANoteFileThatIsNotWholeIsLeftForLater)
{
    wroteHere(BASE, BASE);
    write(notePath, {{"Home", {"a", "b", "there"}}});
    const std::string whole = readFileBytes(notePath);
    ASSERT_TRUE(writeFileBytes(notePath, whole.substr(0, whole.size() - 10)));
    NoteFile memory;
    fill(memory, BASE);
    EXPECT_EQ(sync.mergeInto(memory, notePath.c_str()), 0);
    EXPECT_EQ(contentsOf(memory), BASE);
    ASSERT_TRUE(writeFileBytes(notePath, whole));
    EXPECT_EQ(sync.mergeInto(memory, notePath.c_str()), 1);
    EXPECT_EQ(contentsOf(memory), (Boards{{"Home", {"a", "b", "there"}}}));
}

} // namespace
