// The disk fails a save at every write, the flush, the close and the
// replace in turn, also while the note file is written in place because it
// could not be replaced or nothing could be made beside it. Whatever
// fails, one whole note file stays on disk, the changes stay marked for the
// next save, and that save succeeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/FaultyFiles.h"
#include "support/SampleNoteFile.h"
#include "support/TempDir.h"

namespace {

enum InPlace { REPLACED, REPLACE_REFUSED, FOLDER_READ_ONLY };

struct SaveFault {
    const char* what;
    HostFileCall call;
    bool shortWrite;
    InPlace inPlace;
};

void PrintTo(const SaveFault& fault, std::ostream* out)
{
    *out << fault.what;
}

class SaveFaultFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The user's temporary folder, where a read-only folder's save
        // keeps its copy.
        const char* old = getenv("TMPDIR");
        oldTempFolder = old ? old : "";
        setenv("TMPDIR", tempFolder.path().c_str(), 1);
        fillVariedTree(tree);
        // Several times the file stream's buffer of 64 KB: the disk sees
        // several writes of each file, so a write can fail inside one.
        addPlainNotes(tree, 3000);
        ASSERT_TRUE(tree.saveToFile(path.c_str()));
        before = readFileBytes(path);
        ASSERT_GT(before.size(), 3u * 64 * 1024);
    }
    void TearDown() override
    {
        if (oldTempFolder.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTempFolder.c_str(), 1);
    }

    // The board name a whole note file holds first, or "" when it does not
    // load completely.
    static std::string firstBoardOf(const std::string& file)
    {
        NoteFile back;
        return back.loadFromFile(file.c_str()) ? back.getBoards().firstBoard()->getName().chars() : "";
    }

    // Every file beside the note file and in the temporary folder.
    std::vector<std::string> otherFiles() const
    {
        std::vector<std::string> others;
        for (const std::string& name : filesIn(dir.path()))
            if (name != "pinwick.dat")
                others.push_back(dir.file(name));
        for (const std::string& name : filesIn(tempFolder.path()))
            others.push_back(tempFolder.file(name));
        return others;
    }

    // What makes the save write in place.
    void plan(FaultyFiles& disk, InPlace inPlace) const
    {
        if (inPlace == REPLACE_REFUSED)
            disk.failAll(HOST_FILE_MOVE);
        if (inPlace == FOLDER_READ_ONLY)
            disk.makeReadOnly(dir.path());
    }

    void expectSavedWithNothingLeft(const std::string& name)
    {
        EXPECT_EQ(firstBoardOf(path), name);
        EXPECT_EQ(otherFiles(), std::vector<std::string>{});
        EXPECT_FALSE(tree.isModified(1));
    }

    TempDir dir;
    TempDir tempFolder;
    std::string oldTempFolder;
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
            plan(disk, fault.inPlace);
            disk.failNth(fault.call, k, fault.shortWrite);
            saved = tree.saveToFile(path.c_str());
            struck = disk.struck();
        }
        if (!struck) {
            EXPECT_EQ(saved, 1) << k;
            expectSavedWithNothingLeft(name);
            break;
        }
        EXPECT_EQ(saved, 0) << "a failed call reported as a saved file, " << k;
        EXPECT_TRUE(tree.isModified(1)) << k;
        const std::vector<std::string> others = otherFiles();
        if (readFileBytes(path) == before) {
            EXPECT_EQ(others, std::vector<std::string>{}) << k;
        } else {
            // Broken off in place: the complete new file is kept.
            ASSERT_NE(fault.inPlace, REPLACED) << k;
            ASSERT_EQ(others.size(), 1u) << k;
            EXPECT_EQ(firstBoardOf(others[0]), name) << k;
            // The disk fails again at once: the kept file is still the one
            // whole copy, and the next save may not take it away.
            {
                FaultyFiles disk;
                plan(disk, fault.inPlace);
                disk.failNth(fault.call, 1, fault.shortWrite);
                tree.saveToFile(path.c_str());
            }
            EXPECT_TRUE(firstBoardOf(path) == name || firstBoardOf(others[0]) == name)
                << "a whole copy outlives the next failed save, " << k;
        }
        ASSERT_TRUE(tree.saveToFile(path.c_str())) << "the next save " << k;
        expectSavedWithNothingLeft(name);
        before = readFileBytes(path);
    }
    EXPECT_GT(k, 1) << "the fault was met at least once";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
    testing::Values(
        SaveFault{"write fails", HOST_FILE_WRITE, false, REPLACED},
        SaveFault{"write is short", HOST_FILE_WRITE, true, REPLACED},
        SaveFault{"flush fails", HOST_FILE_FLUSH, false, REPLACED},
        SaveFault{"close fails", HOST_FILE_CLOSE, false, REPLACED},
        SaveFault{"write fails, replace refused", HOST_FILE_WRITE, false, REPLACE_REFUSED},
        SaveFault{"write is short, replace refused", HOST_FILE_WRITE, true, REPLACE_REFUSED},
        SaveFault{"flush fails, replace refused", HOST_FILE_FLUSH, false, REPLACE_REFUSED},
        SaveFault{"close fails, replace refused", HOST_FILE_CLOSE, false, REPLACE_REFUSED},
        SaveFault{"write fails, folder read-only", HOST_FILE_WRITE, false, FOLDER_READ_ONLY},
        SaveFault{"flush fails, folder read-only", HOST_FILE_FLUSH, false, FOLDER_READ_ONLY},
        SaveFault{"close fails, folder read-only", HOST_FILE_CLOSE, false, FOLDER_READ_ONLY},
        SaveFault{"no temporary file elsewhere, folder read-only", HOST_FILE_CREATE, false, FOLDER_READ_ONLY}),
    CaseWhat());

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
        expectSavedWithNothingLeft(name);
        EXPECT_GT(disk.count(HOST_SLEEP), 0) << "it waits between tries";
    }
}

