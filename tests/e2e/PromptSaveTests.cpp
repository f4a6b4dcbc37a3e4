// The real program changed as a user changes it: each change reaches the
// note file within seconds, so a kill a few seconds later (a crash, the
// task manager, a logout that does not wait) loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"
#include "res/OptionsDialogIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/SampleNoteFile.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"

namespace {

// The longest a change may take to reach the disk: two seconds of quiet,
// a tick of the timer to see the change and one to find the quiet over,
// and a second to spare.
const DWORD KILL_AFTER_MS = 4000;
// What the measurement allows, generously.
const DWORD ON_DISK_LIMIT_MS = 10000;

bool holdsNote(const NoteFile& file, const std::string& title)
{
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        const Noteboard* board = file.getBoards().boardAt(b);
        for (PtrList::Node* n = board->first(); n; n = n->next)
            if (title == board->noteAt(n)->getTitle())
                return true;
    }
    return false;
}

struct ChangeCase {
    const char* name;
    std::function<void(PinwickProcess&)> make;
    std::function<bool(const NoteFile&)> isIn;
};

const ChangeCase CHANGES[] = {
    {"NoteAdded",
     [](PinwickProcess& program) {
         program.postCommand(IDM_ADD_NOTE);
         PinwickProcess::Box dialog = program.waitForBox();
         ASSERT_NE(dialog.window, nullptr);
         ASSERT_TRUE(program.setText(dialog, NOTE_DIALOG_TITLE, "Bought milk"));
         program.press(dialog, IDOK);
     },
     [](const NoteFile& file) { return holdsNote(file, "Bought milk"); }},
    {"OptionChanged",
     [](PinwickProcess& program) {
         program.postCommand(IDM_OPTIONS);
         PinwickProcess::Box dialog = program.waitForBox();
         ASSERT_NE(dialog.window, nullptr);
         ASSERT_TRUE(program.click(dialog, IDC_OPTIONS_TIMESTAMP));
         program.press(dialog, IDOK);
     },
     [](const NoteFile& file) { return file.getSettings().timestampNewNotes != 0; }},
    {"WindowMoved",
     [](PinwickProcess& program) {
         program.sendCommand(IDM_SHOW);
         ASSERT_TRUE(program.sync());
         SetWindowPos(program.mainWindow(), nullptr, 30, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
         ASSERT_TRUE(program.sync());
     },
     [](const NoteFile& file) { return file.getSettings().windowRect.left == 30; }},
};

class PromptSaveTest : public testing::Test {
protected:
    // The program runs on a note file of three notes.
    void startProgram()
    {
        NoteFile file;
        addPlainNotes(file, 3);
        ASSERT_TRUE(file.saveToFile(notePath().c_str()));
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen());
    }

    std::string notePath() const { return program.file("pinwick.dat"); }

    // Whether the note file on disk holds the change.
    bool onDisk(const ChangeCase& change) const
    {
        NoteFile saved;
        return saved.loadFromFile(notePath().c_str()) && change.isIn(saved);
    }

    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    PinwickProcess program{dir.path()};
};

class KilledAfterAChange : public PromptSaveTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(KilledAfterAChange, TheNextStartFindsTheChange)
{
    startProgram();
    ASSERT_FALSE(onDisk(GetParam()));
    GetParam().make(program);
    Sleep(KILL_AFTER_MS);
    program.kill();

    PinwickProcess next(dir.path());
    ASSERT_TRUE(next.start());
    ASSERT_TRUE(next.runsWithNoBoxOpen()) << "the note file loads whole";
    EXPECT_EQ(next.exitProgram(), 0);
    NoteFile read;
    ASSERT_TRUE(read.loadFromFile(program.file("pwbackup.dat").c_str())) << "the file the start read";
    EXPECT_TRUE(GetParam().isIn(read));
    EXPECT_TRUE(onDisk(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Changes, KilledAfterAChange, testing::ValuesIn(CHANGES), CaseName());

// A figure for the record: the time from each kind of change to the moment
// the note file on disk holds it.
TEST_F(PromptSaveTest, EveryChangeReachesTheDiskWithinSeconds)
{
    startProgram();
    DWORD longest = 0;
    for (const ChangeCase& change : CHANGES) {
        change.make(program);
        const DWORD changed = GetTickCount();
        ASSERT_TRUE(waitUntil([&] { return onDisk(change); })) << change.name;
        const DWORD took = GetTickCount() - changed;
        EXPECT_LT(took, ON_DISK_LIMIT_MS) << change.name;
        std::printf("[ figure   ] %s: on disk %lu ms after the change\n", change.name, static_cast<unsigned long>(took));
        longest = std::max(longest, took);
    }
    std::printf("[ figure   ] longest from a change to the disk: %lu ms\n", static_cast<unsigned long>(longest));
    EXPECT_EQ(program.exitProgram(), 0);
}

}  // namespace
