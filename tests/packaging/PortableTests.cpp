// The portable zip, unpacked by fresh-prefix.sh into PW_PORTABLE_DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PackageSupport.h"
#include "e2e/PinwickProcess.h"
#include "support/TempDir.h"

namespace {

// Empty when the variable is not set. The first test asserts against that, since "\\Pinwick" added
// to an empty string would name a folder at the root of the drive.
std::string unpacked()
{
    const char* dir = std::getenv("PW_PORTABLE_DIR");
    return dir ? dir : "";
}

TEST(Portable, ZipHoldsOneFolderWithTheProgramItsTextsAndAReadme)
{
    ASSERT_FALSE(unpacked().empty());
    EXPECT_EQ(filesIn(unpacked()), std::vector<std::string>{"Pinwick"});
    const std::string folder = unpacked() + "\\Pinwick";
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"license.txt", "pinwick.exe", "pwhelp.txt", "readme.txt"}));
    EXPECT_EQ(readFileBytes(folder + "\\pinwick.exe"), readFileBytes(builtProgramPath()));
    EXPECT_NE(readFileBytes(folder + "\\readme.txt").find("pinwick.dat"), std::string::npos);
}

// The program writes into the unpacked folder itself, so this test has to stay after the one
// above, whose exact listing has no pinwick.dat.
TEST(Portable, RunsWhereItIsUnpackedAndKeepsItsNoteFileBesideItself)
{
    const std::string folder = unpacked() + "\\Pinwick";
    PinwickProcess program(folder);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(answerFirstStart(program));
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_TRUE(fileExists(folder + "\\pinwick.dat"));
}

}  // namespace
