#include "support/FaultyFiles.h"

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
    failAt[call] = seen[call] + nth;
    shortWrites = shortWrite;
}

void FaultyFiles::failFirst(HostFileCall call, int n)
{
    failUpTo[call] = n < 0 ? -1 : seen[call] + n;
}

int FaultyFiles::hook(HostFileCall call, const char*, DWORD* count)
{
    return active ? active->decide(call, count) : 0;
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
    if (call == HOST_FILE_WRITE && shortWrites && count && *count > 1) {
        *count /= 2;
        return 0;
    }
    return 1;
}
