// The per-user installer and its uninstaller, in a Wine prefix of their own
// (run through fresh-prefix.sh): silent and driven through their pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageSupport.h"
#include "e2e/PinwickProcess.h"
#include "support/TempDir.h"

namespace {

const DWORD SETUP_LIMIT_MS = 60000;
const char* const NOTE_FILES[] = {"pinwick.dat", "pwbackup.dat", "pwdamaged.dat"};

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
    EXPECT_EQ(folderContents(installDir()),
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

TEST_F(Installer, NeitherInstallerNorUninstallerTouchesARunningPinwick)
{
    installSilently();
    ASSERT_TRUE(writeFileBytes(installed("pwhelp.txt"), "older help"));
    PinwickProcess program(installDir());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(answerFirstStart(program));

    EXPECT_EQ(runProgram(setupPath(), "/S", SETUP_LIMIT_MS), 3);
    EXPECT_EQ(readFileBytes(installed("pwhelp.txt")), "older help");
    // Run in place, so that its answer is the exit code.
    EXPECT_EQ(runProgram(installed("uninstall.exe"), "/S _?=" + installDir(), SETUP_LIMIT_MS), 3);
    EXPECT_TRUE(fileExists(installed("pinwick.exe")));
    EXPECT_TRUE(uninstallEntryExists(HKEY_CURRENT_USER));
    EXPECT_EQ(program.exitProgram(), 0);
}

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
    ASSERT_EQ(runProgram(setupPath(), "", 0), 0);
    Wizard setup("Pinwick 2.1 Setup");
    ASSERT_TRUE(setup.clickNext("&Next >"));
    ASSERT_TRUE(setup.clickNext("I &Agree"));
    ASSERT_TRUE(setup.clickNext("&Install"));
    ASSERT_TRUE(setup.waitForNext("&Finish"));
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

    ASSERT_EQ(runProgram(installed("uninstall.exe"), "", 0), 0);
    Wizard uninstall("Pinwick 2.1 Uninstall");
    HWND removeNotes = uninstall.control("&Remove my notes as well");
    ASSERT_NE(removeNotes, nullptr);
    EXPECT_EQ(SendMessageA(removeNotes, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Wizard::click(removeNotes);
    EXPECT_EQ(SendMessageA(removeNotes, BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(uninstall.clickNext("&Next >"));
    ASSERT_TRUE(uninstall.clickNext("&Uninstall"));
    ASSERT_TRUE(uninstall.clickNext("&Close"));
    ASSERT_TRUE(uninstall.waitUntilClosed());
    expectProgramRemoved();
    EXPECT_FALSE(fileExists(installDir()));
}

}  // namespace
