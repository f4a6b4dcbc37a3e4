/*
 * Decides call by call whether a file operation fails. The installed hook asks the active plan,
 * where nonzero refuses the call and 0 lets it through.
 */
#include "support/FaultyFiles.h"

#include <filesystem>

namespace {
FaultyFiles* active = nullptr;
}

FaultyFiles::FaultyFiles()
{
    active = this;
    hostSetFileHook(&FaultyFiles::hook);
}

FaultyFiles::~FaultyFiles()
{
    hostSetFileHook(nullptr);
    active = nullptr;
}

void FaultyFiles::failNth(HostFileCall call, int nth, bool shortWrite)
{
    // Counted from now on: after three writes, an nth of 2 marks the fifth.
    failAt[call] = seen[call] + nth;
    shortWrites = shortWrite;
}

void FaultyFiles::failFirst(HostFileCall call, int n)
{
    failUpTo[call] = n < 0 ? -1 : seen[call] + n;
}

int FaultyFiles::hook(HostFileCall call, const char* path, DWORD* count)
{
    // A call that the folder refuses never reaches decide, so it is not counted.
    return active && (active->refusedByFolder(call, path) || active->decide(call, count));
}

bool FaultyFiles::refusedByFolder(HostFileCall call, const char* path) const
{
    if (readOnlyFolder.empty() || !path || std::filesystem::path(path).parent_path() != readOnlyFolder)
        return false;
    return call == HOST_FILE_MOVE || call == HOST_FILE_DELETE ||
           (call == HOST_FILE_CREATE && !std::filesystem::exists(path));
}

int FaultyFiles::decide(HostFileCall call, DWORD* count)
{
    const int n = ++seen[call];
    if (call == HOST_SLEEP)
        return 1;
    if (failUpTo[call] < 0 || n <= failUpTo[call])
        return 1;
    if (n != failAt[call])
        return 0;
    ++hits;
    // A write of 10 bytes goes through as 5; one of a single byte cannot be halved and fails.
    if (call == HOST_FILE_WRITE && shortWrites && count && *count > 1) {
        *count /= 2;
        return 0;
    }
    return 1;
}
