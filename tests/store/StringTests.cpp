/*
 * Checks the string class in memory, as a reader of resource texts and as a stored record. Much of
 * it is about the modified flag: the constructors tested leave it clear, assign and append set it
 * only under certain conditions, and takeToken sets it when it consumes. The record tests feed raw
 * bytes through a file or an in-memory stream and expect a failed read to return 0 and leave the
 * string empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/FileStream.h"
#include "store/Stream.h"
#include "res/StringIds.h"
#include "store/String.h"
#include "support/TempDir.h"
#include "support/TestStrings.h"
#include "support/CaseName.h"
#include "support/MemoryStream.h"
#include "support/RecordBytes.h"

namespace {

TEST(StringTest, EmptyStringHoldsNoBufferAndCharsIsNeverNull)
{
    String s;
    EXPECT_TRUE(s.isEmpty());
    ASSERT_NE(s.chars(), nullptr);
    EXPECT_STREQ(s.chars(), "");
    EXPECT_EQ(s.length(), 0);
    String fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.isEmpty());
    String fromEmpty("");
    EXPECT_TRUE(fromEmpty.isEmpty());
    EXPECT_FALSE(fromEmpty.isModified(0)) << "a constructed string is unchanged";
}

// An empty string holds no buffer, so the literal is a different pointer and counts as a change;
// two empty Strings compare equal, and so do a string and its own chars().
TEST(StringTest, AssignMarksOnlyWhenThePointerChanges)
{
    String a;
    a.assign("");
    EXPECT_TRUE(a.isModified(0)) << "assigning the empty text to an empty string marks it";
    EXPECT_TRUE(a.isEmpty());

    String b, c;
    b.assign(c);
    EXPECT_FALSE(b.isModified(0)) << "one empty String assigned to another marks nothing";

    String d("text");
    d.assign(d.chars());
    EXPECT_FALSE(d.isModified(0));
    EXPECT_STREQ(d.chars(), "text");
    d.assign(d);
    EXPECT_FALSE(d.isModified(0));

    String e("abcdef");
    // The source lies inside the buffer being replaced, so the old buffer must live until "cdef"
    // has been copied.
    e.assign(e.chars() + 2);
    EXPECT_STREQ(e.chars(), "cdef") << "assigning a tail of itself";
    EXPECT_TRUE(e.isModified(0));

    String f("abc");
    f.assign(f.chars() + f.length());
    EXPECT_TRUE(f.isEmpty()) << "assigning its own empty end";
    EXPECT_TRUE(f.isModified(0));
}

TEST(StringTest, AppendOfNothingChangesAndMarksNothing)
{
    String s("ab");
    s.append("");
    s.append(static_cast<const char*>(nullptr));
    s.append(String());
    EXPECT_FALSE(s.isModified(0));
    EXPECT_STREQ(s.chars(), "ab");
    s.append(String("cd"));
    EXPECT_TRUE(s.isModified(0));
    EXPECT_STREQ(s.chars(), "abcd");
    EXPECT_EQ(s.length(), 4);
}

TEST(StringTest, ClearMarksAndEmpties)
{
    String s("x");
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(s.isModified(0));
    String t;
    t.clear();
    EXPECT_TRUE(t.isModified(0));
}

TEST(StringTest, CopyIsDeepAndUnmarked)
{
    String a("hello");
    String b(a);
    EXPECT_NE(a.chars(), b.chars());
    EXPECT_STREQ(b.chars(), "hello");
    EXPECT_FALSE(b.isModified(0));
    b = "other";
    EXPECT_STREQ(a.chars(), "hello");
}

TEST(StringTest, LoadResourceTakesEntriesBelow511Characters)
{
    String s;
    EXPECT_STREQ(s.loadResource(STR_CAPTION), "Pinwick");
    EXPECT_STREQ(String(STR_SAVE_FAILED).chars(), "Error saving Note  file!");
    EXPECT_EQ(String(STR_NOTE_RULE).length(), 82);
    // 510 characters is the longest text accepted; one of 511 comes back empty and is not cut
    // short.
    EXPECT_STREQ(String(TEST_STRING_510).chars(), std::string(510, 'x').c_str());
    EXPECT_TRUE(String(TEST_STRING_511).isEmpty());
    s.assign("old");
    EXPECT_STREQ(s.loadResource(TEST_STRING_MISSING), "");
    EXPECT_TRUE(s.isEmpty());
}

// Each name of the string table shows its own text: no two entries share a
// number, and the table holds every text as it is written.
TEST(StringTest, EveryTableEntryLoadsItsOwnText)
{
    struct Entry {
        StringId id;
        const char* text;
    };
    // strings.def is included as data: PW_STRING turns each entry into one pair and drops the
    // number, so a new entry is tested without a change here. The #undef lets a later include
    // define the macro its own way.
    const Entry entries[] = {
#define PW_STRING(name, number, text) {name, text},
#include "res/strings.def"
#undef PW_STRING
    };
    for (const Entry& entry : entries)
        EXPECT_STREQ(String(entry.id).chars(), entry.text) << "entry " << int(entry.id);
}

TEST(StringTest, FormatStringCutsAt2047)
{
    String s;
    EXPECT_EQ(String::formatString(s, "%d repeated", 3), 10);
    EXPECT_STREQ(s.chars(), "3 repeated");
    const std::string big(3000, 'y');
    // The result is the full formatted length, as with snprintf, not the 2047 characters kept; a
    // result above length() means the text was cut.
    EXPECT_EQ(String::formatString(s, "%s", big.c_str()), 3000);
    EXPECT_EQ(s.length(), 2047);
}

TEST(StringTest, Find)
{
    EXPECT_EQ(String("abcb").find('b'), 1);
    EXPECT_EQ(String("abc").find('z'), -1);
    EXPECT_EQ(String().find('a'), -1);
}

struct FindTextCase {
    const char* haystack;
    const char* needle;
    int matchCase;
    int expected;
};

class FindTextTest : public testing::TestWithParam<FindTextCase> {};

TEST_P(FindTextTest, FindsTheFirstOccurrence)
{
    const FindTextCase& c = GetParam();
    EXPECT_EQ(String(c.haystack).findText(c.needle, c.matchCase), c.expected) << c.haystack << " / " << c.needle;
}

// An empty needle is found at 0, but not in an empty string. The bytes C4 and E4 are a capital and
// a small letter in Latin-1, yet ignoring case does not extend to them. In "aaab" the try at 0
// fails on its third character, and the search has to resume at 1 to find "aab".
INSTANTIATE_TEST_SUITE_P(Cases, FindTextTest,
    testing::Values(FindTextCase{"buy milk tomorrow", "MiLk", 0, 4},
                    FindTextCase{"BUY MILK", "milk", 0, 4},
                    FindTextCase{"buy milk", "MiLk", 1, -1},
                    FindTextCase{"buy milk", "milk", 1, 4},
                    FindTextCase{"abc", "", 0, 0},
                    FindTextCase{"", "", 0, -1},
                    FindTextCase{"", "a", 0, -1},
                    FindTextCase{"abc", "abcd", 0, -1},
                    FindTextCase{"\xC4pfel", "\xE4pfel", 0, -1},
                    FindTextCase{"aaab", "aab", 0, 1}));

TEST(StringTest, FindTextOfNullIsNotFound)
{
    EXPECT_EQ(String("abc").findText(nullptr, 0), -1);
}

// left takes a count and mid a start offset. Below zero both act as 0, giving nothing from left
// and the whole text from mid; past the end left gives it all and mid nothing.
TEST(StringTest, LeftAndMidClampTheirArgument)
{
    const String s("hello");
    EXPECT_STREQ(s.left(2).chars(), "he");
    EXPECT_TRUE(s.left(0).isEmpty());
    EXPECT_TRUE(s.left(-3).isEmpty());
    EXPECT_STREQ(s.left(5).chars(), "hello");
    EXPECT_STREQ(s.left(9).chars(), "hello");
    EXPECT_STREQ(s.mid(3).chars(), "lo");
    EXPECT_STREQ(s.mid(0).chars(), "hello");
    EXPECT_STREQ(s.mid(-1).chars(), "hello");
    EXPECT_TRUE(s.mid(5).isEmpty());
    EXPECT_TRUE(s.mid(6).isEmpty());
}

TEST(StringTest, TakeTokenTakesCrLfLinesInTurn)
{
    // The second argument 1 removes the token and its break from s. CR LF goes as one break, so
    // after "one" the rest starts at "two" with no empty line between.
    String s("one\r\ntwo\r\nthree");
    EXPECT_STREQ(s.takeToken('\n', 1).chars(), "one");
    EXPECT_STREQ(s.takeToken('\n', 1).chars(), "two");
    EXPECT_STREQ(s.takeToken('\n', 1).chars(), "three");
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(s.takeToken('\n', 1).isEmpty());
}

// Asked for LF, takeToken also accepts a lone CR. In the first string the LF ends "a", then the CR
// ends an empty line, leaving "b".
TEST(StringTest, TakeTokenLineBreakRules)
{
    String lfcr("a\n\rb");
    EXPECT_STREQ(lfcr.takeToken('\n', 1).chars(), "a");
    EXPECT_STREQ(lfcr.takeToken('\n', 1).chars(), "") << "LF CR is two separators";
    EXPECT_STREQ(lfcr.chars(), "b");

    String cr("a\rb");
    EXPECT_STREQ(cr.takeToken('\n', 1).chars(), "a");
    EXPECT_STREQ(cr.chars(), "b");

    String trailing("a\r\n");
    EXPECT_STREQ(trailing.takeToken('\n', 1).chars(), "a");
    EXPECT_TRUE(trailing.isEmpty());
}

TEST(StringTest, TakeTokenWithoutSeparatorTakesAll)
{
    String s("whole text");
    EXPECT_STREQ(s.takeToken('\n', 1).chars(), "whole text");
    EXPECT_TRUE(s.isEmpty());

    // With 0 the call only peeks: the text and the flag stay as they were, and the next call
    // returns "a" again.
    String keep("a,b");
    EXPECT_STREQ(keep.takeToken(',', 0).chars(), "a");
    EXPECT_STREQ(keep.chars(), "a,b");
    EXPECT_FALSE(keep.isModified(0));
    EXPECT_STREQ(keep.takeToken(',', 1).chars(), "a");
    EXPECT_STREQ(keep.chars(), "b");

    String empty;
    empty.takeToken('\n', 1);
    EXPECT_TRUE(empty.isModified(0)) << "consuming marks at once";
}

class StringRecordTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("s.dat");
};

// 13 bytes are 4 of class id, 2 of version, 4 of length and 3 for "ab" with its zero, the numbers
// with the low byte first. An empty string stores length 0 and no terminator, 10 bytes. The
// explicit sizes are needed because the literals contain zeros that would otherwise end them.
TEST_F(StringRecordTest, StoredFormCountsTheTerminator)
{
    String s("ab");
    ASSERT_TRUE(s.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), std::string("\1\0\0\0\1\0\3\0\0\0ab\0", 13));
    String empty;
    ASSERT_TRUE(empty.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), std::string("\1\0\0\0\1\0\0\0\0\0", 10));
}

struct StringRecordCase {
    const char* what;
    std::string bytes;
    int ok;
    const char* text;
};

class StringReadTest : public StringRecordTest, public testing::WithParamInterface<StringRecordCase> {};

TEST_P(StringReadTest, Reads)
{
    const StringRecordCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    String s("previous");
    EXPECT_EQ(s.loadFromFile(path.c_str()), c.ok) << c.what;
    EXPECT_STREQ(s.chars(), c.text) << c.what;
}

// Version 0 ends after its header and gives an empty string. A length of 2 over "ab" has no stored
// zero, yet the text still ends properly. Two literals are split before "ab" because a hex escape
// would take a and b as further digits.
INSTANTIATE_TEST_SUITE_P(Cases, StringReadTest,
    testing::Values(
        StringRecordCase{"text", std::string("\1\0\0\0\1\0\3\0\0\0ab\0", 13), 1, "ab"},
        StringRecordCase{"length 0", std::string("\1\0\0\0\1\0\0\0\0\0", 10), 1, ""},
        StringRecordCase{"version 0", std::string("\1\0\0\0\0\0", 6), 1, ""},
        StringRecordCase{"version 2", std::string("\1\0\0\0\2\0\0\0\0\0", 10), 0, ""},
        StringRecordCase{"no terminator", std::string("\1\0\0\0\1\0\2\0\0\0ab", 12), 1, "ab"},
        StringRecordCase{"length 1", std::string("\1\0\0\0\1\0\1\0\0\0\0", 11), 1, ""},
        StringRecordCase{"short characters", std::string("\1\0\0\0\1\0\5\0\0\0ab", 12), 0, ""},
        StringRecordCase{"huge length", std::string("\1\0\0\0\1\0\xF0\xFF\xFF\x7F" "ab", 12), 0, ""},
        StringRecordCase{"negative length", std::string("\1\0\0\0\1\0\xFF\xFF\xFF\xFF" "ab", 12), 0, ""},
        StringRecordCase{"another class", std::string("\2\0\0\0\1\0\0\0\0\0", 10), 0, ""}),
    CaseWhat());

// A stored length the bytes cannot hold fails the record before anything
// is allocated for it: the stream is never asked for more than it holds.
struct LengthCase {
    const char* what;
    int32_t length;
    // Whether the stream can tell how many bytes it holds; the cases without a size test negative
    // lengths only.
    MemoryStream::Size size;
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.what;
}

class StringLengthGuardTest : public testing::TestWithParam<LengthCase> {};

TEST_P(StringLengthGuardTest, FailsWithoutTrustingTheLength)
{
    const LengthCase& c = GetParam();
    MemoryStream stream(bytes::header(1, 1) + bytes::le32(c.length) + "abc", c.size);
    String s("previous");
    EXPECT_FALSE(s.read(stream));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(stream.askedForMoreThanItHolds);
}

// 0x100000 asks for 1048576 bytes where 3 are left. Taken as unsigned, -1 would be 4294967295 and
// INT32_MIN 2147483648, so the sign has to be checked even when the size is unknown.
INSTANTIATE_TEST_SUITE_P(Cases, StringLengthGuardTest,
    testing::Values(
        LengthCase{"more than is left", 0x100000, MemoryStream::SIZED},
        LengthCase{"almost 2 GB", 0x7FFFFFF0, MemoryStream::SIZED},
        LengthCase{"negative", -1, MemoryStream::SIZED},
        LengthCase{"negative on a stream that cannot tell its size", -1, MemoryStream::UNSIZED},
        LengthCase{"2 GB on a stream that cannot tell its size", INT32_MIN, MemoryStream::UNSIZED}),
    CaseWhat());

} // namespace
