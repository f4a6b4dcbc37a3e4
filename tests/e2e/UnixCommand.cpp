#include "UnixCommand.h"

#include <windows.h>

// Wine gives no process or thread handle for a Unix program, and may leave
// in those two fields whatever its own stack held there, a handle of this
// process among them (the desktop's: closed, no window of Pinwick's could
// be found from then on). So neither is closed: there is nothing of ours
// to close.
bool startUnixCommand(std::string commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    return CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
}

std::string unixPathOf(const std::string& path)
{
    typedef char*(CDECL * UnixFileName)(LPCWSTR);
    auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH] = {};
    if (!unixFileName || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH))
        return "";
    char* unix = unixFileName(wide);
    std::string result = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}
