/*
 * Checks that the shortcut in the Startup folder follows the option: made when wanted, deleted
 * when not, made again when it leads elsewhere and left alone when it already leads to this
 * program. A StartupFolderOverride first points the Startup folder at a temporary one; then a test
 * prepares the shortcut, calls updateStartupShortcut with wanted and announce, and looks at the
 * file and the boxes shown. Links are written and read here through the shell's COM objects, apart
 * from the code under test.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"
#include "tools/StartupShortcut.h"
#include "support/TableText.h"

namespace {

// The test executable's own path. The code under test runs in this process, so this is the program
// its shortcuts must lead to.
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

// Runs use with a shell link object and its file interface.
template <class Use>
void withShellLink(Use use)
{
    // COM counts initialisations for each thread, so this one nests inside any other as long as
    // CoUninitialize below matches it.
    CoInitialize(nullptr);
    IShellLinkA* shellLink = nullptr;
    IPersistFile* file = nullptr;
    // use runs only when both interfaces were obtained. Otherwise the caller's starting value
    // stands as the failure: an empty Link in readLink, false in writeLink.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
        use(shellLink, file);
    if (file)
        file->Release();
    if (shellLink)
        shellLink->Release();
    // Comes after both releases, since an object must not be used once COM has been shut down on
    // its thread.
    CoUninitialize();
}

// IPersistFile takes wide paths even beside the ANSI form of the link interface. The length -1
// makes the conversion include the closing zero.
std::wstring wide(const std::string& path)
{
    WCHAR text[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, text, MAX_PATH);
    return text;
}

// A missing file, or one that is no link, fails to load and gives two empty strings, which match
// no expected target.
Link readLink(const std::string& path)
{
    Link link;
    withShellLink([&](IShellLinkA* shellLink, IPersistFile* file) {
        if (SUCCEEDED(file->Load(wide(path).c_str(), STGM_READ))) {
            char text[MAX_PATH] = {};
            shellLink->GetPath(text, MAX_PATH, nullptr, 0);
            link.target = text;
            shellLink->GetDescription(text, MAX_PATH);
            link.description = text;
        }
    });
    return link;
}

// A shortcut to target, as another copy of the program would make it.
bool writeLink(const std::string& path, const std::string& target)
{
    bool saved = false;
    withShellLink([&](IShellLinkA* shellLink, IPersistFile* file) {
        // Save is reached only when the target was accepted, so a refused target leaves no file
        // behind.
        saved = SUCCEEDED(shellLink->SetPath(target.c_str())) && SUCCEEDED(file->Save(wide(path).c_str(), TRUE));
    });
    return saved;
}

class StartupShortcut : public testing::Test {
protected:
    // The order of these members matters: startup and shortcut are both initialised from dir, and
    // dir is destroyed after them.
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
    // A single answer for the announcement. The second update below must show no box, which the
    // unchanged count proves.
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
    // With COM already in use on the thread, a further CoInitialize returns S_FALSE. That is a
    // success too, and must not be taken as a reason to give up.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    updateStartupShortcut(1, 0);
    CoUninitialize();
    EXPECT_TRUE(startupShortcutExists());
}

// What the Startup folder holds before and after an update.
enum class Shortcut {
    NONE,
    TO_THIS_PROGRAM,
    IN_OTHER_CAPITALS,
    TO_ANOTHER_COPY,
    TO_A_DELETED_FOLDER,
    NOT_A_LINK,
    // Only used for the state after an update: the shortcut must hold the same bytes as before.
    UNCHANGED
};

// before is set up by make(), wanted and announce are passed to updateStartupShortcut, and after
// selects the check.
struct UpdateCase {
    const char* name;
    Shortcut before;
    int wanted;
    int announce;
    Shortcut after;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class StartupShortcutUpdate : public StartupShortcut, public testing::WithParamInterface<UpdateCase> {
protected:
    // Another copy of the program, in a folder that may be gone by now.
    std::string otherProgram(const char* folder)
    {
        const std::string other = dir.file(folder);
        CreateDirectoryA(other.c_str(), nullptr);
        writeFileBytes(other + "\\pinwick.exe", "another copy");
        return other + "\\pinwick.exe";
    }

    bool make(Shortcut kind)
    {
        switch (kind) {
        case Shortcut::TO_THIS_PROGRAM:
            return writeLink(shortcut, programPath());
        case Shortcut::IN_OTHER_CAPITALS: {
            // Every letter changes its case, "C:\Bin" becoming "c:\bIN", so the path differs in
            // spelling whatever capitals it had, and still names the same file.
            std::string program = programPath();
            for (char& c : program)
                c = char(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
            return writeLink(shortcut, program);
        }
        case Shortcut::TO_ANOTHER_COPY:
            return writeLink(shortcut, otherProgram("Portable"));
        case Shortcut::TO_A_DELETED_FOLDER: {
            const std::string gone = otherProgram("Old");
            std::error_code ec;
            // The link is saved while its target exists and the folder is removed only then, so
            // what remains is a proper link that leads nowhere.
            return writeLink(shortcut, gone) && std::filesystem::remove_all(dir.file("Old"), ec) > 0;
        }
        case Shortcut::NOT_A_LINK:
            return writeFileBytes(shortcut, "a shortcut");
        // NONE needs no work, as the temporary folder starts without a shortcut.
        default:
            return true;
        }
    }
};

TEST_P(StartupShortcutUpdate, FollowsTheOptionSilentlyUnlessTheShortcutWasMissing)
{
    const UpdateCase& c = GetParam();
    ASSERT_TRUE(make(c.before));
    const std::string bytesBefore = readFileBytes(shortcut);
    // No answers, as no case may show a box, not even those with announce set. The one combination
    // that does, a missing shortcut that is wanted and announced, has its own test above.
    DialogAnswerer answerer({});
    updateStartupShortcut(c.wanted, c.announce);
    EXPECT_TRUE(answerer.seen().empty());
    switch (c.after) {
    case Shortcut::NONE:
        EXPECT_FALSE(fileExists(shortcut));
        break;
    case Shortcut::UNCHANGED:
        EXPECT_TRUE(readFileBytes(shortcut) == bytesBefore) << "a shortcut to this program is left alone";
        break;
    default:
        EXPECT_STRCASEEQ(readLink(shortcut).target.c_str(), programPath().c_str());
        EXPECT_EQ(readLink(shortcut).description, "Pinwick");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupShortcutUpdate,
    testing::Values(UpdateCase{"WantedAndThere", Shortcut::TO_THIS_PROGRAM, 1, 1, Shortcut::UNCHANGED},
                    UpdateCase{"WantedAndThereInOtherCapitals", Shortcut::IN_OTHER_CAPITALS, 1, 1,
                               Shortcut::UNCHANGED},
                    UpdateCase{"NotWantedIsDeleted", Shortcut::TO_THIS_PROGRAM, 0, 1, Shortcut::NONE},
                    UpdateCase{"NotWantedNorThere", Shortcut::NONE, 0, 1, Shortcut::NONE},
                    UpdateCase{"CreatedWithoutAnnouncement", Shortcut::NONE, 1, 0, Shortcut::TO_THIS_PROGRAM},
                    UpdateCase{"AnotherCopysIsMadeAgain", Shortcut::TO_ANOTHER_COPY, 1, 1, Shortcut::TO_THIS_PROGRAM},
                    UpdateCase{"OneToADeletedFolderIsMadeAgain", Shortcut::TO_A_DELETED_FOLDER, 1, 1,
                               Shortcut::TO_THIS_PROGRAM},
                    UpdateCase{"OneThatIsNoLinkIsMadeAgain", Shortcut::NOT_A_LINK, 1, 1, Shortcut::TO_THIS_PROGRAM}),
    CaseName());

// Without a usable folder nothing is made at the root of the drive, and
// nothing is announced.
struct FolderCase {
    // setValue is a plain function pointer, so the lambdas in the table can capture nothing and
    // get the folder as an argument.
    const char* name;
    void (*setValue)(const std::string& dir);
};

class UnusableStartupFolder : public testing::TestWithParam<FolderCase> {
protected:
    TempDir dir;
};

TEST_P(UnusableStartupFolder, MakesNoShortcutAndAnnouncesNothing)
{
    // Must come before setValue, which writes over what the override has set up.
    StartupFolderOverride startup{""};
    GetParam().setValue(dir.path());
    // An empty folder joined to the link's name gives "\Pinwick.lnk", at the root of the current
    // drive. The state before is noted so that a file already there does not fail the test.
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
                                   // Taken for text without a look at its type, the bytes 07 00 00
                                   // 00 would pass as a folder name of one character.
                                   DWORD number = 7;
                                   setStartupValue(&number, sizeof number, REG_DWORD);
                               }},
                    FolderCase{"FolderMissing",
                               [](const std::string& dir) {
                                   std::string missing = dir + "\\no such folder";
                                   // The size of a REG_SZ value counts the closing zero, hence the
                                   // + 1.
                                   setStartupValue(missing.c_str(), DWORD(missing.size() + 1), REG_SZ);
                               }}),
    CaseName());

}  // namespace
