#include "tools/ComLibrary.h"

#include "tools/ShellRoutines.h"

namespace {
template <typename Procedure>
Procedure procedure(HMODULE module, const char* name)
{
    return reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

ComLibrary::ComLibrary()
{
    module = loadSystemLibrary("ole32.dll");
    if (!module)
        return;
    initialize = procedure<Initialize>(module, "CoInitialize");
    createInstance = procedure<CreateInstance>(module, "CoCreateInstance");
    uninitialize = procedure<Uninitialize>(module, "CoUninitialize");
    freeMemory = procedure<FreeMemory>(module, "CoTaskMemFree");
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
