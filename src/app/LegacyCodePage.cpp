/*
 * Reads the number of the system's ANSI code page from the registry, through a key holder that
 * closes the key on each return path. A key that does not open, a value that is missing or not a
 * string, and a number of 0 all end in Windows-1252.
 */
#include "app/LegacyCodePage.h"

#include <cstdlib>

namespace {
// GetACP() is the program's own code page, UTF-8; the system's ANSI code
// page is what the registry records.
const char CODE_PAGE_KEY[] = "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";
const char ANSI_VALUE[] = "ACP";
const UINT WINDOWS_1252 = 1252;

class RegistryKey {
public:
    RegistryKey(HKEY parent, const char* path)
    {
        if (RegOpenKeyExA(parent, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            key = nullptr;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey()
    {
        if (key)
            RegCloseKey(key);
    }

    HKEY key = nullptr;
};
}

UINT systemLegacyCodePage()
{
    RegistryKey codePages(HKEY_LOCAL_MACHINE, CODE_PAGE_KEY);
    if (!codePages.key)
        return WINDOWS_1252;
    char number[16] = {};
    DWORD type = 0;
    // Keeps the last byte zero, since registry strings may be stored without a terminator.
    DWORD size = sizeof number - 1;
    if (RegQueryValueExA(codePages.key, ANSI_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(number), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return WINDOWS_1252;
    const UINT codePage = UINT(strtoul(number, nullptr, 10));
    // "1250" gives 1250; text that does not start with a number gives 0 and so the default.
    return codePage ? codePage : WINDOWS_1252;
}
