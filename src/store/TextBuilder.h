#pragma once
#include <cstddef>

#include "res/StringIds.h"
#include "store/String.h"

// The fixed pieces of the plain-text rendering, from the string table.
struct TextPieces {
    String lineBreak{STR_NEWLINE};
    String fileLabel{STR_FILE_PREFIX};
    String noteRule{STR_NOTE_RULE};
    String boardRule{STR_BOARD_RULE};
    String boardLabel{STR_BOARD_PREFIX};
};

// Collects the plain text of notes and noteboards in a buffer that doubles
// as it fills, so that the text costs time in proportion to its length.
// When memory runs out the text ends where the last piece fitted.
class TextBuilder {
public:
    TextBuilder() = default;
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;
    ~TextBuilder();

    const TextPieces& pieces() const { return fixed; }
    void append(const char* text);
    void append(const String& text) { append(text.chars()); }
    String result() const;

private:
    TextPieces fixed;
    char* buffer = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    bool full = false;
};
