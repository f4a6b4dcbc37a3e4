#pragma once
// The few Win32 types and calls the core uses: files, the clock, the string
// table and stock fonts. The program takes them from the platform; the host
// build from our own stand-in, which keeps the Win32 sizes of stored types.
#ifdef _WIN32
#include <windows.h>
#else
#include "HostApi.h"
#endif
