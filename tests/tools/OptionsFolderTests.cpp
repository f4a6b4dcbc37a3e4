// The note folder in the Options dialog: the shell's folder picker, the
// question about notes already in the chosen folder, and what reaches the
// settings file beside the program. Built into a binary that runs in the
// legacy code page and into one that runs in UTF-8, as the program does.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "app/NoteFileSave.h"
#include "res/OptionsDialogIds.h"
#include "res/StringIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"
#include "support/WideText.h"
#include "tools/OptionsDialog.h"
#include "tools/Settings.h"
#include "tools/ShellRoutines.h"

namespace {

const char* const NONE = "<none>";

void click(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

// The text of a control as UTF-16, whatever the code page.
std::wstring wideTextOf(HWND dialog, int id)
{
    wchar_t text[MAX_PATH * 2] = {};
    GetDlgItemTextW(dialog, id, text, MAX_PATH * 2);
    return text;
}

// The name of the folder the picker has selected.
std::wstring selectedName(HWND picker)
{
    HWND tree = FindWindowExA(picker, nullptr, "SysTreeView32", nullptr);
    wchar_t name[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = name;
    item.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&item));
    return name;
}

std::wstring pathToPick;
int ticksToAskAgain = 0;

// The picker takes a selection asked for at once only now and then under
// Wine: it is asked again, now and then, until the folder shows as
// selected. Asked at every tick, a slow machine never finishes the
// folders it opens on the way. A folder whose subfolders changed while
// the picker read them (other tests work in the build tree) can stay
// without them: the folder where the selection stopped is read again.
void CALLBACK selectThenPressOk(HWND picker, UINT, UINT_PTR id, DWORD)
{
    if (selectedName(picker) != pathToPick.substr(pathToPick.rfind(L'\\') + 1)) {
        if (--ticksToAskAgain <= 0) {
            ticksToAskAgain = 50;
            HWND tree = FindWindowExA(picker, nullptr, "SysTreeView32", nullptr);
            const LPARAM reached = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
            SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reached);
            SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, LPARAM(pathToPick.c_str()));
        }
        return;
    }
    KillTimer(picker, id);
    click(picker, IDOK);
}

// The folder picker answered with folder (UTF-8) and OK.
DialogAnswerer::Step pickFolder(const std::string& folder)
{
    return {0, [folder](HWND picker) {
                pathToPick = wideOf(folder);
                ticksToAskAgain = 50;
                SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, LPARAM(pathToPick.c_str()));
                SetTimer(picker, 1, 20, selectThenPressOk);
            }};
}

// Runs the action once the window is gone and the thread idle.
void whenGone(HWND window, std::function<void()> action)
{
    whenIdle([window, action] {
        if (IsWindow(window))
            whenGone(window, action);
        else
            action();
    });
}

// After the step's own answer, the Options dialog below the nested one
// shows its note folder in shown, and the button is pressed there.
DialogAnswerer::Step thenInOptions(DialogAnswerer::Step step, int press, std::wstring* shown)
{
    auto fill = step.fill;
    step.fill = [fill, press, shown](HWND nested) {
        if (fill)
            fill(nested);
        HWND options = GetWindow(nested, GW_OWNER);
        whenGone(nested, [options, press, shown] {
            *shown = wideTextOf(options, IDC_OPTIONS_NOTE_PLACE) + L" " + wideTextOf(options, IDC_OPTIONS_NOTE_FOLDER);
            click(options, press);
        });
    };
    return step;
}

std::wstring shownAs(StringId place, const std::string& folder)
{
    return wideOf(String(place).chars()) + L" " + wideOf(folder);
}

class OptionsFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveDirectoryA(settingsFile.c_str());
        DeleteFileA(settingsFile.c_str());
        // Read once, here before any settings file: this run's notes are
        // beside the program.
        ASSERT_TRUE(chosenNoteFolder().isEmpty());
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    }
    void TearDown() override
    {
        RemoveDirectoryA(settingsFile.c_str());
        DeleteFileA(settingsFile.c_str());
        if (!madeBeside.empty())
            DeleteFileA(madeBeside.c_str());
    }

    // Options: Note Folder..., then the steps of the dialogs it opens.
    INT_PTR run(std::vector<DialogAnswerer::Step> nested)
    {
        std::vector<DialogAnswerer::Step> steps = {{0, [](HWND d) { click(d, IDC_OPTIONS_CHOOSE_FOLDER); }}};
        steps.insert(steps.end(), nested.begin(), nested.end());
        DialogAnswerer answerer(std::move(steps), {IDOK, nullptr});
        Settings settings;
        OptionsDialog dialog(GetModuleHandleA(nullptr), nullptr, &settings);
        const INT_PTR result = dialog.doModal();
        for (const DialogAnswerer::Seen& box : answerer.seen())
            texts.push_back(box.text);
        return result;
    }

    std::string setting(const char* key) const
    {
        char value[MAX_PATH * 3] = {};
        GetPrivateProfileStringA("Notes", key, NONE, value, sizeof value, settingsFile.c_str());
        return value;
    }

    bool wasTold(StringId id) const
    {
        const std::string text = String(id).chars();
        for (const std::string& seen : texts)
            if (seen == text)
                return true;
        return false;
    }

    TempDir dir;
    const std::string settingsFile = pathInProgramDir(SETTINGS_FILE_NAME).chars();
    const std::string folder = dir.file("notes");
    std::vector<std::string> texts;  // of the message boxes shown
    std::string madeBeside;          // a file the test put beside the program
};

struct PressCase {
    const char* name;
    int button;
};

class OptionsFolderPress : public OptionsFolderTest, public testing::WithParamInterface<PressCase> {};

TEST_P(OptionsFolderPress, APickedFolderShowsAndReachesTheSettingsFileOnOkOnly)
{
    const int button = GetParam().button;
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(folder), button, &shown)}), button);
    EXPECT_EQ(shown, shownAs(STR_NOTE_FOLDER_NEXT, folder));
    EXPECT_EQ(setting("Folder"), button == IDOK ? folder : NONE);
    EXPECT_EQ(setting("MergeAtStart"), NONE);
    EXPECT_EQ(wasTold(STR_FOLDER_NEXT_START), button == IDOK) << "told once that it takes effect at the next start";
    if (button == IDCANCEL) {
        EXPECT_FALSE(fileExists(settingsFile)) << "Cancel writes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsFolderPress,
                         testing::Values(PressCase{"Ok", IDOK}, PressCase{"Cancel", IDCANCEL}), CaseName());

TEST_F(OptionsFolderTest, OkWithoutAChoiceOfFolderWritesNoSettingsFile)
{
    DialogAnswerer answerer({{IDOK, nullptr}});
    Settings settings;
    OptionsDialog dialog(GetModuleHandleA(nullptr), nullptr, &settings);
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fileExists(settingsFile));
}

struct AnswerCase {
    const char* name;
    int answer;
    const char* folderSet;  // "": the folder picked
    const char* mergeSet;
};

class OptionsFolderWithNotes : public OptionsFolderTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(OptionsFolderWithNotes, AsksWhetherToUseOrMergeThem)
{
    const AnswerCase& c = GetParam();
    ASSERT_TRUE(writeFileBytes(folder + "\\pinwick.dat", "notes"));
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(folder), IDOK, &shown), {c.answer, nullptr}}), IDOK);
    EXPECT_TRUE(wasTold(STR_FOLDER_HAS_NOTES));
    EXPECT_EQ(setting("Folder"), *c.folderSet ? std::string(c.folderSet) : folder);
    EXPECT_EQ(setting("MergeAtStart"), c.mergeSet);
    EXPECT_EQ(wasTold(STR_FOLDER_NEXT_START), c.answer != IDCANCEL);
    EXPECT_EQ(shown, c.answer == IDCANCEL ? shownAs(STR_NOTE_FOLDER_NOW, String(STR_NOTE_FOLDER_BESIDE).chars())
                                          : shownAs(STR_NOTE_FOLDER_NEXT, folder));
}

INSTANTIATE_TEST_SUITE_P(Answers, OptionsFolderWithNotes,
                         testing::Values(AnswerCase{"YesUsesThem", IDYES, "", NONE},
                                         AnswerCase{"NoMergesThem", IDNO, "", "1"},
                                         AnswerCase{"CancelKeepsTheFolderAsItWas", IDCANCEL, NONE, NONE}),
                         CaseName());

