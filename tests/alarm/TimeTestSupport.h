#pragma once
// What the date-time and alarm tests share: a clock set to a chosen moment,
// a fixed time zone for the daylight-saving tests.
#include <gtest/gtest.h>

#include <string>

#include "alarm/DateTime.h"
#include "support/FixedClock.h"

// Tests of daylight saving run in Europe/Berlin. The host build sets the
// zone for the test; under Wine the zone is the one Wine was started with
// (the alarm_dst_tests entry), and the fixture only checks it.
class BerlinTime : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool hadZone = false;
    std::string savedZone;
};

struct Moment {
    int year, month, day, hour, minute;
};
DateTime at(const Moment& m);
// "2000-03-26 09:00", for messages and comparisons.
std::string wallClock(const DateTime& value);
std::string wallClock(const Moment& m);
