/*
 * Builds note files byte by byte, loads them and checks the texts in memory and in the file saved
 * from them. Text stored in Windows-1252 becomes UTF-8 in memory, which marks the notes as
 * modified and the file as not in its current form. Text that is already ASCII or UTF-8 stays as
 * it is and asks for no save. The fixture's load and save work on the same NoteFile, so a test
 * loads first, and save writes to a second path.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"
#include "store/TextEncoding.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

using namespace bytes;

// A note file of one board and one note, its texts given as stored bytes.
std::string noteFileWith(const std::string& boardName, const std::string& title, const std::string& text)
{
    const std::string oneNote = note(0, alarm(0, july1999()), title, text);
    return header(7, 1) + boardList(1, board(boardName, 1, oneNote)) + settings(july1999());
}

// All but the settings, whose saved time follows the clock.
std::string withoutSettings(const std::string& file)
{
    // The settings are the last record and take 290 bytes whatever the texts before them, so the
    // cut is counted from the end.
    return file.substr(0, file.size() - 290);
}

// Has UTF-8 sequences of two, three and four bytes; the last character, F0 9F 98 80, is one of
// four.
const char FIVE_SCRIPTS[] = "caf\xC3\xA9 \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA"
                            "\xD0\xB2\xD0\xB0 \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xE4\xB8\xAD\xE6\x96\x87 "
                            "\xE3\x81\x8B\xE3\x81\xAA \xF0\x9F\x98\x80";

class LegacyNoteFileTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("pinwick.dat");
    std::string saved = dir.file("saved.dat");
    NoteFile file;

    void load(const std::string& bytes)
    {
        ASSERT_TRUE(writeFileBytes(path, bytes));
        ASSERT_TRUE(file.loadFromFile(path.c_str()));
    }
    std::string save()
    {
        EXPECT_TRUE(file.saveToFile(saved.c_str()));
        return readFileBytes(saved);
    }
};

TEST_F(LegacyNoteFileTest, Windows1252TextIsReadAsItsCharactersAndSavedAsUtf8)
{
    // The literal is split before "ber" because a hex escape takes in every hex digit after it: b
    // and e would become part of \xDC.
    load(noteFileWith("Caf\xE9", "\x80 5 \x96 na\xEFve", "\x93quoted\x94\r\n\xDC"
                                                          "ber"));
    const Noteboard* board = file.getBoards().firstBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->getName().chars(), "Caf\xC3\xA9");
    EXPECT_STREQ(board->firstNote()->getTitle(), "\xE2\x82\xAC 5 \xE2\x80\x93 na\xC3\xAFve");
    EXPECT_STREQ(board->firstNote()->getText(), "\xE2\x80\x9Cquoted\xE2\x80\x9D\r\n\xC3\x9C"
                                                "ber");
    EXPECT_TRUE(file.isModified(1)) << "a converted file must be saved anew";
    EXPECT_FALSE(file.loadedInCurrentForm()) << "and written anew at the start";

    // The stored lengths must follow the conversion: "Caf\xE9" takes 5 bytes with its zero, its
    // UTF-8 form 6.
    EXPECT_EQ(withoutSettings(save()),
              withoutSettings(noteFileWith("Caf\xC3\xA9", board->firstNote()->getTitle(), board->firstNote()->getText())));
    NoteFile again;
    ASSERT_TRUE(again.loadFromFile(saved.c_str()));
    EXPECT_FALSE(again.isModified(1)) << "a file saved as UTF-8 is read as it is";
}

// On Windows that runs the program in the system's code page, the file's
// text is the program's text.
TEST_F(LegacyNoteFileTest, WithoutUtf8TheStoredBytesAreKept)
{
    // The code page must be set before the load, which uses it. It outlives this test's fixture,
    // so it goes to 1252 before the checks.
    setLegacyCodePage(0);
    load(noteFileWith("Caf\xE9", "\x80", "na\xEFve"));
    setLegacyCodePage(1252);
    EXPECT_STREQ(file.getBoards().firstBoard()->getName().chars(), "Caf\xE9");
    EXPECT_FALSE(file.isModified(1));
}

struct StoredCase {
    const char* what;
    const char* name;
    const char* title;
    const char* text;
};

class UnchangedNoteFileTest : public LegacyNoteFileTest, public testing::WithParamInterface<StoredCase> {
};

// Also what an older Pinwick does with a file in UTF-8: it reads the bytes
// and writes them back as they are.
TEST_P(UnchangedNoteFileTest, TextStaysByteForByte)
{
    const StoredCase& c = GetParam();
    // The same strings serve as the stored bytes and as the text expected in memory.
    const std::string original = noteFileWith(c.name, c.title, c.text);
    load(original);
    EXPECT_FALSE(file.isModified(1));
    const Note* loaded = file.getBoards().firstBoard()->firstNote();
    EXPECT_STREQ(loaded->getTitle(), c.title);
    EXPECT_STREQ(loaded->getText(), c.text);
    EXPECT_EQ(withoutSettings(save()), withoutSettings(original));
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, UnchangedNoteFileTest,
                         testing::Values(StoredCase{"ascii", "Home", "shopping", "milk\r\nbread"},
                                         StoredCase{"five_scripts", "\xCE\x9D\xCE\xB5\xCE\xB1", FIVE_SCRIPTS,
                                                    FIVE_SCRIPTS}),
                         [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.what); });

}
