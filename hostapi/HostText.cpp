// The code page conversions and the lower-casing of UTF-16 text.
#include "HostApi.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <vector>

namespace {
// Windows-1252's 0x80 to 0x9F; the five bytes it leaves open become the
// control characters of the same number, as Windows makes them.
const char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const char16_t REPLACEMENT = 0xFFFD;

void fromCp1252(const unsigned char* bytes, size_t length, std::vector<char16_t>& out)
{
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        // Outside 0x80 to 0x9F, a Windows-1252 byte equals its Unicode number.
        out.push_back(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
}

void fromUtf8(const unsigned char* bytes, size_t length, std::vector<char16_t>& out)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // A continuation byte with no lead, or a sequence that runs past the end, costs one
        // replacement per byte, and decoding resumes at the next byte. A final E2 82 therefore
        // gives two.
        if (lead >= 0x80 && (more == 0 || length - i <= more)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload: five bits with one byte to follow, four with two,
        // three with three. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
        uint32_t code = more == 0 ? lead : lead & (0x3F >> more);
        for (size_t k = 1; k <= more; ++k)
            code = (code << 6) | (bytes[i + k] & 0x3F);
        i += more + 1;
        if (code >= 0x10000) {
            // Above 0xFFFF a character takes two units, each holding ten bits of the remainder:
            // 0x1F600 leaves 0xF600, which becomes D83D DE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
}

void toUtf8(const char16_t* wide, size_t length, std::vector<char>& out)
{
    for (size_t i = 0; i < length; ++i) {
        uint32_t code = wide[i];
        // Joins a high surrogate with the low one right after it and steps over both; the bounds
        // test comes first so that wide[i + 1] is not read past the end.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[++i] - 0xDC00);
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            // The lead takes the bits above the low six: 0xE9 becomes C3 A9.
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
}

// Copies into the caller's buffer the way the system does: a size of 0
// asks for the length only, a buffer too small fails.
template <typename T>
int handOut(const std::vector<T>& result, T* buffer, int size)
{
    // Sizes count units of T, and no terminator is added. An empty result also returns 0, so
    // callers can't tell it from a failure by the number alone.
    if (size == 0)
        return int(result.size());
    if (size_t(size) < result.size())
        return 0;
    for (size_t i = 0; i < result.size(); ++i)
        buffer[i] = result[i];
    return int(result.size());
}
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, WCHAR* wide, int wideLength)
{
    // A negative length means terminated text, and the terminator is converted and counted too:
    // "abc" with -1 gives 4.
    const size_t count = length < 0 ? strlen(text) + 1 : size_t(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::vector<char16_t> result;
    if (codePage == CP_UTF8 || codePage == CP_ACP)
        fromUtf8(bytes, count, result);
    else if (codePage == 1252)
        fromCp1252(bytes, count, result);
    else
        return 0;
    return handOut(result, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wide, int wideLength, LPSTR text, int length, LPCSTR,
                        BOOL*)
{
    if (codePage != CP_UTF8)
        return 0;
    size_t count = size_t(wideLength);
    // The increment happens even on the zero that ends the loop, so count includes the terminator,
    // as in MultiByteToWideChar.
    if (wideLength < 0)
        for (count = 0; wide[count++];) {
        }
    std::vector<char> result;
    toUtf8(wide, count, result);
    return handOut(result, text, length);
}

DWORD CharLowerBuffW(WCHAR* text, DWORD length)
{
    // Created once and passed to each call, so the result does not depend on the locale the
    // process has set.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    // Surrogates are halves of a character and have no lower case of their own, so they stay as
    // they are.
    for (DWORD i = 0; i < length; ++i)
        if (text[i] < 0xD800 || text[i] >= 0xE000)
            text[i] = WCHAR(towlower_l(wint_t(text[i]), utf8));
    return length;
}
