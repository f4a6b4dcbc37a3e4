#include "store/NoteFileSync.h"

#include <cstring>
#include <new>

#include "store/ByteHash.h"
#include "store/FileStream.h"
#include "store/NoteFile.h"
#include "store/NoteMerge.h"

namespace {

const uint32_t CHUNK = 64 * 1024;

// Two buffers of a chunk each, on the heap: they fail softly.
class Chunks {
public:
    Chunks() : first(new (std::nothrow) unsigned char[2 * CHUNK]) {}
    ~Chunks() { delete[] first; }
    Chunks(const Chunks&) = delete;
    Chunks& operator=(const Chunks&) = delete;

    unsigned char* first;
    unsigned char* second() const { return first + CHUNK; }
};

// A byte-for-byte copy of a file, made beside its place and put there
// once whole; hash, when given, becomes the hash of its bytes (never 0).
int copyWhole(const char* from, const char* to, uint64_t* hash = nullptr)
{
    String temp;
    if (!Persistent::temporaryPathOf(to, temp))
        return 0;
    Chunks buffer;
    FileStream in;
    FileStream out;
    if (!buffer.first || !in.open(from, 0))
        return 0;
    if (!out.open(temp.chars(), 1))
        return 0;
    int copied = 1;
    ByteHash bytesHash;
    for (int64_t left = in.bytesLeft(); copied && left > 0;) {
        const uint32_t count = left < CHUNK ? uint32_t(left) : CHUNK;
        copied = in.read(buffer.first, count) && out.write(buffer.first, count);
        bytesHash.add(buffer.first, count);
        left -= count;
    }
    copied = in.bytesLeft() == 0 && copied && out.flush();
    copied = out.close() && copied;
    if (!copied || !MoveFileExA(temp.chars(), to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.chars());
        return 0;
    }
    if (hash)
        *hash = bytesHash.value();
    return 1;
}

// A file's size and time in one number; 0 when there is no such file.
uint64_t stampOf(const char* path)
{
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    FILETIME written = {0, 0};
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    const uint64_t size = uint64_t(high) << 32 | low;
    const uint64_t time = uint64_t(written.dwHighDateTime) << 32 | written.dwLowDateTime;
    return (time ^ size * 0x9E3779B97F4A7C15ull) | 1;
}

// The hash of a file's bytes, as copyWhole gives it; 0 when it cannot be
// read.
uint64_t hashOf(const char* path)
{
    Chunks buffer;
    FileStream in;
    if (!buffer.first || !in.open(path, 0))
        return 0;
    ByteHash hash;
    for (int64_t left = in.bytesLeft(); left > 0;) {
        const uint32_t count = left < CHUNK ? uint32_t(left) : CHUNK;
        if (!in.read(buffer.first, count))
            return 0;
        hash.add(buffer.first, count);
        left -= count;
    }
    return hash.value();
}

}  // namespace

NoteFileSync::NoteFileSync(const char* note, const char* last, const char* base)
    : notePath(note), lastPath(last), basePath(base)
{
    takenPath.assign(basePath);
    takenPath.append("~");
}

uint64_t NoteFileSync::stamp() const
{
    return stampOf(notePath.chars());
}

int NoteFileSync::sameBytes(const char* a, const char* b) const
{
    Chunks buffer;
    FileStream one;
    FileStream other;
    if (!buffer.first || !one.open(a, 0) || !other.open(b, 0))
        return 0;
    int64_t left = one.bytesLeft();
    if (left < 0 || left != other.bytesLeft())
        return 0;
    while (left > 0) {
        const uint32_t count = left < CHUNK ? uint32_t(left) : CHUNK;
        if (!one.read(buffer.first, count) || !other.read(buffer.second(), count) ||
            memcmp(buffer.first, buffer.second(), count) != 0)
            return 0;
        left -= count;
    }
    return 1;
}

int NoteFileSync::changedSinceWritten()
{
    const uint64_t now = stamp();
    if (now == 0 || now == writtenStamp)
        return 0;
    if (GetFileAttributesA(lastPath.chars()) == INVALID_FILE_ATTRIBUTES)
        return 1;
    if (!sameBytes(notePath.chars(), lastPath.chars()))
        return 1;
    writtenStamp = now;
    return 0;
}

// The common ancestor of what came from elsewhere and of this computer's
// notes: the last write here when the incoming copy shows all of it, else
// the version that write was built on; nothing without a history.
const NoteFile* NoteFileSync::commonBase(const NoteFile& incoming, NoteFile& last, NoteFile& base) const
{
    if (!last.loadFromFile(lastPath.chars()))
        return &base;
    if (!base.loadFromFile(basePath.chars()))
        return &last;
    const int shows = showsChangesOf(base, last, incoming);
    return shows < 0 ? nullptr : shows ? &last : &base;
}

