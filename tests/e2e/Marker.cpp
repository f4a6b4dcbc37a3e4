// A small program that the auto-start test links to a note: every start
// adds a line to "opened.txt" beside it.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string log(path, length);
    log = log.substr(0, log.rfind('\\') + 1) + "opened.txt";
    FILE* file = std::fopen(log.c_str(), "ab");
    if (!file)
        return 1;
    std::fputs("opened\n", file);
    std::fclose(file);
    return 0;
}
