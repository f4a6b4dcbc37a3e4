#pragma once
#include <cstdint>

class NoteFile;

// The shape of a generated note file. Titles are words of mixed case drawn
// from a fixed seed, so that a list sorted by title sees them in no order;
// the same shape always gives the same notes.
struct NoteFileShape {
    int notes = 1000;
    // The notes are dealt out to boards of this many, the last one taking
    // what is left.
    int notesPerBoard = 500;
    int textLength = 40;
    // Every n-th note carries an alarm (0: none); due ones lie in the past,
    // the others far in the future.
    int alarmEvery = 4;
    bool alarmsDue = false;
    // Every n-th note links a file (0: none).
    int fileLinkEvery = 7;
    uint32_t seed = 1;
};

// Fills an empty note file; the boards stand in the order they were made,
// the notes of each board too.
void makeNotes(NoteFile& file, const NoteFileShape& shape);
