#include "store/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "store/Stream.h"
#include "store/StringTable.h"
#include "store/TextEncoding.h"
#include "store/Utf8.h"

namespace {
const char emptyText[] = "";
const uint16_t STRING_VERSION = 1;

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
}

String::String(const String& other) : Persistent(other)
{
    modified = 0;
    append(other.buffer);
    modified = 0;
}

String::String(const char* text)
{
    append(text);
    modified = 0;
}

String::String(StringId resourceId)
{
    loadResource(resourceId);
    modified = 0;
}

String::~String()
{
    free(buffer);
}

String& String::operator=(const String& other)
{
    assign(other);
    return *this;
}

String& String::operator=(const char* text)
{
    assign(text);
    return *this;
}

const char* String::chars() const
{
    return buffer ? buffer : emptyText;
}

int String::length() const
{
    return buffer ? int(strlen(buffer)) : 0;
}

void String::clear()
{
    setModified(1, 0);
    free(buffer);
    buffer = nullptr;
}

// When the new buffer cannot be had, the text stays as it was.
void String::append(const char* text)
{
    if (!text || !*text)
        return;
    setModified(1, 0);
    const size_t oldLength = buffer ? strlen(buffer) : 0;
    const size_t addLength = strlen(text);
    char* joined = static_cast<char*>(malloc(oldLength + addLength + 1));
    if (!joined)
        return;
    if (buffer)
        memcpy(joined, buffer, oldLength);
    memcpy(joined + oldLength, text, addLength + 1);
    free(buffer);
    buffer = joined;
}

void String::append(const String& other)
{
    append(other.chars());
}

void String::assign(const char* text)
{
    if (text == buffer)
        return;
    // A part of our own text, its terminator included, moves to the front
    // of the buffer it lies in: no memory is needed, and none is read once
    // freed.
    if (text && buffer && text > buffer && text <= buffer + strlen(buffer)) {
        if (!*text) {
            clear();
            return;
        }
        setModified(1, 0);
        memmove(buffer, text, strlen(text) + 1);
        return;
    }
    clear();
    append(text);
}

void String::assign(const String& other)
{
    if (&other == this || other.buffer == buffer)
        return;
    clear();
    append(other.chars());
}

const char* String::loadResource(StringId id)
{
    clear();
    char text[512];
    const int got = LoadStringA(stringTableInstance(), UINT(id), text, sizeof text);
    if (got > 0 && got < 511)
        append(text);
    return chars();
}

int String::formatString(String& target, const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    const int result = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (result < 0)
        text[0] = 0;
    target.assign(text);
    return result;
}

int String::find(char character) const
{
    if (!buffer)
        return -1;
    const char* at = strchr(buffer, character);
    return at && character ? int(at - buffer) : -1;
}

int String::findText(const char* text, int matchCase) const
{
    return buffer ? findTextIn(buffer, text, matchCase) : -1;
}

int String::findTextIn(const char* text, const char* searchText, int matchCase)
{
    if (!text || !searchText)
        return -1;
    const size_t searchLength = strlen(searchText);
    const size_t textLength = strlen(text);
    for (size_t start = 0; start + searchLength <= textLength; ++start) {
        size_t i = 0;
        while (i < searchLength && (matchCase ? text[start + i] == searchText[i]
                                              : lowerAscii(text[start + i]) == lowerAscii(searchText[i])))
            ++i;
        if (i == searchLength)
            return int(start);
    }
    return -1;
}

String String::left(int n) const
{
    String result;
    const int len = length();
    if (n <= 0)
        return result;
    if (n >= len)
        return String(*this);
    char* part = static_cast<char*>(malloc(size_t(n) + 1));
    if (part) {
        memcpy(part, buffer, size_t(n));
        part[n] = 0;
        result.buffer = part;
    }
    return result;
}

String String::mid(int n) const
{
    if (n <= 0)
        return String(*this);
    if (n >= length())
        return String();
    return String(buffer + n);
}

String String::takeToken(char separator, int consume)
{
    String result;
    if (consume)
        setModified(1, 0);
    if (!buffer)
        return result;
    int position = -1;
    if (separator == '\n') {
        const size_t at = strcspn(buffer, "\r\n");
        if (buffer[at])
            position = int(at);
    } else {
        position = find(separator);
    }
    if (position < 0) {
        result.assign(buffer);
        result.setModified(0, 0);
        if (consume)
            clear();
        return result;
    }
    result = left(position);
    result.setModified(0, 0);
    if (consume) {
        if (length() >= 2 && buffer[position] == '\r' && buffer[position + 1] == '\n')
            ++position;
        String rest = mid(position + 1);
        assign(rest);
    }
    return result;
}

int String::read(Stream& stream)
{
    clear();
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, STRING_VERSION, stored))
        return 0;
    if (stored == 0)
        return 1;
    int32_t length = 0;
    if (!stream.readInt32(length))
        return 0;
    if (length == 0)
        return 1;
    // A length beyond the end of the file is a damaged record, not a
    // reason to allocate it. Neither is a negative one, 2 GB or more as an
    // unsigned number, which no 32-bit process can hold (and whose
    // terminator would not fit a 32-bit size).
    if (length < 0)
        return 0;
    const uint32_t size = uint32_t(length);
    const int64_t left = stream.bytesLeft();
    if (left >= 0 && int64_t(size) > left)
        return 0;
    char* text = static_cast<char*>(malloc(size_t(size) + 1));
    if (!text)
        return 0;
    if (!stream.read(text, size)) {
        free(text);
        return 0;
    }
    // A record without its terminating zero is cut at its stored length,
    // one with a zero inside at that zero. A save stores an empty text
    // with no bytes at all.
    text[size] = 0;
    const size_t textLength = strlen(text);
    if (textLength + 1 != size || textLength == 0)
        stream.noteChangedForm();
    if (!*text) {
        free(text);
        return 1;
    }
    // Text that is not UTF-8 was written in the legacy code page.
    if (legacyCodePage() && !isUtf8(text, textLength)) {
        char* converted = legacyToUtf8(text, textLength);
        free(text);
        if (!converted)
            return 0;
        text = converted;
        stream.noteConvertedText();
    }
    buffer = text;
    return 1;
}

int String::write(Stream& stream) const
{
    if (!Persistent::write(stream) || !writeVersion(stream, STRING_VERSION))
        return 0;
    const int32_t len = buffer ? int32_t(strlen(buffer)) + 1 : 0;
    if (!stream.writeInt32(len))
        return 0;
    return len == 0 || stream.write(buffer, uint32_t(len));
}
