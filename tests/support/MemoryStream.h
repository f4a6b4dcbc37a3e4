#pragma once
// A stream over bytes in memory, for tests of what records read and write.
#include <cstring>
#include <string>
#include <utility>

#include "store/Stream.h"

class MemoryStream : public Stream {
public:
    // A sized stream tells how many bytes are left, like a file; an unsized
    // one cannot, like a pipe.
    enum Size { SIZED, UNSIZED };

    explicit MemoryStream(std::string content = std::string(), Size size = SIZED)
        : bytes(std::move(content)), sized(size == SIZED)
    {
        isOpen = 1;
    }

    // Reads take from the front; writes go to the end.
    std::string bytes;
    size_t position = 0;
    // Set by a read that asked for more bytes than the stream holds at all:
    // a reader that trusts a stored length before it allocates does that.
    bool askedForMoreThanItHolds = false;

    // A read past the end copies nothing and fails.
    int read(void* buffer, uint32_t count) override
    {
        if (count > bytes.size())
            askedForMoreThanItHolds = true;
        if (!buffer || count > bytes.size() - position)
            return 0;
        memcpy(buffer, bytes.data() + position, count);
        position += count;
        return 1;
    }

    int write(const void* buffer, uint32_t count) override
    {
        if (!buffer)
            return 0;
        bytes.append(static_cast<const char*>(buffer), count);
        return 1;
    }

    int64_t bytesLeft() override { return sized ? int64_t(bytes.size() - position) : -1; }

private:
    bool sized;
};
