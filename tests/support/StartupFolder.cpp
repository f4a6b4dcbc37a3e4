/*
 * Both classes work on one registry value of the current user. StartupFolderOverride remembers the
 * value, replaces or deletes it, and puts it back when it ends; OwnStartupFolder makes a folder on
 * disk and holds an override that points there. Overrides that overlap must end in reverse order,
 * since each puts back what it found.
 */
#include "support/StartupFolder.h"

#include <windows.h>

#include "support/TempDir.h"

namespace {
const char* const SHELL_FOLDERS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Folders";
const char* const STARTUP_VALUE = "Startup";

HKEY openShellFolders()
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS_KEY, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                    &key, nullptr);
    return key;
}
}  // namespace

// The data goes in as given, so a test can store a string without its terminator or a type that is
// no string.
void setStartupValue(const void* data, unsigned long size, unsigned long type)
{
    HKEY key = openShellFolders();
    RegSetValueExA(key, STARTUP_VALUE, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

StartupFolderOverride::StartupFolderOverride(const std::string& folder)
{
    HKEY key = openShellFolders();
    char value[MAX_PATH] = {};
    // One byte of the zeroed buffer is held back, so a value stored without a terminator still
    // ends as a C string.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    hadValue = RegQueryValueExA(key, STARTUP_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
               ERROR_SUCCESS;
    original = value;
    if (folder.empty())
        RegDeleteValueA(key, STARTUP_VALUE);
    else
        RegSetValueExA(key, STARTUP_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       DWORD(folder.size() + 1));
    RegCloseKey(key);
}

StartupFolderOverride::~StartupFolderOverride()
{
    HKEY key = openShellFolders();
    if (hadValue)
        RegSetValueExA(key, STARTUP_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(original.c_str()),
                       DWORD(original.size() + 1));
    else
        RegDeleteValueA(key, STARTUP_VALUE);
    RegCloseKey(key);
}

// The members are initialised in the order of their declaration, so the folder exists before the
// registry names it; at the end the registry value goes back first.
OwnStartupFolder::OwnStartupFolder(const TempDir& dir, bool withShortcut)
    : folder(makeFolder(dir, withShortcut)), startup(folder)
{
}

std::string OwnStartupFolder::makeFolder(const TempDir& dir, bool withShortcut)
{
    std::string folder = dir.file("Startup");
    CreateDirectoryA(folder.c_str(), nullptr);
    if (withShortcut)
        writeFileBytes(folder + "\\Pinwick.lnk", "a shortcut");
    return folder;
}
