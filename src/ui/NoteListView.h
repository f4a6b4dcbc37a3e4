#pragma once
#include "app/ChildControl.h"

class DateTime;
class Note;
class Noteboard;

const int NOTE_LIST_ID = 1023;

// The list view "NoteList": one row per note of a board, sorted by title,
// with a picture for alarm, due alarm and file link; each row carries its
// Note.
class NoteListView : public ChildControl {
public:
    int create(HINSTANCE instance, HWND parent, const RECT& rect);
    // Sizes the pictures and the column for a monitor of this DPI.
    void applyDpi(int dpi);
    void clear();
    void fill(const Noteboard& board);
    Note* selectedNote(int* index = nullptr) const;
    int findNote(const Note* note) const;
    void selectRow(int index);
    // Sizes the column to the titles after rows came, went or changed.
    void fitColumn();
    // A row just added or changed: the column fitted, the row scrolled into
    // view whole.
    void showRow(int index);

private:
    int widestRow() const;
};

// The picture of a note's row: 0 plain, 1 alarm, 2 file link, 3 both,
// 4 due alarm, 6 due alarm with file link; due at the present minute, or
// at the moment given.
int noteImageIndex(const Note& note);
int noteImageIndex(const Note& note, const DateTime& now);
// Inserts the note's row; the control places it by its title. Returns the
// row's index, -1 on failure.
int addNoteToList(Note& note, HWND list, int select);
// Rewrites row index from the note.
void updateNoteInList(Note& note, HWND list, int index, int select);