// A folder that takes no new file: the note file in it is written in place.
TEST_F(SaveFaultFixture, InAReadOnlyFolderTheNoteFileIsWrittenInPlace)
{
    tree.getBoards().firstBoard()->setName("changed");
    FaultyFiles disk;
    disk.makeReadOnly(dir.path());
    EXPECT_TRUE(tree.saveToFile(path.c_str()));
    expectSavedWithNothingLeft("changed");

    tree.getBoards().firstBoard()->setName("elsewhere");
    EXPECT_FALSE(tree.saveToFile(dir.file("new.dat").c_str())) << "no new note file can be made there";
    EXPECT_TRUE(tree.isModified(1));
    EXPECT_EQ(otherFiles(), std::vector<std::string>{});
}

struct PartialCopyCase {
    const char* what;
    InPlace inPlace;
};

void PrintTo(const PartialCopyCase& c, std::ostream* out)
{
    *out << c.what;
}

class PartialCopyElsewhere : public SaveFaultFixture, public testing::WithParamInterface<PartialCopyCase> {};

// A save in a read-only folder killed while it wrote its copy to the
// temporary folder leaves part of a note file there, which no later save
// takes for a whole copy: the next save that succeeds removes it, whether
// the folder takes new files again or not.
TEST_P(PartialCopyElsewhere, IsRemovedByTheNextSave)
{
    String elsewhere;
    ASSERT_TRUE(Persistent::temporaryPathElsewhere(path.c_str(), elsewhere));
    ASSERT_TRUE(writeFileBytes(elsewhere.chars(), before.substr(0, before.size() / 2)));
    tree.getBoards().firstBoard()->setName("changed");
    FaultyFiles disk;
    plan(disk, GetParam().inPlace);
    EXPECT_TRUE(tree.saveToFile(path.c_str()));
    expectSavedWithNothingLeft("changed");
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialCopyElsewhere,
                         testing::Values(PartialCopyCase{"folder takes new files again", REPLACED},
                                         PartialCopyCase{"folder still read-only", FOLDER_READ_ONLY}),
                         CaseWhat());

} // namespace
