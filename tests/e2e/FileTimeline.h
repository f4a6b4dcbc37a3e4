#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// The notes that files held over time, looked at a few times a second by
// a thread of its own: how a failure of the two-computer tests came about.
// Each file is read through a copy, taken with every share mode, so that
// the program that writes it is never in the way.
class FileTimeline {
public:
    // Name and path of each file to watch, and the folders whose conflict
    // copies come and go; the copies read go to scratch.
    FileTimeline(std::vector<std::pair<std::string, std::string>> files, std::vector<std::string> folders,
                 std::string scratch);
    ~FileTimeline();
    FileTimeline(const FileTimeline&) = delete;
    FileTimeline& operator=(const FileTimeline&) = delete;

    // Adds a line at its time: the caller's own (a command given), and the
    // watcher's own for each change.
    void mark(const std::string& line);
    // Every change seen, a line each, with the seconds since the start.
    std::string changes();

private:
    static DWORD WINAPI watch(void* self);
    void lookOnce();

    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> seen;
    std::vector<std::string> folders;
    std::vector<std::string> copiesSeen;
    std::string scratch;
    std::string log;
    const DWORD start;
    CRITICAL_SECTION lock;
    HANDLE stop;
    HANDLE thread;
};
