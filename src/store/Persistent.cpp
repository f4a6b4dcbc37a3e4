#include "store/Persistent.h"

#include "store/ByteHash.h"
#include "store/FileStream.h"

#include <cstring>

#include "store/String.h"

namespace {
uint32_t changes = 0;
int pauses = 0;
}

Persistent::~Persistent() = default;

uint32_t Persistent::changeCount()
{
    return changes;
}

Persistent::ChangesPaused::ChangesPaused()
{
    ++pauses;
}

Persistent::ChangesPaused::~ChangesPaused()
{
    --pauses;
}

void Persistent::markModified(int value)
{
    modified = value;
    if (value && pauses == 0)
        ++changes;
}

int Persistent::isModified(int) const
{
    return modified;
}

void Persistent::setModified(int value, int)
{
    markModified(value);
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
    int currentForm = 0;
    return loadFromFile(path, currentForm);
}

int Persistent::loadFromFile(const char* path, int& currentForm)
{
    const ChangesPaused reading;
    currentForm = 0;
    FileStream stream;
    if (!stream.open(path, 0))
        return 0;
    const int result = read(stream);
    currentForm = result && stream.readInCurrentForm();
    stream.close();
    setModified(0, 1);
    if (stream.convertedTextCount())
        setModified(1, 0);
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
    const ChangesPaused naming;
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

#ifdef _WIN32
// Windows Vista and later; the program is built for older headers.
extern "C" DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD flags);
#endif

int Persistent::finalPathOf(const char* path, String& final)
{
    const ChangesPaused naming;
    final.assign(path);
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES;
    char name[MAX_PATH + 8];
    const DWORD length = GetFinalPathNameByHandleA(file, name, sizeof name, 0);
    if (!CloseHandle(file))
        return 0;
    if (length == 0 || length >= sizeof name)
        return 1;
    // The answer is in the long form: "\\?\C:\..." or "\\?\UNC\server\...".
    const char* plain = name;
    String unc;
    if (strncmp(name, "\\\\?\\UNC\\", 8) == 0) {
        unc.assign("\\\\");
        unc.append(name + 8);
        plain = unc.chars();
    } else if (strncmp(name, "\\\\?\\", 4) == 0) {
        plain = name + 4;
    }
    if (strlen(plain) < MAX_PATH)
        final.assign(plain);
    return 1;
}

int Persistent::holdsWholeCopy(const char*) const
{
    return 0;
}

// The whole tree to the open stream, flushed to the disk; the stream is
// closed in any case.
int Persistent::writeAndClose(FileStream& stream, uint64_t* bytesHash) const
{
    // A record may stamp itself with the time of the save.
    const ChangesPaused writing;
    ByteHash hash;
    if (bytesHash)
        stream.hashWrites(&hash);
    const int written = write(stream) && stream.flush();
    stream.hashWrites(nullptr);
    if (bytesHash)
        *bytesHash = hash.value();
    return stream.close() && written;
}

// A file in the user's temporary folder named after the target, so that
// the next save of the target writes it again and can remove it.
int Persistent::temporaryPathElsewhere(const char* path, String& temp)
{
    const ChangesPaused naming;
    char folder[MAX_PATH];
    char name[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        return 0;
    uint32_t hash = 2166136261u;
    for (const char* c = path; *c; ++c)
        hash = (hash ^ uint8_t(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c)) * 16777619u;
    const UINT unique = UINT((hash ^ hash >> 16) & 0xFFFF) | 1;
    if (!GetTempFileNameA(folder, "pw", unique, name))
        return 0;
    temp.assign(name);
    return temp.length() == int(strlen(name));
}

int Persistent::saveToFile(const char* path)
{
    return save(path, nullptr);
}

int Persistent::saveToFile(const char* path, uint64_t& bytesHash)
{
    return save(path, &bytesHash);
}

// The tree goes to a temporary file beside the target, which replaces the
// target only once it is complete and on the disk: a failed or interrupted
// save leaves the previous file whole, and the flags stay set so that the
// next save tries again. When the target cannot be replaced (another
// program holds it) or no file can be made beside it (a read-only folder)
// but it can be written, it is written in place, and the complete
// temporary file stays until that is done: there is always one whole file
// on the disk, also when the next save fails as well.
int Persistent::save(const char* givenPath, uint64_t* bytesHash)
{
    String target;
    if (!finalPathOf(givenPath, target))
        return 0;
    const char* path = target.chars();
    String temp;
    if (!temporaryPathOf(path, temp))
        return 0;
    String elsewhere;
    const int haveElsewhere = temporaryPathElsewhere(path, elsewhere);
    if (holdsWholeCopy(temp.chars()) || (haveElsewhere && holdsWholeCopy(elsewhere.chars())))
        return writeInPlaceBesideKeptCopy(path, temp, elsewhere, bytesHash);
    FileStream besideFile;
    FileStream elsewhereFile;
    const int beside = besideFile.open(temp.chars(), 1);
    FileStream& tempFile = beside ? besideFile : elsewhereFile;
    if (!beside) {
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES || !haveElsewhere)
            return 0;
        temp.assign(elsewhere);
        if (!tempFile.open(temp.chars(), 1))
            return 0;
    }
    if (!writeAndClose(tempFile, bytesHash)) {
        DeleteFileA(temp.chars());
        return 0;
    }
    if (!beside || !replaceFile(temp.chars(), path)) {
        FileStream target;
        if (!target.open(path, 1)) {
            DeleteFileA(temp.chars());
            return 0;
        }
        if (!writeAndClose(target, bytesHash))
            return 0;
        DeleteFileA(temp.chars());
    }
    // A copy kept there by an earlier save that broke off in place.
    if (haveElsewhere)
        DeleteFileA(elsewhere.chars());
    setModified(0, 1);
    return 1;
}

// An earlier save that broke off while it wrote the target in place kept
// its whole temporary file, which may be the one whole copy on the disk: it
// is neither written over nor removed until the target is whole again.
int Persistent::writeInPlaceBesideKeptCopy(const char* path, const String& kept, const String& elsewhere,
                                            uint64_t* bytesHash)
{
    FileStream target;
    if (!target.open(path, 1) || !writeAndClose(target, bytesHash))
        return 0;
    DeleteFileA(kept.chars());
    if (!elsewhere.isEmpty())
        DeleteFileA(elsewhere.chars());
    setModified(0, 1);
    return 1;
}

int Persistent::writeVersion(Stream& stream, uint16_t version)
{
    return stream.writeInt16(version);
}

// Every class writes the version it reads up to.
int Persistent::readVersion(Stream& stream, uint16_t supported, uint16_t& stored)
{
    if (!stream.readInt16(stored) || stored > supported)
        return 0;
    if (stored < supported)
        stream.noteChangedForm();
    return 1;
}
