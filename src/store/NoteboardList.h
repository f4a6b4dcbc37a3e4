#pragma once
#include "store/Noteboard.h"
#include "store/PersistentList.h"

// Every noteboard, in the order of the tabs. Class id 6.
class NoteboardList : public PersistentList {
public:
    NoteboardList() = default;

    Noteboard* boardAt(const Node* node) const { return static_cast<Noteboard*>(elementAt(node)); }
    Noteboard* firstBoard() const { return boardAt(first()); }
    int insertFirst(Noteboard* board) { return PersistentList::insertFirst(board); }
    // The board whose list holds the note, or null.
    Noteboard* findBoardOfNote(const Note* note) const;
    // The first note, board by board, whose alarm is due; null when none is.
    Note* findDueNote() const;

    // Each board behind its header of name between two equals rules.
    String toText(int monthFirstDates) const;
    void appendText(TextBuilder& out, int monthFirstDates) const;

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 6; }
};
