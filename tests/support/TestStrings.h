#pragma once
// Entries of the test binaries' own string table, beside the program's.
enum {
    TEST_STRING_510 = 9510,
    TEST_STRING_511 = 9511,
    TEST_STRING_MISSING = 9999,
};
