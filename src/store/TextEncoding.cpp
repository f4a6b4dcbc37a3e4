/*
 * Converts text between code pages by way of UTF-16. Each conversion calls the system twice, once
 * for the size and once for the text, and counts as failed when the two sizes differ. The legacy
 * code page is one setting for the whole process, read at each call.
 */
#include "store/TextEncoding.h"

#include <cstdlib>
#include <cstring>

namespace {
const UINT WINDOWS_1252 = 1252;
UINT legacy = WINDOWS_1252;

WCHAR* toWide(UINT codePage, const char* text, int length, int* wideLength)
{
    const int needed = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    // A size of 0 is a failure only for text that has bytes; an empty text becomes a lone
    // terminating zero.
    if (needed <= 0 && length > 0)
        return nullptr;
    WCHAR* wide = static_cast<WCHAR*>(malloc((size_t(needed) + 1) * sizeof(WCHAR)));
    if (!wide)
        return nullptr;
    if (MultiByteToWideChar(codePage, 0, text, length, wide, needed) != needed) {
        free(wide);
        return nullptr;
    }
    // Given an explicit length, the system call adds no terminator of its own.
    wide[needed] = 0;
    *wideLength = needed;
    return wide;
}
}

UINT legacyCodePage()
{
    return legacy;
}

void setLegacyCodePage(UINT codePage)
{
    // String::read uses this page for text that has already failed as UTF-8, so UTF-8 itself could
    // not serve here.
    legacy = codePage == CP_UTF8 ? WINDOWS_1252 : codePage;
}

char* legacyToUtf8(const char* text, size_t length)
{
    int wideLength = 0;
    WCHAR* wide = toWide(legacy, text, int(length), &wideLength);
    if (!wide)
        return nullptr;
    char* utf8 = nullptr;
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    if (needed > 0 || wideLength == 0)
        utf8 = static_cast<char*>(malloc(size_t(needed) + 1));
    if (utf8) {
        if (WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, utf8, needed, nullptr, nullptr) == needed) {
            utf8[needed] = 0;
        } else {
            free(utf8);
            utf8 = nullptr;
        }
    }
    free(wide);
    return utf8;
}

WCHAR* programTextToWide(const char* text, int* length)
{
    return toWide(CP_ACP, text, int(strlen(text)), length);
}
