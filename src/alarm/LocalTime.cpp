#include "alarm/LocalTime.h"

#include <ctime>

namespace {
const int64_t LAST_INSTANT = INT32_MAX;

bool yearInRange(int64_t yearsSince1900)
{
    return yearsSince1900 >= LOCAL_YEAR_FIRST - 1900 && yearsSince1900 <= LOCAL_YEAR_LAST - 1900;
}

int64_t floorDiv12(int64_t months)
{
    return months >= 0 ? months / 12 : -((-months + 11) / 12);
}

// The platform's tm may have members beyond the nine stored ones.
struct tm toLibrary(const StoredTm& f)
{
    struct tm t = {};
    t.tm_sec = f.tm_sec;
    t.tm_min = f.tm_min;
    t.tm_hour = f.tm_hour;
    t.tm_mday = f.tm_mday;
    t.tm_mon = f.tm_mon;
    t.tm_year = f.tm_year;
    t.tm_wday = f.tm_wday;
    t.tm_yday = f.tm_yday;
    t.tm_isdst = f.tm_isdst;
    return t;
}

StoredTm fromLibrary(const struct tm& t)
{
    return {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
}

bool convert(StoredTm& fields, int64_t& instant)
{
    if (!yearInRange(fields.tm_year) || !yearInRange(fields.tm_year + floorDiv12(fields.tm_mon)))
        return false;
    struct tm t = toLibrary(fields);
    const int64_t result = int64_t(mktime(&t));
    // -1 is the library's failure, and before the first instant besides.
    if (result < 0 || result > LAST_INSTANT)
        return false;
    fields = fromLibrary(t);
    instant = result;
    return true;
}

bool sameLocalTime(const StoredTm& a, const StoredTm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec && a.tm_isdst == b.tm_isdst;
}
}

bool localToInstant(StoredTm& fields, int64_t& instant)
{
    fields.tm_isdst = -1;
    return convert(fields, instant);
}

// A flag that does not belong to the wall-clock time makes mktime move it by
// an hour; then the library decides after all.
bool exactInstant(const StoredTm& fields, int64_t& instant)
{
    if (fields.tm_isdst == 0 || fields.tm_isdst == 1) {
        StoredTm flagged = fields;
        if (convert(flagged, instant) && sameLocalTime(flagged, fields))
            return true;
    }
    StoredTm guessed = fields;
    return localToInstant(guessed, instant);
}

bool instantToLocal(int64_t instant, StoredTm& fields)
{
    if (instant < 0 || instant > LAST_INSTANT)
        return false;
    const time_t when = time_t(instant);
#ifdef _WIN32
    // The library's shared record, copied at once.
    const struct tm* local = localtime(&when);
    if (!local)
        return false;
    fields = fromLibrary(*local);
#else
    struct tm local;
    if (!localtime_r(&when, &local))
        return false;
    fields = fromLibrary(local);
#endif
    return true;
}

size_t formatLocal(const StoredTm& fields, const char* pattern, char* text, size_t capacity)
{
    const struct tm t = toLibrary(fields);
    return strftime(text, capacity, pattern, &t);
}
