// The real program with its note file in a folder that a sync engine keeps
// alike on another computer, played here by the test: what the other
// computer writes, and the conflict copy a sync engine leaves, reach the
// notes here within seconds, and a write here that the sync engine dropped
// while Pinwick was not running comes back at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"
#include "res/resource.h"

#include <commctrl.h>
#include "store/NoteFile.h"
#include "support/BoardText.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"

namespace {

class SyncedFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA(synced.c_str(), nullptr));
        ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", synced.c_str(), dir.file("pinwick.ini").c_str()));
        arrive(notePath, {{"Home", {"a", "b"}}});
    }

    // A file as a sync engine puts it in place: written beside, then renamed.
    void arrive(const std::string& path, const Boards& boards) const
    {
        NoteFile file;
        fill(file, boards);
        file.getSettings().startAutomatically = 0;
        const std::string beside = dir.file("arriving.tmp");
        ASSERT_TRUE(file.saveToFile(beside.c_str()));
        ASSERT_TRUE(MoveFileExA(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
    }

    // The rows of the list, which shows the board Home.
    static int rowsShown(PinwickProcess& program)
    {
        HWND list = FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
        DWORD_PTR rows = 0;
        SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &rows);
        return int(rows);
    }

    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    const std::string synced = dir.file("synced");
    const std::string notePath = synced + "\\pinwick.dat";
};

TEST_F(SyncedFolderTest, ChangesFromElsewhereAndConflictCopiesJoinTheNotesHere)
{
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    EXPECT_EQ(rowsShown(program), 2);

    const DWORD sent = GetTickCount();
    arrive(notePath, {{"Home", {"a", "b", "there"}}});
    EXPECT_TRUE(waitUntil([&] { return rowsShown(program) == 3; })) << "the change from elsewhere is shown";
    printf("A change from elsewhere was shown after %lu ms\n", GetTickCount() - sent);

    const std::string copy = synced + "\\pinwick.sync-conflict-20261225-120000-ABCDEFG.dat";
    arrive(copy, {{"Home", {"a", "b", "conflicted"}}});
    EXPECT_TRUE(waitUntil([&] { return rowsShown(program) == 4; })) << "the conflict copy is merged";
    EXPECT_FALSE(fileExists(copy));
    EXPECT_TRUE(fileExists(copy + ".merged")) << "and moved aside";
    EXPECT_TRUE(waitUntil([&] { return contentsAt(notePath) == Boards{{"Home", {"a", "b", "there", "conflicted"}}}; }))
        << "and saved";
    EXPECT_EQ(program.exitProgram(), 0);

    // While Pinwick is not running, the sync engine takes the other
    // computer's version, made before the write here, and drops that write.
    arrive(notePath, {{"Home", {"a", "b", "there", "elsewhere"}}});
    PinwickProcess again(dir.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(rowsShown(again), 5);
    EXPECT_EQ(again.exitProgram(), 0);
    const Boards merged = contentsAt(notePath);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].second.size(), 5u);
    for (const char* note : {"a", "b", "there", "conflicted", "elsewhere"})
        EXPECT_EQ(std::count(merged[0].second.begin(), merged[0].second.end(), note), 1) << note;
}

// A folder chosen for notes that are beside the program: the notes move
// along when it has none (the old file stays), and join those there when
// the user asked for the two to be merged.
TEST_F(SyncedFolderTest, AChosenFolderTakesTheNotesOrMergesThem)
{
    for (const bool merge : {false, true}) {
        DeleteFileA(notePath.c_str());
        arrive(dir.file("pinwick.dat"), {{"Home", {"here"}}});
        if (merge) {
            arrive(notePath, {{"Home", {"there"}}});
            ASSERT_TRUE(WritePrivateProfileStringA("Notes", "MergeAtStart", "1", dir.file("pinwick.ini").c_str()));
        }
        PinwickProcess program(dir.path());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen()) << merge;
        EXPECT_EQ(rowsShown(program), merge ? 2 : 1) << merge;
        EXPECT_EQ(program.exitProgram(), 0);
        EXPECT_EQ(contentsAt(dir.file("pinwick.dat")), (Boards{{"Home", {"here"}}})) << "nothing is deleted by the move";
        const Boards there = contentsAt(notePath);
        ASSERT_EQ(there.size(), 1u);
        EXPECT_EQ(there[0].second.size(), merge ? 2u : 1u) << merge;
        EXPECT_EQ(GetPrivateProfileIntA("Notes", "MergeAtStart", 0, dir.file("pinwick.ini").c_str()), 0)
            << "merged once";
    }
}

// The notes of the board Home in a note file on disk, in no order.
std::set<std::string> homeNotesAt(const std::string& path)
{
    const Boards boards = contentsAt(path);
    return boards.size() == 1 ? std::set<std::string>(boards[0].second.begin(), boards[0].second.end())
                              : std::set<std::string>{};
}

// A note dialog is open while another computer's change arrives: the list
// shows the change under the dialog, a note deleted there that the dialog
// leaves as it was goes once it closes, and an edit goes to the merged notes.
TEST_F(SyncedFolderTest, ChangesFromElsewhereArriveWhileANoteIsEdited)
{
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    // A new note is the selected one, and is on disk before the edit.
    auto addAndEdit = [&](const std::string& title, const std::set<std::string>& saved) {
        program.postCommand(IDM_ADD_NOTE);
        PinwickProcess::Box note = program.waitForBox();
        EXPECT_TRUE(note.window && program.setText(note, NOTE_DIALOG_TITLE, title));
        program.press(note, IDOK);
        EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == saved; })) << title;
        program.postCommand(IDM_EDIT_NOTE);
        return program.waitForBox();
    };
    // The other computer has this one's note, and adds one of its own,
    // before it deletes that note.
    PinwickProcess::Box first = addAndEdit("mine", {"a", "b", "mine"});
    ASSERT_NE(first.window, nullptr);
    program.press(first, IDOK);
    arrive(notePath, {{"Home", {"mine", "a", "b", "x"}}});
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(dir.file("pwlast.dat")).count("x") == 1; })) << "merged and saved";
    program.postCommand(IDM_EDIT_NOTE);
    PinwickProcess::Box edit = program.waitForBox();
    ASSERT_NE(edit.window, nullptr);
    ASSERT_EQ(program.text(edit, NOTE_DIALOG_TITLE), "mine");
    arrive(notePath, {{"Home", {"a", "b", "x", "there"}}});
    EXPECT_TRUE(waitUntil([&] { return rowsShown(program) == 5; })) << "shown while the dialog is open";
    program.press(edit, IDCANCEL);
    EXPECT_TRUE(waitUntil([&] { return rowsShown(program) == 4; })) << "the note deleted there goes";
    const std::set<std::string> merged = {"a", "b", "x", "there"};
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == merged; }));

    std::set<std::string> saved = merged;
    saved.insert("second");
    edit = addAndEdit("second", saved);
    ASSERT_NE(edit.window, nullptr);
    arrive(notePath, {{"Home", {"second", "a", "b", "x", "there", "more"}}});
    EXPECT_TRUE(waitUntil([&] { return rowsShown(program) == 6; })) << "shown while the dialog is open";
    ASSERT_TRUE(program.setText(edit, NOTE_DIALOG_TITLE, "edited here"));
    program.press(edit, IDOK);
    saved.erase("second");
    saved.insert({"more", "edited here"});
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == saved; }));
    EXPECT_EQ(program.exitProgram(), 0);
}

} // namespace
