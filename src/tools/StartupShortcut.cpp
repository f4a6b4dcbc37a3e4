#include "tools/StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>

#include "res/StringIds.h"
#include "tools/ShellRoutines.h"

namespace {
const char* const SHELL_FOLDERS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders";
const char* const STARTUP_VALUE = "Startup";
const char* const SHORTCUT_NAME = "\\Pinwick.lnk";

void saveLink(IShellLinkA* link, const char* path)
{
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        return;
    WCHAR widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH))
        file->Save(widePath, TRUE);
    file->Release();
}

// COM's library, loaded from the system folder only while a shortcut is
// made: imported, it would hold more than a megabyte for the whole run of a
// program that makes its shortcut once.
class ComLibrary {
public:
    using Initialize = HRESULT(WINAPI*)(LPVOID);
    using CreateInstance = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    using Uninitialize = void(WINAPI*)();

    ComLibrary()
    {
        char path[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryA(path, MAX_PATH);
        if (length == 0 || length + sizeof OLE_LIBRARY > MAX_PATH)
            return;
        memcpy(path + length, OLE_LIBRARY, sizeof OLE_LIBRARY);
        module = LoadLibraryA(path);
        if (!module)
            return;
        initialize = procedure<Initialize>("CoInitialize");
        createInstance = procedure<CreateInstance>("CoCreateInstance");
        uninitialize = procedure<Uninitialize>("CoUninitialize");
    }
    ~ComLibrary()
    {
        if (module)
            FreeLibrary(module);
    }
    ComLibrary(const ComLibrary&) = delete;
    ComLibrary& operator=(const ComLibrary&) = delete;

    bool isLoaded() const { return initialize && createInstance && uninitialize; }

    Initialize initialize = nullptr;
    CreateInstance createInstance = nullptr;
    Uninitialize uninitialize = nullptr;

private:
    static constexpr char OLE_LIBRARY[] = "\\ole32.dll";

    template <typename Procedure>
    Procedure procedure(const char* name) const
    {
        return reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    HMODULE module = nullptr;
};
}  // namespace

String startupFolder()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return String();
    char folder[MAX_PATH] = {};
    DWORD type = 0;
    // One byte short of the buffer, so that a value stored without its
    // terminating zero still ends in one.
    DWORD size = sizeof folder - 1;
    LONG result = RegQueryValueExA(key, STARTUP_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return String();
    return String(folder);
}

// Without the folder the path is empty: no shortcut is made anywhere else.
String startupShortcutPath()
{
    String folder = startupFolder();
    if (folder.isEmpty())
        return folder;
    folder.append(SHORTCUT_NAME);
    return folder;
}

int startupShortcutExists()
{
    String path = startupShortcutPath();
    HANDLE file = CreateFileA(path.chars(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(file);
    return 1;
}

void createStartupShortcut()
{
    String path = startupShortcutPath();
    char program[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    if (path.isEmpty() || length == 0 || length >= MAX_PATH)
        return;
    ComLibrary com;
    // S_FALSE means COM was initialised on this thread before (a file
    // dialog may do that): it works all the same and wants its pair too.
    if (!com.isLoaded() || FAILED(com.initialize(nullptr)))
        return;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(com.createInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                     reinterpret_cast<void**>(&link)))) {
        String description(STR_CAPTION);
        if (SUCCEEDED(link->SetPath(program)) && SUCCEEDED(link->SetDescription(description.chars())))
            saveLink(link, path.chars());
        link->Release();
    }
    com.uninitialize();
}

void deleteStartupShortcut()
{
    DeleteFileA(startupShortcutPath().chars());
}

void updateStartupShortcut(int wanted, int announce)
{
    int exists = startupShortcutExists();
    if (exists && !wanted)
        deleteStartupShortcut();
    if (exists || !wanted)
        return;
    createStartupShortcut();
    // Announced only when the shortcut is really there.
    if (announce && startupShortcutExists())
        messageBoxId(nullptr, STR_SHORTCUT_CREATED, MB_OK | MB_ICONINFORMATION);
}
