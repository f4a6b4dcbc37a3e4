// The real program where saving is hard: a note file deep in folders, held
// open by another program, in a folder that takes no new file, and a second
// start while the first still asks its start-up question. Each ends with
// every note on disk, or with the user told what could not be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PinwickProcess.h"
#include "UnixCommand.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/SampleNoteFile.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"
#include "support/TableText.h"

namespace {

// Whether a new file can be made in the folder now; none is left there.
bool takesNewFiles(const std::string& folder)
{
    const std::string probe = folder + "\\probe";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    DeleteFileA(probe.c_str());
    return true;
}

// Runs chattr on the folder; Wine cannot wait for a Unix program, so this
// gives it time, which it needs far less of.
void changeAttributes(const std::string& change, const std::string& unixPath)
{
    if (startUnixCommand("Z:\\usr\\bin\\chattr " + change + " " + unixPath))
        Sleep(500);
}

// The path a file is really at, through links; "" when it cannot be told.
std::string finalPath(const std::string& path)
{
    String final;
    Persistent::finalPathOf(path.c_str(), final);
    return final.chars();
}

// A folder in which no file can be made, renamed or deleted, while the files
// in it can still be written: the folder is made immutable, which even the
// superuser must respect. Not every machine lets a test do that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : unixPath(unixPathOf(folder))
    {
        if (unixPath.empty())
            return;
        changeAttributes("+i", unixPath);
        made = !takesNewFiles(folder);
    }
    ~ReadOnlyFolder()
    {
        if (!unixPath.empty())
            changeAttributes("-i", unixPath);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made = false;

private:
    std::string unixPath;
};

class NoteSafetyTest : public testing::Test {
protected:
    // The program and a note file of three notes in folder.
    void prepare(const std::string& folder)
    {
        NoteFile file;
        addPlainNotes(file, 3);
        noteFile = folder + "\\pinwick.dat";
        ASSERT_TRUE(file.saveToFile(noteFile.c_str()));
        before = readFileBytes(noteFile);
        ASSERT_TRUE(CopyFileA(builtProgramPath().c_str(), (folder + "\\pinwick.exe").c_str(), FALSE));
    }

    // Answers the boxes expected at start-up, in order, with OK.
    static void passStartUp(PinwickProcess& program, const std::vector<std::string>& boxes)
    {
        for (const std::string& text : boxes) {
            PinwickProcess::Box box = program.waitForBox();
            ASSERT_EQ(box.text, text);
            program.press(box, IDOK);
        }
        ASSERT_TRUE(program.runsWithNoBoxOpen());
    }

