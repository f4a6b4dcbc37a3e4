#pragma once
#include <cstdint>

#include "store/Persistent.h"
#include "store/String.h"

// The broken-down local time as the note file stores it: the nine fields of
// the C library's tm, each a 32-bit integer, in this order (36 bytes).
struct StoredTm {
    int32_t tm_sec;
    int32_t tm_min;
    int32_t tm_hour;
    int32_t tm_mday;
    int32_t tm_mon;
    int32_t tm_year;
    int32_t tm_wday;
    int32_t tm_yday;
    int32_t tm_isdst;
};
static_assert(sizeof(StoredTm) == 36, "the stored time is nine 32-bit fields");

// A local wall-clock date and time, significant to the minute. Class id 2.
class DateTime : public Persistent {
public:
    enum TextKind {
        TIME = 0,
        DAY_MONTH = 1,
        MONTH_DAY = 2,
        DAY_MONTH_YEAR = 3,
        MONTH_DAY_YEAR = 4,
        TIME_DAY_MONTH = 5,
        TIME_MONTH_DAY = 6,
        TIME_DAY_MONTH_YEAR = 7,
        TIME_MONTH_DAY_YEAR = 8,
    };

    DateTime();
    DateTime(int year, int month, int day, int hour, int minute);
    DateTime(const DateTime& other);
    DateTime& operator=(const DateTime& other);

    bool setNow();
    bool setDate(int day, int month, int year);
    bool setTime(int hour, int minute);
    bool parseDate(const char* text, int monthFirst);
    bool parseTime(const char* text);
    bool normalise();

    int compare(const DateTime& other) const;
    bool isEqual(const DateTime& other) const { return compare(other) == 0; }
    bool isBefore(const DateTime& other) const { return compare(other) < 0; }
    // Minutes from this wall-clock reading to the later one, counted by the
    // calendar alone (a change of daylight saving plays no part). For fields
    // in their calendar ranges its sign is that of compare.
    int64_t minutesUntil(const DateTime& later) const;

    // Fills text (capacity bytes with its zero); false, and nothing written,
    // when it does not fit.
    bool formatText(int kind, char* text, int capacity) const;
    bool formatPattern(const char* pattern, char* text, int capacity) const;

    bool addSeconds(int32_t n);
    // Calendar steps: the time of day stays. A failed addDays leaves the
    // value as it was; a failed addMonths leaves the month and year moved.
    bool addDays(int n);
    bool addMonths(int n);

    // Calendar fields: month 1-12, full year. A record read from a damaged
    // file may hold any numbers; they wrap as 32-bit values.
    int year() const { return int32_t(uint32_t(fields.tm_year) + 1900u); }
    int month() const { return int32_t(uint32_t(fields.tm_mon) + 1u); }
    int day() const { return fields.tm_mday; }
    int hour() const { return fields.tm_hour; }
    int minute() const { return fields.tm_min; }
    int weekday() const { return fields.tm_wday; }
    const StoredTm& storedFields() const { return fields; }

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 2; }

private:
    StoredTm fields;
};

// The present local time as the clock gives it. The program reads the
// system clock; tests set the moment they need.
struct ClockReading {
    int year;
    int month;
    int day;
    int hour;
    int minute;
};
typedef void (*ClockSource)(ClockReading& now);
void readClock(ClockReading& now);
// Replaces the clock; null restores the system clock.
void setClockSource(ClockSource source);
