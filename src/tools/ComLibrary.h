#pragma once
#include <windows.h>
#include <objbase.h>

// COM's library, loaded from the system folder only while a shell object
// or dialog needs it: imported, it would hold more than a megabyte for the
// whole run of a program that needs it once in a while. (Wine's shell
// keeps it loaded once it has read a link.)
class ComLibrary {
public:
    using Initialize = HRESULT(WINAPI*)(LPVOID);
    using CreateInstance = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    using Uninitialize = void(WINAPI*)();
    using FreeMemory = void(WINAPI*)(LPVOID);

    ComLibrary();
    ~ComLibrary();
    ComLibrary(const ComLibrary&) = delete;
    ComLibrary& operator=(const ComLibrary&) = delete;

    bool isLoaded() const { return initialize && createInstance && uninitialize && freeMemory; }

    Initialize initialize = nullptr;
    CreateInstance createInstance = nullptr;
    Uninitialize uninitialize = nullptr;
    FreeMemory freeMemory = nullptr;

private:
    HMODULE module = nullptr;
};

// COM's library, loaded and initialised on this thread for as long as this
// lives; isReady() is false when either failed.
class ComSession {
public:
    ComSession();
    ~ComSession();
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;

    bool isReady() const { return initialized; }
    const ComLibrary& library() const { return com; }

private:
    ComLibrary com;
    bool initialized = false;
};
