/*
 * Keeps a local date and time as nine stored fields and sets, compares, prints, shifts and streams
 * them. Setters write raw fields and let normalise fold them into a real calendar date through the
 * C library, which also fills in the weekday and the day of the year. Steps in seconds go through
 * an instant, while steps in days and months change a calendar field and fold it again. Reading
 * restores the fields unchecked, so code that uses them must cope with numbers outside the
 * calendar ranges.
 */
#include "alarm/DateTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "alarm/LocalTime.h"
#include "store/Stream.h"

namespace {
const uint16_t DATETIME_VERSION = 1;

// Numbers the user or the clock gives become fields only when they fit.
bool fitsField(int64_t value)
{
    return value >= INT32_MIN && value <= INT32_MAX;
}

// Days from 1 January 1970 to the date, month 1-12, in the Gregorian
// calendar.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    year -= month <= 2;
    // Division truncates towards zero; the shift by 399 makes it round down for negative years,
    // which keeps yearOfEra within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Gives 0 for 1 March and 306 for 1 January. For 1 January 1970 the year is 1969, era 4 and
    // yearOfEra 369; dayOfEra is 135080, and 584388 + 135080 - 719468 gives day 0.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Seconds and the daylight-saving flag are left out, so 23:59 and 00:01 of the next day are 2
// minutes apart. Fields are widened to 64 bits before the sums, so that extreme stored numbers do
// not overflow.
int64_t wallClockMinutes(const StoredTm& f)
{
    const int64_t days = daysFromCivil(int64_t(f.tm_year) + 1900, int64_t(f.tm_mon) + 1, f.tm_mday);
    return (days * 24 + f.tm_hour) * 60 + f.tm_min;
}

// Both parts of a text kind: which date order, and whether a year or a
// time belongs to it.
struct KindLayout {
    bool time;
    bool date;
    bool monthFirst;
    bool year;
};

bool layoutOf(int kind, KindLayout& layout)
{
    // Indexed by TextKind, so the rows must keep the order of that enum.
    static const KindLayout layouts[] = {
        {true, false, false, false}, {false, true, false, false}, {false, true, true, false},
        {false, true, false, true},  {false, true, true, true},   {true, true, false, false},
        {true, true, true, false},   {true, true, false, true},   {true, true, true, true},
    };
    if (kind < 0 || kind >= int(sizeof(layouts) / sizeof(layouts[0])))
        return false;
    layout = layouts[kind];
    return true;
}

// strftime of the platform library refuses, or worse, fields out of their
// ranges; a value read from a damaged file may hold any numbers.
bool hasNormalisedRanges(const StoredTm& f)
{
    return f.tm_sec >= 0 && f.tm_sec <= 60 && f.tm_min >= 0 && f.tm_min <= 59 && f.tm_hour >= 0 &&
           f.tm_hour <= 23 && f.tm_mday >= 1 && f.tm_mday <= 31 && f.tm_mon >= 0 && f.tm_mon <= 11 &&
           f.tm_year >= LOCAL_YEAR_FIRST - 1900 && f.tm_year <= LOCAL_YEAR_LAST - 1900 && f.tm_wday >= 0 &&
           f.tm_wday <= 6 && f.tm_yday >= 0 && f.tm_yday <= 365;
}
}

DateTime::DateTime() : DateTime(1980, 1, 1, 1, 1)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute)
{
    memset(&fields, 0, sizeof fields);
    // Seconds are set to 1 here and in setNow; they take no part in compare.
    fields.tm_sec = 1;
    fields.tm_min = minute;
    fields.tm_hour = hour;
    fields.tm_mday = day;
    fields.tm_mon = month - 1;
    fields.tm_year = year - 1900;
    normalise();
}

DateTime::DateTime(const DateTime& other) : Persistent(other), fields(other.fields)
{
    setModified(1, 0);
}

DateTime& DateTime::operator=(const DateTime& other)
{
    setModified(1, 0);
    fields = other.fields;
    return *this;
}

// Folds fields beyond their range, so 31 April becomes 1 May. On failure the fields stay as given,
// apart from the daylight-saving flag, which is then -1.
bool DateTime::normalise()
{
    int64_t instant = 0;
    return localToInstant(fields, instant);
}

bool DateTime::setNow()
{
    setModified(1, 0);
    ClockReading now;
    readClock(now);
    fields.tm_sec = 1;
    fields.tm_min = now.minute;
    fields.tm_hour = now.hour;
    fields.tm_mday = now.day;
    fields.tm_mon = now.month - 1;
    fields.tm_year = now.year - 1900;
    return normalise();
}

bool DateTime::setDate(int day, int month, int year)
{
    setModified(1, 0);
    int64_t fullYear = year;
    // Years below 100 are taken as short forms: 5 becomes 2005 and 85 becomes 1985.
    if (year < 100)
        fullYear += year < 70 ? 2000 : 1900;
    // Computed in 64 bits, since taking 1 or 1900 from a number near the lower int limit would
    // overflow. A value that does not fit returns before any field is changed.
    const int64_t storedMonth = int64_t(month) - 1;
    const int64_t storedYear = fullYear - 1900;
    if (!fitsField(storedMonth) || !fitsField(storedYear))
        return false;
    fields.tm_mday = day;
    fields.tm_mon = int32_t(storedMonth);
    fields.tm_year = int32_t(storedYear);
    return normalise();
}

bool DateTime::setTime(int hour, int minute)
{
    setModified(1, 0);
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return normalise();
}

