/*
 * Fills a note file with boards, titles, texts, alarms and links that follow from a shape.
 * makeNotes seeds one sequence and passes it to titleOf and textOf, so each word drawn moves the
 * state for the notes made after it. Alarms and links depend on the note's index instead and draw
 * nothing.
 */
#include "NoteFileMaker.h"

#include <algorithm>
#include <string>

#include "store/NoteFile.h"

namespace {

const char* const WORDS[] = {"alpha", "Bravo", "charlie", "Delta", "echo",   "Foxtrot", "golf",   "Hotel",
                             "india", "Juliet", "kilo",   "Lima",  "mike",   "November", "oscar", "Papa",
                             "quebec", "Romeo", "sierra", "Tango", "uniform", "Victor", "whiskey", "X-ray",
                             "yankee", "Zulu",  "apple",  "Berry", "cherry", "Date",    "elder",  "Fig"};
const int WORD_COUNT = int(sizeof WORDS / sizeof WORDS[0]);

// A small, fixed pseudo-random sequence: the same shape gives the same file
// on every build.
class Sequence {
public:
    // A state of 0 would stay 0 through every shift and exclusive or, so seed 0 is replaced and
    // gives the same words as seed 1.
    explicit Sequence(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t next()
    {
        // An xorshift step on 32 bits: from state 1 it gives 270369, and 270369 % 32 is 1, so the
        // first word drawn is "Bravo".
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    const char* word() { return WORDS[next() % WORD_COUNT]; }

private:
    uint32_t state;
};

std::string titleOf(Sequence& words, int index)
{
    return std::string(words.word()) + " " + words.word() + " " + std::to_string(index);
}

std::string textOf(Sequence& words, int length)
{
    std::string text;
    // Whole words are added until the length is reached or passed; the resize below then cuts the
    // text to exactly that many characters, perhaps inside a word.
    while (int(text.size()) < length) {
        text += words.word();
        // A line ends where the text so far is a multiple of 5 long: after a first "alpha" (5),
        // but not after a first "golf" (4).
        text += text.size() % 5 == 0 ? "\r\n" : " ";
    }
    text.resize(size_t(length));
    return text;
}

Alarm alarmOf(int index, bool due)
{
    Alarm alarm;
    // Days stop at 28, so that every month has them. Index 13 gives 14 February, 13:13.
    alarm.assignTime(due ? DateTime(2001, 1 + index % 12, 1 + index % 28, index % 24, index % 60)
                         : DateTime(2037, 1 + index % 12, 1 + index % 28, index % 24, index % 60));
    alarm.setRepeat(index % 6);
    return alarm;
}

}  // namespace

void makeNotes(NoteFile& file, const NoteFileShape& shape)
{
    Sequence words(shape.seed);
    // A board size of 0 or less puts all notes on one board.
    const int perBoard = shape.notesPerBoard > 0 ? shape.notesPerBoard : shape.notes;
    // Rounds up: 1001 notes at 500 a board give 1500 / 500 = 3 boards. With no notes one empty
    // board is made, and the division is not reached.
    const int boards = shape.notes > 0 ? (shape.notes + perBoard - 1) / perBoard : 1;
    // Boards and notes go in front: make them last to first.
    for (int b = boards - 1; b >= 0; --b) {
        Noteboard* board = file.addBoard(("Board " + std::to_string(b + 1)).c_str());
        const int first = b * perBoard;
        const int end = std::min(first + perBoard, shape.notes);
        for (int n = end - 1; n >= first; --n) {
            auto* note = new Note;
            note->setTitle(titleOf(words, n).c_str());
            // The test for 0 comes first, as it guards the remainder; index 0 matches any interval
            // above 0.
            const bool link = shape.fileLinkEvery > 0 && n % shape.fileLinkEvery == 0;
            note->setText(link ? ("C:\\files\\document " + std::to_string(n) + ".txt").c_str()
                               : textOf(words, shape.textLength).c_str());
            note->setFileLink(link);
            if (shape.alarmEvery > 0 && n % shape.alarmEvery == 0) {
                const Alarm alarm = alarmOf(n, shape.alarmsDue);
                note->setAlarm(&alarm);
            }
            file.addNote(board, note);
        }
    }
}
