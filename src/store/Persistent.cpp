#include "store/Persistent.h"

#include "store/FileStream.h"
#include "store/String.h"

Persistent::~Persistent() = default;

int Persistent::isModified(int) const
{
    return modified;
}

void Persistent::setModified(int value, int)
{
    modified = value;
}

int Persistent::read(Stream& stream)
{
    int32_t id = 0;
    return stream.readInt32(id) && id == classId();
}

int Persistent::write(Stream& stream) const
{
    return stream.writeInt32(classId());
}

int Persistent::loadFromFile(const char* path)
{
    FileStream stream;
    if (!stream.open(path, 0))
        return 0;
    const int result = read(stream);
    stream.close();
    setModified(0, 1);
    return result;
}

// The tree goes to a temporary file beside the target, which replaces the
// target only once it is complete and on the disk: a failed or interrupted
// save leaves the previous file whole, and the flags stay set so that the
// next save tries again.
int Persistent::saveToFile(const char* path)
{
    if (!path)
        return 0;
    String temp(path);
    temp.append(".tmp");
    FileStream stream;
    if (!stream.open(temp.chars(), 1))
        return 0;
    const int written = write(stream) && stream.flush();
    const int closed = stream.close();
    if (!written || !closed || !MoveFileExA(temp.chars(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.chars());
        return 0;
    }
    setModified(0, 1);
    return 1;
}

int Persistent::writeVersion(Stream& stream, uint16_t version)
{
    return stream.writeInt16(version);
}

int Persistent::readVersion(Stream& stream, uint16_t supported, uint16_t& stored)
{
    return stream.readInt16(stored) && supported >= stored;
}
