#pragma once
#include "store/String.h"

class NoteFile;
class NoteFileSync;
struct MergeHold;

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
// The folder chosen for this run, ending in a backslash, or empty when the
// note file is beside the program.
String chosenNoteFolder();
// The name in the folder (with or without its last backslash; empty: the
// program's folder); empty when it does not fit.
String notePathIn(const String& folder, const char* name);
// Whether the note file, its backup and its damaged copy fit in the folder.
int noteFolderFits(const String& folder);
// The folder chosen for the next start, as the settings file holds it now.
String nextNoteFolder();
// Whether two folders, as the functions above name them, are one.
int isSameFolder(const String& a, const String& b);
// The keeper of the copies a note file in a chosen folder needs, once
// start-up has made it; none for a note file beside the program.
void setNoteFileSync(NoteFileSync* sync);
NoteFileSync* noteFileSync();
// Whether the user asked that the notes beside the program and those in
// the chosen folder be merged at the next start; and forgetting that.
int chosenFolderMerges();
void forgetFolderMerge();
// Chooses the folder for the next start (empty: beside the program); merge
// as above. The notes are taken from the folder of this run, which is kept
// as "From" until the next start has taken them.
int chooseNoteFolder(const char* folder, int merge);
// The folder the notes lived in before the choice, or empty; and forgetting
// it once the notes moved.
String previousNoteFolder();
void forgetPreviousNoteFolder();
// The copies a note file in a chosen folder keeps beside the program.
extern const char* const LAST_WRITTEN_FILE_NAME;
extern const char* const SYNC_BASE_FILE_NAME;
// Merges the conflict copies that sync engines leave beside the note file
// into tree (see NoteFileSync::mergeConflictCopy) and renames each to its
// name with MERGED_SUFFIX, so that it is merged once: how many, or -1 when
// memory ran out.
extern const char* const MERGED_SUFFIX;
int mergeConflictCopies(NoteFile& tree, NoteFileSync& sync, MergeHold* hold = nullptr);
// Whether the folder (ending in a backslash) holds any.
int hasConflictCopies(const char* folder);

// Writes the whole tree to the note file and tells nobody of a failure.
// Returns 1 on success.
int writeNoteFile(NoteFile& noteFile);
// The same; a failure is reported with STR_SAVE_FAILED.
int saveNoteFile(NoteFile& noteFile);
// Whether the note file is marked read-only.
int isNoteFileReadOnly();
