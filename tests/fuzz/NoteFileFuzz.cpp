// Feeds arbitrary bytes to the note file reader, then renders and writes
// whatever it read: nothing may crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "store/NoteFile.h"
#include "store/Stream.h"

namespace {

class MemoryStream : public Stream {
public:
    MemoryStream(const uint8_t* bytes, size_t size) : data(bytes), left(size) { isOpen = 1; }

    int read(void* buffer, uint32_t count) override
    {
        if (!buffer || count > left)
            return 0;
        memcpy(buffer, data, count);
        data += count;
        left -= count;
        return 1;
    }
    int write(const void*, uint32_t) override { return 0; }
    int64_t bytesLeft() override { return int64_t(left); }

private:
    const uint8_t* data;
    size_t left;
};

// Takes whatever is written and keeps nothing.
class SinkStream : public Stream {
public:
    SinkStream() { writing = 1; }
    int read(void*, uint32_t) override { return 0; }
    int write(const void* buffer, uint32_t) override { return buffer != nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    NoteFile file;
    MemoryStream in(bytes, size);
    file.read(in);
    file.getBoards().toText(0);
    file.getBoards().toText(1);
    SinkStream out;
    file.write(out);
    return 0;
}
