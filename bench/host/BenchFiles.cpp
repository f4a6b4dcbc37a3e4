/*
 * Hands out paths in one temporary directory, which is made when a path is first asked for.
 * benchFile builds a name from the shape, looks it up among the files already made, and generates
 * and saves a note file only when the name is new.
 */
#include "BenchFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "store/NoteFile.h"

namespace {

class BenchDir {
public:
    BenchDir()
    {
        // mkdtemp writes the real name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/pwbench.XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temporary directory");
        path = pattern;
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
    std::string path;
};

BenchDir& dir()
{
    // Built at the first call and destroyed at normal exit, which removes the directory.
    static BenchDir theDir;
    return theDir;
}

}  // namespace

std::string benchPath(const std::string& name)
{
    return dir().path + "/" + name;
}

NoteFileShape shapeOf(int notes)
{
    NoteFileShape shape;
    shape.notes = notes;
    shape.notesPerBoard = 500;
    return shape;
}

std::string benchFile(const NoteFileShape& shape)
{
    static std::map<std::string, std::string> made;
    // shapeOf(1000) gives "notes-1000-500-40-4-7.dat"; due alarms put a "d" after the 4.
    const std::string name = "notes-" + std::to_string(shape.notes) + "-" + std::to_string(shape.notesPerBoard) +
                             "-" + std::to_string(shape.textLength) + "-" + std::to_string(shape.alarmEvery) +
                             (shape.alarmsDue ? "d" : "") + "-" + std::to_string(shape.fileLinkEvery) + ".dat";
    auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const std::string path = benchPath(name);
    NoteFile file;
    makeNotes(file, shape);
    if (!file.saveToFile(path.c_str()))
        throw std::runtime_error("cannot write " + path);
    made[name] = path;
    return path;
}
