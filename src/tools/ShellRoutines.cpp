/*
 * Wraps the Windows calls for message boxes, opening documents, choosing files, building paths and
 * replacing a file by a copy. Paths are built in buffers of MAX_PATH bytes, so lengths are tested
 * before anything is appended. Failures come back as 0, null or an empty string, except in
 * openWithShell, which tells the user itself.
 */
#include "tools/ShellRoutines.h"

#include "store/Utf8.h"

#include "res/StringIds.h"
#include "store/Persistent.h"
#include "tools/CommonDialogs.h"
#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

StringId shellErrorMessage(INT_PTR result)
{
    switch (result) {
    case 0:
        return STR_OUT_OF_MEMORY;
    case SE_ERR_FNF:
        return STR_FILE_NOT_FOUND;
    case SE_ERR_SHARE:
        return STR_SHARING_ERROR;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return STR_NO_ASSOCIATION;
    default:
        return STR_UNKNOWN_OPEN_ERROR;
    }
}
}  // namespace

int messageBox(HWND owner, const char* text, UINT style)
{
    String caption(STR_CAPTION);
    return MessageBoxA(owner, text, caption.chars(), style);
}

int messageBoxId(HWND owner, StringId id, UINT style)
{
    String text(id);
    return messageBox(owner, text.chars(), style);
}

int canBeFilePath(const char* path)
{
    // The length must stay below MAX_PATH to leave room for the terminating zero.
    return path && *path && std::strlen(path) < MAX_PATH;
}

// Text that cannot be a path counts as a missing file and never reaches the
// shell: Wine's overruns its own buffers on a path of 1,000 characters,
// and the program crashes.
void openWithShell(HWND owner, const char* file)
{
    if (!canBeFilePath(file)) {
        messageBoxId(owner, STR_FILE_NOT_FOUND, MB_ICONWARNING);
        return;
    }
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", file, nullptr, nullptr, SW_SHOW));
    // ShellExecute reports success as a value above 32; anything lower is an error code for
    // shellErrorMessage.
    if (result > 32)
        return;
    messageBoxId(owner, shellErrorMessage(result), MB_ICONWARNING);
}

int browseForFile(HWND owner, const char* title, int save, String& path)
{
    // At most MAX_PATH - 1 bytes are copied in, so the zeroed buffer always ends in a zero.
    char buffer[MAX_PATH] = {};
    // A path too long for the field starts it cut between two characters.
    std::memcpy(buffer, path.chars(), size_t(utf8CutLength(path.chars(), MAX_PATH - 1)));
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = 76;
    ofn.hwndOwner = owner;
    ofn.hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title;
    BOOL chosen;
    if (save) {
        ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        chosen = saveFileDialog(&ofn);
    } else {
        ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        chosen = openFileDialog(&ofn);
    }
    // A cancelled dialog leaves the caller's path untouched.
    if (!chosen)
        return 0;
    path = buffer;
    return 1;
}

HMODULE loadSystemLibrary(const char* name)
{
    char path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    // Counts the backslash and leaves a byte for the zero: after a folder of 19 characters a name
    // may have 239, as 19 + 1 + 239 is 259. A folder too long for the buffer returns the size it
    // needs, which fails here too.
    if (length == 0 || length + 1 + std::strlen(name) >= MAX_PATH)
        return nullptr;
    path[length] = '\\';
    std::strcpy(path + length + 1, name);
    return LoadLibraryA(path);
}

bool widePathOf(const char* path, WCHAR (&wide)[MAX_PATH])
{
    // The length -1 converts the terminating zero as well, so it must also fit.
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, wide, MAX_PATH) != 0;
}

String pathInProgramDir(const char* name)
{
    char buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // A length of MAX_PATH means that the path was cut.
    if (length == 0 || length >= MAX_PATH)
        return String();
    char* lastBackslash = std::strrchr(buffer, '\\');
    // The backslash is kept: in "C:\Apps\x.exe" it stands at index 7, so 8 characters remain.
    size_t directoryLength = lastBackslash ? size_t(lastBackslash - buffer) + 1 : 0;
    if (directoryLength + std::strlen(name) >= MAX_PATH)
        return String();
    buffer[directoryLength] = '\0';
    String path(buffer);
    path.append(name);
    return path;
}

namespace {
int clearReadOnly(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    // A missing file counts as done, which lets copyToFile call this before the first copy exists.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
        return 1;
    return SetFileAttributesA(path, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) ? 1 : 0;
}

// A copy only lasts a crash once it is on the disk.
int flushToDisk(const char* path)
{
    // FlushFileBuffers needs write access, which a read-only file refuses, so clearReadOnly must
    // run first.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    const BOOL flushed = FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even when the flush failed.
    return CloseHandle(file) && flushed ? 1 : 0;
}
}  // namespace

int copyToFile(const char* file, const char* copy)
{
    String temp;
    if (!Persistent::temporaryPathOf(copy, temp))
        return 0;
    // CopyFile carries the read-only attribute over to the temporary file.
    if (!CopyFileA(file, temp.chars(), FALSE))
        return 0;
    // The order matters: the attribute goes before the flush, and the old copy's before the move,
    // which cannot replace a read-only file. The move comes last, once the new content is on the
    // disk.
    if (!clearReadOnly(temp.chars()) || !flushToDisk(temp.chars()) || !clearReadOnly(copy) ||
        !MoveFileExA(temp.chars(), copy, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // DeleteFile refuses a read-only file, and clearing the attribute may not have been
        // reached or may have failed above.
        clearReadOnly(temp.chars());
        DeleteFileA(temp.chars());
        return 0;
    }
    return 1;
}
