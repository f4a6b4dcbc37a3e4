#include <gtest/gtest.h>

#include <cstring>

#include "support/RecordBytes.h"
#include "support/TempDir.h"
#include "tools/Settings.h"

namespace {

using namespace bytes;

class SettingsTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("settings.dat");
};

// A version-1 record: the fields up to timestampNewNotes, every one changed.
std::string changedVersionOne()
{
    return header(3, 1) + le32(1) + le32(10) + le32(20) + le32(310) + le32(420) + font(fixedFontBytes()) +
           font(fixedFontBytes()) + font(systemFontBytes()) + le32(1) + le32(0) + july1999() + le32(1) + le32(1);
}

TEST_F(SettingsTest, DefaultsOfAFreshRecord)
{
    Settings s;
    EXPECT_EQ(s.saveWindowPosition, 0);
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
    EXPECT_EQ(file.substr(0, 232), settings(july1999()).substr(0, 232));
    EXPECT_EQ(file.substr(232, 6), header(2, 1));
    EXPECT_NE(file.substr(232, 42), july1999()) << "the present time, not the field";
    EXPECT_EQ(file.substr(274), settings(july1999()).substr(274));
}

TEST_F(SettingsTest, VersionOneKeepsTheLaterOptionsAtTheirDefaults)
{
    ASSERT_TRUE(writeFileBytes(path, changedVersionOne()));
    Settings s;
    ASSERT_TRUE(s.loadFromFile(path.c_str()));
    EXPECT_EQ(s.saveWindowPosition, 1);
    EXPECT_EQ(s.windowRect.left, 10);
    EXPECT_EQ(s.windowRect.bottom, 420);
    EXPECT_STREQ(s.tabFont.description().chars(), "Courier");
    EXPECT_STREQ(s.printFont.description().chars(), "System");
    EXPECT_EQ(s.monthFirstDates, 1);
    EXPECT_EQ(s.popDialogForAlarms, 0);
    EXPECT_EQ(s.lastSaved.year(), 1999);
    EXPECT_EQ(s.alwaysOnTop, 1);
    EXPECT_EQ(s.timestampNewNotes, 1);
    EXPECT_EQ(s.simpleEditByDefault, 0);
    EXPECT_EQ(s.startAutomatically, 1);

    ASSERT_TRUE(s.saveToFile(path.c_str()));
    const std::string file = readFileBytes(path);
    ASSERT_EQ(file.size(), 290u);
    EXPECT_EQ(file.substr(0, 6), header(3, 2));
    EXPECT_EQ(file.substr(6, 226), changedVersionOne().substr(6, 226));
}

TEST_F(SettingsTest, VersionZeroKeepsEveryFieldAndVersionThreeFails)
{
    ASSERT_TRUE(writeFileBytes(path, header(3, 0)));
    Settings s;
    s.startAutomatically = 0;
    s.alwaysOnTop = 1;
    EXPECT_TRUE(s.loadFromFile(path.c_str()));
    EXPECT_EQ(s.startAutomatically, 0);
    EXPECT_EQ(s.alwaysOnTop, 1);

    ASSERT_TRUE(writeFileBytes(path, header(3, 3) + changedVersionOne().substr(6) + le32(1) + le32(0)));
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
    EXPECT_FALSE(s.isModified(0));
    EXPECT_TRUE(s.isModified(1));
    s.setModified(0, 1);
    EXPECT_FALSE(s.listFont.isModified(0));
    s.setModified(1, 1);
    EXPECT_TRUE(s.printFont.isModified(0));
}

}
