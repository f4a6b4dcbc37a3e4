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
    unsigned char b[4];
    if (!read(b, 4))
        return 0;
    value = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return 1;
}

int Stream::readInt16(uint16_t& value)
{
    unsigned char b[2];
    if (!read(b, 2))
        return 0;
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
    const uint32_t v = uint32_t(value);
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return write(b, 4);
}
