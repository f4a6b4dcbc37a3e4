/*
 * Checks a date and time value that is compared to the minute: setting and parsing it, shifting
 * it, turning it into text, taking it from the clock and storing it. Two kinds of route lead to a
 * value. setDate, the parsers and the shifts fold numbers such as 31 February into a real date,
 * whereas read takes the stored fields exactly as they are. fromFields uses read to get values
 * that the folding routes would not give. For comparison, wallClock turns both a value and an
 * expected Moment into text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "TimeTestSupport.h"
#include "support/CaseName.h"
#include "support/MemoryStream.h"
#include "support/RecordBytes.h"

namespace {

// Dates and times here lie away from every change of daylight saving, so
// that the results hold in any time zone.
const Moment JULY_5_1999_0905 = {1999, 7, 5, 9, 5};

// Weekdays count from Sunday as 0 and days of the year from 0, as in the C library's struct tm. A
// value built without arguments is a fixed moment and not the present, and it starts unmarked.
TEST(DateTimeTest, DefaultIsFirstOfJanuary1980AtOneMinutePastOne)
{
    DateTime value;
    EXPECT_EQ(wallClock(value), "1980-01-01 01:01");
    EXPECT_EQ(value.storedFields().tm_sec, 1);
    EXPECT_EQ(value.weekday(), 2) << "a Tuesday";
    EXPECT_EQ(value.storedFields().tm_yday, 0);
    EXPECT_TRUE(value.isEqual(DateTime(1980, 1, 1, 1, 1)));
    EXPECT_FALSE(value.isModified(0));
}

struct DateCase {
    const char* name;
    int day, month, year;
    bool ok;
    Moment expected;  // the date when ok; the time of day stays 09:05
};

class SetDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(SetDateTest, FoldsTwoDigitYearsAndOutOfRangeNumbers)
{
    const DateCase& c = GetParam();
    DateTime value = at(JULY_5_1999_0905);
    EXPECT_EQ(value.setDate(c.day, c.month, c.year), c.ok);
    // The value is examined only after success; what a refused date leaves behind is not laid down
    // here.
    if (c.ok) {
        EXPECT_EQ(wallClock(value), wallClock(c.expected));
    }
}

// Years below 70 get 2000 added, so -5 gives 1995, while 99 gets 1900. The year is checked before
// the months are folded in: month -35 of 2040 is refused although it would be January 2037, but
// month -23 of 2039 passes and gives that very month. The folded result has to be in range as
// well, so month 13 of 2039, January 2040, fails. 20 January 2038 lies past the end of a signed
// 32-bit count of seconds since 1970, which is reached on 19 January at 03:14:07 UTC.
const DateCase dateCases[] = {
    {"TwoDigitSeventyToNinetyNineIs19xx", 5, 7, 99, true, {1999, 7, 5, 9, 5}},
    {"TwoDigitBelowSeventyIs20xx", 1, 1, 5, true, {2005, 1, 1, 9, 5}},
    {"NegativeYearCountsAsTwoDigit", 1, 1, -5, true, {1995, 1, 1, 9, 5}},
    {"ThirtyFirstOfFebruaryIsMarch", 31, 2, 2000, true, {2000, 3, 2, 9, 5}},
    {"DayZeroIsLastOfMonthBefore", 0, 3, 2000, true, {2000, 2, 29, 9, 5}},
    {"MonthZeroIsDecemberBefore", 15, 0, 2000, true, {1999, 12, 15, 9, 5}},
    {"MonthsFoldIntoAYearInRange", 15, -23, 2039, true, {2037, 1, 15, 9, 5}},
    {"Year2040Refused", 1, 1, 2040, false, {}},
    {"Year2040RefusedEvenWhenMonthsFoldItBack", 15, -35, 2040, false, {}},
    {"MonthThirteenOf2039Refused", 15, 13, 2039, false, {}},
    {"Year1968RefusedEvenWhenMonthsFoldItForward", 15, 25, 1968, false, {}},
    {"AfterTheLastInstantRefused", 20, 1, 2038, false, {}},
    {"HugeMonthRefused", 1, INT32_MIN, 2000, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, SetDateTest, testing::ValuesIn(dateCases), CaseName());

TEST(DateTimeTest, SetDateComputesTheWeekday)
{
    DateTime value;
    // February 2000 has 29 days, so day 31 is two days over and becomes 2 March. Counted from 0,
    // that is day 31 + 29 + 1 = 61 of the year.
    ASSERT_TRUE(value.setDate(31, 2, 2000));
    EXPECT_EQ(value.weekday(), 4) << "2 March 2000 is a Thursday";
    EXPECT_EQ(value.storedFields().tm_yday, 61);
}

// Shared by the date and the time tests; the time tests do not look at monthFirst.
struct ParseCase {
    const char* name;
    const char* text;  // null: no text at all
    int monthFirst;
    bool ok;
    Moment expected;  // when ok; on failure the value must be unchanged
};

class ParseDateTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTest, ReadsDayMonthYear)
{
    const ParseCase& c = GetParam();
    DateTime value = at(JULY_5_1999_0905);
    // Moves the date away from 5 July 1999, which several rows expect, so that a parse that did
    // nothing could not pass.
    ASSERT_TRUE(value.setDate(20, 6, 2010));
    // Clears the marks left by the preparation, so that the one found below comes from parseDate.
    value.setModified(0, 0);
    EXPECT_EQ(value.parseDate(c.text, c.monthFirst), c.ok);
    EXPECT_TRUE(value.isModified(0)) << "marked whether or not it succeeds";
    EXPECT_EQ(wallClock(value), c.ok ? wallClock(c.expected) : "2010-06-20 09:05");
}

// Numbers may follow blanks or a sign, and text after the year is ignored, but the separator has
// to be a dash and all three numbers must be there. The failing rows fail on their text, not on
// the range of a date.
const ParseCase parseDateCases[] = {
    {"DayFirst", "5-7-99", 0, true, {1999, 7, 5, 9, 5}},
    {"MonthFirst", "5-7-99", 1, true, {1999, 5, 7, 9, 5}},
    {"ShortYear", "1-1-5", 0, true, {2005, 1, 1, 9, 5}},
    {"FoldsAFebruaryThirtyFirst", "31-02-2000", 0, true, {2000, 3, 2, 9, 5}},
    {"BlanksAndSignsBeforeNumbersAndTrailingText", " 5- 7-+1999 and more", 0, true, {1999, 7, 5, 9, 5}},
    {"SlashesAreNotSeparators", "5/7/1999", 0, false, {}},
    {"TwoNumbersOnly", "5-7", 0, false, {}},
    {"Empty", "", 0, false, {}},
    {"Missing", nullptr, 0, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ParseDateTest, testing::ValuesIn(parseDateCases), CaseName());

// The text is well formed here and the year is what gets refused. Only the result is checked,
// whereas the failing rows of the table also demand an unchanged value.
TEST(DateTimeTest, ParsedDateOutOfRangeFails)
{
    DateTime value;
    EXPECT_FALSE(value.parseDate("1-1-2040", 0));
}

class ParseTimeTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTimeTest, ReadsHourAndMinute)
{
    const ParseCase& c = GetParam();
    DateTime value(2010, 6, 20, 14, 45);
    value.setModified(0, 0);
    EXPECT_EQ(value.parseTime(c.text), c.ok);
    EXPECT_TRUE(value.isModified(0));
    EXPECT_EQ(wallClock(value), c.ok ? wallClock(c.expected) : "2010-06-20 14:45");
}

// Hours and minutes carry into the date, so an hour past 23 is no error: 25:10 is 1:10 on the next
// day. -1:30 is one hour before 0:30 and therefore 23:30 on the day before.
const ParseCase parseTimeCases[] = {
    {"ShortMinute", "12:5", 0, true, {2010, 6, 20, 12, 5}},
    {"ShortHourAndMinute", "7:5", 0, true, {2010, 6, 20, 7, 5}},
    {"TrailingTextIgnored", "7:30pm", 0, true, {2010, 6, 20, 7, 30}},
    {"HourTwentyFourIsMidnightNextDay", "24:00", 0, true, {2010, 6, 21, 0, 0}},
    {"HourTwentyFiveCarries", "25:10", 0, true, {2010, 6, 21, 1, 10}},
    {"MinuteSixtyCarries", "10:60", 0, true, {2010, 6, 20, 11, 0}},
    {"NegativeHourIsTheDayBefore", "-1:30", 0, true, {2010, 6, 19, 23, 30}},
    {"NoDigits", "noon", 0, false, {}},
    {"HourOnly", "7", 0, false, {}},
    {"Missing", nullptr, 0, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ParseTimeTest, testing::ValuesIn(parseTimeCases), CaseName());

// A value read from the stored form, with fields exactly as given.
DateTime fromFields(const StoredTm& fields)
{
    // Goes through the stored form because setDate would fold the fields and work out the weekday
    // anew.
    MemoryStream stream(bytes::dateTime(fields));
    DateTime value;
    EXPECT_TRUE(value.read(stream));
    return value;
}

struct CompareCase {
    const char* name;
    StoredTm a, b;
    int expected;
};

class CompareTest : public testing::TestWithParam<CompareCase> {};

// The first difference decides, from the year down to the minute: 8:59 comes before 9:00 although
// 59 is more than 0. Fields are compared as signed numbers without folding, so minute -1 sorts
// before minute 0. The result is exactly -1, 0 or 1, and swapping the two sides must turn its
// sign.
TEST_P(CompareTest, OrdersToTheMinute)
{
    const CompareCase& c = GetParam();
    const DateTime a = fromFields(c.a), b = fromFields(c.b);
    EXPECT_EQ(a.compare(b), c.expected);
    EXPECT_EQ(b.compare(a), -c.expected);
    EXPECT_EQ(a.isEqual(b), c.expected == 0);
    EXPECT_EQ(a.isBefore(b), c.expected < 0);
}

// sec, min, hour, mday, mon, year, wday, yday, isdst
const CompareCase compareCases[] = {
    {"SecondsWeekdayYearDayAndFlagIgnored", {1, 5, 9, 5, 6, 99, 1, 185, 1}, {59, 5, 9, 5, 6, 99, 3, 7, 0}, 0},
    {"MinuteDecides", {1, 4, 9, 5, 6, 99, 1, 185, 1}, {1, 5, 9, 5, 6, 99, 1, 185, 1}, -1},
    {"HourOutweighsMinute", {1, 59, 8, 5, 6, 99, 1, 185, 1}, {1, 0, 9, 5, 6, 99, 1, 185, 1}, -1},
    {"DayOutweighsHour", {1, 0, 23, 4, 6, 99, 1, 185, 1}, {1, 0, 0, 5, 6, 99, 1, 185, 1}, -1},
    {"MonthOutweighsDay", {1, 0, 0, 31, 5, 99, 1, 185, 1}, {1, 0, 0, 1, 6, 99, 1, 185, 1}, -1},
    {"YearOutweighsMonth", {1, 0, 0, 1, 11, 98, 1, 185, 1}, {1, 0, 0, 1, 0, 99, 1, 185, 1}, -1},
    {"SignedFields", {1, -1, 9, 5, 6, 99, 1, 185, 1}, {1, 0, 9, 5, 6, 99, 1, 185, 1}, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, CompareTest, testing::ValuesIn(compareCases), CaseName());

struct TextCase {
    int kind;
    const char* text;
};

class FormatTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatTextTest, GivesTheKindsText)
{
    const TextCase& c = GetParam();
    const DateTime value = at(JULY_5_1999_0905);
    char text[64];
    ASSERT_TRUE(value.formatText(c.kind, text, sizeof text));
    EXPECT_STREQ(text, c.text);
}

// The stored month counts from 0 and the year from 1900, so the fields 6 and 99 appear as 07 and
// 1999.
const TextCase textCases[] = {
    {DateTime::TIME, "09:05"},
    {DateTime::DAY_MONTH, "05-07"},
    {DateTime::MONTH_DAY, "07-05"},
    {DateTime::DAY_MONTH_YEAR, "05-07-1999"},
    {DateTime::MONTH_DAY_YEAR, "07-05-1999"},
    {DateTime::TIME_DAY_MONTH, "09:05, 05-07"},
    {DateTime::TIME_MONTH_DAY, "09:05, 07-05"},
    {DateTime::TIME_DAY_MONTH_YEAR, "09:05, 05-07-1999"},
    {DateTime::TIME_MONTH_DAY_YEAR, "09:05, 07-05-1999"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, FormatTextTest, testing::ValuesIn(textCases));

TEST(DateTimeTest, FormatTextNeedsRoomForTheZero)
{
    const DateTime value = at(JULY_5_1999_0905);
    char text[32];
    memset(text, '#', sizeof text);
    // The text has 17 characters and needs one more byte for the closing zero, so 17 is one too
    // few and 18 just enough.
    EXPECT_FALSE(value.formatText(DateTime::TIME_DAY_MONTH_YEAR, text, 17));
    EXPECT_EQ(text[0], '#') << "nothing written on failure";
    EXPECT_TRUE(value.formatText(DateTime::TIME_DAY_MONTH_YEAR, text, 18));
    EXPECT_STREQ(text, "09:05, 05-07-1999");
    EXPECT_FALSE(value.formatText(9, text, sizeof text)) << "no such kind";
    EXPECT_FALSE(value.formatText(-1, text, sizeof text));
}

TEST(DateTimeTest, FormatPatternUsesEnglishNames)
{
    const DateTime value = at(JULY_5_1999_0905);
    char text[64];
    ASSERT_TRUE(value.formatPattern("%H:%M, %A, %d-%m-%Y", text, sizeof text));
    EXPECT_STREQ(text, "09:05, Monday, 05-07-1999");
    const char* const weekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 7; ++i) {
        // 5 July 1999 was a Monday, so adding 0 to 6 days runs through the week in the order of
        // the array.
        const DateTime day(1999, 7, 5 + i, 9, 5);
        ASSERT_TRUE(day.formatPattern("%A", text, sizeof text));
        EXPECT_STREQ(text, weekdays[i]);
    }
    ASSERT_TRUE(value.formatPattern("%Y-%m-%d %H:%M ", text, sizeof text));
    EXPECT_STREQ(text, "1999-07-05 09:05 ");
}

TEST(DateTimeTest, FormatPatternFailsWithoutRoomOrPattern)
{
    const DateTime value = at(JULY_5_1999_0905);
    char text[32];
    memset(text, '#', sizeof text);
    // The text has 5 + 2 + 6 + 2 + 10 = 25 characters, which makes 26 the smallest size that will
    // do.
    EXPECT_FALSE(value.formatPattern("%H:%M, %A, %d-%m-%Y", text, 25));
    EXPECT_EQ(text[0], '#') << "nothing written on failure";
    EXPECT_TRUE(value.formatPattern("%H:%M, %A, %d-%m-%Y", text, 26));
    EXPECT_FALSE(value.formatPattern(nullptr, text, sizeof text));
    EXPECT_FALSE(value.formatPattern("%A", text, 0));
    // strftime returns 0 both for an empty result and for lack of room, so an empty pattern must
    // be told apart from a failure. It succeeds with room for the zero alone.
    EXPECT_TRUE(value.formatPattern("", text, 1));
    EXPECT_STREQ(text, "");
}

// The stored fields are taken as they stand: a damaged file may hold any
// numbers, which the library's strftime must never see.
TEST(DateTimeTest, FormatPatternRefusesFieldsOutOfRange)
{
    const StoredTm good = at(JULY_5_1999_0905).storedFields();
    char text[64];
    for (int field = 0; field < 9; ++field) {
        if (field == 8)
            continue;  // the daylight-saving flag has no range
        // Starting afresh from good fields spoils only one at a time, so each refusal belongs to a
        // single field. 1000 is out of range even for the year, where it would mean 2900.
        StoredTm bad = good;
        (&bad.tm_sec)[field] = 1000;
        SCOPED_TRACE(field);
        EXPECT_FALSE(fromFields(bad).formatPattern("%H:%M, %A, %d-%m-%Y", text, sizeof text));
    }
    // The same route succeeds with good fields, so the refusals above come from the number put in
    // and not from the reading.
    EXPECT_TRUE(fromFields(good).formatPattern("%A", text, sizeof text));
}

struct ShiftCase {
    const char* name;
    Moment start;
    std::function<bool(DateTime&)> shift;
    bool ok;
    Moment expected;  // on failure the value stays as it was, unless noted
};

class ShiftTest : public testing::TestWithParam<ShiftCase> {};

// A shift marks the value even when it fails, though date and time then stay at the start. The
// second remains 1 because the rows shift by whole minutes or more.
TEST_P(ShiftTest, MovesTheValue)
{
    const ShiftCase& c = GetParam();
    DateTime value = at(c.start);
    EXPECT_EQ(c.shift(value), c.ok);
    EXPECT_TRUE(value.isModified(0));
    EXPECT_EQ(wallClock(value), wallClock(c.ok ? c.expected : c.start));
    EXPECT_EQ(value.storedFields().tm_sec, 1);
}

// The month moves first and the day is folded afterwards: 31 January plus one month is 31
// February, hence 3 March in 1999 but 2 March in the leap year 2000. The failing rows overshoot
// far enough for the time zone not to matter: three days from noon on 17 January 2038 lead to noon
// on 20 January, which is past the last instant everywhere.
const ShiftCase shiftCases[] = {
    {"MonthAfterJanuary31IsMarch3", {1999, 1, 31, 9, 5}, [](DateTime& v) { return v.addMonths(1); }, true,
     {1999, 3, 3, 9, 5}},
    {"MonthAfterJanuary31InALeapYearIsMarch2", {2000, 1, 31, 9, 5}, [](DateTime& v) { return v.addMonths(1); },
     true, {2000, 3, 2, 9, 5}},
    {"YearAfterFebruary29IsMarch1", {2000, 2, 29, 9, 5}, [](DateTime& v) { return v.addMonths(12); }, true,
     {2001, 3, 1, 9, 5}},
    {"MonthAfterDecemberIsJanuary", {1999, 12, 15, 9, 5}, [](DateTime& v) { return v.addMonths(1); }, true,
     {2000, 1, 15, 9, 5}},
    {"MonthsBackCrossTheYear", {2000, 2, 15, 9, 5}, [](DateTime& v) { return v.addMonths(-3); }, true,
     {1999, 11, 15, 9, 5}},
    {"HourCrossesTheYear", {1999, 12, 31, 23, 30}, [](DateTime& v) { return v.addSeconds(3600); }, true,
     {2000, 1, 1, 0, 30}},
    {"SecondsBack", {2010, 6, 15, 0, 10}, [](DateTime& v) { return v.addSeconds(-1200); }, true,
     {2010, 6, 14, 23, 50}},
    {"PastTheLastInstantFails", {2038, 1, 17, 12, 0}, [](DateTime& v) { return v.addSeconds(3 * 86400); },
     false, {}},
    {"BeforeTheFirstInstantFails", {1970, 1, 3, 12, 0}, [](DateTime& v) { return v.addSeconds(-4 * 86400); },
     false, {}},
    {"DayIntoLeapDay", {2000, 2, 28, 9, 5}, [](DateTime& v) { return v.addDays(1); }, true, {2000, 2, 29, 9, 5}},
    {"WeekAcrossTheYear", {1999, 12, 29, 9, 5}, [](DateTime& v) { return v.addDays(7); }, true,
     {2000, 1, 5, 9, 5}},
    {"DaysPastTheLastInstantFail", {2038, 1, 17, 12, 0}, [](DateTime& v) { return v.addDays(3); }, false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ShiftTest, testing::ValuesIn(shiftCases), CaseName());

// Unlike the failing shifts by seconds or days, a failed addMonths leaves the value changed.
// January plus 1 stays at February 2038, and 2 + 11 = 13 then carries into January 2039. A caller
// that wants the old date back has to keep a copy.
TEST(DateTimeTest, FailedMonthStepStillMovesTheMonth)
{
    DateTime value(2038, 1, 15, 9, 5);
    EXPECT_FALSE(value.addMonths(1));
    EXPECT_EQ(value.month(), 2);
    EXPECT_EQ(value.year(), 2038);
    EXPECT_FALSE(value.addMonths(11));
    EXPECT_EQ(value.month(), 1);
    EXPECT_EQ(value.year(), 2039);
}

TEST(DateTimeTest, TheClockGivesTheMinuteWithSecondsOne)
{
    FixedClock clock(2010, 6, 15, 14, 45);
    DateTime value;
    value.setModified(0, 0);
    ASSERT_TRUE(value.setNow());
    EXPECT_TRUE(value.isModified(0));
    EXPECT_EQ(wallClock(value), "2010-06-15 14:45");
    EXPECT_EQ(value.storedFields().tm_sec, 1);
    EXPECT_EQ(value.weekday(), 2);
    clock.set(2040, 1, 1, 0, 0);
    EXPECT_FALSE(value.setNow()) << "a clock beyond the range";
}

TEST(DateTimeTest, SystemClockIsTheDefaultSource)
{
    // No FixedClock is in force here, so the machine's own clock has to be set right for the lower
    // bound on the year to hold.
    DateTime value;
    EXPECT_TRUE(value.setNow());
    EXPECT_GE(value.year(), 2024);
}

TEST(DateTimeTest, CopyAndAssignMarkTheCopyModified)
{
    DateTime source = at(JULY_5_1999_0905);
    const DateTime copy(source);
    EXPECT_TRUE(copy.isModified(0));
    EXPECT_TRUE(copy.isEqual(source));
    DateTime target;
    target = source;
    EXPECT_TRUE(target.isModified(0));
    // Compares all nine fields, including the seconds and the daylight-saving flag, which isEqual
    // would pass over.
    EXPECT_EQ(memcmp(&target.storedFields(), &source.storedFields(), sizeof(StoredTm)), 0);
    target.setModified(0, 0);
    EXPECT_TRUE(target.normalise());
    EXPECT_FALSE(target.isModified(0)) << "normalise on its own marks nothing";
}

TEST(DateTimeTest, StoredFormIsTheHeaderAndNineFields)
{
    EXPECT_EQ(sizeof(StoredTm), 36u);
    const DateTime value = at(JULY_5_1999_0905);
    MemoryStream stream;
    ASSERT_TRUE(value.write(stream));
    ASSERT_EQ(stream.bytes.size(), 42u);
    // Numbers are stored low byte first: four bytes for class number 2 and two for version 1. Nine
    // fields of four bytes then make up the 42.
    EXPECT_EQ(stream.bytes.substr(0, 6), std::string("\x02\x00\x00\x00\x01\x00", 6));
    const StoredTm& f = value.storedFields();
    // The daylight-saving flag is taken from the value because it depends on the machine's time
    // zone. 185 counts from 0: the 181 days up to the end of June, plus 4.
    EXPECT_EQ(stream.bytes, bytes::dateTime(1, 5, 9, 5, 6, 99, 1, 185, f.tm_isdst));
}

TEST(DateTimeTest, ReadTakesTheFieldsUnchanged)
{
    // Nearly all of these are out of range. Reading must not fold them and writing must give back
    // the same bytes, so that an odd record passes through unaltered.
    const StoredTm odd = {59, 75, 30, 40, 14, 150, 9, 400, 7};
    MemoryStream stream(bytes::dateTime(odd));
    DateTime value;
    ASSERT_TRUE(value.read(stream));
    EXPECT_EQ(memcmp(&value.storedFields(), &odd, sizeof odd), 0);
    MemoryStream out;
    ASSERT_TRUE(value.write(out));
    EXPECT_EQ(out.bytes, stream.bytes);
}

TEST(DateTimeTest, FieldsOfADamagedRecordAreShownAsTheyStand)
{
    // The text shows month + 1 and year + 1900, and both sums wrap round in 32 bits: 2147483647 +
    // 1 becomes -2147483648, and 2147483647 + 1900 becomes -2147481749. formatText shows such
    // fields where formatPattern refuses them.
    const StoredTm extreme = {1, 59, 23, 31, INT32_MAX, INT32_MAX, 0, 0, 0};
    MemoryStream stream(bytes::dateTime(extreme));
    DateTime value;
    ASSERT_TRUE(value.read(stream));
    char text[64];
    ASSERT_TRUE(value.formatText(DateTime::TIME_MONTH_DAY_YEAR, text, sizeof text));
    EXPECT_STREQ(text, "23:59, -2147483648-31--2147481749");
}

struct BadRecordCase {
    const char* name;
    std::string bytes;
};

class BadDateTimeRecordTest : public testing::TestWithParam<BadRecordCase> {};

TEST_P(BadDateTimeRecordTest, ReadFails)
{
    MemoryStream stream(GetParam().bytes);
    DateTime value;
    EXPECT_FALSE(value.read(stream));
}

// substr(6) drops the good header so that another can stand before the same 36 bytes of fields. 9
// is the class number of an alarm, version 2 is one above the version written, and 41 bytes are
// one short of a whole record.
const BadRecordCase badRecords[] = {
    {"OtherClass", bytes::header(9, 1) + bytes::dateTime(StoredTm{}).substr(6)},
    {"NewerVersion", bytes::header(2, 2) + bytes::dateTime(StoredTm{}).substr(6)},
    {"Truncated", bytes::dateTime(StoredTm{}).substr(0, 41)},
};
INSTANTIATE_TEST_SUITE_P(Cases, BadDateTimeRecordTest, testing::ValuesIn(badRecords), CaseName());

}
