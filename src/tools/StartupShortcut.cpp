#include "tools/StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "res/StringIds.h"
#include "tools/ComLibrary.h"
#include "tools/ShellRoutines.h"

namespace {
const char* const SHELL_FOLDERS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders";
const char* const STARTUP_VALUE = "Startup";
const char* const SHORTCUT_NAME = "\\Pinwick.lnk";

// A link's shortcut file interface, released with the object.
class LinkFile {
public:
    explicit LinkFile(IShellLinkA* link)
    {
        if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
            file = nullptr;
    }
    ~LinkFile()
    {
        if (file)
            file->Release();
    }
    LinkFile(const LinkFile&) = delete;
    LinkFile& operator=(const LinkFile&) = delete;

    void save(const char* path) const
    {
        WCHAR wide[MAX_PATH] = {};
        if (file && widePathOf(path, wide))
            file->Save(wide, TRUE);
    }
    bool load(const char* path) const
    {
        WCHAR wide[MAX_PATH] = {};
        return file && widePathOf(path, wide) && SUCCEEDED(file->Load(wide, STGM_READ));
    }

private:
    IPersistFile* file = nullptr;
};

// The running executable's full path; false when it does not fit.
bool programPath(char (&program)[MAX_PATH])
{
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    return length != 0 && length < MAX_PATH;
}

// A shell link object, with COM loaded and initialised on this thread for
// as long as it lives; get() is null when any of it failed.
class LinkObject {
public:
    LinkObject()
    {
        if (com.isReady() && FAILED(com.library().createInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                                 IID_IShellLinkA, reinterpret_cast<void**>(&link))))
            link = nullptr;
    }
    ~LinkObject()
    {
        if (link)
            link->Release();
    }
    LinkObject(const LinkObject&) = delete;
    LinkObject& operator=(const LinkObject&) = delete;

    IShellLinkA* get() const { return link; }

private:
    ComSession com;
    IShellLinkA* link = nullptr;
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

int startupShortcutPointsHere()
{
    char program[MAX_PATH] = {};
    if (!programPath(program))
        return 0;
    String path = startupShortcutPath();
    LinkObject link;
    char target[MAX_PATH] = {};
    if (!link.get() || !LinkFile(link.get()).load(path.chars()) ||
        FAILED(link.get()->GetPath(target, MAX_PATH, nullptr, 0)))
        return 0;
    return lstrcmpiA(target, program) == 0 ? 1 : 0;
}

void createStartupShortcut()
{
    String path = startupShortcutPath();
    char program[MAX_PATH] = {};
    if (path.isEmpty() || !programPath(program))
        return;
    LinkObject link;
    if (!link.get())
        return;
    String description(STR_CAPTION);
    if (SUCCEEDED(link.get()->SetPath(program)) && SUCCEEDED(link.get()->SetDescription(description.chars())))
        LinkFile(link.get()).save(path.chars());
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
    // A shortcut to another copy of the program (the portable one and the
    // installed one use the same name), or to where this one was before it
    // moved, would start the wrong copy, or nothing, at logon.
    if (!wanted || (exists && startupShortcutPointsHere()))
        return;
    createStartupShortcut();
    // Announced only when a missing shortcut is really there now.
    if (announce && !exists && startupShortcutExists())
        messageBoxId(nullptr, STR_SHORTCUT_CREATED, MB_OK | MB_ICONINFORMATION);
}
