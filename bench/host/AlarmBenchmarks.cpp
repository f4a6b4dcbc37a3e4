// One move of an hourly alarm of 2 January 1970 past a present of 26
// December 2026 (499,480 steps), beside the same steps taken one at a time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "alarm/Alarm.h"

namespace {

void readDecember2026(ClockReading& now)
{
    now = {2026, 12, 26, 0, 30};
}

// In the zone of the alarm tests, with the clock at the present above.
Alarm hourlyAlarmOf(int year)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setClockSource(readDecember2026);
    Alarm alarm;
    alarm.assignTime(DateTime(year, 1, 2, 9, 0));
    alarm.setRepeat(REPEAT_HOURLY);
    return alarm;
}

void advanceHourly(benchmark::State& state)
{
    const Alarm alarm = hourlyAlarmOf(int(state.range(0)));
    for (auto _ : state) {
        Alarm moved(alarm);
        if (moved.advancePastNow() == 0)
            state.SkipWithError("the alarm did not move");
    }
}

void advanceHourly_baseline(benchmark::State& state)
{
    const Alarm alarm = hourlyAlarmOf(int(state.range(0)));
    for (auto _ : state) {
        DateTime now;
        now.setNow();
        DateTime time = alarm.getTime();
        int steps = 0;
        do {
            if (!time.addSeconds(3600))
                state.SkipWithError("a step failed");
            ++steps;
        } while (time.isBefore(now));
        benchmark::DoNotOptimize(steps);
    }
}

BENCHMARK(advanceHourly)->Arg(1970)->Unit(benchmark::kMillisecond);
BENCHMARK(advanceHourly_baseline)->Arg(1970)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
