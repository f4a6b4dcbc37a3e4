#pragma once
#include <cstddef>

#include "store/SystemApi.h"

// Text written by an older Pinwick is in the ANSI code page of the system
// that wrote it. The application names that code page at start (the
// program itself runs in UTF-8, so it is not what GetACP says); until then
// it is Windows-1252.
UINT legacyCodePage();
void setLegacyCodePage(UINT codePage);

// The text in the legacy code page as UTF-8, zero-terminated, from malloc;
// null when it cannot be converted or memory runs out.
char* legacyToUtf8(const char* text, size_t length);

// The UTF-8 text as UTF-16, zero-terminated, from malloc, and its length
// in *length; null when memory runs out.
WCHAR* utf8ToWide(const char* text, int* length);
