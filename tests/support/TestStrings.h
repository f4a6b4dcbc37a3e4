#pragma once
#include "res/StringIds.h"

// Entries of the test binaries' own string table, beside the program's.
const StringId TEST_STRING_510 = StringId(9510);
const StringId TEST_STRING_511 = StringId(9511);
const StringId TEST_STRING_MISSING = StringId(9999);