// The notes of this run are beside the program: going back there asks
// nothing about the note file there, which holds them.
TEST_F(OptionsFolderTest, BesideTheProgramTakesBackAFolderChosenForTheNextStart)
{
    ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", folder.c_str(), settingsFile.c_str()));
    const std::string notesHere = pathInProgramDir(NOTE_FILE_NAME).chars();
    ASSERT_FALSE(fileExists(notesHere));
    madeBeside = notesHere;
    ASSERT_TRUE(writeFileBytes(notesHere, "notes"));
    std::vector<std::wstring> shown;
    DialogAnswerer answerer({{IDOK, [&shown](HWND d) {
                                 shown.push_back(wideTextOf(d, IDC_OPTIONS_NOTE_PLACE));
                                 shown.push_back(wideTextOf(d, IDC_OPTIONS_NOTE_FOLDER));
                                 SendMessageA(d, WM_COMMAND, IDC_OPTIONS_BESIDE_PROGRAM, 0);
                                 shown.push_back(wideTextOf(d, IDC_OPTIONS_NOTE_FOLDER));
                             }}});
    Settings settings;
    OptionsDialog dialog(GetModuleHandleA(nullptr), nullptr, &settings);
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::wstring>{wideOf(String(STR_NOTE_FOLDER_NEXT).chars()), wideOf(folder),
                                                wideOf(String(STR_NOTE_FOLDER_BESIDE).chars())}));
    EXPECT_EQ(setting("Folder"), NONE);
    EXPECT_EQ(answerer.seen().size(), 1u) << "no question and no news: the notes stay where they are";
}

TEST_F(OptionsFolderTest, TheProgramsOwnFolderPickedIsBesideTheProgram)
{
    ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", folder.c_str(), settingsFile.c_str()));
    std::string programFolder = pathInProgramDir("").chars();
    programFolder.pop_back();
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(programFolder), IDOK, &shown)}), IDOK);
    EXPECT_EQ(shown, shownAs(STR_NOTE_FOLDER_NOW, String(STR_NOTE_FOLDER_BESIDE).chars()));
    EXPECT_EQ(setting("Folder"), NONE);
}

// A folder whose note files' paths would not fit, and one named in scripts
// that the legacy code page lacks: the program could not name its files.
TEST_F(OptionsFolderTest, AFolderThatCannotHoldTheNoteFileIsRefused)
{
    std::string deep = fileAtPathLength(dir, MAX_PATH - 10, "deep");
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(deep), IDOK, &shown)}), IDOK);
    EXPECT_TRUE(wasTold(STR_FOLDER_UNUSABLE));
    EXPECT_EQ(setting("Folder"), NONE);
}

TEST_F(OptionsFolderTest, AFolderNamedInFiveScriptsIsTakenInUtf8AndRefusedInALegacyCodePage)
{
    // Named in UTF-8 here, in either code page.
    const std::string named = dir.path() + "\\" + FIVE_SCRIPTS_TEXT;
    ASSERT_TRUE(CreateDirectoryW(wideOf(named).c_str(), nullptr));
    const bool utf8 = GetACP() == CP_UTF8;
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(named), IDOK, &shown)}), IDOK);
    RemoveDirectoryW(wideOf(named).c_str());
    EXPECT_EQ(wasTold(STR_FOLDER_UNUSABLE), !utf8);
    EXPECT_EQ(setting("Folder"), utf8 ? named : NONE);
    EXPECT_EQ(shown, utf8 ? shownAs(STR_NOTE_FOLDER_NEXT, named)
                          : shownAs(STR_NOTE_FOLDER_NOW, String(STR_NOTE_FOLDER_BESIDE).chars()));
}

TEST_F(OptionsFolderTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(CreateDirectoryA(settingsFile.c_str(), nullptr));
    std::wstring shown;
    EXPECT_EQ(run({thenInOptions(pickFolder(folder), IDOK, &shown)}), IDOK);
    EXPECT_TRUE(wasTold(STR_FOLDER_NOT_KEPT));
    EXPECT_FALSE(wasTold(STR_FOLDER_NEXT_START));
}

}  // namespace
