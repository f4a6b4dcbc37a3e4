// File calls over POSIX descriptors. A handle is the descriptor plus one,
// so that no valid handle is null.
#include "HostApi.h"

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// What Win32 remembers of an open handle: the file, and what the handle
// asked for and allows others. A fixed table, so that no file call
// allocates memory.
struct OpenFile {
    int fd;
    // Device and inode identify the file itself, so sharing is also checked between handles opened
    // through different names or links.
    dev_t device;
    ino_t inode;
    DWORD access;
    DWORD share;
    char path[MAX_PATH];
};

const int MAX_OPEN_FILES = 64;
// The first openCount entries are the live ones, in no particular order.
OpenFile openFiles[MAX_OPEN_FILES];
int openCount = 0;
HostFileHook fileHook = nullptr;

int fdOf(HANDLE file)
{
    return int(intptr_t(file)) - 1;
}

// Null for a handle that is not open. The pointer holds only until the next forget, which may move
// another entry into its place.
OpenFile* entryOf(HANDLE file)
{
    for (int i = 0; i < openCount; ++i)
        if (openFiles[i].fd == fdOf(file))
            return &openFiles[i];
    return nullptr;
}

int hookFails(HostFileCall call, const char* path, DWORD* count = nullptr)
{
    return fileHook && fileHook(call, path, count);
}

// A null path counts as too long. The limit also lets CreateFileA copy the path with strcpy: at
// most 259 characters and the terminator fit OpenFile's path.
int tooLong(LPCSTR path)
{
    return !path || strlen(path) >= MAX_PATH;
}

// 1 when a handle on the file at path conflicts with a new one asking for
// access and allowing share; with access 0, when one does not share delete.
int sharingConflict(LPCSTR path, DWORD access, DWORD share)
{
    struct stat st;
    // A path that can't be looked up has no open handle to conflict with; the call that follows
    // meets the error itself.
    if (stat(path, &st) != 0)
        return 0;
    for (int i = 0; i < openCount; ++i) {
        const OpenFile& open = openFiles[i];
        if (open.device != st.st_dev || open.inode != st.st_ino)
            continue;
        if (access == 0) {
            if (!(open.share & FILE_SHARE_DELETE))
                return 1;
            continue;
        }
        // Sharing must agree both ways: open handles must allow the new access, and the new handle
        // must allow the access they already have. A reader that shares only reading thus blocks a
        // later writer, whatever that writer shares.
        if (((access & GENERIC_READ) && !(open.share & FILE_SHARE_READ)) ||
            ((access & GENERIC_WRITE) && !(open.share & FILE_SHARE_WRITE)) ||
            ((open.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) ||
            ((open.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)))
            return 1;
    }
    return 0;
}

// Fills the gap with the last entry, so the live entries stay together without shifting the rest.
void forget(HANDLE file)
{
    OpenFile* entry = entryOf(file);
    if (entry)
        *entry = openFiles[--openCount];
}

} // namespace

void hostSetFileHook(HostFileHook hook)
{
    fileHook = hook;
}

