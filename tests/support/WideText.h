#pragma once
#include <windows.h>

#include <string>

// UTF-8 and UTF-16 text, for tests that check what a window or another
// program sees of the program's text.
inline std::wstring wideOf(const std::string& utf8)
{
    std::wstring wide(size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), int(utf8.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), int(utf8.size()), &wide[0], int(wide.size()));
    return wide;
}

inline std::string utf8Of(const std::wstring& wide)
{
    std::string utf8(size_t(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr,
                                                nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], int(utf8.size()), nullptr, nullptr);
    return utf8;
}

// A note in five scripts and an emoji: accents, Greek, Cyrillic, Arabic,
// Chinese and Japanese.
const char FIVE_SCRIPTS_TEXT[] =
    "caf\xC3\xA9 \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 "
    "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xE4\xB8\xAD\xE6\x96\x87 \xE3\x81\x8B\xE3\x81\xAA \xF0\x9F\x98\x80";
