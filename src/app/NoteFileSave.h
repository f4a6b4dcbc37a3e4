#pragma once

class NoteFile;

// The note file, its backup, and the copy kept of a file that failed to load.
extern const char* const NOTE_FILE_NAME;
extern const char* const BACKUP_FILE_NAME;
extern const char* const DAMAGED_FILE_NAME;

// Writes the whole tree to the note file beside the program; a failure is
// reported with STR_SAVE_FAILED. Returns 1 on success.
int saveNoteFile(NoteFile& noteFile);
