// The count of changes that tells the main window when to save: every
// change of a stored object moves it, the store's own loads, saves and
// clears do not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

struct CountCase {
    const char* name;
    std::function<void(NoteFile& file, const std::string& path)> act;
};

Note* firstNote(NoteFile& file)
{
    return file.getBoards().firstBoard()->firstNote();
}

// A note file of one board with one note, loaded as the program loads it.
class ChangeCountTest : public testing::TestWithParam<CountCase> {
protected:
    void SetUp() override
    {
        NoteFile written;
        Note* note = new Note;
        note->setTitle("milk");
        ASSERT_TRUE(written.addNote(written.addBoard("Home"), note));
        ASSERT_TRUE(written.saveToFile(path.c_str()));
        ASSERT_TRUE(file.loadFromFile(path.c_str()));
    }

    TempDir dir;
    std::string path = dir.file("pinwick.dat");
    NoteFile file;
};

class AChange : public ChangeCountTest {};

TEST_P(AChange, MovesTheCount)
{
    const uint32_t before = Persistent::changeCount();
    GetParam().act(file, path);
    EXPECT_NE(Persistent::changeCount(), before);
}

const CountCase CHANGES[] = {
    {"NoteTitle", [](NoteFile& f, const std::string&) { firstNote(f)->setTitle("bread"); }},
    {"NoteFlag", [](NoteFile& f, const std::string&) { firstNote(f)->setFileLink(1); }},
    {"NoteCopiedOver", [](NoteFile& f, const std::string&) { firstNote(f)->copyFrom(Note()); }},
    {"AlarmRepeat", [](NoteFile& f, const std::string&) { firstNote(f)->getAlarm().setRepeat(REPEAT_DAILY); }},
    {"AlarmCleared", [](NoteFile& f, const std::string&) { firstNote(f)->setAlarm(nullptr); }},
    {"DateTime", [](NoteFile& f, const std::string&) { f.getSettings().lastSaved.setTime(7, 30); }},
    {"BoardName", [](NoteFile& f, const std::string&) { f.getBoards().firstBoard()->setName("Work"); }},
    {"NoteAdded", [](NoteFile& f, const std::string&) { f.addNote(f.getBoards().firstBoard(), new Note); }},
    {"NoteDeleted", [](NoteFile& f, const std::string&) { f.deleteNote(firstNote(f)); }},
    // No copy kept, no object made: the list's own change alone.
    {"NoteRemovedFromItsBoard", [](NoteFile& f, const std::string&) {
         f.getBoards().firstBoard()->remove(firstNote(f));
     }},
    {"BoardAdded", [](NoteFile& f, const std::string&) { f.addBoard("Work"); }},
    {"BoardDeleted", [](NoteFile& f, const std::string&) { f.deleteBoard(f.getBoards().firstBoard()); }},
    {"Options", [](NoteFile& f, const std::string&) { f.getSettings().setModified(1, 0); }},
    {"Font", [](NoteFile& f, const std::string&) { f.getSettings().listFont.copyFrom(FontSpec(1)); }},
    {"Root", [](NoteFile& f, const std::string&) { f.setModified(1, 0); }},
    {"WholeTree", [](NoteFile& f, const std::string&) { f.setModified(1, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, AChange, testing::ValuesIn(CHANGES), CaseName());

class TheStoresOwnWork : public ChangeCountTest {};

TEST_P(TheStoresOwnWork, LeavesTheCountWhereItWas)
{
    const uint32_t before = Persistent::changeCount();
    GetParam().act(file, path);
    EXPECT_EQ(Persistent::changeCount(), before);
}

const CountCase NO_CHANGES[] = {
    {"Load", [](NoteFile& f, const std::string& path) { ASSERT_TRUE(f.loadFromFile(path.c_str())); }},
    {"Save", [](NoteFile& f, const std::string& path) { ASSERT_TRUE(f.saveToFile(path.c_str())); }},
    // A whole copy that an earlier save kept beside the note file is read
    // before the note file is written in place.
    {"SaveBesideAKeptCopy", [](NoteFile& f, const std::string& path) {
         String kept;
         ASSERT_TRUE(Persistent::temporaryPathOf(path.c_str(), kept));
         ASSERT_TRUE(writeFileBytes(kept.chars(), readFileBytes(path)));
         ASSERT_TRUE(f.saveToFile(path.c_str()));
         ASSERT_FALSE(fileExists(kept.chars()));
     }},
    {"Clear", [](NoteFile& f, const std::string&) { f.setModified(0, 1); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TheStoresOwnWork, testing::ValuesIn(NO_CHANGES), CaseName());

}  // namespace