    // A change the exit must save: the window moved.
    static void moveWindow(PinwickProcess& program)
    {
        program.sendCommand(IDM_SHOW);
        ASSERT_TRUE(program.sync());
        SetWindowPos(program.mainWindow(), nullptr, 30, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(program.sync());
    }

    // Exit with its confirmation answered, up to the box that tells that
    // the save failed and asks what to do.
    static PinwickProcess::Box exitUntilTheSaveFails(PinwickProcess& program)
    {
        program.postCommand(IDM_EXIT);
        PinwickProcess::Box box = program.waitForBox();
        EXPECT_EQ(box.text, tableText(STR_CONFIRM_EXIT));
        program.press(box, IDOK);
        box = program.waitForBox();
        EXPECT_EQ(box.text, tableText(STR_END_SAVE_FAILED));
        for (int button : {IDTRYAGAIN, IDCANCEL, IDCONTINUE})
            EXPECT_NE(GetDlgItem(box.window, button), nullptr) << "button " << button;
        return box;
    }

    // Another program takes the note file for itself: nobody else may
    // read or write it.
    HANDLE holdNoteFile() const
    {
        return CreateFileA(noteFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    // A start that tells the user the note file cannot be read and ends.
    void expectStartEndsUnreadable()
    {
        PinwickProcess program(dir.path());
        ASSERT_TRUE(program.start());
        PinwickProcess::Box box = program.waitForBox();
        EXPECT_EQ(box.text, tableText(STR_NOTE_FILE_UNREADABLE));
        program.press(box, IDOK);
        EXPECT_EQ(program.waitForExit(), 0);
    }

    // The notes of the first board of a note file that loads completely.
    int notesOnDisk() const
    {
        NoteFile saved;
        return saved.loadFromFile(noteFile.c_str()) ? saved.getBoards().firstBoard()->count() : -1;
    }

    // The note file holds the three notes and the moved window.
    void expectSavedChange() const
    {
        NoteFile saved;
        ASSERT_TRUE(saved.loadFromFile(noteFile.c_str()));
        EXPECT_EQ(saved.getBoards().firstBoard()->count(), 3);
        EXPECT_EQ(saved.getSettings().windowRect.left, 30);
        EXPECT_EQ(saved.getSettings().windowRect.bottom, 240);
    }

    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    std::string noteFile;
    std::string before;
};

class DeepFolderTest : public NoteSafetyTest, public testing::WithParamInterface<size_t> {};

TEST_P(DeepFolderTest, EveryStartAndExitSaves)
{
    const size_t length = GetParam();
    const std::string notePath = fileAtPathLength(dir, length, "pinwick.dat");
    const std::string folder = notePath.substr(0, notePath.size() - 12);
    prepare(folder);
    ASSERT_EQ(noteFile.size(), length);
    // "pwbackup.dat" is a character longer: at the longest path it has no
    // room, and the note file stays where it is.
    const bool backupFits = length + 1 < MAX_PATH;

    PinwickProcess program(folder);
    ASSERT_TRUE(program.start());
    passStartUp(program, backupFits ? std::vector<std::string>{} : std::vector<std::string>{tableText(STR_RENAME_FAILED)});
    if (backupFits) {
        EXPECT_TRUE(readFileBytes(folder + "\\pwbackup.dat") == before);
    }
    moveWindow(program);
    EXPECT_EQ(program.exitProgram(), 0);
    expectSavedChange();
    EXPECT_EQ(filesIn(folder),
              backupFits
                  ? (std::vector<std::string>{"license.txt", "pinwick.dat", "pinwick.exe", "pwbackup.dat", "pwhelp.txt"})
                  : (std::vector<std::string>{"license.txt", "pinwick.dat", "pinwick.exe", "pwhelp.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, DeepFolderTest,
                         testing::Values(size_t(255), size_t(256), size_t(257), size_t(258), size_t(259)));

// A backup or sync program that reads the note file the whole time and
// lets it be written, but not renamed or replaced.
TEST_F(NoteSafetyTest, ANoteFileHeldByAnotherProgramIsWrittenInPlace)
{
    prepare(dir.path());
    HANDLE other = CreateFileA(noteFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {});
    EXPECT_TRUE(readFileBytes(dir.file("pwbackup.dat")) == before);
    moveWindow(program);
    EXPECT_EQ(program.exitProgram(), 0);
    CloseHandle(other);
    expectSavedChange();
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Startup", "license.txt", "pinwick.dat", "pinwick.exe",
                                                             "pwbackup.dat", "pwhelp.txt"}));
}

// A program that takes the note file for itself while Pinwick runs: the
// save of the change and the one at the exit cannot write it and say so;
// Continue ends Pinwick and leaves the note file as it was.
TEST_F(NoteSafetyTest, ANoteFileLockedAtTheExitIsLeftWholeAndTheUserTold)
{
    prepare(dir.path());
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {});
    const std::string written = readFileBytes(noteFile);
    HANDLE other = holdNoteFile();
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    moveWindow(program);
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.text, tableText(STR_SAVE_FAILED));
    program.press(box, IDOK);
    program.press(exitUntilTheSaveFails(program), IDCONTINUE);
    EXPECT_EQ(program.waitForExit(), 0);
    CloseHandle(other);
    EXPECT_TRUE(readFileBytes(noteFile) == written);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Startup", "license.txt", "pinwick.dat", "pinwick.exe",
                                                             "pwbackup.dat", "pwhelp.txt"}));
}

