// A write that the disk refuses after the stream took its bytes is
// reported by the flush or the close that hands them on, and fails every
// write after it.
#include <gtest/gtest.h>

#include "store/FileStream.h"
#include "support/FaultyFiles.h"
#include "support/TempDir.h"

namespace {

class FileStreamFaultTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("data.bin");
    FileStream out;
    FaultyFiles disk;
    const char bytes[4] = {'a', 'b', 'c', 'd'};
};

TEST_F(FileStreamFaultTest, ARefusedWriteFailsTheFlush)
{
    ASSERT_TRUE(out.open(path.c_str(), 1));
    disk.failNth(HOST_FILE_WRITE, 1);
    EXPECT_TRUE(out.write(bytes, 4));
    EXPECT_FALSE(out.flush());
    EXPECT_FALSE(out.write(bytes, 4)) << "nothing more goes after a lost write";
    EXPECT_FALSE(out.flush());
    EXPECT_FALSE(out.close());
}

TEST_F(FileStreamFaultTest, AShortWriteFailsTheClose)
{
    ASSERT_TRUE(out.open(path.c_str(), 1));
    disk.failNth(HOST_FILE_WRITE, 1, true);
    EXPECT_TRUE(out.write(bytes, 4));
    EXPECT_FALSE(out.close());
    EXPECT_EQ(readFileBytes(path), "ab");
}

TEST_F(FileStreamFaultTest, ALargeBlockThatFailsFailsAtOnce)
{
    ASSERT_TRUE(out.open(path.c_str(), 1));
    std::string large(100 * 1024, 'x');
    disk.failNth(HOST_FILE_WRITE, 1);
    EXPECT_FALSE(out.write(large.data(), uint32_t(large.size())));
    EXPECT_FALSE(out.close());
}

}  // namespace
