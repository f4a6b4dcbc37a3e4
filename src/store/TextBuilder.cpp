/*
 * Gathers pieces in one heap buffer, where used leaves out the terminating zero and each growth
 * makes room for it. Once a growth fails, full turns away later pieces, even those that would fit.
 */
#include "store/TextBuilder.h"

#include <cstdlib>
#include <cstring>

TextBuilder::~TextBuilder()
{
    free(buffer);
}

void TextBuilder::append(const char* text)
{
    if (full || !text || !*text)
        return;
    const size_t length = strlen(text);
    if (used + length + 1 > capacity) {
        // A first piece of 600 characters needs 601 bytes: 256 doubles to 512, then 1024.
        size_t grown = capacity ? capacity : 256;
        while (grown < used + length + 1)
            grown *= 2;
        char* larger = static_cast<char*>(realloc(buffer, grown));
        if (!larger) {
            // A failed realloc leaves the old block valid, so the text so far survives.
            full = true;
            return;
        }
        buffer = larger;
        capacity = grown;
    }
    memcpy(buffer + used, text, length + 1);
    used += length;
}

String TextBuilder::result() const
{
    return String(buffer);
}
