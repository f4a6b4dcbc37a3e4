#pragma once
#include <cstddef>

// The program's text is UTF-8: the program asks Windows for it, and the
// ANSI functions then take and give UTF-8. ASCII text is the same either way.

// 1 when the bytes are ASCII alone.
int isAscii(const char* text, size_t length);
// 1 when the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF).
int isUtf8(const char* text, size_t length);
// The most bytes of text, at most maxBytes, that end between two characters.
int utf8CutLength(const char* text, int maxBytes);
