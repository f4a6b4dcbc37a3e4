#include "app/NoteFileSave.h"

#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "tools/ShellRoutines.h"

const char* const NOTE_FILE_NAME = "pinwick.dat";
const char* const BACKUP_FILE_NAME = "pwbackup.dat";
const char* const DAMAGED_FILE_NAME = "pwdamaged.dat";

int saveNoteFile(NoteFile& noteFile)
{
    String path = pathInProgramDir(NOTE_FILE_NAME);
    if (!noteFile.saveToFile(path.chars())) {
        messageBoxId(nullptr, STR_SAVE_FAILED, MB_ICONWARNING);
        return 0;
    }
    return 1;
}
