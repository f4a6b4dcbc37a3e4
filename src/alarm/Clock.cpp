/*
 * Supplies the present local time to the minute, from a replacement function when one is set and
 * from the Windows local clock otherwise.
 */
#include "alarm/DateTime.h"
#include "store/SystemApi.h"

namespace {
ClockSource source = nullptr;

void readSystemClock(ClockReading& now)
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    now.year = local.wYear;
    now.month = local.wMonth;
    now.day = local.wDay;
    now.hour = local.wHour;
    now.minute = local.wMinute;
}
}

void readClock(ClockReading& now)
{
    if (source)
        source(now);
    else
        readSystemClock(now);
}

void setClockSource(ClockSource replacement)
{
    source = replacement;
}
