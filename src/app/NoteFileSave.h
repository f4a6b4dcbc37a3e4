#pragma once
#include "store/String.h"

class NoteFile;
class NoteFileSync;

// The note file, its backup, and the copy kept of a file that failed to load.
extern const char* const NOTE_FILE_NAME;
extern const char* const BACKUP_FILE_NAME;
extern const char* const DAMAGED_FILE_NAME;

// Where the note file lives: the folder the user chose (kept in
// SETTINGS_FILE_NAME beside the program, "Folder" under "[Notes]"), else
// the program's own folder. The name in that folder; empty when it does
// not fit.
extern const char* const SETTINGS_FILE_NAME;
String notePathOf(const char* name);
// The folder chosen, or empty when the note file is beside the program.
String chosenNoteFolder();
// The keeper of the copies a note file in a chosen folder needs, once
// start-up has made it; none for a note file beside the program.
void setNoteFileSync(NoteFileSync* sync);
NoteFileSync* noteFileSync();
// Whether the user asked that the notes beside the program and those in
// the chosen folder be merged at the next start; and forgetting that.
int chosenFolderMerges();
void forgetFolderMerge();
// Chooses the folder for the next start; merge as above.
int chooseNoteFolder(const char* folder, int merge);
// The copies a note file in a chosen folder keeps beside the program.
extern const char* const LAST_WRITTEN_FILE_NAME;
extern const char* const SYNC_BASE_FILE_NAME;
// Merges the conflict copies that sync engines leave beside the note file
// into tree and renames each to its name with MERGED_SUFFIX, so that it
// is merged once: how many, or -1 when memory ran out.
extern const char* const MERGED_SUFFIX;
int mergeConflictCopies(NoteFile& tree, NoteFileSync& sync);
// Whether the folder (ending in a backslash) holds any.
int hasConflictCopies(const char* folder);

// Writes the whole tree to the note file and tells nobody of a failure.
// Returns 1 on success.
int writeNoteFile(NoteFile& noteFile);
// The same; a failure is reported with STR_SAVE_FAILED.
int saveNoteFile(NoteFile& noteFile);
// Whether the note file is marked read-only.
int isNoteFileReadOnly();
