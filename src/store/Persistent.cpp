#include "store/Persistent.h"

#include "store/FileStream.h"

#include <cstring>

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

namespace {
// Another program (a backup or sync tool) may hold the note file open for
// a moment without letting it be replaced.
const int REPLACE_TRIES = 10;
const DWORD REPLACE_PAUSE_MS = 100;

int replaceFile(const char* from, const char* to)
{
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 1;
        if (attempt == REPLACE_TRIES)
            return 0;
        Sleep(REPLACE_PAUSE_MS);
    }
}
}

// The target's name with its last character changed: in the same folder
// and no longer, so it can be written wherever the target can.
int Persistent::temporaryPathOf(const char* path, String& temp)
{
    temp.clear();
    const size_t length = path ? strlen(path) : 0;
    if (length == 0 || length >= MAX_PATH)
        return 0;
    char name[MAX_PATH];
    memcpy(name, path, length + 1);
    char& last = name[length - 1];
    if (last == '\\' || last == '/')
        return 0;
    last = last == '~' ? '_' : '~';
    temp.assign(name);
    return size_t(temp.length()) == length;
}

// The whole tree to the open stream, flushed to the disk; the stream is
// closed in any case.
int Persistent::writeAndClose(FileStream& stream) const
{
    const int written = write(stream) && stream.flush();
    return stream.close() && written;
}

// The tree goes to a temporary file beside the target, which replaces the
// target only once it is complete and on the disk: a failed or interrupted
// save leaves the previous file whole, and the flags stay set so that the
// next save tries again. When the target cannot be replaced but can be
// written, it is written in place, and the complete temporary file stays
// until that is done: there is always one whole file on the disk.
int Persistent::saveToFile(const char* path)
{
    String temp;
    FileStream tempFile;
    if (!temporaryPathOf(path, temp) || !tempFile.open(temp.chars(), 1))
        return 0;
    if (!writeAndClose(tempFile)) {
        DeleteFileA(temp.chars());
        return 0;
    }
    if (!replaceFile(temp.chars(), path)) {
        FileStream target;
        if (!target.open(path, 1)) {
            DeleteFileA(temp.chars());
            return 0;
        }
        if (!writeAndClose(target))
            return 0;
        DeleteFileA(temp.chars());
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
