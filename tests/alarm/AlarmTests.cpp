/*
 * Checks when an alarm counts as due, how a repeating one steps to its next time, and how it is
 * described, stored and marked as changed. Tables of cases drive the parameterised tests, and
 * alarmAt builds the alarm from a moment and a repeat kind. Tests that depend on the present put a
 * FixedClock in force before the alarm exists, because a new alarm takes its time from the clock.
 * The stored form is checked through a MemoryStream against bytes built field by field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TimeTestSupport.h"
#include "alarm/Alarm.h"
#include "support/CaseName.h"
#include "support/MemoryStream.h"
#include "support/RecordBytes.h"

namespace {

// Mid-June and mid-July moments, away from every change of daylight saving.
const Moment NOW = {2010, 6, 15, 9, 0};

Alarm alarmAt(const Moment& when, int repeat)
{
    Alarm alarm;
    alarm.assignTime(at(when));
    alarm.setRepeat(repeat);
    return alarm;
}

TEST(AlarmTest, NewAlarmIsNowWithoutRepeat)
{
    FixedClock clock(2010, 6, 15, 14, 45);
    const Alarm alarm;
    EXPECT_EQ(wallClock(alarm.getTime()), "2010-06-15 14:45");
    EXPECT_EQ(alarm.getRepeat(), REPEAT_NONE);
}

struct DueCase {
    const char* name;
    Moment time;
    bool due;
};

class AlarmDueTest : public testing::TestWithParam<DueCase> {};

TEST_P(AlarmDueTest, DueFromItsMinute)
{
    FixedClock clock(NOW.year, NOW.month, NOW.day, NOW.hour, NOW.minute);
    EXPECT_EQ(alarmAt(GetParam().time, REPEAT_NONE).isDue(), GetParam().due);
}

// The alarm's own minute already counts, and lateness has no limit: at 9:00 an alarm for 9:00 is
// due, one for 9:01 is not, and one left over from 1999 still is.
const DueCase dueCases[] = {
    {"AtThePresentMinute", {2010, 6, 15, 9, 0}, true},
    {"AMinuteLater", {2010, 6, 15, 9, 1}, false},
    {"AMinuteEarlier", {2010, 6, 15, 8, 59}, true},
    {"YearsEarlier", {1999, 12, 31, 23, 59}, true},
    {"NextMonth", {2010, 7, 1, 0, 0}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, AlarmDueTest, testing::ValuesIn(dueCases), CaseName());

TEST(AlarmTest, SecondsPlayNoPartInTheDueTest)
{
    FixedClock clock(2010, 6, 15, 9, 0);
    Alarm alarm = alarmAt({2010, 6, 15, 9, 0}, REPEAT_NONE);
    DateTime late = alarm.getTime();
    // The time is stored with second 1, so 58 more give 59 and stay inside 9:00. A comparison that
    // included the seconds could place the alarm after the present and miss it.
    ASSERT_TRUE(late.addSeconds(58));
    alarm.assignTime(late);
    EXPECT_EQ(alarm.getTime().storedFields().tm_sec, 59);
    EXPECT_TRUE(alarm.isDue());
}

struct AdvanceCase {
    const char* name;
    int repeat;
    Moment time;
    Moment now;
    int steps;
    Moment expected;
};

class AdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// One step is taken in any case, even from a time that still lies ahead. Stepping then goes on
// while the result is before now, and a result equal to now ends it. The return value counts the
// steps.
TEST_P(AdvanceTest, MovesToTheFirstOccurrenceNotBeforeNow)
{
    const AdvanceCase& c = GetParam();
    FixedClock clock(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    Alarm alarm = alarmAt(c.time, c.repeat);
    EXPECT_EQ(alarm.advancePastNow(), c.steps);
    EXPECT_EQ(wallClock(alarm.getTime()), wallClock(c.expected));
    EXPECT_EQ(alarm.getRepeat(), c.repeat);
}

// Daily from 12 June, three steps reach 15 June at 9:00, which will do at 8:59 and at 9:00; at
// 9:01 a fourth is needed. Monthly steps start from the date already reached: 31 January 1999
// becomes 31 February, which folds to 3 March, and the next step gives 3 April, so the 31st does
// not come back.
const AdvanceCase advanceCases[] = {
    {"DailyAMinuteBeforeToday", REPEAT_DAILY, {2010, 6, 12, 9, 0}, {2010, 6, 15, 8, 59}, 3, {2010, 6, 15, 9, 0}},
    {"DailyAtTodaysMinute", REPEAT_DAILY, {2010, 6, 12, 9, 0}, {2010, 6, 15, 9, 0}, 3, {2010, 6, 15, 9, 0}},
    {"DailyAMinuteAfterToday", REPEAT_DAILY, {2010, 6, 12, 9, 0}, {2010, 6, 15, 9, 1}, 4, {2010, 6, 16, 9, 0}},
    {"WeeklyNotYetDueStillSteps", REPEAT_WEEKLY, {2010, 6, 21, 9, 0}, {2010, 6, 15, 9, 0}, 1, {2010, 6, 28, 9, 0}},
    {"WeeklyAcrossTheMonth", REPEAT_WEEKLY, {2010, 6, 1, 9, 0}, {2010, 6, 30, 12, 0}, 5, {2010, 7, 6, 9, 0}},
    {"HourlyAtTheNextHour", REPEAT_HOURLY, {2010, 6, 15, 10, 0}, {2010, 6, 15, 11, 0}, 1, {2010, 6, 15, 11, 0}},
    {"HourlyAMinuteAfterTheNextHour", REPEAT_HOURLY, {2010, 6, 15, 10, 0}, {2010, 6, 15, 11, 1}, 2,
     {2010, 6, 15, 12, 0}},
    {"MonthlyFromTheThirtyFirst", REPEAT_MONTHLY, {1999, 1, 31, 9, 0}, {1999, 2, 1, 9, 0}, 1, {1999, 3, 3, 9, 0}},
    {"MonthlyStaysOnItsNewDay", REPEAT_MONTHLY, {1999, 1, 31, 9, 0}, {1999, 3, 10, 9, 0}, 2, {1999, 4, 3, 9, 0}},
    {"YearlyFromALeapDay", REPEAT_YEARLY, {2000, 2, 29, 9, 0}, {2000, 3, 1, 9, 0}, 1, {2001, 3, 1, 9, 0}},
    {"YearlyOverYears", REPEAT_YEARLY, {2001, 7, 4, 9, 0}, {2010, 6, 15, 9, 0}, 9, {2010, 7, 4, 9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceTest, testing::ValuesIn(advanceCases), CaseName());

TEST(AlarmTest, DailyAdvancedAtItsMinuteIsDueAtOnce)
{
    FixedClock clock(2010, 6, 15, 9, 0);
    Alarm alarm = alarmAt({2010, 6, 12, 9, 0}, REPEAT_DAILY);
    ASSERT_EQ(alarm.advancePastNow(), 3);
    EXPECT_TRUE(alarm.isDue());
    EXPECT_TRUE(alarm.isModified(0));
}

struct StuckCase {
    const char* name;
    int repeat;
    Moment time;
    Moment now;
};

class AdvanceRefusedTest : public testing::TestWithParam<StuckCase> {};

// Such an alarm cannot be moved: it stays as it was, and the 0 tells the
// caller to switch it off rather than announce it again.
TEST_P(AdvanceRefusedTest, ReturnsZeroAndKeepsTheAlarm)
{
    const StuckCase& c = GetParam();
    FixedClock clock(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
    Alarm alarm = alarmAt(c.time, c.repeat);
    // This has to be a copy, since a reference would compare the fields with themselves. In the
    // daily row 18 January 2038 can still be represented, so the alarm must not be left there when
    // no occurrence reaches the present.
    const StoredTm before = alarm.getTime().storedFields();
    EXPECT_EQ(alarm.advancePastNow(), 0);
    EXPECT_EQ(memcmp(&alarm.getTime().storedFields(), &before, sizeof before), 0);
    EXPECT_EQ(alarm.getRepeat(), c.repeat);
}

// The clock's own value lies beyond the range in the last cases: the next
// occurrences cannot be represented whatever the zone.
const StuckCase stuckCases[] = {
    {"KindOfADamagedFile", 6, {2010, 6, 12, 9, 0}, {2010, 6, 15, 9, 0}},
    {"NegativeKind", -1, {2010, 6, 12, 9, 0}, {2010, 6, 15, 9, 0}},
    {"DailyBeyondTheLastInstant", REPEAT_DAILY, {2038, 1, 17, 9, 0}, {2038, 1, 21, 9, 0}},
    {"MonthlyBeyondTheLastInstant", REPEAT_MONTHLY, {2038, 1, 15, 9, 0}, {2038, 3, 1, 9, 0}},
    {"HourlyBeyondTheLastInstant", REPEAT_HOURLY, {2038, 1, 17, 9, 0}, {2038, 1, 21, 9, 0}},
    {"HourlyOf1970BeyondTheLastInstant", REPEAT_HOURLY, {1970, 1, 2, 9, 0}, {2038, 3, 1, 9, 0}},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdvanceRefusedTest, testing::ValuesIn(stuckCases), CaseName());

TEST(AlarmTest, AdvancingWithoutRepeatChangesAndMarksNothing)
{
    FixedClock clock(2010, 6, 15, 9, 0);
    Alarm alarm = alarmAt({2010, 6, 12, 9, 0}, REPEAT_NONE);
    // Clears the marks on both the alarm and its time, so that the last check would show one set
    // on either by the advance.
    alarm.setModified(0, 1);
    EXPECT_EQ(alarm.advancePastNow(), 0);
    EXPECT_EQ(wallClock(alarm.getTime()), "2010-06-12 09:00");
    EXPECT_FALSE(alarm.isModified(1));
}

struct DescribeCase {
    int repeat;
    int monthFirst;
    const char* text;
};

class DescribeTest : public testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, NamesTimeWeekdayAndRepeat)
{
    const DescribeCase& c = GetParam();
    const Alarm alarm = alarmAt({1999, 7, 5, 9, 5}, c.repeat);
    EXPECT_STREQ(alarm.describe(c.monthFirst).chars(), c.text);
}

// A monthFirst of 1 only swaps day and month. REPEAT_NONE drops the repeat part altogether, while
// a kind without a name, such as 7, keeps the word and leaves the name empty.
const DescribeCase describeCases[] = {
    {REPEAT_NONE, 0, "Alarm : 09:05, Monday, 05-07-1999."},
    {REPEAT_DAILY, 1, "Alarm : 09:05, Monday, 07-05-1999, repeated daily."},
    {REPEAT_HOURLY, 0, "Alarm : 09:05, Monday, 05-07-1999, repeated hourly."},
    {REPEAT_WEEKLY, 0, "Alarm : 09:05, Monday, 05-07-1999, repeated weekly."},
    {REPEAT_MONTHLY, 0, "Alarm : 09:05, Monday, 05-07-1999, repeated monthly."},
    {REPEAT_YEARLY, 1, "Alarm : 09:05, Monday, 07-05-1999, repeated yearly."},
    {7, 0, "Alarm : 09:05, Monday, 05-07-1999, repeated ."},
};
// DescribeCase has no name field, so CaseName is left out and googletest numbers the cases from 0.
INSTANTIATE_TEST_SUITE_P(Cases, DescribeTest, testing::ValuesIn(describeCases));

TEST(AlarmTest, DescriptionOfAnUnreadableTimeHasNoTime)
{
    // The weekday of 99 can be read but not turned into text. Reading takes it as it stands, and
    // describe then leaves out the whole time, not just the weekday.
    MemoryStream stream(bytes::alarm(REPEAT_NONE, bytes::dateTime(StoredTm{1, 5, 9, 5, 6, 99, 99, 185, 1})));
    Alarm alarm;
    ASSERT_TRUE(alarm.read(stream));
    EXPECT_STREQ(alarm.describe(0).chars(), "Alarm : .");
}

TEST(AlarmTest, StoredFormHasTheRepeatKindBeforeTheTime)
{
    const Alarm alarm = alarmAt({1999, 7, 5, 9, 5}, REPEAT_WEEKLY);
    MemoryStream stream;
    ASSERT_TRUE(alarm.write(stream));
    // The header takes 6 bytes and the repeat kind 4; a complete date record of 42 bytes with its
    // own header follows.
    ASSERT_EQ(stream.bytes.size(), 52u);
    EXPECT_EQ(stream.bytes.substr(0, 10), std::string("\x09\x00\x00\x00\x01\x00\x03\x00\x00\x00", 10));
    EXPECT_EQ(stream.bytes.substr(10), bytes::dateTime(alarm.getTime().storedFields()));

    Alarm back;
    ASSERT_TRUE(back.read(stream));
    EXPECT_EQ(back.getRepeat(), REPEAT_WEEKLY);
    EXPECT_EQ(memcmp(&back.getTime().storedFields(), &alarm.getTime().storedFields(), sizeof(StoredTm)), 0);
}

TEST(AlarmTest, ReadFailsOnAnotherRecord)
{
    // Class number 2 is that of a date record; an alarm has 9. The length is right for an alarm, 6
    // + 4 + 42, so the refusal cannot come from missing bytes.
    MemoryStream stream(bytes::header(2, 1) + bytes::le32(0) + bytes::dateTime(StoredTm{}));
    Alarm alarm;
    EXPECT_FALSE(alarm.read(stream));
}

TEST(AlarmTest, ModifiedFlagsReachTheTimeOnlyWhenDeep)
{
    Alarm alarm = alarmAt({1999, 7, 5, 9, 5}, REPEAT_NONE);
    alarm.setModified(0, 1);
    alarm.setRepeat(REPEAT_DAILY);
    alarm.assignTime(DateTime(2001, 1, 1, 9, 0));
    EXPECT_TRUE(alarm.isModified(0));
    // The second argument says whether the time inside is included. With 0 only the alarm's own
    // mark goes, so the deep question still finds the one that assignTime left on the time.
    alarm.setModified(0, 0);
    EXPECT_FALSE(alarm.isModified(0));
    EXPECT_TRUE(alarm.isModified(1)) << "the time was left marked";
    alarm.setModified(0, 1);
    EXPECT_FALSE(alarm.isModified(1));

    Alarm copy = alarmAt({2010, 6, 15, 9, 0}, REPEAT_NONE);
    copy = alarm;
    EXPECT_TRUE(copy.isModified(0)) << "assignment marks";
    EXPECT_EQ(copy.getRepeat(), REPEAT_DAILY);
    EXPECT_TRUE(copy.getTime().isEqual(alarm.getTime()));
}

}
