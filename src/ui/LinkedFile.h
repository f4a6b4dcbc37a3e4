#pragma once
#include <windows.h>

// 1 when the path names a file that exists (not a folder); 0 for anything
// else, text that cannot be a file's path among it (canBeFilePath).
int isExistingFile(const char* path);

// 1 when the path names an existing file; else STR_FILE_NOT_FOUND with the path,
// owned by the dialog, and 0.
int confirmLinkedFile(HWND dialog, const char* path);
