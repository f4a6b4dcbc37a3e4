#include "store/FileStream.h"

int FileStream::open(const char* path, int forWriting)
{
    if (!path || handle || isOpen)
        return 0;
    handle = CreateFileA(path, forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, nullptr,
                         forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    isOpen = 1;
    writing = forWriting;
    return 1;
}

int FileStream::close()
{
    if (!handle || !isOpen)
        return 0;
    const BOOL ok = CloseHandle(handle);
    handle = nullptr;
    isOpen = 0;
    return ok;
}

void FileStream::abort()
{
    close();
}

int FileStream::read(void* buffer, uint32_t count)
{
    if (!buffer || !handle || !isOpen || writing)
        return 0;
    if (count == 0)
        return 1;
    DWORD done = 0;
    return ReadFile(handle, buffer, count, &done, nullptr) && done == count;
}

int FileStream::write(const void* buffer, uint32_t count)
{
    if (!buffer || !handle || !isOpen || !writing)
        return 0;
    if (count == 0)
        return 1;
    DWORD done = 0;
    return WriteFile(handle, buffer, count, &done, nullptr) && done == count;
}

int64_t FileStream::bytesLeft()
{
    if (!handle || !isOpen || writing)
        return -1;
    DWORD high = 0;
    const DWORD low = GetFileSize(handle, &high);
    if (low == INVALID_FILE_SIZE && high == 0)
        return -1;
    LONG posHigh = 0;
    const DWORD posLow = SetFilePointer(handle, 0, &posHigh, FILE_CURRENT);
    if (posLow == INVALID_SET_FILE_POINTER && posHigh == 0)
        return -1;
    const int64_t size = int64_t(uint64_t(high) << 32 | low);
    const int64_t pos = int64_t(uint64_t(uint32_t(posHigh)) << 32 | posLow);
    return size - pos;
}

int FileStream::flush()
{
    return handle && isOpen && writing && FlushFileBuffers(handle);
}
