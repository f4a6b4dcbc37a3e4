#pragma once
#include <cstdint>

// An unbuffered byte stream; numbers go little-endian, two's complement.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream();

    virtual int close();
    virtual void abort();
    virtual int read(void* buffer, uint32_t count) = 0;
    virtual int write(const void* buffer, uint32_t count) = 0;
    // Bytes left to read, or -1 when the stream cannot tell.
    virtual int64_t bytesLeft();

    int readInt32(int32_t& value);
    int readInt16(uint16_t& value);
    int writeInt16(uint16_t value);
    int writeInt32(int32_t value);
    // A record of up to 16 int32 fields as one block of bytes: one call.
    int readInt32Block(int32_t* values, int count);
    int writeInt32Block(const int32_t* values, int count);

    // Texts a load took from a legacy code page into UTF-8: the tree then
    // differs from its file.
    void noteConvertedText() { ++convertedTexts; }
    int convertedTextCount() const { return convertedTexts; }

protected:
    int32_t isOpen = 0;
    int32_t writing = 0;
    int convertedTexts = 0;
};