// The same, and the user keeps Pinwick running until the note file can be
// written: nothing of the change is lost.
TEST_F(NoteSafetyTest, AFailedSaveAtTheExitKeepsPinwickRunningOrTriesAgain)
{
    prepare(dir.path());
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {});
    HANDLE other = holdNoteFile();
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    moveWindow(program);
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.text, tableText(STR_SAVE_FAILED));
    program.press(box, IDOK);

    program.press(exitUntilTheSaveFails(program), IDCANCEL);
    EXPECT_TRUE(program.runsWithNoBoxOpen()) << "Cancel keeps Pinwick running";

    box = exitUntilTheSaveFails(program);
    CloseHandle(other);
    program.press(box, IDTRYAGAIN);
    EXPECT_EQ(program.waitForExit(), 0);
    expectSavedChange();
}

TEST_F(NoteSafetyTest, InAReadOnlyFolderTheNoteFileIsWrittenInPlace)
{
    prepare(dir.path());
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.made)
        GTEST_SKIP() << "this machine does not let the test make a folder read-only";
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {tableText(STR_RENAME_FAILED)});
    moveWindow(program);
    EXPECT_EQ(program.exitProgram(), 0);
    expectSavedChange();
    // The folder took no new file, the program's texts included.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Startup", "pinwick.dat", "pinwick.exe"}));
}

// Another program holds the note file at the start without letting it be
// read (a backup or sync tool at logon): no copy of it can be made either.
// The start says so and ends, and the note file stays as it was for the
// start after it.
TEST_F(NoteSafetyTest, ANoteFileThatCannotBeReadAtTheStartIsLeftAsItWasAndTheUserTold)
{
    prepare(dir.path());
    HANDLE other = holdNoteFile();
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    expectStartEndsUnreadable();
    CloseHandle(other);
    EXPECT_TRUE(readFileBytes(noteFile) == before);
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"Startup", "license.txt", "pinwick.dat", "pinwick.exe", "pwhelp.txt"}));

    PinwickProcess later(dir.path());
    ASSERT_TRUE(later.start());
    passStartUp(later, {});
    EXPECT_TRUE(readFileBytes(dir.file("pwbackup.dat")) == before);
    EXPECT_EQ(later.exitProgram(), 0);
}

// Held for a moment only: the start waits for it and reads it.
TEST_F(NoteSafetyTest, ANoteFileHeldForAMomentAtTheStartIsReadOnceLetGo)
{
    prepare(dir.path());
    HANDLE other = holdNoteFile();
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    Sleep(1000);
    CloseHandle(other);
    passStartUp(program, {});
    EXPECT_TRUE(readFileBytes(dir.file("pwbackup.dat")) == before);
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(notesOnDisk(), 3);
}

// A damaged note file in a folder that takes no new file: no copy of it can
// be kept, so nothing may write over it.
TEST_F(NoteSafetyTest, ADamagedNoteFileThatCannotBeCopiedIsLeftAsItWasAndTheUserTold)
{
    prepare(dir.path());
    const std::string damaged = before.substr(0, before.size() / 2);
    ASSERT_TRUE(writeFileBytes(noteFile, damaged));
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.made)
        GTEST_SKIP() << "this machine does not let the test make a folder read-only";
    expectStartEndsUnreadable();
    EXPECT_TRUE(readFileBytes(noteFile) == damaged);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Startup", "pinwick.dat", "pinwick.exe"}));
}

// While the first start asks whether to load the backup, it has no main
// window yet; a second start must still leave the note files to it.
TEST_F(NoteSafetyTest, ASecondStartDuringTheStartUpQuestionEndsAtOnce)
{
    prepare(dir.path());
    ASSERT_TRUE(MoveFileA(noteFile.c_str(), dir.file("pwbackup.dat").c_str()));
    PinwickProcess first(dir.path());
    ASSERT_TRUE(first.start());
    PinwickProcess::Box question = first.waitForBox();
    ASSERT_EQ(question.text, tableText(STR_LOAD_FAILED));

    PinwickProcess second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), -1);
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"Startup", "license.txt", "pinwick.exe", "pwbackup.dat", "pwhelp.txt"}));

    first.press(question, IDYES);
    passStartUp(first, {tableText(STR_BACKUP_LOADED)});
    EXPECT_EQ(first.exitProgram(), 0);
    EXPECT_EQ(notesOnDisk(), 3);
}

