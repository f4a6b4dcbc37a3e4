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
    void noteConvertedText()
    {
        ++convertedTexts;
        noteChangedForm();
    }
    int convertedTextCount() const { return convertedTexts; }
    // Records a load read in another form than a save writes them: a
    // converted text or one stored otherwise, a record of an older version,
    // a negative count.
    void noteChangedForm() { ++changedForms; }
    // After the read of a whole tree: whether it came in the form a save
    // writes, with nothing after it.
    int readInCurrentForm() { return changedForms == 0 && bytesLeft() == 0; }

protected:
    int32_t isOpen = 0;
    int32_t writing = 0;
    int convertedTexts = 0;
    int changedForms = 0;
};
