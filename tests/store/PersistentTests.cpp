/*
 * Saves and loads a board tree through real files in a temporary folder and compares the bytes on
 * disk, the notes in memory and the modified flags. Expected files are put together from
 * hand-built records, so the tests pin the stored format itself and not merely that a save can be
 * read back. A load that finds its file empties the board before filling it, while a save must
 * either store the whole tree and clear the flags or leave file and flags as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "store/Noteboard.h"
#include "store/Stream.h"
#include "store/SystemApi.h"
#include "support/CaseName.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace bytes;

std::string noteRecord(const std::string& title, const std::string& text)
{
    return note(NOTE_ALARM, alarm(0, july1999()), title, text);
}

std::string noteRecord(const std::string& title)
{
    return noteRecord(title, "text of " + title);
}

// A board named "b" holding the notes "one" and "two".
std::string boardFile()
{
    return board("b", 2, noteRecord("one") + noteRecord("two"));
}

std::string titleAt(const Noteboard& board, int index)
{
    // Walks from the front; an index past the end gives "(none)", so a list that is too short
    // fails a comparison and does not crash the test.
    PtrList::Node* node = board.first();
    for (int i = 0; node && i < index; ++i)
        board.next(node);
    return node ? board.noteAt(node)->getTitle() : "(none)";
}

// A note whose write stops after its class id, like a disk that fills up.
class NoteOnAFullDisk : public Note {
public:
    int write(Stream& stream) const override
    {
        // The base call puts the class id into the stream first; the 0 then reports failure, so
        // the save breaks with part of the tree already written.
        Persistent::write(stream);
        return 0;
    }
};

class PersistentTest : public testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::string path = dir.file("tree.dat");

    // Puts a new note in front.
    void addNote(Noteboard& board, const char* title)
    {
        Note* note = new Note;
        note->setTitle(title);
        board.insertFirst(note);
    }
};

TEST_F(PersistentTest, LoadReadsTheTreeAndClearsFlags)
{
    ASSERT_TRUE(writeFileBytes(path, boardFile()));
    Noteboard board;
    // A note that is not in the file shows whether the load replaces the list or adds to it.
    addNote(board, "before");
    ASSERT_TRUE(board.loadFromFile(path.c_str()));
    EXPECT_STREQ(board.getName().chars(), "b");
    ASSERT_EQ(board.count(), 2) << "the list was emptied before it was filled";
    EXPECT_EQ(titleAt(board, 0), "one");
    EXPECT_EQ(titleAt(board, 1), "two");
    EXPECT_STREQ(board.firstNote()->getText(), "text of one");
    EXPECT_FALSE(board.isModified(1));
}

TEST_F(PersistentTest, SaveWritesTheTreeDepthFirstAndClearsFlags)
{
    ASSERT_TRUE(writeFileBytes(path, boardFile()));
    Noteboard board;
    ASSERT_TRUE(board.loadFromFile(path.c_str()));
    board.noteAt(board.last())->setTitle("TWO");
    ASSERT_TRUE(board.isModified(1));

    ASSERT_TRUE(board.saveToFile(path.c_str()));
    // The bytes:: prefix is needed because the local variable board hides the function of that
    // name.
    EXPECT_EQ(readFileBytes(path), bytes::board("b", 2, noteRecord("one") + noteRecord("TWO", "text of two")));
    EXPECT_FALSE(board.isModified(1));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"}) << "no temporary file is left";
}

TEST_F(PersistentTest, LoadOfAMissingFileChangesNothing)
{
    Noteboard board;
    addNote(board, "kept");
    EXPECT_FALSE(board.loadFromFile(dir.file("missing.dat").c_str()));
    // The mark set by insertFirst is still there: a missing file fails before the flags are
    // touched, unlike a damaged one.
    EXPECT_TRUE(board.isModified(0));
    EXPECT_EQ(board.count(), 1);
}

TEST_F(PersistentTest, VersionZeroRecordsKeepTheirDefaults)
{
    // A board of version 1 whose name and single note are version 0 records. Those are six-byte
    // headers with no fields after them, so the count follows the name's header directly.
    ASSERT_TRUE(writeFileBytes(path, header(5, 1) + header(1, 0) + le32(1) + header(4, 0)));
    Noteboard board;
    board.setName("keep");
    ASSERT_TRUE(board.loadFromFile(path.c_str()));
    EXPECT_STREQ(board.getName().chars(), "") << "a string empties itself before it reads";
    ASSERT_EQ(board.count(), 1);
    EXPECT_STREQ(board.firstNote()->getTitle(), "");
    EXPECT_EQ(board.firstNote()->getFlags(), 0);
}

TEST_F(PersistentTest, BytesAfterTheRootAreIgnored)
{
    ASSERT_TRUE(writeFileBytes(path, boardFile() + "trailing junk"));
    Noteboard board;
    EXPECT_TRUE(board.loadFromFile(path.c_str()));
    EXPECT_EQ(board.count(), 2);
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    // Notes in the list after the failed load; the one added before it must be gone in each case.
    int notesKept;
    const char* nameKept;
};

class DamagedFileTest : public PersistentTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, FailsKeepingWhatWasReadBeforeTheBreak)
{
    const DamagedCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    Noteboard board;
    addNote(board, "before");
    EXPECT_FALSE(board.loadFromFile(path.c_str()));
    EXPECT_EQ(board.count(), c.notesKept);
    EXPECT_STREQ(board.getName().chars(), c.nameKept);
    EXPECT_FALSE(board.isModified(1)) << "a failed load clears the flags too";
}

const std::string good = boardFile();
// Offset of the note count: the board's 6-byte header, then 12 bytes for the name "b" (6 header, 4
// length, 2 for the letter and its zero).
const size_t countAt = 6 + 12;
const size_t secondNoteAt = good.size() - noteRecord("two").size();

// A cut at 13 leaves one byte of the name's length field, so the name stays empty. A cut at
// countAt + 2 = 20 comes after the whole name, so "b" is kept but no note. Damage in the second
// note keeps the first and drops the partial one. The header cases replace the first or second 6
// bytes and leave the rest intact.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
    testing::Values(
        DamagedCase{"empty file", "", 0, ""},
        DamagedCase{"root of another class", header(6, 1) + good.substr(6), 0, ""},
        DamagedCase{"root of a later version", header(5, 2) + good.substr(6), 0, ""},
        DamagedCase{"version 0xFFFF is not -1", header(5, 0xFFFF) + good.substr(6), 0, ""},
        DamagedCase{"name of another class", header(5, 1) + header(4, 1) + good.substr(12), 0, ""},
        DamagedCase{"second element of another class", good.substr(0, secondNoteAt) + string("x"), 1, "b"},
        DamagedCase{"break inside the second element", good.substr(0, good.size() - 3), 1, "b"},
        DamagedCase{"break inside the count", good.substr(0, countAt + 2), 0, "b"},
        DamagedCase{"break inside the name", good.substr(0, 13), 0, ""}),
    CaseWhat());

TEST_F(PersistentTest, NegativeAndZeroCountsReadNothing)
{
    // A full note record follows the count, so a loop that mistook a negative count for a large
    // unsigned one would find something to read.
    for (int32_t count : {0, -1, INT32_MIN}) {
        ASSERT_TRUE(writeFileBytes(path, header(5, 1) + string("n") + le32(count) + noteRecord("never read")));
        Noteboard board;
        EXPECT_TRUE(board.loadFromFile(path.c_str())) << count;
        EXPECT_EQ(board.count(), 0) << count;
    }
}

TEST_F(PersistentTest, FlagsAreVisitedThroughTheParts)
{
    Noteboard board;
    addNote(board, "a");
    // The first argument is the new flag, the second asks for the parts too; this clears the marks
    // left by building the tree.
    board.setModified(0, 1);
    EXPECT_FALSE(board.isModified(1));
    board.firstNote()->setTitle("b");
    EXPECT_FALSE(board.isModified(0)) << "nothing propagates upward at change time";
    EXPECT_TRUE(board.isModified(1));
    board.setModified(1, 1);
    EXPECT_TRUE(board.firstNote()->isModified(0));
}

TEST_F(PersistentTest, AFailedSaveKeepsThePreviousFileAndTheFlags)
{
    Noteboard board;
    board.setName("first");
    ASSERT_TRUE(board.saveToFile(path.c_str()));
    const std::string before = readFileBytes(path);

    board.setName("second");
    addNote(board, "a");
    // Goes in front, so the save fails at the first note, after the board's own fields have been
    // written.
    board.insertFirst(new NoteOnAFullDisk);
    EXPECT_FALSE(board.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"}) << "the half-written file is removed";
    EXPECT_TRUE(board.isModified(1)) << "the next save must try again";

    board.removeAt(board.first());
    EXPECT_TRUE(board.saveToFile(path.c_str()));
    EXPECT_FALSE(board.isModified(1));
    Noteboard back;
    ASSERT_TRUE(back.loadFromFile(path.c_str()));
    EXPECT_STREQ(back.getName().chars(), "second");
    EXPECT_EQ(back.count(), 1);
}

TEST_F(PersistentTest, ASaveThatCannotOpenKeepsTheFlags)
{
    Noteboard board;
    addNote(board, "a");
    EXPECT_FALSE(board.saveToFile(dir.file("no-such-dir/tree.dat").c_str()));
    EXPECT_FALSE(board.saveToFile(nullptr));
    EXPECT_TRUE(board.isModified(1));
}

#ifndef _WIN32
// A file linked in from another folder (the Windows build's test of this
// runs the real program, where Wine makes the link).
TEST_F(PersistentTest, ASaveToALinkWritesTheFileItLinksToAndKeepsTheLink)
{
    const std::string target = dir.file("elsewhere.dat");
    Noteboard board;
    board.setName("first");
    ASSERT_TRUE(board.saveToFile(target.c_str()));
    std::filesystem::create_symlink(target, path);
    board.setName("second");
    ASSERT_TRUE(board.saveToFile(path.c_str()));
    // A save that renamed a new file over the link would turn it into a plain file and leave the
    // target at "first".
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    Noteboard back;
    ASSERT_TRUE(back.loadFromFile(target.c_str()));
    EXPECT_STREQ(back.getName().chars(), "second");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"elsewhere.dat", "tree.dat"}));
}
#endif

TEST_F(PersistentTest, ASaveOverADirectoryFailsAndLeavesIt)
{
    Noteboard board;
    addNote(board, "a");
    const std::string sub = dir.file("sub");
    ASSERT_TRUE(writeFileBytes(sub + ".keep", "x"));
    std::filesystem::create_directory(sub);
    EXPECT_FALSE(board.saveToFile(sub.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"sub", "sub.keep"}));
    EXPECT_TRUE(board.isModified(1));
}

// A note file deep in folders: its save works wherever the file itself can
// be written, up to the longest path the system takes.
class DeepPathTest : public testing::TestWithParam<size_t> {};

TEST_P(DeepPathTest, SavesAndLoadsAtTheFullLength)
{
    TempDir dir;
    const std::string path = fileAtPathLength(dir, GetParam(), "pinwick.dat");
    ASSERT_EQ(path.size(), GetParam());
    Noteboard board;
    board.setName("deep");
    ASSERT_TRUE(board.saveToFile(path.c_str()));
    board.setName("deeper");
    ASSERT_TRUE(board.saveToFile(path.c_str())) << "and again over the file it wrote";
    EXPECT_EQ(filesIn(std::filesystem::path(path).parent_path().string()), std::vector<std::string>{"pinwick.dat"});
    Noteboard back;
    ASSERT_TRUE(back.loadFromFile(path.c_str()));
    EXPECT_STREQ(back.getName().chars(), "deeper");
}

// 259 characters plus the terminating zero fill Windows' MAX_PATH of 260. At each of these lengths
// a temporary name five characters longer than the path would no longer fit.
INSTANTIATE_TEST_SUITE_P(Lengths, DeepPathTest,
                         testing::Values(size_t(255), size_t(256), size_t(257), size_t(258), size_t(259)));

// Another program (a backup or sync tool) holds the note file open.
class HeldFileTest : public PersistentTest {
protected:
    void SetUp() override
    {
        // Leaves "first" on disk and "second" pending in memory, so the name read back tells which
        // save took effect.
        board.setName("first");
        ASSERT_TRUE(board.saveToFile(path.c_str()));
        before = readFileBytes(path);
        board.setName("second");
    }
    // share is what the other program lets others do while its handle is open.
    HANDLE hold(DWORD share)
    {
        return CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string savedName()
    {
        Noteboard back;
        back.loadFromFile(path.c_str());
        return back.getName().chars();
    }
    Noteboard board;
    std::string before;
};

TEST_F(HeldFileTest, ASaveSucceedsWhereWritingInPlaceWould)
{
    // Writing is shared but deletion is not, so on Windows a new file cannot be swapped in while
    // the handle is open; the save has to write into the existing one.
    HANDLE other = hold(FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(board.saveToFile(path.c_str()));
    CloseHandle(other);
    EXPECT_FALSE(board.isModified(1));
    EXPECT_EQ(savedName(), "second");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"});
}

TEST_F(HeldFileTest, ASaveThatCannotWriteKeepsTheFileAndTheFlags)
{
    // Without write sharing neither way is open, so the save has to fail with the old bytes
    // intact.
    HANDLE other = hold(FILE_SHARE_READ);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(board.saveToFile(path.c_str()));
    CloseHandle(other);
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"});
    EXPECT_TRUE(board.isModified(1));
    EXPECT_TRUE(board.saveToFile(path.c_str())) << "once the other program lets go";
    EXPECT_EQ(savedName(), "second");
}

} // namespace
