/*
 * Checks FontSpec both in memory and as a font file, comparing the raw bytes of its LOGFONTA with
 * those built by the bytes helpers. FontSpec(0) starts as the system font and FontSpec(1) as the
 * fixed one. The file tests write into a temporary directory that belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "store/FileStream.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "tools/FontSpec.h"

namespace {

std::string logFontBytes(const FontSpec& font)
{
    // The length is given because the structure contains zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(&font.getLogFont()), sizeof(LOGFONTA));
}

TEST(FontSpecTest, DefaultsAreTheStockFontsAsTheSystemReportsThem)
{
    EXPECT_EQ(logFontBytes(FontSpec(0)), bytes::systemFontBytes());
    EXPECT_EQ(logFontBytes(FontSpec(1)), bytes::fixedFontBytes());
    EXPECT_FALSE(FontSpec(0).isModified(1));
}

TEST(FontSpecTest, DescriptionIsTheFaceNameAlone)
{
    EXPECT_STREQ(FontSpec(0).description().chars(), "System");
    EXPECT_STREQ(FontSpec(1).description().chars(), "Courier");
}

class FontFileTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("font.dat");
};

TEST_F(FontFileTest, WritesHeaderAndTheSixtyBytes)
{
    FontSpec font(1);
    ASSERT_TRUE(font.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), bytes::font(bytes::fixedFontBytes()));
}

TEST_F(FontFileTest, ReadsTheRecordAndCopiesIt)
{
    std::string face = bytes::fixedFontBytes();
    // The face name starts at offset 28, after five 4-byte LONGs and eight single bytes. One byte
    // and "ourier" replace the seven of "Courier", so the record keeps its length.
    face.replace(28, 7, std::string("", 1) + "ourier");
    ASSERT_TRUE(writeFileBytes(path, bytes::font(face)));
    FontSpec read(0);
    ASSERT_TRUE(read.loadFromFile(path.c_str()));
    EXPECT_EQ(logFontBytes(read), face);
    EXPECT_STREQ(read.description().chars(), "") << "an empty face name";

    FontSpec copy(0);
    copy.copyFrom(read);
    EXPECT_EQ(logFontBytes(copy), face);
    EXPECT_TRUE(copy.isModified(0));
    FontSpec same(0);
    same.copyFrom(FontSpec(0));
    EXPECT_TRUE(same.isModified(0)) << "marked even when nothing changed";
}

TEST_F(FontFileTest, VersionZeroKeepsTheFontAndVersionTwoFails)
{
    ASSERT_TRUE(writeFileBytes(path, bytes::header(8, 0)));
    // Starting from the fixed font tells a font that was kept from one reset to the system font.
    FontSpec font(1);
    EXPECT_TRUE(font.loadFromFile(path.c_str()));
    EXPECT_EQ(logFontBytes(font), bytes::fixedFontBytes());

    // The record has its full body this time, so only the version can make the load fail.
    ASSERT_TRUE(writeFileBytes(path, bytes::header(8, 2) + bytes::systemFontBytes()));
    EXPECT_FALSE(font.loadFromFile(path.c_str()));
}

}
