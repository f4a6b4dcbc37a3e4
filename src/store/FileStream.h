#pragma once
#include "store/Stream.h"
#include "store/SystemApi.h"

// A Stream over a Win32 file handle: every call is one system call.
class FileStream : public Stream {
public:
    FileStream() = default;

    int open(const char* path, int forWriting);
    int close() override;
    void abort() override;
    int read(void* buffer, uint32_t count) override;
    int write(const void* buffer, uint32_t count) override;
    int64_t bytesLeft() override;
    // Forces what was written to the disk.
    int flush();

private:
    HANDLE handle = nullptr;
};
