// The disk fails a save at every write, the flush, the close and the
// replace in turn. Whatever fails, one whole note file stays on disk, the
// changes stay marked for the next save, and that save succeeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/FaultyFiles.h"
#include "support/SampleNoteFile.h"
#include "support/TempDir.h"

namespace {

struct SaveFault {
    const char* what;
    HostFileCall call;
    bool shortWrite;
    bool replaceRefused;
};

class SaveFaultFixture : public testing::Test {
protected:
    void SetUp() override
    {
        fillVariedTree(tree);
        addPlainNotes(tree, 5);
        ASSERT_TRUE(tree.saveToFile(path.c_str()));
        before = readFileBytes(path);
    }

    // The board name a whole note file holds first, or "" when it does not
    // load completely.
    static std::string firstBoardOf(const std::string& file)
    {
        NoteFile back;
        return back.loadFromFile(file.c_str()) ? back.getBoards().firstBoard()->getName().chars() : "";
    }

    TempDir dir;
    std::string path = dir.file("pinwick.dat");
    NoteFile tree;
    std::string before;
};

class SaveFaultTest : public SaveFaultFixture, public testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, OneWholeNoteFileStaysWhateverFails)
{
    const SaveFault& fault = GetParam();
    int k = 1;
    for (;; ++k) {
        const std::string name = "changed " + std::to_string(k);
        tree.getBoards().firstBoard()->setName(name.c_str());
        int saved;
        bool struck;
        {
            FaultyFiles disk;
            if (fault.replaceRefused)
                disk.failAll(HOST_FILE_MOVE);
            disk.failNth(fault.call, k, fault.shortWrite);
            saved = tree.saveToFile(path.c_str());
            struck = disk.struck();
        }
        if (!struck) {
            EXPECT_EQ(saved, 1) << k;
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"pinwick.dat"}) << k;
            EXPECT_EQ(firstBoardOf(path), name) << k;
            break;
        }
        EXPECT_EQ(saved, 0) << "a failed call reported as a saved file, " << k;
        EXPECT_TRUE(tree.isModified(1)) << k;
        const std::vector<std::string> files = filesIn(dir.path());
        if (readFileBytes(path) == before) {
            EXPECT_EQ(files, std::vector<std::string>{"pinwick.dat"}) << k;
        } else {
            // Broken off in place: the complete new file is kept beside it.
            ASSERT_TRUE(fault.replaceRefused) << k;
            ASSERT_EQ(files.size(), 2u) << k;
            const std::string kept = files[0] == "pinwick.dat" ? files[1] : files[0];
            EXPECT_EQ(firstBoardOf(dir.file(kept)), name) << k;
        }
        ASSERT_TRUE(tree.saveToFile(path.c_str())) << "the next save " << k;
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"pinwick.dat"}) << k;
        EXPECT_FALSE(tree.isModified(1));
        before = readFileBytes(path);
    }
    EXPECT_GT(k, 1) << "the fault was met at least once";
}

// A replace refused (another program holds the note file) is tried again
// for a moment; when it is still refused, the file is written in place.
TEST_F(SaveFaultFixture, ARefusedReplaceIsTriedAgainThenWrittenInPlace)
{
    for (int refusals : {1, 3, 100}) {
        const std::string name = "changed " + std::to_string(refusals);
        tree.getBoards().firstBoard()->setName(name.c_str());
        FaultyFiles disk;
        disk.failFirst(HOST_FILE_MOVE, refusals);
        EXPECT_TRUE(tree.saveToFile(path.c_str())) << refusals;
        EXPECT_FALSE(tree.isModified(1));
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"pinwick.dat"}) << refusals;
        EXPECT_EQ(firstBoardOf(path), name) << refusals;
        EXPECT_GT(disk.count(HOST_SLEEP), 0) << "it waits between tries";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
    testing::Values(
        SaveFault{"write fails", HOST_FILE_WRITE, false, false},
        SaveFault{"write is short", HOST_FILE_WRITE, true, false},
        SaveFault{"flush fails", HOST_FILE_FLUSH, false, false},
        SaveFault{"close fails", HOST_FILE_CLOSE, false, false},
        SaveFault{"write in place fails", HOST_FILE_WRITE, false, true},
        SaveFault{"write in place is short", HOST_FILE_WRITE, true, true},
        SaveFault{"flush in place fails", HOST_FILE_FLUSH, false, true},
        SaveFault{"close in place fails", HOST_FILE_CLOSE, false, true}),
    CaseWhat());

} // namespace
