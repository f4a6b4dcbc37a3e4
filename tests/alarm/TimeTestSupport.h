#pragma once
// What the date-time and alarm tests share: a clock set to a chosen moment,
// fixed time zones for the daylight-saving tests.
#include <gtest/gtest.h>

#include <string>

#include "alarm/DateTime.h"
#include "support/FixedClock.h"

// A time zone by its TZ name, with its standard bias in minutes as Windows
// gives it and whether its present rules have daylight saving.
struct Zone {
    const char* name;
    int bias;
    bool daylightSaving;
};

// Tests in a zone of known changes. The host build sets the zone for the
// test; under Wine the zone is the one Wine was started with (the test
// entry gives it), and the fixture only checks it.
class ZoneTime : public testing::Test {
protected:
    void enterZone(const Zone& zone);
    void TearDown() override;

private:
    bool hadZone = false;
    std::string savedZone;
};

// Most tests of daylight saving run in Europe/Berlin (the alarm_dst_tests
// entry under Wine).
class BerlinTime : public ZoneTime {
protected:
    void SetUp() override;
};

struct Moment {
    int year, month, day, hour, minute;
};
DateTime at(const Moment& m);
// "2000-03-26 09:00", for messages and comparisons.
std::string wallClock(const DateTime& value);
std::string wallClock(const Moment& m);
