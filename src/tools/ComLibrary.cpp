#include "tools/ComLibrary.h"

#include "tools/ShellRoutines.h"

ComLibrary::ComLibrary()
{
    module = loadSystemLibrary("ole32.dll");
    initialize = procedureIn<Initialize>(module, "CoInitialize");
    createInstance = procedureIn<CreateInstance>(module, "CoCreateInstance");
    uninitialize = procedureIn<Uninitialize>(module, "CoUninitialize");
    freeMemory = procedureIn<FreeMemory>(module, "CoTaskMemFree");
}

ComLibrary::~ComLibrary()
{
    if (module)
        FreeLibrary(module);
}

// S_FALSE means COM was initialised on this thread before (a file dialog
// may do that): it works all the same and wants its pair too.
ComSession::ComSession() : initialized(com.isLoaded() && SUCCEEDED(com.initialize(nullptr))) {}

ComSession::~ComSession()
{
    if (initialized)
        com.uninitialize();
}
