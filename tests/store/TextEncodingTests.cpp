/*
 * Tests the check for UTF-8, the cutting of text to a byte limit and the conversion of legacy
 * bytes to UTF-8. The first two run from tables, one test per row, named by CaseWhat after the
 * row's what text. Those texts must therefore stay distinct within a table even after their
 * punctuation has become '_'.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "store/TextEncoding.h"
#include "store/Utf8.h"
#include "support/CaseName.h"

namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

class Utf8CheckTest : public testing::TestWithParam<Utf8Case> {
};

TEST_P(Utf8CheckTest, TellsUtf8FromOtherBytes)
{
    const Utf8Case& c = GetParam();
    // The answer must be exactly 1 or 0; another nonzero value would fail.
    EXPECT_EQ(isUtf8(c.bytes.data(), c.bytes.size()), c.valid ? 1 : 0);
}

// C0 AF would decode to 2F, which fits in one byte, and F4 90 80 80 to 110000, one past the last
// code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8CheckTest,
    testing::Values(Utf8Case{"ascii", "plain text\r\n", true},
                    Utf8Case{"five scripts", "caf\xC3\xA9 \xCE\x91\xCE\xB8 \xD0\x96 \xE4\xB8\xAD \xF0\x9F\x98\x80", true},
                    Utf8Case{"cp1252 e acute", "caf\xE9", false},
                    Utf8Case{"cp1252 euro and quotes", "\x80 \x93quoted\x94", false},
                    Utf8Case{"lead byte at the end", "ab\xC3", false},
                    Utf8Case{"overlong slash", "\xC0\xAF", false},
                    Utf8Case{"overlong three bytes", "\xE0\x80\xAF", false},
                    Utf8Case{"surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
                    Utf8Case{"lone continuation", "a\x80z", false}),
    CaseWhat());

struct CutCase {
    const char* what;
    const char* text;
    int maxBytes;
    int cut;
};

class Utf8CutTest : public testing::TestWithParam<CutCase> {
};

TEST_P(Utf8CutTest, CutsBetweenCharacters)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(utf8CutLength(c.text, c.maxBytes), c.cut);
}

// A character that would be split is left out whole: a limit of 5 falls inside the second three
// byte character, so the cut is at 3.
INSTANTIATE_TEST_SUITE_P(
    Limits, Utf8CutTest,
    testing::Values(CutCase{"shorter than the limit", "ab", 5, 2},
                    CutCase{"ascii at the limit", "abcdef", 4, 4},
                    CutCase{"inside a two byte character", "a\xC3\xA9z", 2, 1},
                    CutCase{"after a two byte character", "a\xC3\xA9z", 3, 3},
                    CutCase{"inside a three byte character", "\xE4\xB8\xAD\xE6\x96\x87", 5, 3},
                    CutCase{"inside a four byte character", "x\xF0\x9F\x98\x80", 4, 1},
                    CutCase{"nothing", "abc", 0, 0}),
    CaseWhat());

// Releases the converted text even when an ASSERT leaves the test early.
struct FreeText {
    explicit FreeText(char* t) : text(t) {}
    ~FreeText() { free(text); }
    char* text;
};

TEST(LegacyTextTest, Windows1252BytesBecomeTheirCharactersInUtf8)
{
    FreeText converted(legacyToUtf8("caf\xE9 \x80 \x93q\x94 \xFF", 12));
    ASSERT_NE(converted.text, nullptr);
    EXPECT_STREQ(converted.text, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC3\xBF");
}

TEST(LegacyTextTest, AUtf8LegacyCodePageStandsForWindows1252)
{
    setLegacyCodePage(CP_UTF8);
    EXPECT_EQ(legacyCodePage(), 1252u);
}

}
