/*
 * Fixes the stored form of a note file, byte by byte, and what a load makes of files that differ
 * from it. A file is a tree of records, each opened by a six-byte header of class id and version:
 * the root, the board list with its boards and notes, then the settings. The first tests compare
 * saved files with bytes written out by hand and load a sample built with the RecordBytes helpers.
 * The two parameterized suites change that sample at computed offsets, so a change of any record's
 * size must be carried into those offsets.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "store/NoteFile.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "support/CaseName.h"

namespace {

using namespace bytes;

// A date-time record is the header and the 36 bytes of StoredTm, 42 in all; the fields are copied
// as they lie in memory.
std::string storedTime(const DateTime& time)
{
    return header(2, 1) + std::string(reinterpret_cast<const char*>(&time.storedFields()), sizeof(StoredTm));
}

class NoteFileFormatTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("pinwick.dat");
};

TEST_F(NoteFileFormatTest, TheFileOfAFirstStartIs334Bytes)
{
    NoteFile file;
    file.addDefaultBoardIfNone();
    ASSERT_TRUE(file.saveToFile(path.c_str()));
    const std::string written = readFileBytes(path);
    // 6 bytes of root header, 10 of board list header and count, 28 for the board "Default"
    // (header 6, name 6 + 4 + 8, count 4) and 290 of settings make 334.
    ASSERT_EQ(written.size(), 334u);

    const std::string head = hex("07 00 00 00 01 00  06 00 00 00 01 00  01 00 00 00"
                                 "05 00 00 00 01 00  01 00 00 00 01 00  08 00 00 00"
                                 "44 65 66 61 75 6C 74 00  00 00 00 00"
                                 "03 00 00 00 02 00  00 00 00 00") +
                             zeros(16);
    // Each font record takes 66 bytes, its header and 60 of font data, so the three stand at 70,
    // 136 and 202.
    const std::string system = hex("08 00 00 00 01 00") + systemFontBytes();
    const std::string fixed = hex("08 00 00 00 01 00") + fixedFontBytes();
    EXPECT_EQ(written.substr(0, 70), head);
    EXPECT_EQ(written.substr(70, 66), system);
    EXPECT_EQ(written.substr(136, 66), system);
    EXPECT_EQ(written.substr(202, 66), fixed);
    EXPECT_EQ(written.substr(268, 8), hex("00 00 00 00  01 00 00 00"));
    EXPECT_EQ(written.substr(276, 6), hex("02 00 00 00 01 00")) << "lastSaved holds the time of the save";
    EXPECT_EQ(written.substr(318), hex("00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00"));
}

TEST_F(NoteFileFormatTest, ANoteWithATwoCharacterTitleIs83Bytes)
{
    NoteFile file;
    file.addDefaultBoardIfNone();
    Note* note = new Note;
    note->setTitle("ab");
    ASSERT_TRUE(file.addNote(file.getBoards().firstBoard(), note));
    // The expected time is taken from the note itself, as no fixed value could match it.
    const std::string created = storedTime(note->getAlarm().getTime());
    ASSERT_TRUE(file.saveToFile(path.c_str()));
    const std::string written = readFileBytes(path);
    // The note is 6 bytes of header, 2 of flags, 10 of alarm header and repeat, 42 of date-time,
    // 13 of title (6 + 4 + "ab" and its zero) and 10 of text. An empty text is stored with length
    // 0 and no zero byte.
    ASSERT_EQ(written.size(), 334u + 83u);

    EXPECT_EQ(written.substr(40, 4), le32(1)) << "the board's count";
    EXPECT_EQ(written.substr(44, 83), hex("04 00 00 00 01 00  00 00  09 00 00 00 01 00  00 00 00 00") + created +
                                          hex("01 00 00 00 01 00  03 00 00 00  61 62 00"
                                              "01 00 00 00 01 00  00 00 00 00"));
}

// Two boards, "One" with an alarm note and a file link, and "Two" with a
// note whose flag word has bits the program never sets.
std::string sampleBoards()
{
    return boardList(2, board("One", 2,
                              note(0x0001, alarm(2, july1999()), "a", "x") +
                                  note(0x0002, alarm(0, july1999()), "f", "C:\\x.txt")) +
                            board("Two", 1, note(0xFFF8, alarm(5, july1999()), "b", "y")));
}

std::string sampleFile()
{
    return noteFile(sampleBoards(), settings(july1999(), 1));
}

TEST_F(NoteFileFormatTest, ReadsEveryRecordOfAWholeFile)
{
    // Bytes after the tree neither fail the load nor count as a modification.
    ASSERT_TRUE(writeFileBytes(path, sampleFile() + "bytes after the root"));
    NoteFile file;
    ASSERT_TRUE(file.loadFromFile(path.c_str()));
    const NoteboardList& boards = file.getBoards();
    ASSERT_EQ(boards.count(), 2);
    const Noteboard* one = boards.firstBoard();
    EXPECT_STREQ(one->getName().chars(), "One");
    ASSERT_EQ(one->count(), 2);
    const Note* a = one->firstNote();
    EXPECT_STREQ(a->getTitle(), "a");
    EXPECT_STREQ(a->getText(), "x");
    EXPECT_TRUE(a->hasAlarm());
    EXPECT_EQ(a->getAlarm().getRepeat(), REPEAT_DAILY);
    EXPECT_EQ(a->getAlarm().getTime().minute(), 5);
    const Note* f = one->noteAt(one->last());
    EXPECT_TRUE(f->isFileLink());
    EXPECT_STREQ(f->getText(), "C:\\x.txt");
    EXPECT_EQ(boards.boardAt(boards.last())->firstNote()->getFlags(), 0xFFF8);
    EXPECT_EQ(file.getSettings().monthFirstDates, 1);
    EXPECT_EQ(file.getSettings().lastSaved.year(), 1999);
    EXPECT_FALSE(file.isModified(1));
}

TEST_F(NoteFileFormatTest, UnnamedFlagBitsAndAnInactiveAlarmSurviveASave)
{
    ASSERT_TRUE(writeFileBytes(path, sampleFile()));
    NoteFile file;
    ASSERT_TRUE(file.loadFromFile(path.c_str()));
    ASSERT_TRUE(file.saveToFile(path.c_str()));
    // The compared part is the root header and the whole board list. The settings are left out
    // because the save puts a new time in them.
    EXPECT_EQ(readFileBytes(path).substr(0, sampleBoards().size() + 6), sampleFile().substr(0, sampleBoards().size() + 6));
}

// What a load keeps: the noteboards, the notes of the first one, and the
// month-first option (1 in the sample, 0 by default).
struct LoadCase {
    const char* what;
    std::string bytes;
    int loads;
    int boards;
    int firstBoardNotes;
    int monthFirst;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.what;
}

class NoteFileLoadTest : public NoteFileFormatTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(NoteFileLoadTest, LoadsOrFailsKeepingWhatCameBefore)
{
    const LoadCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    NoteFile file;
    // This board shows how far a load came. It survives when the root is refused or is of version
    // 0, and is gone once the load goes on to the board list, even if that then fails.
    file.addBoard("before the load");
    EXPECT_EQ(file.loadFromFile(path.c_str()), c.loads);
    EXPECT_EQ(file.getBoards().count(), c.boards);
    const Noteboard* first = file.getBoards().firstBoard();
    EXPECT_EQ(first ? first->count() : 0, c.firstBoardNotes);
    EXPECT_EQ(file.getSettings().monthFirstDates, c.monthFirst);
    EXPECT_FALSE(file.isModified(1));
}

const std::string sample = sampleFile();
const std::string boardOne = board("One", 2, note(0x0001, alarm(2, july1999()), "a", "x") +
                                                 note(0x0002, alarm(0, july1999()), "f", "C:\\x.txt"));
const std::string noteA = note(0x0001, alarm(2, july1999()), "a", "x");
const size_t boardsAt = 6;
const size_t firstBoardAt = boardsAt + 10;
// Skips the board's header (6), its name "One" (header 6, length 4, text and zero 4) and its note
// count (4): 16 + 24 = 40.
const size_t noteAAt = firstBoardAt + 6 + 14 + 4;
// Needs sample, so it must stay below it: globals of one source file are initialised in the order
// they stand.
const size_t settingsAt = sample.size() - 290;

// Overwrites as many bytes as it is given, so the file keeps its size and all other offsets stay
// valid.
std::string replaced(size_t at, const std::string& with)
{
    std::string s = sample;
    s.replace(at, with.size(), with);
    return s;
}

std::string withHeader(size_t at, int32_t id, uint16_t version)
{
    return replaced(at, header(id, version));
}

// Board "One" claims -3 notes and has none stored, so the header of "Two" follows its count at
// once; both boards must be read.
std::string negativeNoteCount = boardList(2, board("One", -3, "") + board("Two", 0, "")) + settings(july1999(), 1);

// A record of version 0 is only a header and loads as an empty object, so a note of version 0
// still counts as one note. Another class id or a newer version fails the load. A board joins the
// list only when it was read whole: a break in "One" leaves no board, a break in "Two" leaves one.
// Settings keep the fields read before the break: a cut at their byte 230 keeps the month-first
// option, while a bad second font, at 92, comes before it and leaves 0.
INSTANTIATE_TEST_SUITE_P(Cases, NoteFileLoadTest,
    testing::Values(
        LoadCase{"the sample", sample, 1, 2, 2, 1},
        LoadCase{"root of version 0", header(7, 0), 1, 1, 0, 0},
        LoadCase{"board list of version 0", header(7, 1) + header(6, 0) + settings(july1999(), 1), 1, 0, 0, 1},
        LoadCase{"board of version 0", noteFile(boardList(1, header(5, 0)), settings(july1999(), 1)), 1, 1, 0, 1},
        LoadCase{"note of version 0", noteFile(boardList(1, board("n", 1, header(4, 0))), settings(july1999(), 1)),
                 1, 1, 1, 1},
        LoadCase{"settings of version 0", noteFile(sampleBoards(), header(3, 0)), 1, 2, 2, 0},
        LoadCase{"negative counts read nothing and the walk goes on",
                 noteFile(boardList(-1, ""), settings(july1999(), 1)), 1, 0, 0, 1},
        LoadCase{"a negative note count", header(7, 1) + negativeNoteCount, 1, 2, 0, 1},
        LoadCase{"empty file", "", 0, 1, 0, 0},
        LoadCase{"root of another class", withHeader(0, 6, 1), 0, 1, 0, 0},
        LoadCase{"root of version 2", withHeader(0, 7, 2), 0, 1, 0, 0},
        LoadCase{"board list of another class", withHeader(boardsAt, 5, 1), 0, 0, 0, 0},
        LoadCase{"board list of version 2", withHeader(boardsAt, 6, 2), 0, 0, 0, 0},
        LoadCase{"board of another class", withHeader(firstBoardAt, 4, 1), 0, 0, 0, 0},
        LoadCase{"board of version 2", withHeader(firstBoardAt, 5, 2), 0, 0, 0, 0},
        LoadCase{"board name of another class", withHeader(firstBoardAt + 6, 2, 1), 0, 0, 0, 0},
        LoadCase{"note of another class", withHeader(noteAAt, 5, 1), 0, 0, 0, 0},
        LoadCase{"note of version 2", withHeader(noteAAt, 4, 2), 0, 0, 0, 0},
        LoadCase{"alarm of another class", withHeader(noteAAt + 8, 2, 1), 0, 0, 0, 0},
        LoadCase{"alarm of version 2", withHeader(noteAAt + 8, 9, 2), 0, 0, 0, 0},
        LoadCase{"date-time of another class", withHeader(noteAAt + 18, 9, 1), 0, 0, 0, 0},
        LoadCase{"date-time of version 2", withHeader(noteAAt + 18, 2, 2), 0, 0, 0, 0},
        LoadCase{"title of version 2", withHeader(noteAAt + 60, 1, 2), 0, 0, 0, 0},
        LoadCase{"second board of another class", withHeader(firstBoardAt + boardOne.size(), 6, 1), 0, 1, 2, 0},
        LoadCase{"settings of another class", withHeader(settingsAt, 8, 2), 0, 2, 2, 0},
        LoadCase{"settings of version 3", withHeader(settingsAt, 3, 3), 0, 2, 2, 0},
        LoadCase{"font of version 2", withHeader(settingsAt + 92, 8, 2), 0, 2, 2, 0},
        LoadCase{"saved time of another class", withHeader(settingsAt + 232, 1, 1), 0, 2, 2, 1},
        LoadCase{"break inside the second note: its board goes",
                 sample.substr(0, noteAAt + noteA.size() + 30), 0, 0, 0, 0},
        LoadCase{"break inside the second board", sample.substr(0, firstBoardAt + boardOne.size() + 12), 0, 1, 2, 0},
        LoadCase{"break inside the settings", sample.substr(0, settingsAt + 230), 0, 2, 2, 1},
        LoadCase{"break before the last option", sample.substr(0, sample.size() - 2), 0, 2, 2, 1},
        LoadCase{"a string longer than the file", replaced(noteAAt + 66, le32(0x7FFFFFF0)), 0, 0, 0, 0}),
    CaseWhat());

// A file in the form a save writes needs no save; any other form does, or
// the file would keep it.
struct FormCase {
    const char* what;
    std::string bytes;
    int currentForm;
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.what;
}

class NoteFileFormTest : public NoteFileFormatTest, public testing::WithParamInterface<FormCase> {};

TEST_P(NoteFileFormTest, ALoadTellsWhetherTheFileIsInTheFormASaveWrites)
{
    const FormCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    NoteFile file;
    ASSERT_TRUE(file.loadFromFile(path.c_str()));
    EXPECT_EQ(file.loadedInCurrentForm(), c.currentForm);
    // The claim is tested too: a file said to be in the current form must come out of a save with
    // the same bytes.
    if (c.currentForm) {
        // The same bytes but the saved time, before the last four options.
        ASSERT_TRUE(file.saveToFile(path.c_str()));
        const std::string saved = readFileBytes(path);
        ASSERT_EQ(saved.size(), c.bytes.size());
        const size_t savedTimeAt = saved.size() - 16 - 36;
        EXPECT_EQ(saved.substr(0, savedTimeAt), c.bytes.substr(0, savedTimeAt));
        EXPECT_EQ(saved.substr(savedTimeAt + 36), c.bytes.substr(savedTimeAt + 36));
    }
}

// The sample with the first note's title "a" stored otherwise.
std::string withTitle(const std::string& storedTitle)
{
    std::string s = sample;
    // The title record starts 60 bytes into the note, after header, flags and alarm. The stored
    // "a" is 12 bytes (6 + 4 + 2), and the replacement may be of another length, which moves all
    // that follows.
    s.replace(noteAAt + 60, string("a").size(), storedTitle);
    return s;
}

// The settings of version 1 end before the last two options.
std::string settingsOfVersion1()
{
    const std::string current = settings(july1999(), 1);
    // Drops the 6-byte header for one of version 1 and the last 8 bytes, two options of 4 each:
    // 290 bytes become 282.
    return header(3, 1) + current.substr(6, current.size() - 6 - 8);
}

// All of these load, but only a form that a save would repeat gives 1. A string's length counts
// its closing zero, so "a" has length 2, while an empty string has length 0 and no zero.
INSTANTIATE_TEST_SUITE_P(Cases, NoteFileFormTest,
    testing::Values(
        FormCase{"the sample", sample, 1},
        FormCase{"bytes after the tree", sample + "bytes after the root", 0},
        FormCase{"settings of version 1", noteFile(sampleBoards(), settingsOfVersion1()), 0},
        FormCase{"a note of version 0", noteFile(boardList(1, board("n", 1, header(4, 0))), settings(july1999(), 1)),
                 0},
        FormCase{"the title stored as a save stores it", withTitle(header(1, 1) + le32(2) + std::string("a\0", 2)), 1},
        FormCase{"a title with a zero inside", withTitle(header(1, 1) + le32(4) + std::string("a\0b\0", 4)), 0},
        FormCase{"a title without its terminating zero", withTitle(header(1, 1) + le32(1) + "a"), 0},
        FormCase{"an empty title stored with its zero", withTitle(header(1, 1) + le32(1) + std::string("\0", 1)), 0},
        FormCase{"a negative note count", header(7, 1) + negativeNoteCount, 0}),
    CaseWhat());

}
