// Europe/Berlin in 2000: summer time from 26 March 02:00 (the clock jumps to
// 03:00) to 29 October 03:00 (back to 02:00, which comes twice).
#include <gtest/gtest.h>

#include <functional>

#include "TimeTestSupport.h"
#include "alarm/Alarm.h"
#include "support/CaseName.h"

namespace {

// One move of a Berlin wall clock time. The shift returns the success flag of the DateTime call it
// makes, so a refused move can be told from a wrong result.
struct ZoneShiftCase {
    const char* name;
    Moment start;
    std::function<bool(DateTime&)> shift;
    Moment expected;
};

class BerlinShift : public BerlinTime, public testing::WithParamInterface<ZoneShiftCase> {};

TEST_P(BerlinShift, MovesAcrossTheChange)
{
    const ZoneShiftCase& c = GetParam();
    DateTime value = at(c.start);
    // Stops here when the shift reports failure, since comparing a value that was not moved would
    // only hide the reason.
    ASSERT_TRUE(c.shift(value));
    // Compared as text down to the minute, so a failure prints both times in readable form.
    // Seconds and the summer time flag take no part.
    EXPECT_EQ(wallClock(value), wallClock(c.expected));
}

// Elapsed time moves the wall clock by the change; calendar steps keep it.
const ZoneShiftCase zoneShiftCases[] = {
    {"ElapsedDayAcrossSpring", {2000, 3, 25, 9, 0}, [](DateTime& v) { return v.addSeconds(86400); },
     {2000, 3, 26, 10, 0}},
    {"ElapsedDayAcrossAutumn", {2000, 10, 28, 9, 0}, [](DateTime& v) { return v.addSeconds(86400); },
     {2000, 10, 29, 8, 0}},
    {"ElapsedHourOverTheGap", {2000, 3, 26, 1, 30}, [](DateTime& v) { return v.addSeconds(3600); },
     {2000, 3, 26, 3, 30}},
    {"CalendarDayAcrossSpring", {2000, 3, 25, 9, 0}, [](DateTime& v) { return v.addDays(1); },
     {2000, 3, 26, 9, 0}},
    {"CalendarWeekAcrossSpring", {2000, 3, 20, 9, 0}, [](DateTime& v) { return v.addDays(7); },
     {2000, 3, 27, 9, 0}},
    {"CalendarDayAcrossAutumn", {2000, 10, 28, 9, 0}, [](DateTime& v) { return v.addDays(1); },
     {2000, 10, 29, 9, 0}},
    {"CalendarMonthAcrossSpring", {2000, 2, 26, 9, 0}, [](DateTime& v) { return v.addMonths(1); },
     {2000, 3, 26, 9, 0}},
    {"CalendarMonthAcrossAutumn", {2000, 9, 29, 9, 0}, [](DateTime& v) { return v.addMonths(1); },
     {2000, 10, 29, 9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, BerlinShift, testing::ValuesIn(zoneShiftCases), CaseName());

TEST_F(BerlinTime, TheFlagIsTheLibrarys)
{
    // The constructor is given no flag, so the 0 for January and the 1 for July have to come from
    // the zone's rules for that date.
    EXPECT_EQ(DateTime(2000, 1, 15, 9, 0).storedFields().tm_isdst, 0);
    EXPECT_EQ(DateTime(2000, 7, 15, 9, 0).storedFields().tm_isdst, 1);
}

// Both 02:30s of the autumn night are passed one after the other; left to
// guess which one a record means, one library would step from the second
// back to the first for ever.
TEST_F(BerlinTime, HourlyStepsPassTheRepeatedHourOnce)
{
    // This is summer time, 23:30 UTC on the 28th. Three hours of elapsed time reach 00:30, 01:30
    // and 02:30 UTC, and the change falls at 01:00 UTC, so the clock reads 02:30 in summer time,
    // 02:30 in winter time and 03:30. Only tm_isdst tells the first two apart.
    DateTime value(2000, 10, 29, 1, 30);
    const struct {
        int hour;
        int isdst;
    } steps[] = {{2, 1}, {2, 0}, {3, 0}};
    for (const auto& step : steps) {
        ASSERT_TRUE(value.addSeconds(3600));
        EXPECT_EQ(value.hour(), step.hour);
        EXPECT_EQ(value.minute(), 30);
        EXPECT_EQ(value.storedFields().tm_isdst, step.isdst);
    }
}

// The libraries differ here: one moves the time out of the gap forward,
// the other back.
TEST_F(BerlinTime, ATimeInTheSpringGapIsMovedOutOfIt)
{
    // No such time exists. Taken as winter time it is 01:30 UTC, shown as 03:30; taken as summer
    // time it is 00:30 UTC, shown as 01:30. The minute is 30 either way.
    DateTime value(2000, 3, 26, 2, 30);
    EXPECT_EQ(value.day(), 26);
    EXPECT_EQ(value.minute(), 30);
    EXPECT_TRUE(value.hour() == 1 || value.hour() == 3) << value.hour();
}

// A local time near one end of the 32-bit range, and whether setting it must succeed.
struct LimitCase {
    const char* name;
    Moment local;
    bool ok;
};

class BerlinLimit : public BerlinTime, public testing::WithParamInterface<LimitCase> {};

TEST_P(BerlinLimit, RangeIsThatOfThe32BitTime)
{
    DateTime value;
    const Moment& m = GetParam().local;
    // The date alone cannot decide the case: on 19 January 2038 04:14 still fits and 04:15 does
    // not. So only the result of setTime is judged.
    value.setDate(m.day, m.month, m.year);
    EXPECT_EQ(value.setTime(m.hour, m.minute), GetParam().ok);
}

// With seconds 1: 19 January 2038 03:14:07 UTC is 04:14:07 here; 1 January
// 1970 00:00:00 UTC is 01:00:00.
const LimitCase limitCases[] = {
    {"LastMinute", {2038, 1, 19, 4, 14}, true},
    {"PastTheLastInstant", {2038, 1, 19, 4, 15}, false},
    {"FirstMinute", {1970, 1, 1, 1, 0}, true},
    {"BeforeTheFirstInstant", {1970, 1, 1, 0, 59}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, BerlinLimit, testing::ValuesIn(limitCases), CaseName());

TEST_F(BerlinTime, ShiftsPastTheLimitsFailAndKeepTheValue)
{
    // With the second 1 noted above, 60 seconds more would be 04:15:01, past the end at 04:14:07,
    // while 6 seconds more land exactly on it. That last step also relies on the refused one
    // having left the value alone.
    DateTime last(2038, 1, 19, 4, 14);
    EXPECT_FALSE(last.addSeconds(60));
    EXPECT_EQ(wallClock(last), "2038-01-19 04:14");
    EXPECT_TRUE(last.addSeconds(6));
    DateTime first(1970, 1, 1, 1, 0);
    // One minute before 01:00:01 lies before 1970 in UTC, a negative count of seconds.
    EXPECT_FALSE(first.addSeconds(-60));
    EXPECT_EQ(wallClock(first), "1970-01-01 01:00");
}

// An alarm set for one time and looked at when the clock says now: how many repeats it must move,
// and where it must end up.
struct ZoneAdvanceCase {
    const char* name;
    int repeat;
    Moment time;
    Moment now;
    int steps;
    Moment expected;
};

class BerlinAdvance : public BerlinTime, public testing::WithParamInterface<ZoneAdvanceCase> {};

TEST_P(BerlinAdvance, KeepsTheTimeOfDayUnlessHourly)
{
    const ZoneAdvanceCase& c = GetParam();
    FixedClock clock(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    Alarm alarm;
    alarm.assignTime(at(c.time));
    alarm.setRepeat(c.repeat);
    EXPECT_EQ(alarm.advancePastNow(), c.steps);
    EXPECT_EQ(wallClock(alarm.getTime()), wallClock(c.expected));
}

// DailyAcrossSpring goes from the 24th over the 25th and 26th to the 27th at 09:00, three steps,
// the first time after 08:00 that day. HourlyOverTheGap goes from 01:00 straight to 03:00 and
// stays there, although now is 03:00 too. HourlyThroughTheRepeatedHour counts 02:30 twice, so now,
// 02:45, is taken as later than both. HourlySince1970 spans 20812 days less 8 hours: 20812 * 24 -
// 8 = 499480.
const ZoneAdvanceCase zoneAdvanceCases[] = {
    {"DailyAcrossSpring", REPEAT_DAILY, {2000, 3, 24, 9, 0}, {2000, 3, 27, 8, 0}, 3, {2000, 3, 27, 9, 0}},
    {"DailyAcrossAutumn", REPEAT_DAILY, {2000, 10, 27, 9, 0}, {2000, 10, 30, 8, 0}, 3, {2000, 10, 30, 9, 0}},
    {"WeeklyAcrossSpring", REPEAT_WEEKLY, {2000, 3, 20, 9, 0}, {2000, 3, 27, 8, 0}, 1, {2000, 3, 27, 9, 0}},
    {"WeeklyAcrossAutumn", REPEAT_WEEKLY, {2000, 10, 23, 9, 0}, {2000, 10, 30, 8, 0}, 1, {2000, 10, 30, 9, 0}},
    {"HourlyOverTheGap", REPEAT_HOURLY, {2000, 3, 26, 1, 0}, {2000, 3, 26, 3, 0}, 1, {2000, 3, 26, 3, 0}},
    {"HourlyThroughTheRepeatedHour", REPEAT_HOURLY, {2000, 10, 29, 1, 30}, {2000, 10, 29, 2, 45}, 3,
     {2000, 10, 29, 3, 30}},
    // Winter time at both ends: every hour between is one step.
    {"HourlySince1970", REPEAT_HOURLY, {1970, 1, 2, 9, 0}, {2026, 12, 26, 0, 30}, 499480, {2026, 12, 26, 1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, BerlinAdvance, testing::ValuesIn(zoneAdvanceCases), CaseName());

TEST_F(BerlinTime, DailyStepIntoTheGapIsMovedOutOfIt)
{
    // The alarm of the day before has passed, and its next day's 02:30 does not exist. Both 01:30
    // and 03:30 are later than this clock, so one step is enough whichever way the library moves
    // the time.
    FixedClock clock(2000, 3, 26, 1, 0);
    Alarm alarm;
    alarm.assignTime(DateTime(2000, 3, 25, 2, 30));
    alarm.setRepeat(REPEAT_DAILY);
    EXPECT_EQ(alarm.advancePastNow(), 1);
    EXPECT_EQ(alarm.getTime().day(), 26);
    EXPECT_TRUE(alarm.getTime().hour() == 1 || alarm.getTime().hour() == 3) << alarm.getTime().hour();
}

}
