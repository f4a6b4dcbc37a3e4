// The real program with its note file in a folder that a sync engine keeps
// alike on another computer, played here by the test: what the other
// computer writes, and the conflict copy a sync engine leaves, reach the
// notes here within seconds, and a write here that the sync engine dropped
// while Pinwick was not running comes back at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "NoteCommands.h"
#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"

#include <commctrl.h>
#include <shlobj.h>
#include "res/OptionsDialogIds.h"
#include "res/StringIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "store/String.h"
#include "support/BoardText.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"

namespace {

// The folder picker's field that names the folder selected.
const int PICKER_NAME_FIELD = 14149;

class SyncedFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA(synced.c_str(), nullptr));
        ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", synced.c_str(), dir.file("pinwick.ini").c_str()));
        arrive(notePath, {{"Home", {"a", "b"}}});
    }

    // A file as a sync engine puts it in place: written beside, then renamed,
    // tried again while the program holds the note file open for a moment
    // (it copies the note file after every save, say).
    void arrive(const std::string& path, const Boards& boards) const
    {
        NoteFile file;
        fill(file, boards);
        file.getSettings().startAutomatically = 0;
        const std::string beside = dir.file("arriving.tmp");
        ASSERT_TRUE(file.saveToFile(beside.c_str()));
        ASSERT_TRUE(waitUntil([&] { return MoveFileExA(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; }));
    }

    // The rows of the list, which shows the board Home.
    static int rowsShown(PinwickProcess& program)
    {
        HWND list = FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
        return int(sendTo(list, LVM_GETITEMCOUNT, 0, 0));
    }

    // Options opened, the choice made there, OK, and the news that the
    // notes move at the next start answered.
    static void chooseInOptions(PinwickProcess& program, const std::function<void(const PinwickProcess::Box&)>& choose)
    {
        program.postCommand(IDM_OPTIONS);
        const PinwickProcess::Box options = program.waitForBox();
        ASSERT_EQ(options.caption, "Pinwick Options");
        choose(options);
        // Told over the dialog, which stays until the box is answered.
        PostMessageA(options.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        PinwickProcess::Box told;
        ASSERT_TRUE(waitUntil([&] { return (told = program.openBox()).window != options.window; }));
        EXPECT_EQ(told.text, String(STR_FOLDER_NEXT_START).chars());
        program.press(told, IDOK);
    }

    // The picker's selection: moved to each folder below the one it shows
    // until the picker names the folder wanted, then taken with OK.
    static bool pickSubfolder(PinwickProcess& program, const PinwickProcess::Box& picker, const std::string& name)
    {
        HWND tree = FindWindowExA(picker.window, nullptr, "SysTreeView32", nullptr);
        auto send = [tree](UINT message, WPARAM wParam, LPARAM lParam) {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(tree, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
            return LPARAM(result);
        };
        const LPARAM start = send(TVM_GETNEXTITEM, TVGN_CARET, 0);
        send(TVM_EXPAND, TVE_EXPAND, start);
        for (LPARAM item = send(TVM_GETNEXTITEM, TVGN_CHILD, start); item; item = send(TVM_GETNEXTITEM, TVGN_NEXT, item)) {
            send(TVM_SELECTITEM, TVGN_CARET, item);
            if (program.text(picker, PICKER_NAME_FIELD) == name) {
                PostMessageA(picker.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return true;
            }
        }
        return false;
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
    // The other computer's version that lost, made from what it had.
    arrive(copy, {{"Home", {"a", "b", "there", "conflicted"}}});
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

// The user chooses the folder in Options, with the shell's folder picker:
// the notes beside the program are there from the next start on.
TEST_F(SyncedFolderTest, AFolderChosenInOptionsHoldsTheNotesFromTheNextStart)
{
    ASSERT_TRUE(DeleteFileA(dir.file("pinwick.ini").c_str()));
    ASSERT_TRUE(DeleteFileA(notePath.c_str()));
    arrive(dir.file("pinwick.dat"), {{"Home", {"here"}}});
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    chooseInOptions(program, [&](const PinwickProcess::Box& options) {
        PostMessageA(options.window, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_CHOOSE_FOLDER, BN_CLICKED), 0);
        PinwickProcess::Box picker;
        ASSERT_TRUE(waitUntil([&] { return (picker = program.openBox()).window != options.window; }));
        // The picker starts at the program's folder.
        const std::string programFolder = dir.path().substr(dir.path().rfind('\\') + 1);
        ASSERT_TRUE(waitUntil([&] { return program.text(picker, PICKER_NAME_FIELD) == programFolder; }));
        ASSERT_TRUE(pickSubfolder(program, picker, "synced"));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(picker.window); }));
        EXPECT_EQ(program.text(options, IDC_OPTIONS_NOTE_FOLDER), synced);
    });
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_FALSE(fileExists(notePath)) << "the notes stay where they are until the next start";

    PinwickProcess again(dir.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(rowsShown(again), 1);
    EXPECT_EQ(again.exitProgram(), 0);
    EXPECT_EQ(contentsAt(notePath), (Boards{{"Home", {"here"}}}));
    EXPECT_EQ(contentsAt(dir.file("pinwick.dat")), (Boards{{"Home", {"here"}}})) << "nothing is deleted by the move";
}

// Back beside the program, the notes come along from the folder they were in.
TEST_F(SyncedFolderTest, BesideTheProgramChosenInOptionsTakesTheNotesFromTheFolder)
{
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    chooseInOptions(program, [&](const PinwickProcess::Box& options) {
        ASSERT_TRUE(program.click(options, IDC_OPTIONS_BESIDE_PROGRAM));
        EXPECT_EQ(program.text(options, IDC_OPTIONS_NOTE_FOLDER), String(STR_NOTE_FOLDER_BESIDE).chars());
    });
    EXPECT_EQ(program.exitProgram(), 0);

    PinwickProcess again(dir.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(rowsShown(again), 2);
    EXPECT_EQ(again.exitProgram(), 0);
    EXPECT_EQ(contentsAt(dir.file("pinwick.dat")), (Boards{{"Home", {"a", "b"}}}));
    EXPECT_EQ(contentsAt(notePath), (Boards{{"Home", {"a", "b"}}})) << "nothing is deleted by the move";
}

// Notes taken as they are in a folder chosen in place of another take
// nothing of what this computer kept of the other folder's note file.
TEST_F(SyncedFolderTest, NotesUsedAsTheyAreInANewFolderStayAsTheyAre)
{
    {
        PinwickProcess program(dir.path());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen());
        arrive(synced + "\\pinwick.sync-conflict-20261225-120000-ABCDEFG.dat", {{"Home", {"a", "b", "conflicted"}}});
        ASSERT_TRUE(waitUntil([&] { return contentsAt(notePath) == Boards{{"Home", {"a", "b", "conflicted"}}}; }));
        EXPECT_EQ(program.exitProgram(), 0);
    }
    const std::string other = dir.file("other");
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    arrive(other + "\\pinwick.dat", {{"Home", {"x"}}});
    // As Options writes it when the notes there are to be used.
    const std::string settings = dir.file("pinwick.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", other.c_str(), settings.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Notes", "From", synced.c_str(), settings.c_str()));
    PinwickProcess again(dir.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(rowsShown(again), 1);
    EXPECT_EQ(again.exitProgram(), 0);
    EXPECT_EQ(contentsAt(other + "\\pinwick.dat"), (Boards{{"Home", {"x"}}}));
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
        EXPECT_EQ(addNoteWithDialog(program, title), "ok");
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

// The sync engine put back the version that a write here was built on, as
// the other computer saved it once more: the merge changes nothing here,
// and the notes here that the file lacks are written again.
TEST_F(SyncedFolderTest, AWriteHereThatAnOlderVersionReplacedIsWrittenAgain)
{
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    ASSERT_EQ(addNoteWithDialog(program, "mine"), "ok");
    const std::set<std::string> withMine = {"a", "b", "mine"};
    ASSERT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == withMine; }));
    arrive(notePath, {{"Home", {"a", "b"}}});
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == withMine; })) << "written again";
    EXPECT_EQ(rowsShown(program), 3);
    EXPECT_EQ(program.exitProgram(), 0);
}

