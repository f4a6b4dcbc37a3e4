#pragma once
// Host build only: fails chosen file calls at the stand-in of the system,
// below every stream, so that a test sees what the store does when the
// disk says no. Calls are counted by kind from the moment the plan exists.
// While a plan exists, Sleep returns at once.
#include <string>

#include "store/SystemApi.h"

class FaultyFiles {
public:
    FaultyFiles();
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    // The nth call (from 1) of the kind fails; a write may instead put only
    // half its bytes and report that.
    void failNth(HostFileCall call, int nth, bool shortWrite = false);
    // The first n calls of the kind fail, or every one with n of -1.
    void failFirst(HostFileCall call, int n);
    void failAll(HostFileCall call) { failFirst(call, -1); }

    // The folder takes no new file and lets none be renamed or deleted;
    // the files in it can still be written.
    void makeReadOnly(const std::string& folder) { readOnlyFolder = folder; }

    int count(HostFileCall call) const { return seen[call]; }
    // Whether the nth call planned with failNth has come.
    bool struck() const { return hits > 0; }

private:
    static int hook(HostFileCall call, const char* path, DWORD* count);
    int decide(HostFileCall call, DWORD* count);
    bool refusedByFolder(HostFileCall call, const char* path) const;

    static const int KINDS = HOST_SLEEP + 1;
    int seen[KINDS] = {};
    int failAt[KINDS] = {};
    int failUpTo[KINDS] = {};
    bool shortWrites = false;
    int hits = 0;
    std::string readOnlyFolder;
};
