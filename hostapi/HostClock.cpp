// GetLocalTime over the C library's local time.
#include "HostApi.h"

#include <ctime>

void GetLocalTime(SYSTEMTIME* now)
{
    const time_t seconds = time(nullptr);
    struct tm local = {};
    localtime_r(&seconds, &local);
    // A tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3; weekdays
    // start at Sunday as 0 in both.
    now->wYear = WORD(local.tm_year + 1900);
    now->wMonth = WORD(local.tm_mon + 1);
    now->wDayOfWeek = WORD(local.tm_wday);
    now->wDay = WORD(local.tm_mday);
    now->wHour = WORD(local.tm_hour);
    now->wMinute = WORD(local.tm_min);
    now->wSecond = WORD(local.tm_sec);
    now->wMilliseconds = 0;
}
