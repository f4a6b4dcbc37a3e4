/*
 * Checks the plain text that a note, a board and a whole set of boards render through toText, down
 * to the exact bytes. Expected strings are built from two shared rule lines and compared with a
 * copy of the rendered text. The number passed to toText picks day-month order for 0 and month-day
 * order for 1. Notes and boards added later come out ahead of earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"

namespace {

// 80 characters plus CR LF, so each rule adds 82 bytes to the text.
const std::string equalsRule = std::string(80, '=') + "\r\n";
const std::string hyphenRule = std::string(80, '-') + "\r\n";

// Copies by length, not up to the first zero, so a stray zero byte inside the rendered text would
// show up as a difference.
std::string text(const String& s)
{
    return std::string(s.chars(), size_t(s.length()));
}

Note* makeNote(const char* title, const char* body)
{
    Note* note = new Note;
    note->setTitle(title);
    note->setText(body);
    return note;
}

// Day and month differ, so a swapped order is visible: 05-07-1999 against 07-05-1999.
void setAlarmOf5July1999(Note& note, int repeat)
{
    Alarm alarm;
    alarm.assignTime(DateTime(1999, 7, 5, 9, 5));
    alarm.setRepeat(repeat);
    note.setAlarm(&alarm);
}

TEST(NoteTextTest, TitleAndTextEachEndALine)
{
    Note note;
    EXPECT_EQ(text(note.toText(0)), "\r\n\r\n");
    note.setTitle("Shopping");
    note.setText("milk\r\nbread");
    EXPECT_EQ(text(note.toText(0)), "Shopping\r\nmilk\r\nbread\r\n");
}

TEST(NoteTextTest, AnActiveAlarmAddsItsDescriptionInTheChosenDateOrder)
{
    Note note;
    note.setTitle("Call");
    note.setText("Ann");
    setAlarmOf5July1999(note, REPEAT_NONE);
    EXPECT_EQ(text(note.toText(0)), "Call\r\nAlarm : 09:05, Monday, 05-07-1999.\r\nAnn\r\n");
    setAlarmOf5July1999(note, REPEAT_DAILY);
    EXPECT_EQ(text(note.toText(1)), "Call\r\nAlarm : 09:05, Monday, 07-05-1999, repeated daily.\r\nAnn\r\n");
    note.setAlarm(nullptr);
    EXPECT_EQ(text(note.toText(1)), "Call\r\nAnn\r\n") << "an inactive alarm is not shown";
}

TEST(NoteTextTest, AFileLinkShowsItsPath)
{
    Note note;
    note.setTitle("Report");
    note.setText("C:\\docs\\report.txt");
    note.setFileLink(1);
    EXPECT_EQ(text(note.toText(0)), "Report\r\nFile : C:\\docs\\report.txt\r\n");
}

TEST(NoteTextTest, NotesOfABoardAreSeparatedByOneHyphenRule)
{
    Noteboard board;
    EXPECT_EQ(text(board.toText(0)), "");
    board.insertFirst(makeNote("b", "2"));
    EXPECT_EQ(text(board.toText(0)), "b\r\n2\r\n");
    board.insertFirst(makeNote("a", "1"));
    EXPECT_EQ(text(board.toText(0)), "a\r\n1\r\n" + hyphenRule + "b\r\n2\r\n");
}

TEST(NoteTextTest, AllBoardsEachUnderTheirHeader)
{
    NoteFile file;
    EXPECT_EQ(text(file.getBoards().toText(0)), "");
    Noteboard* empty = file.addBoard("Later");
    Noteboard* full = file.addBoard("Now");
    Note* link = makeNote("Report", "C:\\r.txt");
    link->setFileLink(1);
    file.addNote(full, link);
    Note* call = makeNote("Call", "Ann\r\nBob");
    setAlarmOf5July1999(*call, REPEAT_WEEKLY);
    file.addNote(full, call);
    ASSERT_EQ(file.getBoards().firstBoard(), full);
    (void)empty;

    EXPECT_EQ(text(file.getBoards().toText(1)),
              equalsRule + "Noteboard : Now\r\n" + equalsRule + "Call\r\n" +
                  "Alarm : 09:05, Monday, 07-05-1999, repeated weekly.\r\n" + "Ann\r\nBob\r\n" + hyphenRule +
                  "Report\r\n" + "File : C:\\r.txt\r\n" + equalsRule + "Noteboard : Later\r\n" + equalsRule);
}

TEST(NoteTextTest, OneEmptyBoardWithASevenCharacterNameIs185BytesBeforeItsZero)
{
    NoteFile file;
    file.addBoard("Default");
    const String exported = file.getBoards().toText(0);
    // 82 + 21 + 82 = 185: two rules around the header line, whose 21 bytes are 12 for the label, 7
    // for the name and 2 for CR LF.
    ASSERT_EQ(exported.length(), 185);
    // One byte past the length is read to check the terminating zero as well.
    const std::string withZero(exported.chars(), size_t(exported.length()) + 1);
    EXPECT_EQ(withZero, equalsRule + "Noteboard : Default\r\n" + equalsRule + std::string(1, '\0'));
}

TEST(NoteTextTest, TenThousandNotesRenderInFull)
{
    Noteboard board;
    for (int i = 0; i < 10000; ++i)
        board.insertFirst(makeNote("title", "text"));
    // 13 bytes a note; the rule stands only between notes, so 10000 notes need 9999 rules: 130000
    // + 819918 = 949918 bytes.
    const size_t note = std::string("title\r\ntext\r\n").size();
    EXPECT_EQ(size_t(board.toText(0).length()), 10000 * note + 9999 * hyphenRule.size());
}

}
