#include "TimeTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

void BerlinTime::SetUp()
{
#ifdef _WIN32
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    ASSERT_EQ(zone.Bias, -60) << "these tests need Wine started with TZ=Europe/Berlin";
    ASSERT_EQ(zone.DaylightBias, -60);
#else
    const char* zone = getenv("TZ");
    hadZone = zone != nullptr;
    savedZone = zone ? zone : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
#endif
}

void BerlinTime::TearDown()
{
#ifndef _WIN32
    if (hadZone)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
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
