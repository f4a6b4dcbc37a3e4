// Moving a repeating alarm past now lands where single steps by its repeat
// rule land, with as many steps, in zones with and without daylight saving:
// random alarms of every kind across the whole range of times, many of them
// around a change of the zone's offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "TimeTestSupport.h"
#include "alarm/Alarm.h"

namespace {

// The repeat rule one step at a time.
int stepByStep(DateTime& time, int repeat)
{
    DateTime now;
    now.setNow();
    const DateTime start(time);
    int steps = 0;
    do {
        bool stepped = false;
        switch (repeat) {
        case REPEAT_HOURLY:
            stepped = time.addSeconds(3600);
            break;
        case REPEAT_DAILY:
            stepped = time.addDays(1);
            break;
        case REPEAT_WEEKLY:
            stepped = time.addDays(7);
            break;
        case REPEAT_MONTHLY:
            stepped = time.addMonths(1);
            break;
        case REPEAT_YEARLY:
            stepped = time.addMonths(12);
            break;
        }
        if (!stepped) {
            time = start;
            return 0;
        }
        ++steps;
    } while (time.isBefore(now));
    return steps;
}

const int32_t MINUTE = 60;
const int32_t HOUR = 60 * MINUTE;
const int32_t DAY = 24 * HOUR;
const int32_t YEAR = 365 * DAY;

// About one step of the kind, in seconds.
int32_t stepLength(int repeat)
{
    const int32_t lengths[] = {HOUR, DAY, 7 * DAY, 30 * DAY, YEAR};
    return lengths[repeat - REPEAT_HOURLY];
}

// How far behind now an alarm of the kind may be, in seconds: the single
// steps of the comparison stay some thousands.
int32_t longestDelay(int repeat)
{
    const int32_t delays[] = {60 * DAY, 3 * YEAR, 15 * YEAR, 40 * YEAR, 68 * YEAR};
    return delays[repeat - REPEAT_HOURLY];
}

Moment momentOf(const DateTime& value)
{
    return {value.year(), value.month(), value.day(), value.hour(), value.minute()};
}

struct Case {
    int repeat;
    Moment alarm;
    Moment now;
};

// A zone of the comparison and a change of its offset that a third of the
// clocks lie near, with alarms anywhere before them.
struct ZoneCases {
    Zone zone;
    Moment change;
};

class RandomCases {
public:
    RandomCases(unsigned seed, const Moment& change) : random(seed), change(change) {}

    // One in twenty clocks lies past the end of time; of the others a third
    // lie near the change, with alarms anywhere before them.
    Case next()
    {
        Case c = {pick(REPEAT_HOURLY, REPEAT_YEARLY), anyMoment(), {}};
        if (pick(0, 19) == 0) {
            c.now = {2038, pick(1, 3), pick(1, 28), pick(0, 23), pick(0, 59)};
            return c;
        }
        bool made = false;
        while (!made)
            made = pick(0, 2) == 0 ? nearTheChange(c) : anywhere(c);
        return c;
    }

private:
    // Any local time of 1970 to 2037, with the days a month lacks and the
    // hours a change of daylight saving skips or repeats.
    Moment anyMoment() { return {pick(1970, 2037), pick(1, 12), pick(1, 31), pick(0, 23), pick(0, 59)}; }

    // A clock behind the alarm (or a little ahead), now and then on one of
    // its steps or a minute beside one.
    bool anywhere(Case& c)
    {
        const int32_t step = stepLength(c.repeat);
        const int32_t longest = longestDelay(c.repeat);
        c.alarm = anyMoment();
        const int32_t delay =
            pick(0, 3) == 0 ? pick(0, longest / step) * step + pick(-1, 1) * MINUTE : pick(-2 * step, longest);
        DateTime now = at(c.alarm);
        if (!now.addSeconds(delay))
            return false;
        c.now = momentOf(now);
        return true;
    }

    // A clock up to two steps from the change, an alarm before it.
    bool nearTheChange(Case& c)
    {
        const int32_t step = stepLength(c.repeat);
        DateTime now = at(change);
        DateTime alarm = now;
        if (!now.addSeconds(pick(-2 * step, 2 * step)) || !alarm.addSeconds(-pick(-2 * step, longestDelay(c.repeat))))
            return false;
        c.alarm = momentOf(alarm);
        c.now = momentOf(now);
        return true;
    }

    int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }

    std::mt19937 random;
    Moment change;
};

std::string describe(const DateTime& value)
{
    std::ostringstream text;
    text << wallClock(value) << " (daylight saving " << value.storedFields().tm_isdst << ")";
    return text.str();
}

// Wine follows a zone's present rules in every year: Apia's skipped day and
// the changes of other years' rules are the host build's.
const ZoneCases zones[] = {
    // The hour from 02:00 comes twice.
    {{"Europe/Berlin", -60, true}, {2000, 10, 29, 2, 30}},
    // The hour from 02:00 is skipped.
    {{"America/New_York", 300, true}, {2007, 3, 11, 2, 30}},
    // The hour from 02:00 comes twice.
    {{"Australia/Sydney", -600, true}, {2008, 4, 6, 2, 30}},
    // The clock went from the end of 29 December 2011 to 31 December: the
    // wall clock moved by a day beside the hours that passed.
    {{"Pacific/Apia", -780, false}, {2011, 12, 31, 6, 0}},
    {{"UTC", 0, false}, {2000, 1, 1, 0, 0}},
};

class AdvanceInZone : public ZoneTime, public testing::WithParamInterface<ZoneCases> {
protected:
    void SetUp() override { enterZone(GetParam().zone); }
};

TEST_P(AdvanceInZone, LandsWhereSingleStepsLand)
{
    RandomCases cases(20261225, GetParam().change);
    int mismatches = 0;
    for (int i = 0; i < 500 && mismatches < 5; ++i) {
        const Case c = cases.next();
        FixedClock clock(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute);
        // Both start from one record: which of the two times of a repeated
        // hour a new value means is the library's guess.
        const DateTime start = at(c.alarm);
        Alarm alarm;
        alarm.assignTime(start);
        alarm.setRepeat(c.repeat);
        const int steps = alarm.advancePastNow();
        DateTime single(start);
        const int singleSteps = stepByStep(single, c.repeat);
        if (steps != singleSteps || memcmp(&alarm.getTime().storedFields(), &single.storedFields(), sizeof(StoredTm))) {
            ++mismatches;
            ADD_FAILURE() << "repeat " << c.repeat << " from " << wallClock(c.alarm) << " at " << wallClock(c.now)
                          << ": " << steps << " steps to " << describe(alarm.getTime()) << ", single steps "
                          << singleSteps << " to " << describe(single);
        }
    }
}

// Under Wine each zone is a test entry of its own, chosen by this name.
INSTANTIATE_TEST_SUITE_P(Zones, AdvanceInZone, testing::ValuesIn(zones),
                         [](const testing::TestParamInfo<ZoneCases>& info) {
                             std::string name = info.param.zone.name;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}
