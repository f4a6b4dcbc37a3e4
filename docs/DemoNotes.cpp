// Writes a note file with a few boards and notes, for the README's
// pictures: demonotes OUTPUT [alarm]. With "alarm", the first note's alarm
// falls due at once.
#include <cstdio>
#include <cstring>

#include "store/NoteFile.h"

namespace {

struct DemoNote {
    const char* title;
    const char* text;
    int daysAhead;  // below zero: no alarm
    int hour;
    int repeat;
};

struct DemoBoard {
    const char* name;
    DemoNote notes[4];
};

// Listed as they appear: each board in tab order, its notes top to bottom.
const DemoBoard BOARDS[] = {
    {"Home",
     {{"Dentist, Thursday 9:30", "Bring the insurance card.", 2, 8, REPEAT_NONE},
      {"Call the plumber", "The kitchen tap drips again.\r\nAsk about Saturday morning.", -1, 0, REPEAT_NONE},
      {"Shopping", "Bread, milk, apples, coffee", -1, 0, REPEAT_NONE},
      {"Water the plants", "", 1, 18, REPEAT_WEEKLY}}},
    {"Work",
     {{"Team meeting", "Room 2.14, agenda in the shared folder.", 1, 10, REPEAT_WEEKLY},
      {"Quarterly report", "Figures from finance by the 20th.", 6, 12, REPEAT_NONE},
      {nullptr, nullptr, 0, 0, 0}}},
    {"Ideas",
     {{"Book for Anna's birthday", "Something about sailing.", -1, 0, REPEAT_NONE},
      {"Learn the guitar chords", "G, C, D, E minor", -1, 0, REPEAT_NONE},
      {nullptr, nullptr, 0, 0, 0}}},
};

Note* makeNote(const DemoNote& demo, bool dueNow)
{
    auto* note = new Note;
    note->setTitle(demo.title);
    note->setText(demo.text);
    if (dueNow || demo.daysAhead >= 0) {
        Alarm alarm;
        DateTime time;
        time.setNow();
        if (!dueNow) {
            time.addDays(demo.daysAhead);
            time.setTime(demo.hour, 0);
        }
        alarm.assignTime(time);
        alarm.setRepeat(dueNow ? REPEAT_NONE : demo.repeat);
        note->setAlarm(&alarm);
    }
    return note;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: demonotes OUTPUT [alarm]\n");
        return 2;
    }
    bool alarmNow = argc > 2 && std::strcmp(argv[2], "alarm") == 0;
    NoteFile file;
    Settings& settings = file.getSettings();
    settings.startAutomatically = 0;
    settings.saveWindowPosition = 1;
    settings.windowRect = {40, 60, 600, 380};
    // Boards and notes go in front: add them last to first.
    for (int b = int(sizeof BOARDS / sizeof BOARDS[0]) - 1; b >= 0; --b) {
        Noteboard* board = file.addBoard(BOARDS[b].name);
        int count = 0;
        while (count < 4 && BOARDS[b].notes[count].title)
            ++count;
        for (int n = count - 1; n >= 0; --n)
            file.addNote(board, makeNote(BOARDS[b].notes[n], alarmNow && b == 0 && n == 0));
    }
    if (!file.saveToFile(argv[1])) {
        std::fprintf(stderr, "demonotes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
