// The test a linked file must pass before a note keeps it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/TempDir.h"
#include "ui/LinkedFile.h"

namespace {

TEST(LinkedFile, EveryExistingFileIsAcceptedAndNothingElse)
{
    TempDir dir;
    const std::string folder = dir.file(std::string(100, 'd'));
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string longPath = folder + "\\" + std::string(100, 'f') + ".txt";
    ASSERT_GT(longPath.size(), 200u);
    ASSERT_TRUE(writeFileBytes(longPath, "linked"));
    const std::string shortPath = dir.file("a.txt");
    ASSERT_TRUE(writeFileBytes(shortPath, ""));

    EXPECT_EQ(isExistingFile(shortPath.c_str()), 1);
    EXPECT_EQ(isExistingFile(longPath.c_str()), 1);
    EXPECT_EQ(isExistingFile(folder.c_str()), 0);
    EXPECT_EQ(isExistingFile(dir.file("missing.txt").c_str()), 0);
    EXPECT_EQ(isExistingFile((folder + "\\missing").c_str()), 0);
    EXPECT_EQ(isExistingFile(""), 0);
    EXPECT_EQ(isExistingFile(nullptr), 0);
}

// Wine makes and finds a file whose path is one character longer than a
// path can be; a note may not link it, as the shell is never handed it.
TEST(LinkedFile, APathLongerThanAnyFilesCanBeIsMissing)
{
    TempDir dir;
    const std::string longest = fileAtPathLength(dir, MAX_PATH - 1, "a.txt");
    const std::string tooLong = fileAtPathLength(dir, MAX_PATH, "b.txt");
    ASSERT_TRUE(writeFileBytes(longest, "linked"));
    ASSERT_TRUE(writeFileBytes(tooLong, "linked"));
    ASSERT_NE(GetFileAttributesA(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(isExistingFile(longest.c_str()), 1);
    EXPECT_EQ(isExistingFile(tooLong.c_str()), 0);
}

}  // namespace
