#include "app/NoteFileSave.h"

#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "tools/ShellRoutines.h"

const char* const NOTE_FILE_NAME = "pinwick.dat";
const char* const BACKUP_FILE_NAME = "pwbackup.dat";
const char* const DAMAGED_FILE_NAME = "pwdamaged.dat";

int writeNoteFile(NoteFile& noteFile)
{
    String path = pathInProgramDir(NOTE_FILE_NAME);
    return noteFile.saveToFile(path.chars());
}

int saveNoteFile(NoteFile& noteFile)
{
    if (writeNoteFile(noteFile))
        return 1;
    messageBoxId(nullptr, STR_SAVE_FAILED, MB_ICONWARNING);
    return 0;
}

int isNoteFileReadOnly()
{
    String path = pathInProgramDir(NOTE_FILE_NAME);
    const DWORD attributes = GetFileAttributesA(path.chars());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
