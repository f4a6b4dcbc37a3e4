#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>

#include "TestRecords.h"
#include "store/SystemApi.h"
#include "support/TempDir.h"
#include "support/CaseName.h"
#include "support/RecordBytes.h"

namespace {

using bytes::header;
using bytes::le32;

std::string pointRecord(int32_t x, int32_t y)
{
    return header(100, 2) + le32(x) + le32(y);
}

// A bag named "b" at origin (1,2) holding the points (3,4) and (5,6).
std::string bagFile()
{
    return header(101, 1) + bytes::string("b") + pointRecord(1, 2) + le32(2) + pointRecord(3, 4) + pointRecord(5, 6);
}

class PersistentTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("tree.dat");
};

TEST_F(PersistentTest, SaveWritesTheTreeDepthFirstAndClearsFlags)
{
    TestBag bag;
    bag.name.assign("b");
    bag.origin.x = 1;
    bag.origin.y = 2;
    bag.addPoint(3, 4);
    bag.addPoint(5, 6);
    ASSERT_TRUE(bag.isModified(1));

    ASSERT_TRUE(bag.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), bagFile());
    EXPECT_FALSE(bag.isModified(1));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"}) << "no temporary file is left";
}

TEST_F(PersistentTest, LoadReadsTheTreeAndClearsFlags)
{
    ASSERT_TRUE(writeFileBytes(path, bagFile()));
    TestBag bag;
    bag.addPoint(99, 99);
    ASSERT_TRUE(bag.loadFromFile(path.c_str()));
    EXPECT_STREQ(bag.name.chars(), "b");
    EXPECT_EQ(bag.origin.y, 2);
    ASSERT_EQ(bag.points.count(), 2) << "the list was emptied before it was filled";
    EXPECT_EQ(bag.pointAt(0)->x, 3);
    EXPECT_EQ(bag.pointAt(1)->y, 6);
    EXPECT_FALSE(bag.isModified(1));
}

TEST_F(PersistentTest, LoadOfAMissingFileChangesNothing)
{
    TestBag bag;
    bag.addPoint(1, 1);
    EXPECT_FALSE(bag.loadFromFile(dir.file("missing.dat").c_str()));
    EXPECT_TRUE(bag.isModified(0));
    EXPECT_EQ(bag.points.count(), 1);
}

TEST_F(PersistentTest, VersionZeroRecordsKeepTheirDefaults)
{
    ASSERT_TRUE(writeFileBytes(path, header(101, 1) + header(1, 0) + header(100, 0) + le32(1) + header(100, 0)));
    TestBag bag;
    bag.name.assign("keep");
    ASSERT_TRUE(bag.loadFromFile(path.c_str()));
    EXPECT_STREQ(bag.name.chars(), "") << "a string empties itself before it reads";
    EXPECT_EQ(bag.origin.x, 7);
    ASSERT_EQ(bag.points.count(), 1);
    EXPECT_EQ(bag.pointAt(0)->y, 9);
}

TEST_F(PersistentTest, AnOlderVersionLeavesLaterFieldsAlone)
{
    ASSERT_TRUE(writeFileBytes(path, header(100, 1) + le32(42)));
    TestPoint p;
    p.y = 5;
    ASSERT_TRUE(p.loadFromFile(path.c_str()));
    EXPECT_EQ(p.x, 42);
    EXPECT_EQ(p.y, 5);
}

TEST_F(PersistentTest, BytesAfterTheRootAreIgnored)
{
    ASSERT_TRUE(writeFileBytes(path, pointRecord(1, 2) + "trailing junk"));
    TestPoint p;
    EXPECT_TRUE(p.loadFromFile(path.c_str()));
    EXPECT_EQ(p.y, 2);
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    int pointsKept;
    const char* nameKept;
};

class DamagedFileTest : public PersistentTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, FailsKeepingWhatWasReadBeforeTheBreak)
{
    const DamagedCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(path, c.bytes));
    TestBag bag;
    bag.addPoint(0, 0);
    EXPECT_FALSE(bag.loadFromFile(path.c_str()));
    EXPECT_EQ(bag.points.count(), c.pointsKept);
    EXPECT_STREQ(bag.name.chars(), c.nameKept);
    EXPECT_FALSE(bag.isModified(1)) << "a failed load clears the flags too";
}

const std::string good = bagFile();
const size_t firstPointEnd = good.size() - 14;

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
    testing::Values(
        DamagedCase{"empty file", "", 0, ""},
        DamagedCase{"root of another class", header(102, 1) + good.substr(6), 0, ""},
        DamagedCase{"root of a later version", header(101, 2) + good.substr(6), 0, ""},
        DamagedCase{"version 0xFFFF is not -1", header(101, 0xFFFF) + good.substr(6), 0, ""},
        DamagedCase{"name of another class", header(101, 1) + header(100, 1) + good.substr(12), 0, ""},
        DamagedCase{"second element of another class", good.substr(0, firstPointEnd) + header(1, 1) + le32(1) + le32(2), 1, "b"},
        DamagedCase{"break inside the second element", good.substr(0, good.size() - 3), 1, "b"},
        DamagedCase{"break inside the count", good.substr(0, firstPointEnd - 14 - 2), 0, "b"},
        DamagedCase{"break inside the name", good.substr(0, 13), 0, ""}),
    CaseWhat());