// The file merged before comes back, the same bytes with the same time, in
// place of the write made since (a conflict the write here lost): it is
// merged again and the notes here are written again.
TEST_F(SyncedFolderTest, AFileMergedBeforeThatComesBackInPlaceOfAWriteIsMergedAgain)
{
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    arrive(notePath, {{"Home", {"a", "b", "there"}}});
    ASSERT_TRUE(waitUntil([&] { return rowsShown(program) == 3; }));
    const std::string kept = dir.file("merged-before.dat");
    ASSERT_TRUE(CopyFileA(notePath.c_str(), kept.c_str(), FALSE));
    ASSERT_EQ(addNoteWithDialog(program, "mine"), "ok");
    const std::set<std::string> withMine = {"a", "b", "there", "mine"};
    ASSERT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == withMine; }));
    // A copy keeps the time of the file copied; tried again, as in arrive.
    ASSERT_TRUE(waitUntil([&] { return CopyFileA(kept.c_str(), notePath.c_str(), FALSE) != 0; }));
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == withMine; })) << "written again";
    EXPECT_EQ(program.exitProgram(), 0);
}

// The other computer holds to its notes as this one holds to its own: it
// writes them again in answer to the notes written here for them. The
// notes of both are then joined, so that the two end alike.
TEST_F(SyncedFolderTest, AVersionWrittenAgainInAnswerToTheNotesWrittenForItIsJoined)
{
    DrivenPinwick program;
    ASSERT_EQ(program.carryOut("start\t" + dir.path()), "ok");
    ASSERT_EQ(program.carryOut("edit\tb\tmine"), "ok");
    const std::set<std::string> mine = {"a", "mine"};
    ASSERT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == mine; }));
    arrive(notePath, {{"Home", {"a", "b"}}});
    ASSERT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == mine; })) << "the notes here written in answer";
    arrive(notePath, {{"Home", {"a", "b"}}});
    const std::set<std::string> both = {"a", "b", "mine"};
    EXPECT_TRUE(waitUntil([&] { return homeNotesAt(notePath) == both; })) << "joined";
    EXPECT_EQ(program.carryOut("exit"), "ok");
}

} // namespace
