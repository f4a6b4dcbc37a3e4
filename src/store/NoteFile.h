#pragma once
#include "store/NoteboardList.h"
#include "tools/Settings.h"

// The root of the note file: every noteboard and the options, stored;
// the notes deleted since the start (newest first) and the note last cut
// or copied, kept in memory only. Class id 7.
//
// The operations below are the model side of the commands. Each changes
// the store only; the caller brings the list view and the tabs in line
// (for a deletion: take the note's row out before or after, the note is
// destroyed here).
class NoteFile : public Persistent {
public:
    NoteFile() = default;
    NoteFile(const NoteFile&) = delete;
    NoteFile& operator=(const NoteFile&) = delete;
    ~NoteFile() override;

    NoteboardList& getBoards() { return boards; }
    const NoteboardList& getBoards() const { return boards; }
    Settings& getSettings() { return settings; }
    const Settings& getSettings() const { return settings; }
    const Noteboard& getDeletedNotes() const { return deletedNotes; }
    const Note* getClipboardNote() const { return clipboardNote; }

    // A note to be edited before addNote, titled with the present time when
    // the option asks for it; null when memory runs out.
    Note* newNote() const;
    // Puts the note in front of the board; without a board, or when it
    // cannot be put in, the note is destroyed and 0 returned.
    int addNote(Noteboard* board, Note* note);
    // A new board in front of all others, or null.
    Noteboard* addBoard(const char* name);
    // The board "Default" when there is no board at all; 0 when it cannot
    // be made, or not with its whole name.
    int addDefaultBoardIfNone();
    // Destroys the board and its notes; they are not kept for undo.
    int deleteBoard(Noteboard* board);

    // Removes the note from its board and destroys it, keeping a copy for
    // undo; 0 when the note is on no board.
    int deleteNote(Note* note);
    // Puts a copy of the newest deleted note in front of the board and
    // drops that note from the undo stack; the restored note, or null.
    Note* undoDelete(Noteboard* current);
    // The copy for Paste replaces the last one; 0 when none could be made.
    int copyNote(const Note& note);
    int cutNote(Note* note);
    // A new copy of the copied note in front of the board, or null.
    Note* pasteNote(Noteboard* current);

    int loadFromFile(const char* path) override;
    // Whether the file of the last load held the tree in the form a save
    // writes: every record of the current version, every text as a save
    // stores it, nothing after the tree. A save would write the same bytes
    // but for the time of the save.
    int loadedInCurrentForm() const { return currentForm; }

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 7; }

protected:
    int holdsWholeCopy(const char* path) const override;

private:
    NoteboardList boards;
    Settings settings;
    Noteboard deletedNotes;
    Note* clipboardNote = nullptr;
    int currentForm = 0;
};