// The other copy is taken once, as it is: a sync engine may replace it
// while it is merged, and the base kept must be what was merged.
int NoteFileSync::mergeInto(NoteFile& tree, const char* otherPath, MergeHold* hold)
{
    // Any merge makes its copy the base: the note file taken before is no
    // longer there to be kept as the last write.
    takenStamp = 0;
    const bool noteFile = strcmp(otherPath, notePath.chars()) == 0;
    const uint64_t before = stampOf(otherPath);
    NoteFile other;
    if (!copyWhole(otherPath, takenPath.chars()) || !other.loadFromFile(takenPath.chars())) {
        DeleteFileA(takenPath.chars());
        return 0;
    }
    const uint64_t after = stampOf(otherPath);
    NoteFile last;
    NoteFile base;
    const NoteFile* common = commonBase(other, last, base);
    int changes = common ? mergeNotes(*common, other, tree, hold) : -1;
    bool differs = changes == 0 && noteFile && holdsSameNotes(other, tree) != 1;
    if (differs && answered && holdsSameNotes(other, base) == 1) {
        // The other computer keeps to its notes as this one keeps to its
        // own: each side's are joined, on both, so that they end alike and
        // neither loses a note. Notes here that hold all of the other's are
        // still to be written.
        NoteFile none;
        changes = mergeNotes(none, other, tree, hold);
        differs = changes == 0;
    }
    if (changes < 0) {
        DeleteFileA(takenPath.chars());
        return -1;
    }
    // The next write is built on what came from there.
    MoveFileExA(takenPath.chars(), basePath.chars(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (noteFile) {
        if (before == after)
            takenStamp = before;
        takenDiffers = differs;
        answered = false;
    }
    return 1;
}

int NoteFileSync::mergeConflictCopy(NoteFile& tree, const char* copyPath, MergeHold* hold)
{
    const uint64_t hash = hashOf(copyPath);
    for (uint64_t written : recentWrites)
        if (hash != 0 && hash == written)
            return 1;
    return mergeInto(tree, copyPath, hold);
}

int NoteFileSync::tookAsWritten()
{
    uint64_t hash = 0;
    if (takenStamp == 0 || takenDiffers || !copyWhole(basePath.chars(), lastPath.chars(), &hash))
        return 0;
    writtenStamp = takenStamp;
    remember(hash);
    return 1;
}

void NoteFileSync::remember(uint64_t hash)
{
    recentWrites[nextWrite] = hash;
    nextWrite = (nextWrite + 1) % RECENT_WRITES;
}

int NoteFileSync::mergeLastWrite(NoteFile& tree)
{
    NoteFile last;
    NoteFile base;
    const NoteFile* common = commonBase(tree, last, base);
    if (!common)
        return -1;
    if (common == &base && GetFileAttributesA(lastPath.chars()) == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (mergeNotes(*common, last, tree) < 0)
        return -1;
    copyWhole(notePath.chars(), basePath.chars());
    return 1;
}

// A sync engine may put another computer's version in place of the write
// just made: taken for this computer's own, it would never be merged. Only
// a note file with the bytes written is kept as the last write; the write
// is known as this computer's own in any case, as it may come back as a
// conflict copy.
int NoteFileSync::wrote(uint64_t bytesHash)
{
    remember(bytesHash);
    answered = answering;
    answering = false;
    const uint64_t before = stamp();
    uint64_t hash = 0;
    if (!copyWhole(notePath.chars(), takenPath.chars(), &hash)) {
        DeleteFileA(takenPath.chars());
        return 0;
    }
    return keepTakenAsLast(hash == bytesHash, before);
}

int NoteFileSync::tookAsRead(const NoteFile& tree)
{
    const uint64_t before = stamp();
    uint64_t hash = 0;
    NoteFile read;
    if (!copyWhole(notePath.chars(), takenPath.chars(), &hash) || !read.loadFromFile(takenPath.chars())) {
        DeleteFileA(takenPath.chars());
        return 0;
    }
    remember(hash);
    return keepTakenAsLast(holdsSameNotes(read, tree) == 1, before);
}

// The copy just taken of the note file becomes the last write when it is
// the one meant, and the note file did not change while it was copied.
int NoteFileSync::keepTakenAsLast(bool meant, uint64_t stampBefore)
{
    if (!meant || stamp() != stampBefore) {
        DeleteFileA(takenPath.chars());
        return -1;
    }
    if (!MoveFileExA(takenPath.chars(), lastPath.chars(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(takenPath.chars());
        return 0;
    }
    writtenStamp = stampBefore;
    return 1;
}
