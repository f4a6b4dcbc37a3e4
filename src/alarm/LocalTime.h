#pragma once
#include <cstddef>
#include <cstdint>

#include "alarm/DateTime.h"

// The C library's local-time conversions over the stored record, held to
// the limits of a 32-bit time: instants from 1 January 1970 00:00:00 UTC up
// to 19 January 2038 03:14:07 UTC, and a year field (as it stands and with
// the month folded in) between these two years. A library with a wider time
// type is held to the same limits, so that both builds agree.
const int LOCAL_YEAR_FIRST = 1969;
const int LOCAL_YEAR_LAST = 2039;

// mktime of the record with the daylight-saving flag left to the library
// (set to -1). On success the record is the folded one; on failure its
// other fields stay as they were.
bool localToInstant(StoredTm& fields, int64_t& instant);
// The instant a normalised record stands for. In the hour that the autumn
// change repeats, the record's own daylight-saving flag (as localtime left
// it) says which of the two it is; the libraries guess differently when
// left to choose, and an hourly step could then never pass that hour.
bool exactInstant(const StoredTm& fields, int64_t& instant);
// localtime of an instant; false, and the record untouched, out of range.
bool instantToLocal(int64_t instant, StoredTm& fields);
// strftime of the record; the length written, 0 when it does not fit.
size_t formatLocal(const StoredTm& fields, const char* pattern, char* text, size_t capacity);
