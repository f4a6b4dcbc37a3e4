/*
 * Puts a test into a known time zone and turns wall clock moments into DateTime values and
 * comparable text. A fixture enters its zone in SetUp; on the host that changes TZ for the whole
 * process, so TearDown puts back what enterZone saved.
 */
#include "TimeTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

void ZoneTime::enterZone(const Zone& zone)
{
#ifdef _WIN32
    TIME_ZONE_INFORMATION info;
    // Windows answers TIME_ZONE_ID_UNKNOWN for a zone without daylight saving, whatever the
    // season.
    const bool daylightSaving = GetTimeZoneInformation(&info) != TIME_ZONE_ID_UNKNOWN;
    ASSERT_EQ(info.Bias, zone.bias) << "this test needs Wine started with TZ=" << zone.name;
    ASSERT_EQ(daylightSaving, zone.daylightSaving) << "this test needs Wine started with TZ=" << zone.name;
#else
    const char* present = getenv("TZ");
    // An unset TZ and an empty one mean different things, so the flag is kept beside the text.
    hadZone = present != nullptr;
    savedZone = present ? present : "";
    setenv("TZ", zone.name, 1);
    // Makes the C library take up the changed TZ before the test converts any time.
    tzset();
#endif
}

void ZoneTime::TearDown()
{
#ifndef _WIN32
    if (hadZone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

void BerlinTime::SetUp()
{
    enterZone({"Europe/Berlin", -60, true});
}

DateTime at(const Moment& m)
{
    return DateTime(m.year, m.month, m.day, m.hour, m.minute);
}

std::string wallClock(const Moment& m)
{
    char text[64];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
    return text;
}

std::string wallClock(const DateTime& value)
{
    return wallClock(Moment{value.year(), value.month(), value.day(), value.hour(), value.minute()});
}
