// The main window's tools: what Options applies, and Find's way to a note.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "res/FindDialogIds.h"
#include "res/OptionsDialogIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/DialogAnswerer.h"
#include "support/RecordBytes.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"

namespace {

// Drives a real main window by sending it menu commands and checks what the Options and Find
// dialogs change in the window, the settings and the disk. The fixture builds a note file with two
// boards in memory, creates the window on it and clears the modified state, so later checks see
// the command's own effect. A test first sets up a DialogAnswerer with its steps and then sends
// the command, because the command does not return until its modal dialogs have ended. The steps
// fill in and close those dialogs in the order they open.
RECT childRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string faceOf(HWND control)
{
    // Zeroed first, because WM_GETFONT returns null for a control on the default system font;
    // GetObjectA then writes nothing and the result is an empty name.
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// Sent, not posted: when this returns, the dialogs that the command opened have closed and their
// effects can be checked.
void command(HWND window, int id)
{
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Posted, so the script that calls this returns before the dialog acts on the click. A click that
// opens a nested dialog or ends this one would otherwise run inside the script.
void click(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

class MainWindowTools : public testing::Test {
protected:
    TempDir dir;
    // Takes its path from dir, so it must be declared after it. shortcut() looks in the same
    // folder.
    StartupFolderOverride startup{dir.path()};
    NoteFile file;
    Noteboard* work = nullptr;
    Noteboard* home = nullptr;
    Note* cake = nullptr;
    // Declared after file, so it is destroyed first; the window works on a pointer to file.
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        InitCommonControls();
        file.getSettings().startAutomatically = 0;
        home = file.addBoard("Home");
        work = file.addBoard("Work");
        add(work, "report");
        add(home, "bread");
        cake = add(home, "cake for Sunday");
        window = std::make_unique<MainWindow>(&file);
        ASSERT_EQ(window->create(100, 100, 400, 300, GetModuleHandleA(nullptr)), 1);
        // Modal loops dispatch timer messages too, so a timer left running could fire in the
        // middle of a test.
        KillTimer(window->handle(), MainWindow::PROMPT_SAVE_TIMER);
        // Adding boards and notes is setup, not a change under test; the tests that expect
        // isModified(1) to be false depend on this reset.
        file.setModified(0, 1);
    }

    // The note is handed to the file and never deleted here; the returned pointer is for
    // comparison.
    Note* add(Noteboard* board, const char* title)
    {
        auto* note = new Note;
        note->setTitle(title);
        file.addNote(board, note);
        return note;
    }

    HWND hwnd() { return window->handle(); }
    HWND tabs() { return window->boardTabs().handle(); }
    HWND list() { return window->noteList().handle(); }
    std::string shortcut() { return dir.file("Pinwick.lnk"); }
    bool topmost() { return (GetWindowLongA(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
};

TEST_F(MainWindowTools, OptionsOkAppliesFontsAlwaysOnTopAndTheShortcutSilently)
{
    std::string picked;
    DialogAnswerer answerer({{0,
                              [](HWND options) {
                                  CheckDlgButton(options, IDC_OPTIONS_ALWAYS_ON_TOP, BST_CHECKED);
                                  CheckDlgButton(options, IDC_OPTIONS_START_AUTOMATICALLY, BST_CHECKED);
                                  click(options, IDC_OPTIONS_LIST_FONT);
                              }},
                             {0, [&picked](HWND fontDialog) {
                                  HWND faces = GetDlgItem(fontDialog, 0x470);
                                  LRESULT last = SendMessageA(faces, CB_GETCOUNT, 0, 0) - 1;
                                  char face[LF_FACESIZE + 1] = {};
                                  SendMessageA(faces, CB_GETLBTEXT, WPARAM(last), LPARAM(face));
                                  picked = face;
                                  SendMessageA(faces, CB_SETCURSEL, WPARAM(last), 0);
                                  // CB_SETCURSEL sends no notification, so the dialog is told of
                                  // the new choice by hand, as if the user had picked it.
                                  SendMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), LPARAM(faces));
                                  click(fontDialog, IDOK);
                                  HWND options = GetWindow(fontDialog, GW_OWNER);
                                  // OK for Options has to wait until the font dialog has closed.
                                  // The owner is looked up beforehand, while the font dialog's
                                  // window still exists.
                                  whenIdle([options] { click(options, IDOK); });
                              }}});
    command(hwnd(), IDM_OPTIONS);
    // Options and the font dialog make two; a message box about the shortcut would be a third.
    EXPECT_EQ(answerer.seen().size(), 2u) << "no message about the shortcut";
    EXPECT_TRUE(topmost());
    EXPECT_TRUE(fileExists(shortcut()));
    EXPECT_EQ(faceOf(list()), picked);
    // Just the list font was picked, so the tabs must keep theirs.
    EXPECT_EQ(faceOf(tabs()), "System");
    EXPECT_TRUE(file.getSettings().isModified(0));
}

TEST_F(MainWindowTools, OptionsOkWithTheShortcutClearedDeletesItSilently)
{
    // Starts from the opposite state: settings on, window topmost and a file in the shortcut's
    // place. Its content is plain text, so deletion cannot depend on a readable shortcut.
    file.getSettings().startAutomatically = 1;
    file.getSettings().alwaysOnTop = 1;
    window->applyAlwaysOnTop();
    ASSERT_TRUE(writeFileBytes(shortcut(), "a shortcut"));
    DialogAnswerer answerer({{IDOK, [](HWND options) {
                                  CheckDlgButton(options, IDC_OPTIONS_ALWAYS_ON_TOP, BST_UNCHECKED);
                                  CheckDlgButton(options, IDC_OPTIONS_START_AUTOMATICALLY, BST_UNCHECKED);
                              }}});
    command(hwnd(), IDM_OPTIONS);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(fileExists(shortcut()));
}

TEST_F(MainWindowTools, OptionsCancelAppliesNothing)
{
    DialogAnswerer answerer({{IDCANCEL, [](HWND options) {
                                  CheckDlgButton(options, IDC_OPTIONS_ALWAYS_ON_TOP, BST_CHECKED);
                                  CheckDlgButton(options, IDC_OPTIONS_START_AUTOMATICALLY, BST_CHECKED);
                              }}});
    command(hwnd(), IDM_OPTIONS);
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(fileExists(shortcut()));
    EXPECT_FALSE(file.isModified(1));
}

TEST_F(MainWindowTools, NewTabFontLaysTheListOutAgainAtOnce)
{
    std::string big = bytes::systemFontBytes();
    // A LOGFONT begins with its height, and a negative height asks for that character size, here
    // 40. Tabs this tall push the list down.
    big.replace(0, 4, bytes::le32(-40));
    ASSERT_TRUE(writeFileBytes(dir.file("font.dat"), bytes::font(big)));
    ASSERT_TRUE(file.getSettings().tabFont.loadFromFile(dir.file("font.dat").c_str()));
    const RECT before = childRect(list());
    window->applyFonts();
    RECT client;
    GetClientRect(hwnd(), &client);
    // The area the tabs leave free under the new font. The list must fill it from top to bottom
    // without waiting for a resize.
    const RECT expected = window->boardTabs().displayRect(&client);
    const RECT after = childRect(list());
    EXPECT_GT(after.top, before.top);
    EXPECT_EQ(after.top, expected.top);
    EXPECT_EQ(after.bottom, expected.bottom);
}

TEST_F(MainWindowTools, FindGotoShowsTheNoteOnItsBoardAndOpensItForEditing)
{
    ASSERT_EQ(window->boardTabs().currentBoard(), work);
    DialogAnswerer answerer({{0, [](HWND find) {
                                  // The note's title is "cake for Sunday", so a hit also shows
                                  // that the search ignores case.
                                  SetDlgItemTextA(find, IDC_FIND_TEXT, "SUNDAY");
                                  SendMessageA(find, WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
                                  HWND results = GetDlgItem(find, IDC_FIND_RESULTS);
                                  SendMessageA(results, LB_SETCURSEL, 0, 0);
                                  // LB_SETCURSEL does not notify the parent, so the selection
                                  // change is reported by hand before Goto is clicked.
                                  SendMessageA(find, WM_COMMAND, MAKEWPARAM(IDC_FIND_RESULTS, LBN_SELCHANGE),
                                               LPARAM(results));
                                  click(find, IDC_FIND_GOTO);
                              }}});
    command(hwnd(), IDM_FIND);
    // Find is the first dialog and the note's own dialog the second, although the script has a
    // step for Find alone.
    ASSERT_EQ(answerer.seen().size(), 2u) << "the note opens for editing";
    EXPECT_EQ(answerer.seen()[0].caption, "Find Pinwick");
    EXPECT_EQ(answerer.seen()[1].caption, "Pinwick");
    EXPECT_EQ(window->boardTabs().currentBoard(), home);
    EXPECT_EQ(window->noteList().selectedNote(), cake);
    EXPECT_TRUE(IsWindowVisible(hwnd()));
}

TEST_F(MainWindowTools, FindClosedChangesNothing)
{
    DialogAnswerer answerer({{IDCANCEL, [](HWND find) {
                                  // The search matches a note on the other board, so staying on
                                  // work shows that a hit alone does not navigate.
                                  SetDlgItemTextA(find, IDC_FIND_TEXT, "cake");
                                  SendMessageA(find, WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
                              }}});
    command(hwnd(), IDM_FIND);
    EXPECT_EQ(window->boardTabs().currentBoard(), work);
    EXPECT_FALSE(IsWindowVisible(hwnd()));
    EXPECT_FALSE(file.isModified(1));
}

}  // namespace
