#pragma once

class Note;
class Noteboard;

// The notes of a board in the order that fills the sorted note list
// fastest. The list view finds a new row's place by comparing titles from
// its top row down, so the notes go in from the last title to the first:
// each then belongs at the top, found at the first comparison. Notes whose
// titles compare equal keep their board order, and so end up in the order
// that inserting the board note by note gives. The titles are compared as
// the control compares them (the ANSI text widened, then lstrcmpW, here
// through the sort keys of the same order); the control still places every
// row itself, so the order decides only how soon it finds the place.
class ListFillOrder {
public:
    explicit ListFillOrder(const Noteboard& board);
    ~ListFillOrder();
    ListFillOrder(const ListFillOrder&) = delete;
    ListFillOrder& operator=(const ListFillOrder&) = delete;

    // 0 when memory ran out: then the board's own order serves.
    int isSorted() const { return notes != nullptr; }
    int count() const { return size; }
    Note* at(int index) const { return notes[index]; }

private:
    Note** notes = nullptr;
    int size = 0;
};
