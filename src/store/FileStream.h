#pragma once
#include "store/Stream.h"
#include "store/SystemApi.h"

class ByteHash;

// A Stream over a Win32 file handle. The bytes pass through a buffer
// inside: a read takes what one system call brought in, writes gather until
// the buffer is full, flushed or closed. Whatever a system call refuses
// fails the read, write, flush or close that made it, and every write after
// it, so a transfer succeeds exactly when every byte reached the file.
class FileStream : public Stream {
public:
    FileStream() = default;
    // A stream still open is closed: its handle goes with it.
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int open(const char* path, int forWriting);
    int close() override;
    void abort() override;
    int read(void* buffer, uint32_t count) override;
    int write(const void* buffer, uint32_t count) override;
    int64_t bytesLeft() override;
    // Forces what was written to the disk.
    int flush();
    // Every byte written from now on goes into hash as well; none: stops.
    void hashWrites(ByteHash* hash) { writtenHash = hash; }

private:
    int writePending();
    void forgetBuffer();

    static const uint32_t BUFFER_SIZE = 64 * 1024;

    HANDLE handle = nullptr;
    // Reading: bytes [next, end) are still to be read. Writing: bytes
    // [0, end) wait for the file.
    uint32_t next = 0;
    uint32_t end = 0;
    // Where the system calls left the file pointer.
    int64_t filePosition = 0;
    int64_t fileSize = -1;
    int writeFailed = 0;
    ByteHash* writtenHash = nullptr;
    unsigned char bytes[BUFFER_SIZE];
};
