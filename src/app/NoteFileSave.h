#pragma once

class NoteFile;

// The note file, its backup, and the copy kept of a file that failed to load.
extern const char* const NOTE_FILE_NAME;
extern const char* const BACKUP_FILE_NAME;
extern const char* const DAMAGED_FILE_NAME;

// Writes the whole tree to the note file beside the program and tells
// nobody of a failure. Returns 1 on success.
int writeNoteFile(NoteFile& noteFile);
// The same; a failure is reported with STR_SAVE_FAILED.
int saveNoteFile(NoteFile& noteFile);
// Whether the note file beside the program is marked read-only.
int isNoteFileReadOnly();
