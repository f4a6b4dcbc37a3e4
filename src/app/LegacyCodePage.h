#pragma once
#include <windows.h>

// The ANSI code page the system gives programs that do not ask for UTF-8,
// in which an older Pinwick wrote its note file; Windows-1252 when the
// registry does not name it.
UINT systemLegacyCodePage();
