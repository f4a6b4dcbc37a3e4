// A small program that the auto-start test links to a note: every start
// adds a line to "opened.txt" beside it. Its path is taken in UTF-16, so
// that it works in a folder named beyond the system's code page.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring log(path, length);
    log = log.substr(0, log.rfind(L'\\') + 1) + L"opened.txt";
    FILE* file = _wfopen(log.c_str(), L"ab");
    if (!file)
        return 1;
    std::fputs("opened\n", file);
    std::fclose(file);
    return 0;
}
