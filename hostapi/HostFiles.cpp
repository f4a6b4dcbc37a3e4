// File calls over POSIX descriptors. A handle is the descriptor plus one,
// so that no valid handle is null.
#include "HostApi.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int fdOf(HANDLE file)
{
    return int(intptr_t(file)) - 1;
}
}

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    int flags = (access & GENERIC_WRITE) ? O_WRONLY : O_RDONLY;
    if (disposition == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;
    const int fd = open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return HANDLE(intptr_t(fd) + 1);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void*)
{
    const ssize_t got = read(fdOf(file), buffer, count);
    *done = got > 0 ? DWORD(got) : 0;
    return got >= 0;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done, void*)
{
    const ssize_t put = write(fdOf(file), buffer, count);
    *done = put > 0 ? DWORD(put) : 0;
    return put >= 0;
}

BOOL CloseHandle(HANDLE file)
{
    return close(fdOf(file)) == 0;
}

BOOL FlushFileBuffers(HANDLE file)
{
    return fsync(fdOf(file)) == 0;
}

DWORD GetFileSize(HANDLE file, DWORD* high)
{
    struct stat st;
    if (fstat(fdOf(file), &st) != 0)
        return INVALID_FILE_SIZE;
    if (high)
        *high = DWORD(uint64_t(st.st_size) >> 32);
    return DWORD(st.st_size);
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* high, DWORD method)
{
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
    return rename(from, to) == 0;
}

BOOL DeleteFileA(LPCSTR path)
{
    return unlink(path) == 0;
}
