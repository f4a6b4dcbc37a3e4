/*
 * Checks that noteMatches finds UTF-8 text in a note whatever its case, in several scripts, and
 * still tells different letters apart. Each FindCase becomes one test.
 */
#include <gtest/gtest.h>

#include "store/Note.h"
#include "support/CaseName.h"
#include "tools/NoteSearch.h"

namespace {

struct FindCase {
    const char* what;
    const char* text;
    const char* search;
    bool found;
};

class NoteSearchTest : public testing::TestWithParam<FindCase> {
};

TEST_P(NoteSearchTest, FindsLettersOfEveryScriptWithoutRegardToCase)
{
    const FindCase& c = GetParam();
    Note note;
    // The title contains none of the searched strings, so a match can come only from the text.
    note.setTitle("title");
    note.setText(c.text);
    EXPECT_EQ(noteMatches(note, c.search, FIND_IN_TEXT), c.found ? 1 : 0);
}

// Literals are split after some escapes because a hex escape swallows every hex digit that
// follows: "\xA9" "cole" must not be read as \xA9c. In the final sigma case the text ends in CF 82
// and the search in CE A3, whose plain small letter is CF 83, so lower-casing alone would not
// match them.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoteSearchTest,
    testing::Values(
        FindCase{"ascii in upper case", "at school today", "SCHOOL", true},
        FindCase{"accented capitals", "l'\xC3\xA9" "cole est ferm\xC3\xA9" "e", "\xC3\x89" "COLE", true},
        FindCase{"accented small letters", "L'\xC3\x89" "COLE", "\xC3\xA9" "cole", true},
        FindCase{"greek with tonos", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 in May",
                 "\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91", true},
        FindCase{"greek final sigma", "\xCF\x8C\xCE\xBB\xCE\xBF\xCF\x82", "\xCE\x8C\xCE\x9B\xCE\x9F\xCE\xA3", true},
        FindCase{"cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\xBC\xD0\xbe\xD1\x81", true},
        FindCase{"chinese", "\xE6\x98\x8E\xE5\xA4\xA9\xE5\xBC\x80\xE4\xBC\x9A", "\xE5\xBC\x80\xE4\xBC\x9A", true},
        FindCase{"japanese", "\xE3\x81\x8B\xE3\x81\xAA\xE3\x82\xAB\xE3\x83\x8A", "\xE3\x82\xAB\xE3\x83\x8A", true},
        FindCase{"emoji", "cake \xF0\x9F\x8E\x82 at four", "\xF0\x9F\x8E\x82", true},
        FindCase{"other accent", "\xC3\xA9" "cole", "\xC3\xA8" "cole", false},
        FindCase{"a letter not in the text", "\xE6\x98\x8E\xE5\xA4\xA9", "\xE5\xBC\x80", false}),
    CaseWhat());

}
