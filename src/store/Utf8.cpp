/*
 * Checks and cuts text byte by byte, without converting it. isUtf8 takes from each lead byte how
 * many bytes must follow and which range the second one may have, then jumps to the next
 * character.
 */
#include "store/Utf8.h"

#include <cstring>

namespace {
bool continues(unsigned char byte)
{
    // The top two bits of a continuation byte are 10, which makes it 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}
}

int isAscii(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return 0;
    return 1;
}

int isUtf8(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t more = 0;
        unsigned char low = 0x80, high = 0xBF;
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they end in the refusal
        // below, as does a continuation byte without a lead.
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0)
                low = 0xA0;  // no overlong form
            if (lead == 0xED)
                high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else
            return 0;
        // The length test comes first, so that no byte past the end is read. Only the second byte
        // has a narrowed range: E0 80 80 fails here because 0x80 is below 0xA0.
        if (length - i <= more || bytes[i + 1] < low || bytes[i + 1] > high)
            return 0;
        for (size_t k = 2; k <= more; ++k)
            if (!continues(bytes[i + k]))
                return 0;
        i += more + 1;
    }
    return 1;
}

int utf8CutLength(const char* text, int maxBytes)
{
    if (maxBytes <= 0)
        return 0;
    const size_t length = strlen(text);
    if (length <= size_t(maxBytes))
        return int(length);
    // For the bytes 61 C3 A9 and a limit of 2, text[2] is a continuation byte, so the cut steps
    // back to 1 and the split character is left out whole.
    int cut = maxBytes;
    // Step back over the continuation bytes of the character the cut would
    // split; a run of more than three is no character to keep whole.
    while (cut > 0 && maxBytes - cut < 3 && continues(static_cast<unsigned char>(text[cut])))
        --cut;
    return continues(static_cast<unsigned char>(text[cut])) ? maxBytes : cut;
}
