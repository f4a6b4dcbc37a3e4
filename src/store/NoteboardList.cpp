/*
 * Walks the boards in tab order to find a note, find a due alarm or build the text, leaving the
 * work inside a board to the board and its notes. Reading and writing handle the class id and
 * version here, then let PersistentList take the count and each board in turn. A read empties the
 * list first, so the old boards are gone even when it fails.
 */
#include "store/NoteboardList.h"

#include <new>

#include "store/Stream.h"
#include "store/TextBuilder.h"

namespace {
const uint16_t NOTEBOARD_LIST_VERSION = 1;

class NoteboardMaker : public PersistentList::ElementMaker {
public:
    // Null when memory runs out, which readElements turns into a failed read.
    Persistent* make() const override { return new (std::nothrow) Noteboard; }
};
}

Noteboard* NoteboardList::findBoardOfNote(const Note* note) const
{
    if (!note)
        return nullptr;
    for (Node* node = first(); node; next(node)) {
        Noteboard* board = boardAt(node);
        // The match is by address, so a copy with equal text is not found.
        if (board && board->contains(note))
            return board;
    }
    return nullptr;
}

// One reading of the clock serves the whole pass: reading and converting it
// costs more than the rest of a note's visit.
Note* NoteboardList::findDueNote() const
{
    DateTime now;
    now.setNow();
    for (Node* b = first(); b; b = b->next) {
        const Noteboard* board = boardAt(b);
        for (Node* n = board->first(); n; n = n->next) {
            Note* note = board->noteAt(n);
            if (note->isAlarmDueAt(now))
                return note;
        }
    }
    return nullptr;
}

String NoteboardList::toText(int monthFirstDates) const
{
    TextBuilder out;
    appendText(out, monthFirstDates);
    return out.result();
}

void NoteboardList::appendText(TextBuilder& out, int monthFirstDates) const
{
    const TextPieces& pieces = out.pieces();
    for (Node* node = first(); node; next(node)) {
        const Noteboard* board = boardAt(node);
        if (!board)
            continue;
        out.append(pieces.boardRule);
        out.append(pieces.boardLabel);
        out.append(board->getName());
        out.append(pieces.lineBreak);
        out.append(pieces.boardRule);
        board->appendText(out, monthFirstDates);
    }
}

int NoteboardList::read(Stream& stream)
{
    removeAll();
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, NOTEBOARD_LIST_VERSION, stored))
        return 0;
    // A record of version 0 ends here: no count is read, and the list stays empty.
    if (stored == 0)
        return 1;
    return readElements(stream, NoteboardMaker());
}

int NoteboardList::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, NOTEBOARD_LIST_VERSION) && writeElements(stream);
}
