// The per-user installer and its uninstaller, in a Wine prefix of their own
// (run through fresh-prefix.sh): silent and driven through their pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PackageSupport.h"
#include "e2e/PinwickProcess.h"
#include "store/Persistent.h"
#include "store/String.h"
#include "support/CaseName.h"
#include "support/TableText.h"
#include "support/TempDir.h"

namespace {

const DWORD SETUP_LIMIT_MS = 60000;
const char* const NOTE_FILES[] = {"pinwick.dat", "pwbackup.dat", "pwdamaged.dat"};
// The last page's text, for a first installation and for one over notes.
const char* const INSTALLED_TEXT =
    "Pinwick has been installed for you, with a shortcut in the Start menu. It runs in the notification area.\r\n\r\n";
const char* const FIRST_START_TEXT =
    "Its very first start makes a new note file for your notes.";
const char* const NOTES_KEPT_TEXT = "Your notes are kept: Pinwick starts on them.";

class Installer : public testing::Test {
protected:
    void SetUp() override { removeInstallation(); }
    void TearDown() override { removeInstallation(); }

    static void installSilently() { ASSERT_EQ(runProgram(setupPath(), "/S", SETUP_LIMIT_MS), 0); }

    // The uninstaller hands over to a copy of itself and returns at once:
    // done when its last step has removed the entry.
    static void uninstallSilently()
    {
        ASSERT_EQ(runProgram(installed("uninstall.exe"), "/S", SETUP_LIMIT_MS), 0);
        ASSERT_TRUE(waitUntilUninstalled(SETUP_LIMIT_MS));
    }

    // Note files with bytes of their own, as a user's would be.
    static std::string noteBytes(const char* name)
    {
        return std::string("notes of ") + name + std::string("\0\x01\xFF", 3);
    }

    static void writeNoteFiles()
    {
        for (const char* name : NOTE_FILES)
            ASSERT_TRUE(writeFileBytes(installed(name), noteBytes(name)));
    }

    static void expectNoteFilesKept()
    {
        for (const char* name : NOTE_FILES)
            EXPECT_EQ(readFileBytes(installed(name)), noteBytes(name)) << name;
    }

    // Starts the installer and clicks through its pages up to the last;
    // true when that page tells what the next start does with the notes.
    static bool driveSetupToItsLastPage(Wizard& setup, const char* notesText)
    {
        if (runProgram(setupPath(), "", 0) != 0)
            return false;
        return setup.clickNext("&Next >") && setup.clickNext("I &Agree") && setup.clickNext("&Install") &&
               setup.waitForNext("&Finish") && setup.control((std::string(INSTALLED_TEXT) + notesText).c_str());
    }