// A save that broke off while it wrote the note file in place left the file
// cut short and its complete temporary file beside it: the next start takes
// that copy, without a question, and keeps the broken file as well.
TEST_F(NoteSafetyTest, ANoteFileBrokenOffInPlaceIsTakenFromItsKeptCopy)
{
    prepare(dir.path());
    NoteFile newer;
    addPlainNotes(newer, 4);
    const std::string scratch = dir.file("newer.dat");
    ASSERT_TRUE(newer.saveToFile(scratch.c_str()));
    String kept;
    ASSERT_TRUE(Persistent::temporaryPathOf(noteFile.c_str(), kept));
    ASSERT_TRUE(MoveFileA(scratch.c_str(), kept.chars()));
    const std::string broken = readFileBytes(kept.chars()).substr(0, before.size() / 2);
    ASSERT_TRUE(writeFileBytes(noteFile, broken));

    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {});
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(notesOnDisk(), 4);
    EXPECT_TRUE(readFileBytes(dir.file("pwdamaged.dat")) == broken);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"Startup", "license.txt", "pinwick.dat", "pinwick.exe",
                                                             "pwdamaged.dat", "pwhelp.txt"}));
}

// A note file linked in from a synced folder: the file in that folder gets
// every save and stays where it is, the link stays a link, and the backup
// is a file of its own beside the link.
TEST_F(NoteSafetyTest, ANoteFileThatIsALinkIsWrittenThroughIt)
{
    prepare(dir.path());
    const std::string synced = dir.file("synced");
    const std::string linked = synced + "\\pinwick.dat";
    ASSERT_TRUE(CreateDirectoryA(synced.c_str(), nullptr));
    ASSERT_TRUE(MoveFileA(noteFile.c_str(), linked.c_str()));
    ASSERT_TRUE(startUnixCommand("Z:\\bin\\ln -s " + unixPathOf(linked) + " " + unixPathOf(dir.path()) + "/pinwick.dat"));
    ASSERT_TRUE(waitUntil([&] { return fileExists(noteFile); }));
    ASSERT_EQ(finalPath(noteFile), finalPath(linked));

    PinwickProcess program(dir.path());
    ASSERT_TRUE(program.start());
    passStartUp(program, {});
    moveWindow(program);
    EXPECT_EQ(program.exitProgram(), 0);

    expectSavedChange();
    EXPECT_EQ(finalPath(noteFile), finalPath(linked)) << "still a link to the synced file";
    EXPECT_EQ(filesIn(synced), std::vector<std::string>{"pinwick.dat"});
    EXPECT_TRUE(readFileBytes(dir.file("pwbackup.dat")) == before);
}

// A read-only note file is said to be so, and its backup can be replaced
// at every start: the backup of a later start holds the note file of then.
TEST_F(NoteSafetyTest, AReadOnlyNoteFileKeepsItsBackupUpToDate)
{
    prepare(dir.path());
    ASSERT_TRUE(SetFileAttributesA(noteFile.c_str(), FILE_ATTRIBUTE_READONLY));
    for (int start = 0; start < 2; ++start) {
        PinwickProcess program(dir.path());
        ASSERT_TRUE(program.start());
        passStartUp(program, {tableText(STR_NOTE_FILE_READ_ONLY)});
        EXPECT_EQ(program.exitProgram(), 0);
        EXPECT_TRUE(readFileBytes(dir.file("pwbackup.dat")) == readFileBytes(noteFile)) << start;
        EXPECT_FALSE(GetFileAttributesA(dir.file("pwbackup.dat").c_str()) & FILE_ATTRIBUTE_READONLY) << start;

        // Another copy of the notes arrives, read-only as well.
        NoteFile more;
        addPlainNotes(more, 4);
        ASSERT_TRUE(SetFileAttributesA(noteFile.c_str(), FILE_ATTRIBUTE_NORMAL));
        ASSERT_TRUE(more.saveToFile(noteFile.c_str()));
        ASSERT_TRUE(SetFileAttributesA(noteFile.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    SetFileAttributesA(noteFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
