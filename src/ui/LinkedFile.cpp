#include "ui/LinkedFile.h"

#include "res/StringIds.h"
#include "store/String.h"
#include "tools/ShellRoutines.h"

// OpenFile cannot be used here: it refuses paths of 128 characters or more.
int isExistingFile(const char* path)
{
    if (!canBeFilePath(path))
        return 0;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int confirmLinkedFile(HWND dialog, const char* path)
{
    if (isExistingFile(path))
        return 1;
    String message(STR_FILE_NOT_FOUND);
    message.append(path);
    messageBox(dialog, message.chars(), MB_ICONWARNING);
    return 0;
}
