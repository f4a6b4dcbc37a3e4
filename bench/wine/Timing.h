#pragma once
#include <functional>
#include <vector>

// A clock in milliseconds.
double nowMs();
// The middle value (the mean of the two middle ones for an even count).
double median(std::vector<double> values);
// The median of repeated runs of a measurement that returns milliseconds:
// at least one run, then more while the time spent stays under the budget,
// at most maxRuns.
double medianMs(const std::function<double()>& run, int maxRuns = 7, double budgetMs = 4000);
// One row of the benchmark table: what|size|ours|baseline|unit|goal.
void printRow(const char* what, int size, double ours, double baseline, const char* unit, const char* goal);