// The sharing rules and the hook come before open, because O_TRUNC would already have emptied the
// file by the time a later check refused it.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, void*, DWORD disposition, DWORD, HANDLE)
{
    // A handle without access to the data, as for asking the file's name,
    // meets no other handle's sharing.
    if (tooLong(path) || openCount == MAX_OPEN_FILES || (access != 0 && sharingConflict(path, access, share)) ||
        hookFails(HOST_FILE_CREATE, path))
        return INVALID_HANDLE_VALUE;
    int flags = (access & GENERIC_WRITE) ? O_WRONLY : O_RDONLY;
    if (disposition == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;
    const int fd = open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat st;
    // POSIX opens a directory for reading without complaint, so it is turned away here. Asking the
    // descriptor, not the path, gives the identity of the file really opened.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    OpenFile& entry = openFiles[openCount++];
    entry.fd = fd;
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.access = access;
    entry.share = share;
    strcpy(entry.path, path);
    return HANDLE(intptr_t(fd) + 1);
}

// At the end of the file this succeeds with *done at 0. The hook gets the address of the local
// count, so a lower value shortens the read too.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void*)
{
    *done = 0;
    const OpenFile* entry = entryOf(file);
    if (!entry || hookFails(HOST_FILE_READ, entry->path, &count))
        return FALSE;
    const ssize_t got = read(fdOf(file), buffer, count);
    *done = got > 0 ? DWORD(got) : 0;
    return got >= 0;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done, void*)
{
    *done = 0;
    const OpenFile* entry = entryOf(file);
    if (!entry || hookFails(HOST_FILE_WRITE, entry->path, &count))
        return FALSE;
    // A short write still returns TRUE, so callers have to compare *done with the count they asked
    // for.
    const ssize_t put = write(fdOf(file), buffer, count);
    *done = put > 0 ? DWORD(put) : 0;
    return put >= 0;
}

BOOL CloseHandle(HANDLE file)
{
    const OpenFile* entry = entryOf(file);
    if (!entry)
        return FALSE;
    // The hook needs entry->path, so it runs before forget overwrites the entry. Its answer
    // affects only the result: the entry and the descriptor are released either way.
    const int failed = hookFails(HOST_FILE_CLOSE, entry->path);
    forget(file);
    return close(fdOf(file)) == 0 && !failed;
}

BOOL FlushFileBuffers(HANDLE file)
{
    const OpenFile* entry = entryOf(file);
    if (!entry || hookFails(HOST_FILE_FLUSH, entry->path))
        return FALSE;
    return fsync(fdOf(file)) == 0;
}

DWORD GetFileSize(HANDLE file, DWORD* high)
{
    struct stat st;
    if (fstat(fdOf(file), &st) != 0)
        return INVALID_FILE_SIZE;
    // The size is split into two halves: 5 GiB (5368709120 bytes) gives 1 in *high and returns
    // 1073741824.
    if (high)
        *high = DWORD(uint64_t(st.st_size) >> 32);
    return DWORD(st.st_size);
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* high, DWORD method)
{
    // With high, distance is only the low half and must not be sign-extended: *high 1 and distance
    // -1 mean 0x1FFFFFFFF. Without high, distance is a signed offset of its own.
    const int64_t offset = high ? (int64_t(*high) << 32 | uint32_t(distance)) : distance;
    const off_t at = lseek(fdOf(file), off_t(offset), method == FILE_CURRENT ? SEEK_CUR : SEEK_SET);
    if (at < 0)
        return INVALID_SET_FILE_POINTER;
    if (high)
        *high = LONG(uint64_t(at) >> 32);
    return DWORD(at);
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD)
{
    // Access 0 asks sharingConflict for the delete rule alone, on both the source and the file to
    // be replaced. The hook is told the destination path.
    if (tooLong(from) || tooLong(to) || sharingConflict(from, 0, 0) || sharingConflict(to, 0, 0) ||
        hookFails(HOST_FILE_MOVE, to))
        return FALSE;
    return rename(from, to) == 0;
}

BOOL DeleteFileA(LPCSTR path)
{
    if (tooLong(path) || sharingConflict(path, 0, 0) || hookFails(HOST_FILE_DELETE, path))
        return FALSE;
    return unlink(path) == 0;
}

BOOL GetFileTime(HANDLE file, FILETIME*, FILETIME*, FILETIME* lastWrite)
{
    struct stat st;
    if (!entryOf(file) || fstat(fdOf(file), &st) != 0)
        return FALSE;
    if (lastWrite) {
        // Ticks of 100 ns: 2 s and 500 ns make 20000005. They need 64 bits, hence the two halves.
        const uint64_t ticks = uint64_t(st.st_mtim.tv_sec) * 10000000u + uint64_t(st.st_mtim.tv_nsec) / 100u;
        lastWrite->dwLowDateTime = DWORD(ticks);
        lastWrite->dwHighDateTime = DWORD(ticks >> 32);
    }
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path)
{
    struct stat st;
    if (tooLong(path) || stat(path, &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

void Sleep(DWORD milliseconds)
{
    if (hookFails(HOST_SLEEP, nullptr))
        return;
    // The nanosecond part must stay below one second, so 1500 ms becomes 1 s and 500000000 ns.
    const struct timespec pause = {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR buffer, DWORD size, DWORD)
{
    const OpenFile* entry = entryOf(file);
    char resolved[PATH_MAX];
    // Resolves the path given at opening, as it stands now; a relative one depends on the current
    // folder.
    if (!entry || !realpath(entry->path, resolved))
        return 0;
    const size_t length = strlen(resolved);
    // When the buffer is too small, the result is the size needed with the terminator; on success
    // it is the length without it. "/tmp/a" returns 7 for a size of 6, and 6 for a size of 7.
    if (length >= size)
        return DWORD(length + 1);
    memcpy(buffer, resolved, length + 1);
    return DWORD(length);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer)
{
    const char* folder = getenv("TMPDIR");
    if (!folder || !*folder)
        folder = "/tmp";
    const int length = snprintf(buffer, size, "%s/", folder);
    // snprintf returns the full length even when it cuts the text, so a result that doesn't fit is
    // noticed and gives 0. "/tmp/" needs a size of 6 and returns 5.
    return length > 0 && DWORD(length) < size ? DWORD(length) : 0;
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name)
{
    // Nothing is put between folder and prefix, so folder must bring its own slash: "/tmp/",
    // "abcd" and 0x1A give "/tmp/abc001A.tmp". The name buffer must hold MAX_PATH characters.
    const int length = snprintf(name, MAX_PATH, "%s%.3s%04X.tmp", folder, prefix, unique & 0xFFFF);
    return unique != 0 && length > 0 && length < MAX_PATH ? unique : 0;
}
