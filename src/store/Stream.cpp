/*
 * Turns numbers into little-endian bytes and back on top of the virtual read and write that a
 * derived stream supplies. A single int32 goes through the block functions as a record of one
 * field, so both share one byte order and one failure path.
 */
#include "store/Stream.h"

Stream::~Stream()
{
    isOpen = 0;
}

int Stream::close()
{
    if (!isOpen)
        return 0;
    isOpen = 0;
    return 1;
}

void Stream::abort()
{
    isOpen = 0;
}

int64_t Stream::bytesLeft()
{
    return -1;
}

int Stream::readInt32(int32_t& value)
{
    return readInt32Block(&value, 1);
}

int Stream::readInt16(uint16_t& value)
{
    unsigned char b[2];
    if (!read(b, 2))
        return 0;
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    value = uint16_t(b[0] | b[1] << 8);
    return 1;
}

int Stream::writeInt16(uint16_t value)
{
    const unsigned char b[2] = {uint8_t(value), uint8_t(value >> 8)};
    return write(b, 2);
}

int Stream::writeInt32(int32_t value)
{
    return writeInt32Block(&value, 1);
}

namespace {
const int MAX_BLOCK_FIELDS = 16;
}

int Stream::readInt32Block(int32_t* values, int count)
{
    unsigned char b[4 * MAX_BLOCK_FIELDS];
    // The count is checked before the read, which could otherwise overrun the 64 bytes of b. On
    // failure the caller's values stay untouched.
    if (!values || count < 0 || count > MAX_BLOCK_FIELDS || !read(b, uint32_t(4 * count)))
        return 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* v = b + 4 * i;
        // The bytes are widened to unsigned first, as a top byte of 0x80 or more would not fit a
        // shifted int. Four bytes of 0xFF give -1.
        values[i] = int32_t(uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24);
    }
    return 1;
}

int Stream::writeInt32Block(const int32_t* values, int count)
{
    unsigned char b[4 * MAX_BLOCK_FIELDS];
    if (!values || count < 0 || count > MAX_BLOCK_FIELDS)
        return 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t v = uint32_t(values[i]);
        unsigned char* out = b + 4 * i;
        out[0] = uint8_t(v);
        out[1] = uint8_t(v >> 8);
        out[2] = uint8_t(v >> 16);
        out[3] = uint8_t(v >> 24);
    }
    return write(b, uint32_t(4 * count));
}
