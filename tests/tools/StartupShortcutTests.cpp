#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"
#include "tools/StartupShortcut.h"
#include "support/TableText.h"

namespace {


std::string programPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

struct Link {
    std::string target;
    std::string description;
};

Link readLink(const std::string& path)
{
    Link link;
    CoInitialize(nullptr);
    IShellLinkA* shellLink = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        WCHAR wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
        if (SUCCEEDED(file->Load(wide, STGM_READ))) {
            char text[MAX_PATH] = {};
            shellLink->GetPath(text, MAX_PATH, nullptr, 0);
            link.target = text;
            shellLink->GetDescription(text, MAX_PATH);
            link.description = text;
        }
    }
    if (file)
        file->Release();
    if (shellLink)
        shellLink->Release();
    CoUninitialize();
    return link;
}

class StartupShortcut : public testing::Test {
protected:
    TempDir dir;
    StartupFolderOverride startup{dir.path()};
    std::string shortcut = dir.file("Pinwick.lnk");
};

TEST_F(StartupShortcut, PathIsTheRegistrysFolderAndTheLinkName)
{
    EXPECT_EQ(std::string(startupFolder().chars()), dir.path());
    EXPECT_EQ(std::string(startupShortcutPath().chars()), shortcut);
}

TEST_F(StartupShortcut, CreatedPointingAtTheProgramAndAnnouncedOnce)
{
    DialogAnswerer answerer({{IDOK, nullptr}});
    updateStartupShortcut(1, 1);
    ASSERT_TRUE(startupShortcutExists());
    Link link = readLink(shortcut);
    EXPECT_STRCASEEQ(link.target.c_str(), programPath().c_str());
    EXPECT_EQ(link.description, "Pinwick");
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_SHORTCUT_CREATED));

    // There already: nothing more to do or say.
    updateStartupShortcut(1, 1);
    EXPECT_EQ(answerer.seen().size(), 1u);
}

// A file dialog or the shell may have initialised COM on the thread before.
TEST_F(StartupShortcut, CreatedAlsoWhileTheThreadUsesComAlready)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    updateStartupShortcut(1, 0);
    CoUninitialize();
    EXPECT_TRUE(startupShortcutExists());
}

struct UpdateCase {
    const char* name;
    bool existsBefore;
    int wanted;
    int announce;
    bool existsAfter;
};

class StartupShortcutUpdate : public StartupShortcut, public testing::WithParamInterface<UpdateCase> {};

TEST_P(StartupShortcutUpdate, FollowsTheOptionSilently)
{
    const UpdateCase& c = GetParam();
    if (c.existsBefore) {
        ASSERT_TRUE(writeFileBytes(shortcut, "a shortcut"));
    }
    DialogAnswerer answerer({});
    updateStartupShortcut(c.wanted, c.announce);
    EXPECT_EQ(fileExists(shortcut), c.existsAfter);
    EXPECT_TRUE(answerer.seen().empty());
    if (c.existsBefore && c.existsAfter) {
        EXPECT_EQ(readFileBytes(shortcut), "a shortcut") << "an existing shortcut is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupShortcutUpdate,
                         testing::Values(UpdateCase{"WantedAndThere", true, 1, 1, true},
                                         UpdateCase{"NotWantedIsDeleted", true, 0, 1, false},
                                         UpdateCase{"NotWantedNorThere", false, 0, 1, false},
                                         UpdateCase{"CreatedWithoutAnnouncement", false, 1, 0, true}),
                         CaseName());

// Without a usable folder nothing is made at the root of the drive, and
// nothing is announced.
struct FolderCase {
    const char* name;
    void (*setValue)(const std::string& dir);
};

class UnusableStartupFolder : public testing::TestWithParam<FolderCase> {
protected:
    TempDir dir;
};

TEST_P(UnusableStartupFolder, MakesNoShortcutAndAnnouncesNothing)
{
    StartupFolderOverride startup{""};
    GetParam().setValue(dir.path());
    const bool rootShortcutBefore = fileExists("\\Pinwick.lnk");
    DialogAnswerer answerer({});
    updateStartupShortcut(1, 1);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_FALSE(startupShortcutExists());
    EXPECT_EQ(fileExists("\\Pinwick.lnk"), rootShortcutBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStartupFolder,
    testing::Values(FolderCase{"ValueMissing", [](const std::string&) {}},
                    FolderCase{"ValueNotAString",
                               [](const std::string&) {
                                   DWORD number = 7;
                                   setStartupValue(&number, sizeof number, REG_DWORD);
                               }},
                    FolderCase{"FolderMissing",
                               [](const std::string& dir) {
                                   std::string missing = dir + "\\no such folder";
                                   setStartupValue(missing.c_str(), DWORD(missing.size() + 1), REG_SZ);
                               }}),
    CaseName());

}  // namespace
