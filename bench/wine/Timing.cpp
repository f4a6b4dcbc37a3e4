/*
 * Reads the performance counter as milliseconds, takes medians of repeated measurements and prints
 * result rows. medianMs doesn't time anything itself: it adds up the durations that run returns
 * and passes them to median, which sorts its own copy.
 */
#include "Timing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

double nowMs()
{
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianMs(const std::function<double()>& run, int maxRuns, double budgetMs)
{
    std::vector<double> times;
    double spent = 0;
    // The budget is checked between runs, so the last one may overshoot: runs of 3000 ms against
    // 4000 stop after two.
    while (times.empty() || (int(times.size()) < maxRuns && spent < budgetMs)) {
        const double t = run();
        times.push_back(t);
        spent += t;
    }
    return median(times);
}

void printRow(const char* what, int size, double ours, double baseline, const char* unit, const char* goal)
{
    printf("%s|%d|%.3f|%.3f|%s|%s\n", what, size, ours, baseline, unit, goal);
    fflush(stdout);
}
