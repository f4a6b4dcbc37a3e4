/*
 * Carries out the operations on boards and notes and stores the boards and settings. A list takes
 * over each board or note inserted into it; if the insertion fails, the object is deleted here.
 * Delete, undo, cut, copy and paste work on copies, so the board, the deleted notes and the
 * clipboard never share a note. Deleted notes and the clipboard are neither written nor counted as
 * changes.
 */
#include "store/NoteFile.h"

#include <new>

#include "res/StringIds.h"
#include "store/Stream.h"
#include "store/SystemApi.h"

namespace {
const uint16_t NOTE_FILE_VERSION = 1;
const char NEW_NOTE_TITLE[] = "%Y-%m-%d %H:%M ";
}

NoteFile::~NoteFile()
{
    delete clipboardNote;
}

Note* NoteFile::newNote() const
{
    Note* note = new (std::nothrow) Note;
    if (!note || !settings.timestampNewNotes)
        return note;
    DateTime now;
    now.setNow();
    char title[40];
    if (now.formatPattern(NEW_NOTE_TITLE, title, sizeof title))
        note->setTitle(title);
    return note;
}

// Takes over the note in every case: after a result of 0 it is already deleted and the caller must
// not touch it.
int NoteFile::addNote(Noteboard* board, Note* note)
{
    if (!note)
        return 0;
    if (!board || !board->insertFirst(note)) {
        delete note;
        return 0;
    }
    return 1;
}

Noteboard* NoteFile::addBoard(const char* name)
{
    Noteboard* board = new (std::nothrow) Noteboard;
    if (!board)
        return nullptr;
    board->setName(name);
    if (!boards.insertFirst(board)) {
        delete board;
        return nullptr;
    }
    return board;
}

int NoteFile::holdsWholeCopy(const char* path) const
{
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return 0;
    // Declared before copy and so destroyed after it: the pause covers the whole life of the trial
    // load.
    const ChangesPaused checking;
    NoteFile copy;
    return copy.loadFromFile(path);
}

int NoteFile::addDefaultBoardIfNone()
{
    if (boards.first())
        return 1;
    const String name(STR_DEFAULT_BOARD);
    const Noteboard* board = name.isEmpty() ? nullptr : addBoard(name.chars());
    // The length check reports a board that did not get its whole name; that board stays in the
    // list.
    return board && board->getName().length() == name.length();
}

int NoteFile::deleteBoard(Noteboard* board)
{
    return board && boards.remove(board);
}

// The note goes even when no copy can be kept.
int NoteFile::deleteNote(Note* note)
{
    Noteboard* board = boards.findBoardOfNote(note);
    if (!board)
        return 0;
    // Copied before remove, after which the note must not be used.
    Note* copy = new (std::nothrow) Note(*note);
    if (copy && !deletedNotes.insertFirst(copy))
        delete copy;
    return board->remove(note);
}

// The newest deleted note leaves the stack even when no copy can be made.
Note* NoteFile::undoDelete(Noteboard* current)
{
    Note* newest = deletedNotes.firstNote();
    if (!current || !newest)
        return nullptr;
    Note* copy = new (std::nothrow) Note(*newest);
    deletedNotes.remove(newest);
    // The note comes back in the current board, whichever one it was deleted from. addNote has
    // already freed the copy if it fails.
    return copy && addNote(current, copy) ? copy : nullptr;
}

int NoteFile::copyNote(const Note& note)
{
    // The earlier copy goes first, so a failed allocation leaves the clipboard empty.
    delete clipboardNote;
    clipboardNote = new (std::nothrow) Note(note);
    return clipboardNote != nullptr;
}

int NoteFile::cutNote(Note* note)
{
    if (!note)
        return 0;
    // The result is not checked: the note is deleted even if the clipboard stays empty.
    copyNote(*note);
    return deleteNote(note);
}

Note* NoteFile::pasteNote(Noteboard* current)
{
    if (!current || !clipboardNote)
        return nullptr;
    // Pasting a copy leaves the clipboard note in place to be pasted again.
    Note* copy = new (std::nothrow) Note(*clipboardNote);
    return copy && addNote(current, copy) ? copy : nullptr;
}

int NoteFile::isModified(int deep) const
{
    if (modified)
        return 1;
    return deep && (boards.isModified(1) || settings.isModified(1));
}

void NoteFile::setModified(int value, int deep)
{
    markModified(value);
    if (!deep)
        return;
    boards.setModified(value, 1);
    settings.setModified(value, 1);
}

int NoteFile::loadFromFile(const char* path)
{
    return Persistent::loadFromFile(path, currentForm);
}

int NoteFile::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, NOTE_FILE_VERSION, stored))
        return 0;
    if (stored == 0)
        return 1;
    return boards.read(stream) && settings.read(stream);
}

int NoteFile::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, NOTE_FILE_VERSION) && boards.write(stream) &&
           settings.write(stream);
}
