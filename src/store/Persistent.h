#pragma once
#include <cstdint>

class FileStream;
class Stream;
class String;

// Base of every stored object: writes itself behind a header of class id
// and version, reads itself back checking both, and knows whether it
// changed since the last load or save.
class Persistent {
public:
    Persistent() = default;
    Persistent(const Persistent&) = default;
    Persistent& operator=(const Persistent&) = default;
    virtual ~Persistent();

    virtual int isModified(int deep) const;
    virtual void setModified(int value, int deep);
    virtual int read(Stream& stream);
    virtual int write(Stream& stream) const;
    virtual int loadFromFile(const char* path);
    // A save that succeeds leaves the whole tree unmodified.
    virtual int saveToFile(const char* path);
    // The same, with the hash of the bytes the file holds after it
    // (ByteHash).
    int saveToFile(const char* path, uint64_t& bytesHash);
    virtual int classId() const = 0;

    static int writeVersion(Stream& stream, uint16_t version);
    static int readVersion(Stream& stream, uint16_t supported, uint16_t& stored);
    // The file a save to path writes first; 0 when there is none.
    static int temporaryPathOf(const char* path, String& temp);
    // The path of the file that path names, through symbolic links and
    // junctions, so that a save replaces the file and not the link to it;
    // path itself for a file that is not there or cannot be told. 0 when
    // the disk refused a call on the way, as it may refuse the save too.
    static int finalPathOf(const char* path, String& final);
    // The file in the user's temporary folder that a save to path writes
    // first when no file can be made beside path.
    static int temporaryPathElsewhere(const char* path, String& temp);
    // Goes up each time any object is marked modified: whoever finds it
    // where it was knows that nothing changed in between. The objects that
    // a load reads and the names and times that a save works out count as
    // no change.
    static uint32_t changeCount();

protected:
    // While one lives, marking an object modified is no change: for the
    // objects the store makes and drops on its own.
    class ChangesPaused {
    public:
        ChangesPaused();
        ~ChangesPaused();
        ChangesPaused(const ChangesPaused&) = delete;
        ChangesPaused& operator=(const ChangesPaused&) = delete;
    };

    // The load, telling whether the file held the tree in the form a save
    // writes (Stream::readInCurrentForm).
    int loadFromFile(const char* path, int& currentForm);
    // Sets the object's own flag; a nonzero value counts as a change.
    void markModified(int value);
    // Whether the file holds a whole stored object of this kind, as the copy
    // that a save keeps while it writes the target in place does. A kind
    // that cannot tell answers 0.
    virtual int holdsWholeCopy(const char* path) const;

    int32_t modified = 0;

private:
    int save(const char* path, uint64_t* bytesHash);
    int writeAndClose(FileStream& stream, uint64_t* bytesHash) const;
    int writeInPlaceBesideKeptCopy(const char* path, const String& kept, const String& elsewhere,
                                   uint64_t* bytesHash);
};
