/*
 * Checks how Settings goes to and from its binary file, byte by byte. Helpers build version 1 and
 * version 2 records from distinct field values; the tests write these to a temporary file, load
 * them, save again and compare the bytes on both sides of the saved time. That time is left out of
 * the comparison because each save stamps the present one. Other tests cover the defaults of a
 * fresh object and how the modified flag passes between Settings and its fonts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "tools/Settings.h"

namespace {

using namespace bytes;

class SettingsTest : public testing::Test {
protected:
    // Must stay declared before path, whose initializer calls dir.file().
    TempDir dir;
    std::string path = dir.file("settings.dat");
};

// A font told apart from the others by its height.
std::string fontOfHeight(int32_t height)
{
    // The height is the first four bytes of a LOGFONTA, so they are replaced and the rest of the
    // system font is kept.
    return font(le32(height) + systemFontBytes().substr(4));
}

// The fields of a version-1 record, up to timestampNewNotes, and those
// that version 2 adds: each one different from every other and from its
// default, so that no two fields can be taken for each other.
std::string versionOneFields()
{
    return le32(2) + le32(10) + le32(20) + le32(310) + le32(420) + fontOfHeight(11) + fontOfHeight(12) +
           fontOfHeight(13) + le32(3) + le32(4) + july1999() + le32(5) + le32(6);
}

std::string versionTwoFields()
{
    return versionOneFields() + le32(7) + le32(8);
}

// Where the saved time lies in either record.
const size_t SAVED_TIME_AT = 232;
// With the time at 232 and 42 bytes long, 16 bytes follow in a 290-byte version 2 record: its last
// four 32-bit options.
const size_t SAVED_TIME_SIZE = 42;

TEST_F(SettingsTest, DefaultsOfAFreshRecord)
{
    Settings s;
    EXPECT_EQ(s.saveWindowPosition, 0);
    // The OR of the four edges is 0 only when each of them is 0.
    EXPECT_EQ(s.windowRect.left | s.windowRect.top | s.windowRect.right | s.windowRect.bottom, 0);
    EXPECT_EQ(memcmp(&s.tabFont.getLogFont(), &FontSpec(0).getLogFont(), sizeof(LOGFONTA)), 0);
    EXPECT_EQ(memcmp(&s.listFont.getLogFont(), &FontSpec(0).getLogFont(), sizeof(LOGFONTA)), 0);
    EXPECT_EQ(memcmp(&s.printFont.getLogFont(), &FontSpec(1).getLogFont(), sizeof(LOGFONTA)), 0);
    EXPECT_EQ(s.monthFirstDates, 0);
    EXPECT_EQ(s.popDialogForAlarms, 1);
    EXPECT_EQ(s.alwaysOnTop, 0);
    EXPECT_EQ(s.timestampNewNotes, 0);
    EXPECT_EQ(s.simpleEditByDefault, 0);
    EXPECT_EQ(s.startAutomatically, 1);
    EXPECT_FALSE(s.isModified(1));
}

TEST_F(SettingsTest, WritesVersionTwoWithTheTimeOfTheSave)
{
    Settings s;
    s.lastSaved = DateTime(1999, 7, 5, 9, 5);
    ASSERT_TRUE(s.saveToFile(path.c_str()));
    const std::string file = readFileBytes(path);
    ASSERT_EQ(file.size(), 290u);
    EXPECT_EQ(file.substr(0, SAVED_TIME_AT), settings(july1999()).substr(0, SAVED_TIME_AT));
    EXPECT_EQ(file.substr(SAVED_TIME_AT, 6), header(2, 1));
    EXPECT_NE(file.substr(SAVED_TIME_AT, SAVED_TIME_SIZE), july1999()) << "the present time, not the field";
    EXPECT_EQ(file.substr(SAVED_TIME_AT + SAVED_TIME_SIZE), settings(july1999()).substr(SAVED_TIME_AT + SAVED_TIME_SIZE));
}

TEST_F(SettingsTest, ReadsEveryFieldIntoItsOwnPlaceAndWritesItBackThere)
{
    // Options such as 2 to 8 also show that loading keeps the numbers as stored and does not
    // reduce them to 0 or 1.
    const std::string record = header(3, 2) + versionTwoFields();
    ASSERT_TRUE(writeFileBytes(path, record));
    Settings s;
    ASSERT_TRUE(s.loadFromFile(path.c_str()));
    EXPECT_EQ(s.saveWindowPosition, 2);
    EXPECT_EQ(s.windowRect.left, 10);
    EXPECT_EQ(s.windowRect.top, 20);
    EXPECT_EQ(s.windowRect.right, 310);
    EXPECT_EQ(s.windowRect.bottom, 420);
    EXPECT_EQ(s.tabFont.getLogFont().lfHeight, 11);
    EXPECT_EQ(s.listFont.getLogFont().lfHeight, 12);
    EXPECT_EQ(s.printFont.getLogFont().lfHeight, 13);
    EXPECT_EQ(s.monthFirstDates, 3);
    EXPECT_EQ(s.popDialogForAlarms, 4);
    EXPECT_EQ(s.lastSaved.year(), 1999);
    EXPECT_EQ(s.lastSaved.minute(), 5);
    EXPECT_EQ(s.alwaysOnTop, 5);
    EXPECT_EQ(s.timestampNewNotes, 6);
    EXPECT_EQ(s.simpleEditByDefault, 7);
    EXPECT_EQ(s.startAutomatically, 8);

    ASSERT_TRUE(s.saveToFile(path.c_str()));
    const std::string file = readFileBytes(path);
    ASSERT_EQ(file.size(), record.size());
    EXPECT_EQ(file.substr(0, SAVED_TIME_AT), record.substr(0, SAVED_TIME_AT));
    EXPECT_EQ(file.substr(SAVED_TIME_AT + SAVED_TIME_SIZE), record.substr(SAVED_TIME_AT + SAVED_TIME_SIZE));
}

TEST_F(SettingsTest, VersionOneKeepsTheLaterOptionsAtTheirDefaults)
{
    ASSERT_TRUE(writeFileBytes(path, header(3, 1) + versionOneFields()));
    Settings s;
    ASSERT_TRUE(s.loadFromFile(path.c_str()));
    EXPECT_EQ(s.timestampNewNotes, 6);
    EXPECT_EQ(s.simpleEditByDefault, 0);
    EXPECT_EQ(s.startAutomatically, 1);

    ASSERT_TRUE(s.saveToFile(path.c_str()));
    const std::string file = readFileBytes(path);
    ASSERT_EQ(file.size(), 290u);
    EXPECT_EQ(file.substr(0, 6), header(3, 2));
    // versionOneFields() has no header, so offsets in it are six lower than in the file: the time
    // lies at 226.
    EXPECT_EQ(file.substr(6, SAVED_TIME_AT - 6), versionOneFields().substr(0, SAVED_TIME_AT - 6));
    // 5 and 6 come from the old record, 0 and 1 are the defaults that saving as version 2 adds.
    EXPECT_EQ(file.substr(SAVED_TIME_AT + SAVED_TIME_SIZE), le32(5) + le32(6) + le32(0) + le32(1));
}

TEST_F(SettingsTest, VersionZeroKeepsEveryFieldAndVersionThreeFails)
{
    ASSERT_TRUE(writeFileBytes(path, header(3, 0)));
    Settings s;
    // Both values differ from the defaults, so a load that reset the fields would show.
    s.startAutomatically = 0;
    s.alwaysOnTop = 1;
    EXPECT_TRUE(s.loadFromFile(path.c_str()));
    EXPECT_EQ(s.startAutomatically, 0);
    EXPECT_EQ(s.alwaysOnTop, 1);

    // The fields are complete, so it is the version number that makes the load fail, not a lack of
    // data.
    ASSERT_TRUE(writeFileBytes(path, header(3, 3) + versionTwoFields()));
    Settings refused;
    EXPECT_FALSE(refused.loadFromFile(path.c_str()));
    EXPECT_EQ(refused.saveWindowPosition, 0);
}

TEST_F(SettingsTest, ChangesAreSeenThroughTheFontsButNotTheSavedTime)
{
    Settings s;
    s.lastSaved.setTime(3, 4);
    EXPECT_FALSE(s.isModified(1));
    s.listFont.copyFrom(FontSpec(1));
    // With 0 only the record's own flag counts; with 1 the fonts are asked too, and the copy has
    // marked listFont.
    EXPECT_FALSE(s.isModified(0));
    EXPECT_TRUE(s.isModified(1));
    s.setModified(0, 1);
    EXPECT_FALSE(s.listFont.isModified(0));
    // The second 1 carries the flag down to the fonts, even to printFont, which nothing here has
    // changed.
    s.setModified(1, 1);
    EXPECT_TRUE(s.printFont.isModified(0));
}

}
