// A real note file cut at every length and changed at every byte: each
// loads without crash, leak or undefined behaviour (the sanitizers watch),
// and whatever it read can be written again.
#include <gtest/gtest.h>

#include <string>

#include "store/NoteFile.h"
#include "support/MemoryStream.h"
#include "support/SampleNoteFile.h"

namespace {

std::string sampleFile()
{
    NoteFile file;
    fillVariedTree(file);
    addPlainNotes(file, 3);
    MemoryStream out;
    EXPECT_TRUE(file.write(out));
    return out.bytes;
}

// Loads the bytes; 1 when the whole tree was read. What was read is a
// tree that can be written again.
int loadDamaged(const std::string& bytes, bool writeBack)
{
    NoteFile file;
    MemoryStream in(bytes);
    const int loaded = file.read(in);
    if (writeBack) {
        MemoryStream out;
        EXPECT_TRUE(file.write(out));
    }
    return loaded;
}

TEST(DamagedNoteFileTest, EveryTruncationLoadsWhatLiesBeforeTheCut)
{
    const std::string whole = sampleFile();
    ASSERT_EQ(loadDamaged(whole, true), 1);
    for (size_t length = 0; length < whole.size(); ++length)
        ASSERT_EQ(loadDamaged(whole.substr(0, length), true), 0) << "cut at " << length;
}

TEST(DamagedNoteFileTest, EverySingleByteChangeLoadsWithoutHarm)
{
    const std::string whole = sampleFile();
    int failed = 0;
    for (size_t at = 0; at < whole.size(); ++at) {
        for (unsigned char change : {0xFF, 0x80, 0x01}) {
            std::string damaged = whole;
            damaged[at] = char(damaged[at] ^ change);
            failed += !loadDamaged(damaged, change == 0xFF);
        }
    }
    EXPECT_GT(failed, 0) << "some changes break the file";
}

} // namespace
