#pragma once

class Note;
class NoteFile;
class Noteboard;

// What an open dialog holds while a merge runs under it: the note being
// edited and the board a new note is to go to stay, as if changed here.
// The merge says whether either stayed for that alone, so that a dialog
// that ends without a change can let them go after all.
struct MergeHold {
    const Note* note = nullptr;
    const Noteboard* board = nullptr;
    bool noteKeptForHold = false;
    bool boardKeptForHold = false;
};

// Brings ours up to date with theirs, another copy of the notes that was
// changed elsewhere since both were base (the file as this computer last
// read or wrote it). Boards are matched by name, notes by their content
// (title, text, flags and an active alarm) within a board:
// - a note added on either side is kept, the same note added on both once;
// - a note deleted on one side and untouched on the other goes;
// - a changed note is its old form deleted and its new form added, so a
//   note changed on one side takes its new form, and one changed on both
//   sides, or changed on one and deleted on the other, is kept in every
//   changed form;
// - a board added on either side is kept; a board deleted on one side
//   keeps what the other side added or changed in it, and goes when
//   nothing of that is left;
// - ours keeps its order, with theirs' new notes and boards behind the
//   ones they follow in theirs; the settings stay ours.
// Notes and boards that stay are the same objects as before. Returns how
// many notes and boards were added or removed, or -1 when memory ran out:
// ours then lacks some of theirs' additions but has lost nothing.
int mergeNotes(const NoteFile& base, const NoteFile& theirs, NoteFile& ours, MergeHold* hold = nullptr);

// Whether the merge takes two notes as the same.
int isSameNote(const Note& a, const Note& b);

// Whether two copies hold the same boards with the same notes, as the
// merge matches them, whatever their order and settings: 1 or 0, -1 when
// memory ran out.
int holdsSameNotes(const NoteFile& a, const NoteFile& b);

// Whether other holds every note that changed holds and base does not: a
// sign that other was made from changed rather than from base. Made from
// a version between the two (an earlier write of changed's computer),
// other holds only some; the merge then takes base, which loses none of
// changed's notes. 1 also when changed holds no such note; -1 when memory
// ran out.
int showsChangesOf(const NoteFile& base, const NoteFile& changed, const NoteFile& other);