    // Uninstalls the installation in the folder through its pages, with
    // "Remove my notes as well" ticked.
    static void uninstallRemovingTheNotes(const std::string& folder)
    {
        ASSERT_EQ(runProgram(folder + "\\uninstall.exe", "", 0), 0);
        Wizard uninstall("Pinwick 2.1 Uninstall");
        HWND removeNotes = uninstall.control("&Remove my notes as well");
        ASSERT_NE(removeNotes, nullptr);
        EXPECT_EQ(SendMessageA(removeNotes, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        ASSERT_TRUE(Wizard::clickCheckBox(removeNotes));
        EXPECT_EQ(SendMessageA(removeNotes, BM_GETCHECK, 0, 0), BST_CHECKED);
        ASSERT_TRUE(uninstall.clickNext("&Next >"));
        ASSERT_TRUE(uninstall.clickNext("&Uninstall"));
        ASSERT_TRUE(uninstall.clickUntilClosed("&Close"));
        ASSERT_TRUE(waitUntilUninstalled(SETUP_LIMIT_MS));
    }

    static void expectProgramRemoved()
    {
        for (const char* name : {"pinwick.exe", "pwhelp.txt", "license.txt", "uninstall.exe"})
            EXPECT_FALSE(fileExists(installed(name))) << name;
        EXPECT_FALSE(fileExists(startMenuShortcut()));
        EXPECT_FALSE(fileExists(startupShortcut()));
        EXPECT_FALSE(uninstallEntryExists(HKEY_CURRENT_USER));
    }
};

TEST_F(Installer, SilentInstallPutsTheProgramInTheUsersOwnFolder)
{
    installSilently();
    EXPECT_EQ(filesIn(installDir()),
              (std::vector<std::string>{"license.txt", "pinwick.exe", "pwhelp.txt", "uninstall.exe"}));
    EXPECT_EQ(readFileBytes(installed("pinwick.exe")), readFileBytes(builtProgramPath()));
    EXPECT_TRUE(fileExists(startMenuShortcut()));
    EXPECT_EQ(uninstallValue("DisplayName"), "Pinwick");
    EXPECT_EQ(uninstallValue("DisplayVersion"), "2.1");
    EXPECT_EQ(uninstallValue("InstallLocation"), installDir());
    EXPECT_EQ(uninstallValue("UninstallString"), "\"" + installed("uninstall.exe") + "\"");
    // Nothing of the machine's: no administrator rights asked for.
    EXPECT_FALSE(uninstallEntryExists(HKEY_LOCAL_MACHINE));
    EXPECT_NE(manifestOf(installed("uninstall.exe")).find("\"asInvoker\""), std::string::npos);
}

TEST_F(Installer, InstalledProgramRunsAndKeepsItsNoteFileBesideItself)
{
    installSilently();
    PinwickProcess program(installDir());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(answerFirstStart(program));
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_TRUE(fileExists(installed("pinwick.dat")));
}

TEST_F(Installer, UpgradeReplacesTheProgramAndKeepsTheNoteFilesByteForByte)
{
    installSilently();
    ASSERT_TRUE(writeFileBytes(installed("pinwick.exe"), "an older pinwick"));
    ASSERT_TRUE(writeFileBytes(installed("pwhelp.txt"), "older help"));
    writeNoteFiles();

    installSilently();
    EXPECT_EQ(readFileBytes(installed("pinwick.exe")), readFileBytes(builtProgramPath()));
    EXPECT_NE(readFileBytes(installed("pwhelp.txt")), "older help");
    expectNoteFilesKept();
}

TEST_F(Installer, DrivenOverAnInstallationItSaysTheNotesAreKeptAndKeepsThem)
{
    installSilently();
    writeNoteFiles();
    Wizard setup("Pinwick 2.1 Setup");
    ASSERT_TRUE(driveSetupToItsLastPage(setup, NOTES_KEPT_TEXT));
    // Not started: its note files are the test's bytes, not a real one.
    HWND startNow = setup.control("&Start Pinwick now");
    ASSERT_NE(startNow, nullptr);
    ASSERT_TRUE(Wizard::clickCheckBox(startNow));
    ASSERT_EQ(SendMessageA(startNow, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    ASSERT_TRUE(setup.clickNext("&Finish"));
    ASSERT_TRUE(setup.waitUntilClosed());
    expectNoteFilesKept();
    EXPECT_EQ(readFileBytes(installed("pinwick.exe")), readFileBytes(builtProgramPath()));
}

// A Pinwick at its main window, or still at its start-up question (a
// backup there, the note file not): either holds its executable and writes
// its note file later.
struct RunningCase {
    const char* name;
    bool answered;
};

class InstallerBesideRunningPinwick : public Installer, public testing::WithParamInterface<RunningCase> {};

TEST_P(InstallerBesideRunningPinwick, NeitherInstallerNorUninstallerTouchesIt)
{
    installSilently();
    ASSERT_TRUE(writeFileBytes(installed("pwhelp.txt"), "older help"));
    if (!GetParam().answered) {
        ASSERT_TRUE(writeFileBytes(installed("pwbackup.dat"), "a backup that does not load"));
    }
    PinwickProcess program(installDir());
    ASSERT_TRUE(program.start());
    PinwickProcess::Box question;
    if (GetParam().answered) {
        ASSERT_TRUE(answerFirstStart(program));
    } else {
        question = program.waitForBox();
        ASSERT_EQ(question.text, tableText(STR_LOAD_FAILED));
    }

    EXPECT_EQ(runProgram(setupPath(), "/S", SETUP_LIMIT_MS), 3);
    EXPECT_EQ(readFileBytes(installed("pwhelp.txt")), "older help");
    // Run in place, so that its answer is the exit code.
    EXPECT_EQ(runProgram(installed("uninstall.exe"), "/S _?=" + installDir(), SETUP_LIMIT_MS), 3);
    EXPECT_TRUE(fileExists(installed("pinwick.exe")));
    EXPECT_TRUE(uninstallEntryExists(HKEY_CURRENT_USER));
    if (!GetParam().answered) {
        program.press(question, IDNO);
        ASSERT_TRUE(answerFirstStart(program));
    }
    EXPECT_EQ(program.exitProgram(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerBesideRunningPinwick,
                         testing::Values(RunningCase{"AtItsMainWindow", true},
                                         RunningCase{"AtItsStartUpQuestion", false}),
                         CaseName());

TEST_F(Installer, SilentUninstallRemovesProgramAndShortcutsButKeepsTheNotes)
{
    installSilently();
    writeNoteFiles();
    ASSERT_TRUE(writeFileBytes(startupShortcut(), readFileBytes(startMenuShortcut())));

    uninstallSilently();
    expectProgramRemoved();
    expectNoteFilesKept();
}

TEST_F(Installer, DrivenThroughItsPagesItStartsPinwickAndTheUninstallerCanRemoveTheNotes)
{
    Wizard setup("Pinwick 2.1 Setup");
    ASSERT_TRUE(driveSetupToItsLastPage(setup, FIRST_START_TEXT));
    HWND startNow = setup.control("&Start Pinwick now");
    ASSERT_NE(startNow, nullptr);
    EXPECT_EQ(SendMessageA(startNow, BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(setup.clickNext("&Finish"));
    ASSERT_TRUE(setup.waitUntilClosed());

    DWORD pid = waitForProcessOf(installed("pinwick.exe"), SETUP_LIMIT_MS);
    ASSERT_NE(pid, 0u);
    PinwickProcess program(installDir());
    ASSERT_TRUE(program.attach(pid));
    ASSERT_TRUE(answerFirstStart(program));
    EXPECT_EQ(program.exitProgram(), 0);
    ASSERT_TRUE(fileExists(installed("pinwick.dat")));
    ASSERT_TRUE(writeFileBytes(installed("pwdamaged.dat"), "damaged notes"));

    uninstallRemovingTheNotes(installDir());
    expectProgramRemoved();
    EXPECT_FALSE(fileExists(installDir())) << testing::PrintToString(filesIn(installDir()));
}

// What Pinwick makes of the notes in a folder besides the note files: the
// copies a save writes first and keeps when it broke off (beside the note
// file, or in the user's temporary folder when none can be made beside it,
// last here), and those of the backup and the damaged file on their way;
// for a note file in a folder of the user's choice, the settings file that
// names it and the copies of it as last written and as last had from
// elsewhere, with theirs on their way.
std::vector<std::string> copiesOfTheNotes(const std::string& folder)
{
    String elsewhere;
    Persistent::temporaryPathElsewhere((folder + "\\pinwick.dat").c_str(), elsewhere);
    std::vector<std::string> copies;
    for (const char* name : {"pinwick.da~", "pwbackup.da~", "pwdamaged.da~", "pinwick.ini", "pwlast.dat", "pwlast.da~",
                             "pwbase.dat", "pwbase.da~", "pwbase.dat~", "pwbase.dat_"})
        copies.push_back(folder + "\\" + name);
    copies.push_back(elsewhere.chars());
    return copies;
}

// The usual folder (folder null), or one under the same Programs folder.
struct FolderCase {
    const char* name;
    const char* folder;
};

class UninstallerRemovingTheNotes : public Installer, public testing::WithParamInterface<FolderCase> {
protected:
    void TearDown() override
    {
        removeInstallation();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        for (const std::string& copy : {copiesOfTheNotes(dir).back(), anothersCopy})
            DeleteFileA(copy.c_str());
    }

    const std::string dir = GetParam().folder
                                ? installDir().substr(0, installDir().rfind('\\') + 1) + GetParam().folder
                                : installDir();
    // Of a portable Pinwick, say: not this installation's.
    const std::string anothersCopy = copiesOfTheNotes("C:\\Portable\\Pinwick").back();
};

TEST_P(UninstallerRemovingTheNotes, RemovesEveryCopyOfThemButNoOtherInstallations)
{
    ASSERT_EQ(runProgram(setupPath(), "/S /D=" + dir, SETUP_LIMIT_MS), 0);
    for (const char* name : NOTE_FILES)
        ASSERT_TRUE(writeFileBytes(dir + "\\" + name, noteBytes(name)));
    const std::vector<std::string> copies = copiesOfTheNotes(dir);
    for (const std::string& copy : copies)
        ASSERT_TRUE(writeFileBytes(copy, "a copy of the notes")) << copy;
    ASSERT_NE(anothersCopy, copies.back());
    ASSERT_TRUE(writeFileBytes(anothersCopy, "another's notes"));

    uninstallRemovingTheNotes(dir);
    EXPECT_FALSE(fileExists(dir)) << testing::PrintToString(filesIn(dir));
    for (const std::string& copy : copies)
        EXPECT_FALSE(fileExists(copy)) << copy;
    EXPECT_TRUE(fileExists(anothersCopy));
}

// The copy in the temporary folder is named from the note file's path as
// the program has it: in the ANSI code page, capitals and all.
INSTANTIATE_TEST_SUITE_P(Cases, UninstallerRemovingTheNotes,
                         testing::Values(FolderCase{"TheUsualFolder", nullptr},
                                         FolderCase{"AFolderWithBlanksCapitalsAndAnUmlaut", "My Notes \xC4"}),
                         CaseName());

}  // namespace
