#include "alarm/Alarm.h"

#include <algorithm>

#include "res/StringIds.h"
#include "store/Stream.h"

namespace {
const uint16_t ALARM_VERSION = 1;
const int DESCRIPTION_CAPACITY = 40;

bool isRepeatingKind(int kind)
{
    return kind >= REPEAT_HOURLY && kind <= REPEAT_YEARLY;
}

// Daily and weekly steps are calendar days, so that an alarm keeps its time
// of day across the changes of daylight saving; an hourly one is elapsed time.
bool stepForward(DateTime& time, int kind)
{
    switch (kind) {
    case REPEAT_HOURLY:
        return time.addSeconds(3600);
    case REPEAT_DAILY:
        return time.addDays(1);
    case REPEAT_WEEKLY:
        return time.addDays(7);
    case REPEAT_MONTHLY:
        return time.addMonths(1);
    case REPEAT_YEARLY:
        return time.addMonths(12);
    default:
        return false;
    }
}

// Two offsets of one zone from UTC differ by less than this: even a TZ
// string puts a zone at most 24:59:59 either side of UTC.
const int64_t OFFSET_SWING_MINUTES = 50 * 60;
// No shift within the range of times is longer.
const int64_t LONGEST_SHIFT_HOURS = INT32_MAX / 3600;

// Hourly steps are elapsed time and each starts from the instant the last
// one reached (a record's daylight-saving flag tells the two of a repeated
// hour apart), so n of them are one shift by n hours. The wall clock may
// jump on the way, so only the hours that keep clear of now by more than
// any change of offset go in one shift.
int64_t hoursCertainlyBefore(const DateTime& time, const DateTime& now)
{
    const int64_t room = time.minutesUntil(now) - OFFSET_SWING_MINUTES - 1;
    return room >= 0 ? std::min(room / 60, LONGEST_SHIFT_HOURS) : 0;
}

// Takes the hourly steps that certainly stay before now in one shift. False
// when the shift leaves the range of times, where one of the single steps
// would have failed as well.
bool skipHoursBefore(DateTime& time, const DateTime& now, int& steps)
{
    const int64_t hours = hoursCertainlyBefore(time, now);
    if (hours == 0)
        return true;
    if (!time.addSeconds(int32_t(hours * 3600)))
        return false;
    steps += int(hours);
    return true;
}
}

StringId repeatWord(int kind)
{
    switch (kind) {
    case REPEAT_HOURLY:
        return STR_HOURLY;
    case REPEAT_DAILY:
        return STR_DAILY;
    case REPEAT_WEEKLY:
        return STR_WEEKLY;
    case REPEAT_MONTHLY:
        return STR_MONTHLY;
    default:
        return STR_YEARLY;
    }
}

Alarm::Alarm()
{
    time.setNow();
}

Alarm::Alarm(const Alarm& other) : Persistent(other), time(other.time), repeat(other.repeat)
{
}

Alarm& Alarm::operator=(const Alarm& other)
{
    setModified(1, 0);
    time = other.time;
    repeat = other.repeat;
    return *this;
}

void Alarm::assignTime(const DateTime& value)
{
    setModified(1, 0);
    time = value;
}

void Alarm::setRepeat(int kind)
{
    setModified(1, 0);
    repeat = kind;
}

bool Alarm::isDue() const
{
    DateTime now;
    now.setNow();
    return isDueAt(now);
}

bool Alarm::isDueAt(const DateTime& now) const
{
    return !now.isBefore(time);
}

int Alarm::advancePastNow()
{
    if (repeat == REPEAT_NONE)
        return 0;
    DateTime now;
    now.setNow();
    setModified(1, 0);
    if (!isRepeatingKind(repeat))
        return 0;
    const DateTime start(time);
    int steps = 0;
    // The calendar steps are taken one by one: one that lands in the hour a
    // change of daylight saving skips moves the time of day for good (02:30
    // becomes 03:30, or 01:30 with another library), and only normalising
    // that very day tells whether it does, since a zone may change and
    // change back between any two days not looked at.
    do {
        bool stepped = stepForward(time, repeat);
        ++steps;
        // A step leaves a normalised time, which a shift needs.
        if (stepped && repeat == REPEAT_HOURLY)
            stepped = skipHoursBefore(time, now, steps);
        if (!stepped) {
            time = start;
            return 0;
        }
    } while (time.isBefore(now));
    return steps;
}

String Alarm::describe(int monthFirst) const
{
    String text(STR_ALARM_PREFIX);
    const String pattern(monthFirst ? STR_PATTERN_MONTH_FIRST : STR_PATTERN_DAY_FIRST);
    char when[DESCRIPTION_CAPACITY];
    if (time.formatPattern(pattern.chars(), when, DESCRIPTION_CAPACITY))
        text.append(when);
    if (repeat != REPEAT_NONE)
        text.append(String(STR_REPEATED));
    if (isRepeatingKind(repeat))
        text.append(String(repeatWord(repeat)));
    text.append(String(STR_FULL_STOP));
    return text;
}

int Alarm::isModified(int deep) const
{
    return modified || (deep && time.isModified(deep));
}

void Alarm::setModified(int value, int deep)
{
    markModified(value);
    if (deep)
        time.setModified(value, deep);
}

int Alarm::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, ALARM_VERSION, stored))
        return 0;
    // A version-0 record has no body.
    if (stored == 0)
        return 1;
    return stream.readInt32(repeat) && time.read(stream);
}

int Alarm::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, ALARM_VERSION) && stream.writeInt32(repeat) &&
           time.write(stream);
}
