/*
 * Saves a varied tree, loads it and saves it again: the two files must match but for the time of
 * the save, and some loaded values are checked directly, since a field lost in both saves would
 * not show in the bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"
#include "support/SampleNoteFile.h"
#include "support/TempDir.h"

namespace {

// The saved time of the settings, the one part of a file that follows the
// clock, blanked out.
std::string withoutSavedTime(std::string file)
{
    // The settings are the last 290 bytes, their saved time is 232 bytes in, and its header takes
    // 6. In a file of 334 bytes that blanks 282 to 317.
    const size_t savedTimeAt = file.size() - 290 + 232 + 6;
    return file.replace(savedTimeAt, 36, 36, '\0');
}

TEST(NoteFileRoundTripTest, SaveLoadSaveGivesTheSameBytes)
{
    TempDir dir;
    const std::string first = dir.file("first.dat");
    const std::string second = dir.file("second.dat");
    NoteFile original;
    fillVariedTree(original);
    ASSERT_TRUE(original.saveToFile(first.c_str()));

    NoteFile loaded;
    ASSERT_TRUE(loaded.loadFromFile(first.c_str()));
    ASSERT_TRUE(loaded.saveToFile(second.c_str()));
    EXPECT_EQ(withoutSavedTime(readFileBytes(second)), withoutSavedTime(readFileBytes(first)));

    ASSERT_EQ(loaded.getBoards().count(), 4);
    const Noteboard* texts = loaded.getBoards().firstBoard();
    EXPECT_STREQ(texts->getName().chars(), "Texts");
    EXPECT_STREQ(texts->firstNote()->getText(), "first\r\nsecond");
    EXPECT_EQ(loaded.getSettings().windowRect.left, -20);
    EXPECT_EQ(loaded.getSettings().startAutomatically, 0);
    EXPECT_STREQ(loaded.getSettings().printFont.description().chars(), "System");
}

}
