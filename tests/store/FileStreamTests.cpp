/*
 * Sends small files through a FileStream and checks what each call returns and which bytes end up
 * on disk. The second argument of open sets the direction, 1 for writing and 0 for reading. Tests
 * that read either write the file with one stream and close it first, or put the bytes in place
 * with writeFileBytes. A stream that was closed can be used again; one whose open failed can't.
 */
#include <gtest/gtest.h>

#include "store/FileStream.h"
#include "support/TempDir.h"

namespace {

class FileStreamTest : public testing::Test {
protected:
    TempDir dir;
    // path is made from dir, so dir has to stand first: members are initialised in the order of
    // their declaration.
    std::string path = dir.file("data.bin");
};

TEST_F(FileStreamTest, NumbersAreLittleEndianTwosComplement)
{
    FileStream out;
    ASSERT_TRUE(out.open(path.c_str(), 1));
    // The low byte goes first: 0x01020304 is stored as 04 03 02 01, -2 as FE FF FF FF and 0xABCD
    // as CD AB, ten bytes in all.
    EXPECT_TRUE(out.writeInt32(0x01020304));
    EXPECT_TRUE(out.writeInt32(-2));
    EXPECT_TRUE(out.writeInt16(0xABCD));
    EXPECT_TRUE(out.close());
    EXPECT_EQ(readFileBytes(path), std::string("\x04\x03\x02\x01\xFE\xFF\xFF\xFF\xCD\xAB", 10));

    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    int32_t a = 0, b = 0;
    uint16_t c = 0;
    EXPECT_TRUE(in.readInt32(a));
    EXPECT_TRUE(in.readInt32(b));
    EXPECT_TRUE(in.readInt16(c));
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0xABCD);
    EXPECT_FALSE(in.readInt16(c)) << "a read past the end is a short read";
    EXPECT_TRUE(in.close());
}

TEST_F(FileStreamTest, ZeroCountAndNullBuffer)
{
    ASSERT_TRUE(writeFileBytes(path, "ab"));
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    char c[2] = {0, 0};
    EXPECT_TRUE(in.read(c, 0));
    EXPECT_FALSE(in.read(nullptr, 1));
    // Null fails even for a count of zero, so the result for an empty read depends on the buffer.
    EXPECT_FALSE(in.read(nullptr, 0));
    ASSERT_TRUE(in.read(c, 2));
    EXPECT_EQ(std::string(c, 2), "ab") << "the zero-count read did not move the file";
    in.close();
}

TEST_F(FileStreamTest, DirectionIsEnforced)
{
    FileStream out;
    ASSERT_TRUE(out.open(path.c_str(), 1));
    char c = 'x';
    // A refused call must not spoil the stream: the write that follows still succeeds.
    EXPECT_FALSE(out.read(&c, 1));
    EXPECT_TRUE(out.write(&c, 1));
    out.close();

    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    EXPECT_FALSE(in.write(&c, 1));
    EXPECT_TRUE(in.read(&c, 1));
    in.close();
}

TEST_F(FileStreamTest, SecondOpenFailsWhetherOpenOrFailed)
{
    ASSERT_TRUE(writeFileBytes(path, "x"));
    FileStream open;
    ASSERT_TRUE(open.open(path.c_str(), 0));
    EXPECT_FALSE(open.open(path.c_str(), 0));
    open.close();

    FileStream failed;
    EXPECT_FALSE(failed.open(dir.file("missing.bin").c_str(), 0));
    EXPECT_FALSE(failed.open(path.c_str(), 0)) << "a stream whose open failed stays unusable";
    EXPECT_FALSE(failed.close());

    FileStream none;
    EXPECT_FALSE(none.open(nullptr, 0));
}

TEST_F(FileStreamTest, CloseTwiceAndOperationsAfterClose)
{
    ASSERT_TRUE(writeFileBytes(path, "x"));
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    EXPECT_TRUE(in.close());
    EXPECT_FALSE(in.close());
    char c;
    EXPECT_FALSE(in.read(&c, 1));
    EXPECT_TRUE(in.open(path.c_str(), 0)) << "a closed stream can open again";
    in.close();
}

TEST_F(FileStreamTest, OpenForWritingTruncates)
{
    ASSERT_TRUE(writeFileBytes(path, "old content"));
    FileStream out;
    ASSERT_TRUE(out.open(path.c_str(), 1));
    out.close();
    EXPECT_EQ(readFileBytes(path), "");
}

TEST_F(FileStreamTest, BytesLeftCountsFromThePosition)
{
    ASSERT_TRUE(writeFileBytes(path, "abcdef"));
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    EXPECT_EQ(in.bytesLeft(), 6);
    char c[2];
    in.read(c, 2);
    EXPECT_EQ(in.bytesLeft(), 4);
    in.close();
}

} // namespace
