#pragma once
// Builders of stored records as bytes, for tests that check the note file
// byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "alarm/DateTime.h"

namespace bytes {

inline std::string le32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = char(uint32_t(v) >> (8 * i));
    return s;
}

inline std::string le16(uint16_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8)};
}

// Bytes written as hexadecimal pairs separated by blanks: "07 00 01".
inline std::string hex(const char* pairs)
{
    std::string out;
    for (const char* p = pairs; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char digits[3] = {p[0], p[1], 0};
        out += char(std::strtoul(digits, nullptr, 16));
        p += 2;
    }
    return out;
}

inline std::string header(int32_t id, uint16_t version)
{
    return le32(id) + le16(version);
}

inline std::string zeros(size_t n)
{
    return std::string(n, '\0');
}

inline std::string string(const std::string& text)
{
    if (text.empty())
        return header(1, 1) + le32(0);
    return header(1, 1) + le32(int32_t(text.size() + 1)) + text + zeros(1);
}

// A DateTime record of the given tm fields.
inline std::string dateTime(int sec, int min, int hour, int mday, int mon, int year, int wday, int yday, int isdst)
{
    return header(2, 1) + le32(sec) + le32(min) + le32(hour) + le32(mday) + le32(mon) + le32(year) + le32(wday) +
           le32(yday) + le32(isdst);
}

inline std::string dateTime(const StoredTm& f)
{
    return dateTime(f.tm_sec, f.tm_min, f.tm_hour, f.tm_mday, f.tm_mon, f.tm_year, f.tm_wday, f.tm_yday, f.tm_isdst);
}

// 5 July 1999 09:05:01, a Monday, day 185 of the year, no daylight saving.
inline std::string july1999()
{
    return dateTime(1, 5, 9, 5, 6, 99, 1, 185, 0);
}

inline std::string alarm(int32_t repeat, const std::string& time)
{
    return header(9, 1) + le32(repeat) + time;
}

inline std::string note(uint16_t flags, const std::string& alarmRecord, const std::string& title,
                        const std::string& text)
{
    return header(4, 1) + le16(flags) + alarmRecord + string(title) + string(text);
}

inline std::string board(const std::string& name, int32_t count, const std::string& notes)
{
    return header(5, 1) + string(name) + le32(count) + notes;
}

inline std::string boardList(int32_t count, const std::string& boards)
{
    return header(6, 1) + le32(count) + boards;
}

// The LOGFONTA of the stock fonts as GetObjectA reports them under Wine,
// the bytes after the face name's terminator zero.
inline std::string systemFontBytes()
{
    return le32(16) + le32(7) + le32(0) + le32(0) + le32(700) + std::string("\0\0\0\0\0\0\0\x22", 8) +
           std::string("System") + zeros(32 - 6);
}

inline std::string fixedFontBytes()
{
    return le32(16) + le32(0) + le32(0) + le32(0) + le32(400) + std::string("\0\0\0\0\0\0\0\x31", 8) +
           std::string("Courier") + zeros(32 - 7);
}

inline std::string font(const std::string& logFont)
{
    return header(8, 1) + logFont;
}

// A Settings record of version 2 at its defaults but for the saved time.
inline std::string settings(const std::string& lastSaved, int32_t monthFirst = 0)
{
    return header(3, 2) + le32(0) + zeros(16) + font(systemFontBytes()) + font(systemFontBytes()) +
           font(fixedFontBytes()) + le32(monthFirst) + le32(1) + lastSaved + le32(0) + le32(0) + le32(0) + le32(1);
}

inline std::string noteFile(const std::string& boardListRecord, const std::string& settingsRecord)
{
    return header(7, 1) + boardListRecord + settingsRecord;
}

}
