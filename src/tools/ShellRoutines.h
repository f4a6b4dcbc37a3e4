#pragma once
#include <windows.h>

#include "store/String.h"

// Message boxes with the program's caption; the text is given, or an entry
// of the string table.
int messageBox(HWND owner, const char* text, UINT style);
int messageBoxId(HWND owner, StringId id, UINT style);

// Whether the text can be a file's path at all: not empty and no longer
// than MAX_PATH - 1 characters. Linked files are tested with this before
// they are looked for or opened.
int canBeFilePath(const char* path);

// Opens a document with its associated program; failures are reported.
void openWithShell(HWND owner, const char* file);

// The common save (save nonzero) or open dialog; on 1 path holds the choice.
int browseForFile(HWND owner, const char* title, int save, String& path);

// A library of the system's own folder, never one that lies beside the
// program or in the current folder; null when it cannot be loaded.
HMODULE loadSystemLibrary(const char* name);

// A function of a loaded library, as the type it has; null when module is
// null or has no such function.
template <typename Procedure>
Procedure procedureIn(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A path in the program's code page as UTF-16, for the shell's calls that
// take nothing else; false when it does not fit or would lose a character.
bool widePathOf(const char* path, WCHAR (&wide)[MAX_PATH]);

// The executable's directory followed by name; empty when it would not fit.
String pathInProgramDir(const char* name);

// Replaces copy with a byte-for-byte copy of file, which stays as it is;
// 1 on success. The copy is made whole beside its place first, so that an
// older copy stays until the new one can take over, and it can be replaced
// again later: a copy of a read-only file is not read-only.
int copyToFile(const char* file, const char* copy);
