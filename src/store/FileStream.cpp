/*
 * Moves bytes between callers and a Win32 file through one buffer; open fixes the direction, so a
 * stream either reads or writes. Reads drain the buffer, then refill or bypass it. Writes gather
 * there and leave through writePending, which flush and close call too. A failed write is
 * remembered in writeFailed, so it still shows in the result of close.
 */
#include "store/FileStream.h"

#include <cstring>

#include "store/ByteHash.h"

int FileStream::open(const char* path, int forWriting)
{
    if (!path || handle || isOpen)
        return 0;
    // Opening for writing empties an existing file at once.
    handle = CreateFileA(path, forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, nullptr,
                         forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    forgetBuffer();
    isOpen = 1;
    writing = forWriting;
    return 1;
}

FileStream::~FileStream()
{
    if (handle)
        close();
}

void FileStream::forgetBuffer()
{
    next = 0;
    end = 0;
    filePosition = 0;
    fileSize = -1;
    writeFailed = 0;
}

int FileStream::close()
{
    if (!handle || !isOpen)
        return 0;
    // The waiting bytes must go before the handle does; the handle is closed even if they fail.
    const int written = writing ? writePending() : 1;
    const BOOL ok = CloseHandle(handle);
    handle = nullptr;
    isOpen = 0;
    forgetBuffer();
    return ok && written;
}

void FileStream::abort()
{
    // Waiting bytes are still written, as in close; only the result is dropped.
    close();
}

int FileStream::read(void* buffer, uint32_t count)
{
    if (!buffer || !handle || !isOpen || writing)
        return 0;
    if (count == 0)
        return 1;
    auto* out = static_cast<unsigned char*>(buffer);
    const uint32_t held = end - next;
    if (count <= held) {
        memcpy(out, bytes + next, count);
        next += count;
        return 1;
    }
    // With 10 bytes held and 30 wanted, these 10 go first and the other 20 come from the refill
    // below.
    memcpy(out, bytes + next, held);
    out += held;
    count -= held;
    next = end = 0;
    DWORD done = 0;
    // A block as large as the buffer goes straight to its place.
    if (count >= BUFFER_SIZE) {
        const BOOL ok = ReadFile(handle, out, count, &done, nullptr);
        filePosition += done;
        return ok && done == count;
    }
    const BOOL ok = ReadFile(handle, bytes, BUFFER_SIZE, &done, nullptr);
    filePosition += done;
    if (!ok || done < count)
        return 0;
    memcpy(out, bytes, count);
    next = count;
    end = done;
    return 1;
}

int FileStream::write(const void* buffer, uint32_t count)
{
    if (!buffer || !handle || !isOpen || !writing)
        return 0;
    if (count == 0)
        return 1;
    if (writtenHash)
        writtenHash->add(buffer, count);
    // Compared by subtraction, as end + count could overflow; end never exceeds BUFFER_SIZE.
    if (count > BUFFER_SIZE - end) {
        if (!writePending())
            return 0;
        if (count >= BUFFER_SIZE) {
            DWORD done = 0;
            if (WriteFile(handle, buffer, count, &done, nullptr) && done == count)
                return 1;
            writeFailed = 1;
            return 0;
        }
    }
    if (writeFailed)
        return 0;
    memcpy(bytes + end, buffer, count);
    end += count;
    return 1;
}

// Hands the waiting bytes to the file; 0 once any of them failed to go.
int FileStream::writePending()
{
    if (writeFailed)
        return 0;
    if (end == 0)
        return 1;
    DWORD done = 0;
    const BOOL ok = WriteFile(handle, bytes, end, &done, nullptr);
    if (!ok || done != end)
        writeFailed = 1;
    // Bytes that failed are dropped, not tried again.
    end = 0;
    return !writeFailed;
}

int64_t FileStream::bytesLeft()
{
    if (!handle || !isOpen || writing)
        return -1;
    if (fileSize < 0) {
        DWORD high = 0;
        const DWORD low = GetFileSize(handle, &high);
        // This low value is an error only with a high part of 0; otherwise it belongs to a real
        // size.
        if (low == INVALID_FILE_SIZE && high == 0)
            return -1;
        fileSize = int64_t(uint64_t(high) << 32 | low);
    }
    // The file pointer runs ahead of the reader by what the buffer holds: after 10 bytes of a
    // 100000-byte file, 100000 - 65536 + 65526 = 99990 are left.
    return fileSize - filePosition + int64_t(end - next);
}

int FileStream::flush()
{
    return handle && isOpen && writing && writePending() && FlushFileBuffers(handle);
}
