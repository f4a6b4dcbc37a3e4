/*
 * Fills a NoteFile with boards and notes for tests to work on. addNote makes a note, gives it to a
 * board and returns it, so that the callers can go on to set alarms and link flags on a note
 * already in the file. The varied tree aims at different kinds of content, the plain one at a
 * chosen number of similar notes.
 */
#include "support/SampleNoteFile.h"

#include <string>

#include "store/NoteFile.h"

namespace {
void setAlarm(Note* note, int year, int month, int day, int hour, int minute, int repeat)
{
    Alarm alarm;
    alarm.assignTime(DateTime(year, month, day, hour, minute));
    alarm.setRepeat(repeat);
    note->setAlarm(&alarm);
}
}

Note* addNote(NoteFile& file, Noteboard* board, const char* title, const char* text)
{
    Note* note = new Note;
    note->setTitle(title);
    note->setText(text);
    file.addNote(board, note);
    return note;
}

void fillVariedTree(NoteFile& file)
{
    // 300 numbered lines, 0 to 299, come to 7390 bytes: 22 fixed characters a line with its line
    // end, and 790 digits.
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

    // The repeat value also sets the date and time, so no two alarms are alike: a value of 2 gives
    // 12 March 2024, 02:10.
    for (int repeat = REPEAT_NONE; repeat <= REPEAT_YEARLY; ++repeat) {
        Note* note = addNote(file, alarms, ("repeat " + std::to_string(repeat)).c_str(), "due");
        setAlarm(note, 2024, 1 + repeat, 10 + repeat, repeat, 5 * repeat, repeat);
    }
    // This alarm is set in full before null takes it away, unlike a note that never had one.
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

void addPlainNotes(NoteFile& file, int count)
{
    Noteboard* board = file.addBoard("Plain");
    // A count of 0 still leaves the board, without notes.
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        addNote(file, board, ("note " + n).c_str(), ("first line of " + n + "\r\nsecond line").c_str());
    }
}
