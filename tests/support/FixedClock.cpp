/*
 * Replaces the program's clock source with a reader of one file-wide moment; objects alive
 * together share it, and the first to end unhooks it.
 */
#include "support/FixedClock.h"

#include "alarm/DateTime.h"

namespace {
ClockReading fixedNow;

void readFixedClock(ClockReading& now)
{
    now = fixedNow;
}
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute)
{
    set(year, month, day, hour, minute);
    setClockSource(readFixedClock);
}

FixedClock::~FixedClock()
{
    setClockSource(nullptr);
}

void FixedClock::set(int year, int month, int day, int hour, int minute)
{
    fixedNow = {year, month, day, hour, minute};
}
