#pragma once
#include <cstddef>

#include "store/SystemApi.h"

// The program's text is UTF-8 where Windows runs it so. Text written by an
// older Pinwick is in the ANSI code page of the system that wrote it, the
// legacy code page, and a stored text that is not UTF-8 is read from it.
// The application names that code page at start, from the registry (GetACP
// says UTF-8); until then it is Windows-1252, and a legacy code page of
// UTF-8 stands for Windows-1252 as well. 0: the program runs in the legacy
// code page itself (older Windows), and stored text is taken as it is.
UINT legacyCodePage();
void setLegacyCodePage(UINT codePage);

// The text in the legacy code page as UTF-8, zero-terminated, from malloc;
// null when it cannot be converted or memory runs out.
char* legacyToUtf8(const char* text, size_t length);

// The program's text (the ANSI functions' code page) as UTF-16,
// zero-terminated, from malloc, and its length in *length; null when memory
// runs out.
WCHAR* programTextToWide(const char* text, int* length);
