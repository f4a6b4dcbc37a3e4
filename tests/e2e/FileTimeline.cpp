/*
 * A background thread compares each watched file and folder with what it last saw and logs a line
 * for each difference. A file is copied to the scratch path, loaded from there and turned into one
 * line of note titles, so that two states compare as plain strings. The last states belong to the
 * watcher thread alone; the log is shared with callers of mark and changes, and a lock guards it.
 */
#include "FileTimeline.h"

#include "store/NoteFile.h"
#include "support/BoardText.h"

namespace {

// The file's bytes into scratch; false when it cannot be read whole.
bool copyShared(const std::string& from, const std::string& to)
{
    HANDLE in = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return false;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(in);
    // CREATE_ALWAYS empties the copy of the look before, so a shorter file does not keep the tail
    // of a longer one.
    HANDLE out = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool whole = WriteFile(out, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(out);
    return whole;
}

// The notes of every board, one bracket each, or what stands in for them.
std::string notesOf(const std::string& path, const std::string& scratch)
{
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return "(none)";
    if (!copyShared(path, scratch))
        return "(unreadable)";
    NoteFile file;
    if (!file.loadFromFile(scratch.c_str()))
        return "(not whole)";
    std::string text;
    for (const Board& board : contentsOf(file))
        for (const std::string& title : board.second)
            text += " [" + title + "]";
    return text;
}

}  // namespace

// The vectors of last states take their size from the members files and folders, which are
// declared, and so filled, before them. The thread starts last because it uses the lock, the event
// and the lists at once.
FileTimeline::FileTimeline(std::vector<std::pair<std::string, std::string>> watched,
                           std::vector<std::string> watchedFolders, std::string scratchPath)
    : files(std::move(watched)), seen(files.size()), folders(std::move(watchedFolders)),
      copiesSeen(folders.size()), scratch(std::move(scratchPath)), start(GetTickCount()),
      stop(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    InitializeCriticalSection(&lock);
    thread = CreateThread(nullptr, 0, watch, this, 0, nullptr);
}

// The thread must have ended before the event, the lock and the scratch file go, since a look in
// progress uses them.
FileTimeline::~FileTimeline()
{
    SetEvent(stop);
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(stop);
    DeleteCriticalSection(&lock);
    DeleteFileA(scratch.c_str());
}

DWORD WINAPI FileTimeline::watch(void* self)
{
    auto* timeline = static_cast<FileTimeline*>(self);
    // The wait is both the pause between looks and the check for the end: a timeout means go on, a
    // set event ends the loop without waiting out the 150 ms.
    do
        timeline->lookOnce();
    while (WaitForSingleObject(timeline->stop, 150) == WAIT_TIMEOUT);
    return 0;
}

void FileTimeline::lookOnce()
{
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string now = notesOf(files[i].second, scratch);
        // A file caught half written or locked is passed over and seen stays as it was, so only a
        // readable state or "(none)" is logged. As seen starts empty, a file without notes gives
        // no line at first.
        if (now == seen[i] || now == "(not whole)" || now == "(unreadable)")
            continue;
        seen[i] = now;
        mark(files[i].first + ":" + now);
    }
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folders[i] + "\\pinwick.sync-conflict-*").c_str(), &found);
        for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
            names += std::string(" ") + found.cFileName;
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        if (names == copiesSeen[i])
            continue;
        copiesSeen[i] = names;
        mark(folders[i] + " conflict copies:" + names);
    }
}

void FileTimeline::mark(const std::string& line)
{
    const DWORD since = GetTickCount() - start;
    char when[32];
    // Tenths are cut, not rounded: 12345 ms gives "12.3 s". The unsigned subtraction stays right
    // when the tick count wraps once.
    wsprintfA(when, "%lu.%lu s ", since / 1000, since / 100 % 10);
    EnterCriticalSection(&lock);
    log += "\n  " + std::string(when) + line;
    LeaveCriticalSection(&lock);
}

std::string FileTimeline::changes()
{
    EnterCriticalSection(&lock);
    std::string copy = log;
    LeaveCriticalSection(&lock);
    return copy;
}