TEST_F(PersistentTest, NegativeAndZeroCountsReadNothing)
{
    for (int32_t count : {0, -1, INT32_MIN}) {
        ASSERT_TRUE(writeFileBytes(path, header(101, 1) + bytes::string("n") + pointRecord(1, 1) + le32(count)));
        TestBag bag;
        EXPECT_TRUE(bag.loadFromFile(path.c_str())) << count;
        EXPECT_EQ(bag.points.count(), 0) << count;
    }
}

TEST_F(PersistentTest, FlagsAreVisitedThroughTheParts)
{
    TestBag bag;
    TestPoint* p = bag.addPoint(1, 1);
    bag.setModified(0, 1);
    EXPECT_FALSE(bag.isModified(1));
    p->setX(2);
    EXPECT_FALSE(bag.isModified(0)) << "nothing propagates upward at change time";
    EXPECT_TRUE(bag.isModified(1));
    bag.setModified(1, 1);
    EXPECT_TRUE(p->isModified(0));
    EXPECT_TRUE(bag.origin.isModified(0));
}

TEST_F(PersistentTest, AFailedSaveKeepsThePreviousFileAndTheFlags)
{
    TestBag bag;
    bag.name.assign("first");
    ASSERT_TRUE(bag.saveToFile(path.c_str()));
    const std::string before = readFileBytes(path);

    bag.name.assign("second");
    bag.addPoint(1, 1);
    bag.addPoint(2, 2)->failWrite = true;
    EXPECT_FALSE(bag.saveToFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"}) << "the half-written file is removed";
    EXPECT_TRUE(bag.isModified(1)) << "the next save must try again";
    EXPECT_TRUE(bag.name.isModified(0));

    bag.pointAt(1)->failWrite = false;
    EXPECT_TRUE(bag.saveToFile(path.c_str()));
    EXPECT_FALSE(bag.isModified(1));
    TestBag back;
    ASSERT_TRUE(back.loadFromFile(path.c_str()));
    EXPECT_STREQ(back.name.chars(), "second");
    EXPECT_EQ(back.points.count(), 2);
}

TEST_F(PersistentTest, ASaveThatCannotOpenKeepsTheFlags)
{
    TestBag bag;
    bag.addPoint(1, 1);
    EXPECT_FALSE(bag.saveToFile(dir.file("no-such-dir/tree.dat").c_str()));
    EXPECT_FALSE(bag.saveToFile(nullptr));
    EXPECT_TRUE(bag.isModified(1));
}

TEST_F(PersistentTest, ASaveOverADirectoryFailsAndLeavesIt)
{
    TestBag bag;
    bag.addPoint(1, 1);
    const std::string sub = dir.file("sub");
    ASSERT_TRUE(writeFileBytes(sub + ".keep", "x"));
    std::filesystem::create_directory(sub);
    EXPECT_FALSE(bag.saveToFile(sub.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"sub", "sub.keep"}));
    EXPECT_TRUE(bag.isModified(1));
}

// A note file deep in folders: its save works wherever the file itself can
// be written, up to the longest path the system takes.
class DeepPathTest : public testing::TestWithParam<size_t> {};

TEST_P(DeepPathTest, SavesAndLoadsAtTheFullLength)
{
    TempDir dir;
    const std::string path = fileAtPathLength(dir, GetParam(), "pinwick.dat");
    ASSERT_EQ(path.size(), GetParam());
    TestBag bag;
    bag.name.assign("deep");
    bag.addPoint(1, 2);
    ASSERT_TRUE(bag.saveToFile(path.c_str()));
    bag.name.assign("deeper");
    ASSERT_TRUE(bag.saveToFile(path.c_str())) << "and again over the file it wrote";
    EXPECT_EQ(filesIn(std::filesystem::path(path).parent_path().string()), std::vector<std::string>{"pinwick.dat"});
    TestBag back;
    ASSERT_TRUE(back.loadFromFile(path.c_str()));
    EXPECT_STREQ(back.name.chars(), "deeper");
}

INSTANTIATE_TEST_SUITE_P(Lengths, DeepPathTest, testing::Values(size_t(255), size_t(257), size_t(259)));

// Another program (a backup or sync tool) holds the note file open.
class HeldFileTest : public PersistentTest {
protected:
    void SetUp() override
    {
        bag.name.assign("first");
        ASSERT_TRUE(bag.saveToFile(path.c_str()));
        before = readFileBytes(path);
        bag.name.assign("second");
    }
    HANDLE hold(DWORD share)
    {
        return CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string savedName()
    {
        TestBag back;
        back.loadFromFile(path.c_str());
        return back.name.chars();
    }
    TestBag bag;
    std::string before;
};

TEST_F(HeldFileTest, ASaveSucceedsWhereWritingInPlaceWould)
{
    HANDLE other = hold(FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(bag.saveToFile(path.c_str()));
    CloseHandle(other);
    EXPECT_FALSE(bag.isModified(1));
    EXPECT_EQ(savedName(), "second");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"});
}

TEST_F(HeldFileTest, ASaveThatCannotWriteKeepsTheFileAndTheFlags)
{
    HANDLE other = hold(FILE_SHARE_READ);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(bag.saveToFile(path.c_str()));
    CloseHandle(other);
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tree.dat"});
    EXPECT_TRUE(bag.isModified(1));
    EXPECT_TRUE(bag.saveToFile(path.c_str())) << "once the other program lets go";
    EXPECT_EQ(savedName(), "second");
}

} // namespace
