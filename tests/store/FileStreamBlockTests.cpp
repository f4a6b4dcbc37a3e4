// Blocks of every size through a FileStream, across its buffer's edges:
// the file holds exactly the bytes written, in order, and they read back
// in any cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/FileStream.h"
#include "support/TempDir.h"

namespace {

const uint32_t KB = 1024;

std::string patterned(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 7) >> 3);
    return bytes;
}

TEST(FileStreamBlocks, EveryByteInOrderWhateverTheCut)
{
    const std::vector<uint32_t> cuts = {1, 3, 0, 64 * KB - 5, 10, 64 * KB, 64 * KB + 1, 2, 200 * KB, 7, 63 * KB};
    std::string expected;
    TempDir dir;
    const std::string path = dir.file("blocks.bin");
    FileStream out;
    ASSERT_TRUE(out.open(path.c_str(), 1));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const std::string block = patterned(cuts[i], unsigned(i));
        ASSERT_TRUE(out.write(block.data(), uint32_t(block.size()))) << i;
        expected += block;
    }
    ASSERT_TRUE(out.close());
    EXPECT_TRUE(readFileBytes(path) == expected);

    // Read back in the opposite order of cuts, so that no read lines up
    // with a write.
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), 0));
    size_t at = 0;
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        EXPECT_EQ(in.bytesLeft(), int64_t(expected.size() - at));
        std::string block(*cut, '\0');
        ASSERT_TRUE(in.read(&block[0], *cut)) << at;
        ASSERT_TRUE(block == expected.substr(at, *cut)) << at;
        at += *cut;
    }
    EXPECT_EQ(in.bytesLeft(), 0);
    char c;
    EXPECT_FALSE(in.read(&c, 1));
    EXPECT_TRUE(in.close());
}

TEST(FileStreamBlocks, AReadBeyondTheEndFailsAfterTheLastFullBlock)
{
    TempDir dir;
    const std::string path = dir.file("short.bin");
    const std::string bytes = patterned(100 * KB, 1);
    ASSERT_TRUE(writeFileBytes(path, bytes));
    for (uint32_t tail : {1u, 40 * KB, 70 * KB}) {
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), 0));
        std::string head(100 * KB - 10, '\0');
        ASSERT_TRUE(in.read(&head[0], uint32_t(head.size())));
        std::string rest(tail + 10, '\0');
        EXPECT_FALSE(in.read(&rest[0], uint32_t(rest.size()))) << tail;
        in.close();
    }
}

}  // namespace