bool DateTime::parseDate(const char* text, int monthFirst)
{
    setModified(1, 0);
    if (!text)
        return false;
    int day = 0, month = 0, year = 0;
    if (sscanf(text, "%d-%d-%d", &day, &month, &year) != 3)
        return false;
    // The numbers are read in the order typed and swapped here: 3-4-25 is 4 March 2025 with
    // monthFirst, else 3 April 2025.
    return monthFirst ? setDate(month, day, year) : setDate(day, month, year);
}

bool DateTime::parseTime(const char* text)
{
    setModified(1, 0);
    if (!text)
        return false;
    int hour = 0, minute = 0;
    if (sscanf(text, "%d:%d", &hour, &minute) != 2)
        return false;
    return setTime(hour, minute);
}

int DateTime::compare(const DateTime& other) const
{
    // Listed from the most significant field down, so the first difference decides. The order is
    // that of the calendar as long as the fields are normalised.
    const int32_t mine[] = {fields.tm_year, fields.tm_mon, fields.tm_mday, fields.tm_hour, fields.tm_min};
    const int32_t theirs[] = {other.fields.tm_year, other.fields.tm_mon, other.fields.tm_mday,
                              other.fields.tm_hour, other.fields.tm_min};
    for (int i = 0; i < 5; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

int64_t DateTime::minutesUntil(const DateTime& later) const
{
    return wallClockMinutes(later.fields) - wallClockMinutes(fields);
}

bool DateTime::formatText(int kind, char* text, int capacity) const
{
    KindLayout layout;
    if (!text || capacity <= 0 || !layoutOf(kind, layout))
        return false;
    char timePart[32] = "";
    char datePart[48] = "";
    if (layout.time)
        snprintf(timePart, sizeof timePart, "%02i:%02i", int(fields.tm_hour), int(fields.tm_min));
    if (layout.date) {
        const int first = layout.monthFirst ? month() : day();
        const int second = layout.monthFirst ? day() : month();
        if (layout.year)
            snprintf(datePart, sizeof datePart, "%02i-%02i-%04i", first, second, year());
        else
            snprintf(datePart, sizeof datePart, "%02i-%02i", first, second);
    }
    const char* separator = layout.time && layout.date ? ", " : "";
    // Large enough for any stored numbers: at 11 characters each, the time takes at most 23, the
    // separator 2 and the date 35.
    char whole[96];
    const int length = snprintf(whole, sizeof whole, "%s%s%s", timePart, separator, datePart);
    // The closing zero counts: "09:05, 03-04" has 12 characters and needs a capacity of 13.
    if (length < 0 || length + 1 > capacity)
        return false;
    memcpy(text, whole, size_t(length) + 1);
    return true;
}

bool DateTime::formatPattern(const char* pattern, char* text, int capacity) const
{
    if (!pattern || !text || capacity <= 0 || !hasNormalisedRanges(fields))
        return false;
    // Rendered aside first: strftime leaves a partial text behind when it fails.
    char* rendered = static_cast<char*>(malloc(size_t(capacity)));
    if (!rendered)
        return false;
    const size_t length = formatLocal(fields, pattern, rendered, size_t(capacity));
    // strftime returns 0 both for a text that does not fit and for an empty one, so an empty
    // pattern is accepted separately. A pattern that renders to nothing, such as %p in a locale
    // without such a word, counts as failed.
    const bool done = length > 0 || pattern[0] == '\0';
    if (done)
        memcpy(text, rendered, length + 1);
    free(rendered);
    return done;
}

bool DateTime::addSeconds(int32_t n)
{
    setModified(1, 0);
    StoredTm shifted = fields;
    int64_t instant = 0;
    // Adds elapsed time, not wall-clock time: where clocks go from 02:00 to 03:00, 01:30 plus 3600
    // seconds reads 03:30. The result is built in a copy, so a failure leaves the time unchanged.
    if (!exactInstant(fields, instant) || !instantToLocal(instant + n, shifted))
        return false;
    fields = shifted;
    return true;
}

bool DateTime::addDays(int n)
{
    setModified(1, 0);
    const int64_t day = int64_t(fields.tm_mday) + n;
    StoredTm stepped = fields;
    if (!fitsField(day))
        return false;
    // The day may run past the month's end until localToInstant folds it: 30 April plus 2 is day
    // 32, which becomes 2 May.
    stepped.tm_mday = int32_t(day);
    int64_t instant = 0;
    if (!localToInstant(stepped, instant))
        return false;
    fields = stepped;
    return true;
}

bool DateTime::addMonths(int n)
{
    setModified(1, 0);
    const int64_t months = int64_t(fields.tm_mon) + n;
    // November is tm_mon 10; plus 3 makes 13, which is one year and month 1, February. Going back
    // from January by 1 leaves year 0 and month -1, which normalise folds into December of the
    // year before.
    const int64_t year = int64_t(fields.tm_year) + months / 12;
    if (!fitsField(year))
        return false;
    fields.tm_year = int32_t(year);
    fields.tm_mon = int32_t(months % 12);
    return normalise();
}

int DateTime::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, DATETIME_VERSION, stored))
        return 0;
    // A version-0 record has no body.
    if (stored == 0)
        return 1;
    int32_t values[9];
    if (!stream.readInt32Block(values, 9))
        return 0;
    // The order must match the array in write. The numbers are taken as they are, which is why
    // formatPattern checks the ranges first.
    fields = {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8]};
    return 1;
}

int DateTime::write(Stream& stream) const
{
    if (!Persistent::write(stream) || !writeVersion(stream, DATETIME_VERSION))
        return 0;
    const int32_t values[] = {fields.tm_sec,  fields.tm_min,  fields.tm_hour,  fields.tm_mday, fields.tm_mon,
                              fields.tm_year, fields.tm_wday, fields.tm_yday, fields.tm_isdst};
    return stream.writeInt32Block(values, 9);
}
