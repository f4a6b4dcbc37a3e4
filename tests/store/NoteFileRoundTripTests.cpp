#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"
#include "support/TempDir.h"

namespace {

// The saved time of the settings, the one part of a file that follows the
// clock, blanked out.
std::string withoutSavedTime(std::string file)
{
    const size_t savedTimeAt = file.size() - 290 + 232 + 6;
    return file.replace(savedTimeAt, 36, 36, '\0');
}

Note* addNote(NoteFile& file, Noteboard* board, const char* title, const char* text)
{
    Note* note = new Note;
    note->setTitle(title);
    note->setText(text);
    file.addNote(board, note);
    return note;
}

void setAlarm(Note* note, int year, int month, int day, int hour, int minute, int repeat)
{
    Alarm alarm;
    alarm.assignTime(DateTime(year, month, day, hour, minute));
    alarm.setRepeat(repeat);
    note->setAlarm(&alarm);
}

void fillVariedTree(NoteFile& file)
{
    std::string longText;
    for (int line = 0; line < 300; ++line)
        longText += "line " + std::to_string(line) + " of a long text\r\n";

    file.addBoard("");
    Noteboard* links = file.addBoard("Links");
    Noteboard* alarms = file.addBoard("Alarms");
    Noteboard* texts = file.addBoard("Texts");

    addNote(file, texts, "", "");
    addNote(file, texts, "long", longText.c_str());
    addNote(file, texts, "two lines", "first\r\nsecond");

    for (int repeat = REPEAT_NONE; repeat <= REPEAT_YEARLY; ++repeat) {
        Note* note = addNote(file, alarms, ("repeat " + std::to_string(repeat)).c_str(), "due");
        setAlarm(note, 2024, 1 + repeat, 10 + repeat, repeat, 5 * repeat, repeat);
    }
    Note* off = addNote(file, alarms, "switched off", "");
    setAlarm(off, 2025, 12, 31, 23, 59, REPEAT_WEEKLY);
    off->setAlarm(nullptr);

    Note* link = addNote(file, links, "report", "C:\\docs\\report.txt");
    link->setFileLink(1);
    Note* autoStart = addNote(file, links, "start", "C:\\tools\\run.bat");
    autoStart->setFileLink(1);
    autoStart->setAutoStart(1);
    setAlarm(autoStart, 2026, 6, 1, 8, 0, REPEAT_DAILY);

    Settings& settings = file.getSettings();
    settings.saveWindowPosition = 1;
    settings.windowRect = RECT{-20, 5, 640, 480};
    settings.monthFirstDates = 1;
    settings.popDialogForAlarms = 0;
    settings.alwaysOnTop = 1;
    settings.timestampNewNotes = 1;
    settings.simpleEditByDefault = 1;
    settings.startAutomatically = 0;
    settings.printFont.copyFrom(FontSpec(0));
}

TEST(NoteFileRoundTripTest, SaveLoadSaveGivesTheSameBytes)
{
    TempDir dir;
    const std::string first = dir.file("first.dat");
    const std::string second = dir.file("second.dat");
    NoteFile original;
    fillVariedTree(original);
    ASSERT_TRUE(original.saveToFile(first.c_str()));

    NoteFile loaded;
    ASSERT_TRUE(loaded.loadFromFile(first.c_str()));
    ASSERT_TRUE(loaded.saveToFile(second.c_str()));
    EXPECT_EQ(withoutSavedTime(readFileBytes(second)), withoutSavedTime(readFileBytes(first)));

    ASSERT_EQ(loaded.getBoards().count(), 4);
    const Noteboard* texts = loaded.getBoards().firstBoard();
    EXPECT_STREQ(texts->getName().chars(), "Texts");
    EXPECT_STREQ(texts->firstNote()->getText(), "first\r\nsecond");
    EXPECT_EQ(loaded.getSettings().windowRect.left, -20);
    EXPECT_EQ(loaded.getSettings().startAutomatically, 0);
    EXPECT_STREQ(loaded.getSettings().printFont.description().chars(), "System");
}

}
