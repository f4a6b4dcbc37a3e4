// Writes a note file with a few boards and notes, for the README's
// pictures: demonotes OUTPUT [alarm|unicode]. With "alarm", the first
// note's alarm falls due at once; with "unicode", the notes are in many
// scripts.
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

// Text in UTF-8, as the program keeps it (this file is UTF-8).
const DemoBoard UNICODE_BOARDS[] = {
    {"Notizen",
     {{"Café mit Léa, 15 € ☕",
       "Café à la crème, école 🎉😀\r\n"
       "Αθήνα: ταξίδι στις 9\r\n"
       "Москва: встреча\r\n"
       "القاهرة: اجتماع\r\n"
       "北京：明天开会\r\n"
       "東京：お茶を買う",
       2, 9, REPEAT_NONE},
      {"ΑΘΗΝΑ – ΕΙΣΙΤΗΡΙΑ", "", 5, 8, REPEAT_NONE},
      {"Позвонить Маше", "", -1, 0, REPEAT_NONE},
      {"北京 会议 · 東京の予定 ★", "", 1, 10, REPEAT_WEEKLY}}},
    {"ΕΡΓΑΣΙΑ", {{"اجتماع", "", -1, 0, REPEAT_NONE}, {nullptr, nullptr, 0, 0, 0}}},
    {"家", {{"買い物", "", -1, 0, REPEAT_NONE}, {nullptr, nullptr, 0, 0, 0}}},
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
        std::fprintf(stderr, "usage: demonotes OUTPUT [alarm|unicode]\n");
        return 2;
    }
    bool alarmNow = argc > 2 && std::strcmp(argv[2], "alarm") == 0;
    bool unicode = argc > 2 && std::strcmp(argv[2], "unicode") == 0;
    const DemoBoard* boards = unicode ? UNICODE_BOARDS : BOARDS;
    const int boardCount = unicode ? int(sizeof UNICODE_BOARDS / sizeof UNICODE_BOARDS[0])
                                   : int(sizeof BOARDS / sizeof BOARDS[0]);
    NoteFile file;
    Settings& settings = file.getSettings();
    settings.startAutomatically = 0;
    settings.saveWindowPosition = 1;
    settings.windowRect = {40, 60, 600, 380};
    // Boards and notes go in front: add them last to first.
    for (int b = boardCount - 1; b >= 0; --b) {
        Noteboard* board = file.addBoard(boards[b].name);
        int count = 0;
        while (count < 4 && boards[b].notes[count].title)
            ++count;
        for (int n = count - 1; n >= 0; --n)
            file.addNote(board, makeNote(boards[b].notes[n], alarmNow && b == 0 && n == 0));
    }
    if (!file.saveToFile(argv[1])) {
        std::fprintf(stderr, "demonotes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
