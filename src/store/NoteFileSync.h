#pragma once
#include <cstdint>

#include "store/String.h"

class NoteFile;
struct MergeHold;

// A note file that another computer may change too, through a sync engine
// that keeps a folder alike on both. This computer keeps two copies of its
// own, outside that folder: the note file as it last wrote it ("last"), and
// the version that write was built on ("base"). Before a save, and when the
// note file changes, the note file is merged into the notes in memory
// instead of being written over; also across restarts, since a sync engine
// may replace the file while Pinwick is not running.
class NoteFileSync {
public:
    NoteFileSync(const char* notePath, const char* lastPath, const char* basePath);

    // Whether the note file is other than the one last written here: a
    // look at its size and time, and at its bytes when those differ. A note
    // file that is gone counts as unchanged (a save makes it again).
    int changedSinceWritten();
    // The note file's size and time, to tell whether it is still being
    // written: a file that keeps them for a while is complete or stays
    // broken. 0 when there is no note file.
    uint64_t stamp() const;
    // Merges another copy of the notes (the note file changed elsewhere, or
    // a sync engine's conflict copy) into tree. The merge's base is the file
    // as last written here when the other copy shows all of that write;
    // else it was made from an earlier version, and the base is the one
    // the writes here were built on. 1 merged; 0 when the copy does not
    // load whole; -1 when memory ran out. What an open dialog holds stays
    // (see mergeNotes).
    int mergeInto(NoteFile& tree, const char* otherPath, MergeHold* hold = nullptr);
    // A sync engine's conflict copy: the version that lost against the note
    // file. One this computer wrote itself adds nothing (its notes are here
    // or were deleted since); another computer's is merged as mergeInto
    // merges the note file. 1, 0 or -1 as mergeInto.
    int mergeConflictCopy(NoteFile& tree, const char* copyPath, MergeHold* hold = nullptr);
    // At the start, tree holds the note file as read: when a sync engine
    // replaced it meanwhile with the version of another computer, what this
    // computer last wrote is merged in. 1 merged, 0 when there was nothing
    // written here before, -1 when memory ran out.
    int mergeLastWrite(NoteFile& tree);
    // After a save wrote the note file with bytes of this hash (ByteHash):
    // keeps that file as the last one written. 1 done; 0 when the copy
    // could not be made; -1 when the note file no longer holds those bytes
    // (another version was put in its place): it then counts as changed
    // elsewhere, and is merged as such.
    int wrote(uint64_t bytesHash);
    // The same when tree is the note file as read, at the first start with
    // a note file in this folder: -1 when the file no longer holds the
    // notes of tree.
    int tookAsRead(const NoteFile& tree);
    // When the merge of the note file left the notes in memory as the file
    // was: keeps the version merged as the last one written, unless the file
    // changed while it was taken (then it is merged again).
    int tookAsWritten();
    // Whether the last merge of the note file changed nothing here, and yet
    // the notes here are not the file's: the file came from a version that
    // lacks what was written here since, say. Then the notes here are to
    // be written, or the other computers never get them.
    bool notesDifferFromTaken() const { return takenDiffers; }
    // The next write is of the notes here as they were, in answer to the
    // note file taken last (not of changes made here). Should the same
    // notes come back in answer to it, the other computer holds to them as
    // this one does to its own: the merge then joins them to the notes here.
    void answerTaken() { answering = true; }

private:
    int sameBytes(const char* a, const char* b) const;
    void remember(uint64_t hash);
    int keepTakenAsLast(bool meant, uint64_t stampBefore);
    const NoteFile* commonBase(const NoteFile& incoming, NoteFile& last, NoteFile& base) const;

    String notePath;
    String lastPath;
    String basePath;
    // Where the other copy is taken to before it is merged.
    String takenPath;
    uint64_t writtenStamp = 0;
    // The note file's stamp when it was taken whole, else 0.
    uint64_t takenStamp = 0;
    bool takenDiffers = false;
    // The next write answers the version taken last (answerTaken); the
    // last write did, and no note file was merged since.
    bool answering = false;
    bool answered = false;
    // The bytes of the last writes here, to know a conflict copy of them.
    static const int RECENT_WRITES = 16;
    uint64_t recentWrites[RECENT_WRITES] = {};
    int nextWrite = 0;
};
