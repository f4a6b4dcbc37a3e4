// The real pinwick.exe: find, export, options, the start-up shortcut and help.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "PinwickProcess.h"
#include "res/FindDialogIds.h"
#include "res/NoteDialogIds.h"
#include "res/OptionsDialogIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/CaseName.h"
#include "support/ClipboardText.h"
#include "support/StartupFolder.h"
#include "support/TableText.h"
#include "support/TempDir.h"

namespace {

// The control of the Save dialog that ExportE2E types the path into.
const int FILE_NAME_FIELD = 0x47C;
// How long closeProgramOf waits for a program to end by itself before it terminates it.
const DWORD LIMIT_MS = 20000;

// Puts the note at the front of the board, so notes end up in the reverse of the order they are
// added: milk, plan, dentist here become dentist, plan, milk in the export. The pointer returned
// lets the caller set a link or an alarm on the note before the file is saved.
Note* addNote(Noteboard* board, const char* title, const char* text)
{
    auto* note = new Note;
    note->setTitle(title);
    note->setText(text);
    board->insertFirst(note);
    return note;
}

// Two boards: "Errands" with a note with a weekly alarm, a file link and a
// plain note; "Later", empty.
void writeSample(const std::string& path, int monthFirstDates)
{
    NoteFile file;
    // Added first, yet it comes out second: sampleText expects Errands before Later, and the find
    // test has Errands at tab 0.
    file.addBoard("Later");
    Noteboard* errands = file.addBoard("Errands");
    addNote(errands, "milk", "and bread\r\nand eggs");
    // With the link flag set, the note's text is the path, which the export shows on a "File :"
    // line. The ampersand must come through as it is.
    Note* plan = addNote(errands, "plan", "C:\\plans\\q3 & q4.txt");
    plan->setFileLink(1);
    Note* dentist = addNote(errands, "dentist", "bring the card");
    Alarm alarm;
    // 4 March 2030 is a Monday, the weekday sampleText spells out. Day and month differ and are
    // both below 13, so a mix-up of the two orders gives another valid date and shows up in the
    // comparison.
    alarm.assignTime(DateTime(2030, 3, 4, 9, 30));
    alarm.setRepeat(REPEAT_WEEKLY);
    dentist->setAlarm(&alarm);
    file.getSettings().monthFirstDates = monthFirstDates;
    // A failed assertion marks the test as failed but returns from this helper alone; the test
    // that called it goes on.
    ASSERT_TRUE(file.saveToFile(path.c_str()));
}

// Builds the export expected for writeSample's file, byte for byte. A rule of 80 equals signs
// stands above and below each board's heading, and a rule of 80 hyphens stands between two notes
// but not after the last, so Errands has two of them for its three notes. An empty board is its
// heading alone.
std::string sampleText(int monthFirstDates)
{
    const std::string boardRule = std::string(80, '=') + "\r\n";
    const std::string noteRule = std::string(80, '-') + "\r\n";
    const std::string date = monthFirstDates ? "03-04-2030" : "04-03-2030";
    return boardRule + "Noteboard : Errands\r\n" + boardRule +                              //
           "dentist\r\nAlarm : 09:30, Monday, " + date + ", repeated weekly.\r\nbring the card\r\n" +  //
           noteRule + "plan\r\nFile : C:\\plans\\q3 & q4.txt\r\n" +                              //
           noteRule + "milk\r\nand bread\r\nand eggs\r\n" +                                      //
           boardRule + "Noteboard : Later\r\n" + boardRule;
}

class ToolsE2E : public testing::Test {
protected:
    // Declared first because the two members below are built from it. Destruction runs the other
    // way: the program goes first, then the start-up folder, then the directory.
    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    PinwickProcess program{dir.path()};

    // To be called after writeSample, so that the sample is in place when the program starts. It
    // also demands that no message box is open, which is why ShortcutE2E, where the first start
    // shows one, does without this fixture.
    void start()
    {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen());
    }
};

// The parameter is the monthFirstDates setting: 0 expects 04-03-2030, 1 expects 03-04-2030.
class ExportE2E : public ToolsE2E, public testing::WithParamInterface<int> {};

TEST_P(ExportE2E, ClipboardAndFileHoldEveryBoardAsLaidOut)
{
    writeSample(program.file("pinwick.dat"), GetParam());
    start();
    ASSERT_TRUE(program.sendCommand(IDM_EXPORT_CLIPBOARD));
    EXPECT_EQ(clipboardText(), sampleText(GetParam()));

    // The command opens a dialog that the test itself has to answer, so it is posted and the box
    // waited for.
    program.postCommand(IDM_EXPORT_FILE);
    PinwickProcess::Box save = program.waitForBox();
    ASSERT_EQ(save.caption, tableText(STR_EXPORT_TITLE));
    const std::string exported = dir.file("notes.txt");
    ASSERT_TRUE(program.setText(save, FILE_NAME_FIELD, exported));
    program.press(save, IDOK);
    ASSERT_TRUE(program.sync());
    EXPECT_EQ(program.openBox().window, nullptr);
    // The file ends in a zero byte that the clipboard comparison does not have. It is built by
    // count, because appending the literal "\0" would add nothing.
    EXPECT_EQ(readFileBytes(exported), sampleText(GetParam()) + std::string(1, '\0'));
    EXPECT_EQ(program.exitProgram(), 0);
}

INSTANTIATE_TEST_SUITE_P(DateOrders, ExportE2E, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param ? "MonthFirst" : "DayFirst");
                         });

TEST_F(ToolsE2E, FindGotoShowsTheNoteOnItsBoardAndOpensIt)
{
    writeSample(program.file("pinwick.dat"), 0);
    start();
    HWND tabs = FindWindowExA(program.mainWindow(), nullptr, WC_TABCONTROLA, nullptr);
    HWND list = FindWindowExA(program.mainWindow(), nullptr, WC_LISTVIEWA, nullptr);
    ASSERT_TRUE(tabs && list);
    // Selects the second tab, Later, so that finding tab 0 selected at the end shows that Goto
    // went back to Errands.
    sendTo(tabs, TCM_SETCURSEL, 1, 0);

    program.postCommand(IDM_FIND);
    PinwickProcess::Box find = program.waitForBox();
    ASSERT_EQ(find.caption, "Find Pinwick");
    // Matches the "q3" in plan's path, so this covers both a search that ignores case and one that
    // looks beyond the title.
    ASSERT_TRUE(program.setText(find, IDC_FIND_TEXT, "Q3"));
    ASSERT_TRUE(program.click(find, IDC_FIND_SEARCH));
    HWND results = GetDlgItem(find.window, IDC_FIND_RESULTS);
    ASSERT_EQ(sendTo(results, LB_GETCOUNT, 0, 0), 1);
    sendTo(results, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the test posts the notification a
    // user's click would cause.
    PostMessageA(find.window, WM_COMMAND, MAKEWPARAM(IDC_FIND_RESULTS, LBN_SELCHANGE), LPARAM(results));
    // The notification was posted, so the dialog may not have handled it yet; Goto is pressed once
    // it is enabled.
    ASSERT_TRUE(waitUntil([&find] { return IsWindowEnabled(GetDlgItem(find.window, IDC_FIND_GOTO)) != 0; }));
    program.press(find, IDC_FIND_GOTO);
    ASSERT_TRUE(program.sync());

    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    EXPECT_EQ(sendTo(tabs, TCM_GETCURSEL, 0, 0), 0) << "the board of the note";
    // The list is sorted by title: dentist, milk, plan.
    EXPECT_EQ(sendTo(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 2);
    PinwickProcess::Box editor = program.waitForBox();
    EXPECT_EQ(editor.caption, "Pinwick") << "the note opens for editing";
    EXPECT_EQ(program.text(editor, NOTE_DIALOG_TITLE), "plan");
    program.press(editor, IDCANCEL);
    EXPECT_EQ(program.exitProgram(), 0);
}

TEST_F(ToolsE2E, OptionsChangeTheDateOrderAndTheTimestampOption)
{
    writeSample(program.file("pinwick.dat"), 0);
    start();
    program.postCommand(IDM_OPTIONS);
    PinwickProcess::Box options = program.waitForBox();
    ASSERT_EQ(options.caption, "Pinwick Options");
    ASSERT_TRUE(program.click(options, IDC_OPTIONS_MONTH_FIRST));
    ASSERT_TRUE(program.click(options, IDC_OPTIONS_TIMESTAMP));
    ASSERT_EQ(sendTo(GetDlgItem(options.window, IDC_OPTIONS_MONTH_FIRST), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_EQ(sendTo(GetDlgItem(options.window, IDC_OPTIONS_TIMESTAMP), BM_GETCHECK, 0, 0), BST_CHECKED);
    program.press(options, IDOK);
    ASSERT_TRUE(program.sendCommand(IDM_EXPORT_CLIPBOARD));
    // The sample was saved with day first, so a match with sampleText(1) shows the new order in
    // use without a restart.
    EXPECT_EQ(clipboardText(), sampleText(1)) << "dates month first at once";
    EXPECT_EQ(program.exitProgram(), 0);
    // Read after the program has ended, so these are the settings it left on disk. The start-up
    // option was not clicked and must still be 1.
    NoteFile file;
    ASSERT_TRUE(file.loadFromFile(program.file("pinwick.dat").c_str()));
    EXPECT_EQ(file.getSettings().monthFirstDates, 1);
    EXPECT_EQ(file.getSettings().timestampNewNotes, 1);
    EXPECT_EQ(file.getSettings().startAutomatically, 1);
}

TEST(ShortcutE2E, FirstStartMakesItAndSaysSoClearingTheOptionTakesItAway)
{
    TempDir dir;
    OwnStartupFolder startupFolder(dir, false);
    PinwickProcess program(dir.path());
    writeSample(program.file("pinwick.dat"), 0);
    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.caption, tableText(STR_CAPTION));
    EXPECT_EQ(box.text, tableText(STR_SHORTCUT_CREATED));
    EXPECT_TRUE(fileExists(startupFolder.shortcut()));
    program.press(box, IDOK);
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    ASSERT_TRUE(program.sync());

    program.postCommand(IDM_OPTIONS);
    PinwickProcess::Box options = program.waitForBox();
    ASSERT_EQ(options.caption, "Pinwick Options");
    ASSERT_TRUE(program.click(options, IDC_OPTIONS_START_AUTOMATICALLY));
    ASSERT_EQ(sendTo(GetDlgItem(options.window, IDC_OPTIONS_START_AUTOMATICALLY), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    program.press(options, IDOK);
    // OK may return before the shortcut is gone, so its removal is waited for before the check for
    // a message.
    EXPECT_TRUE(waitUntil([&startupFolder] { return !fileExists(startupFolder.shortcut()); }));
    ASSERT_TRUE(program.sync());
    EXPECT_EQ(program.openBox().window, nullptr) << "no message when the option is cleared";
    EXPECT_EQ(program.exitProgram(), 0);
}

// The windows of other programs whose caption holds the text.
std::vector<HWND> windowsNamed(const char* part)
{
    struct Search {
        const char* part;
        std::vector<HWND> found;
    } search{part, {}};
    // EnumWindows takes a plain function pointer, so the lambda can capture nothing and gets the
    // search through the LPARAM. The call returns after the last callback, so the local struct
    // lives long enough.
    EnumWindows(
        [](HWND w, LPARAM p) WINAPI -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char caption[256] = {};
            GetWindowTextA(w, caption, sizeof caption);
            if (IsWindowVisible(w) && std::string(caption).find(s->part) != std::string::npos)
                s->found.push_back(w);
            // TRUE keeps the enumeration going; FALSE would end it at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Closes the window and waits until its program has ended, so that it
// does not stay in front of the next test's windows.
void closeProgramOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Opened before the close is posted: once the program has ended, its id may no longer lead to
    // it. Without a handle the window is still asked to close, but nothing is waited for.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process)
        return;
    if (WaitForSingleObject(process, LIMIT_MS) != WAIT_OBJECT_0)
        TerminateProcess(process, 1);
    CloseHandle(process);
}

struct TextCase {
    const char* name;
    int command;
    const char* file;
    const char* firstLine;
};

class TextE2E : public ToolsE2E, public testing::WithParamInterface<TextCase> {};

TEST_P(TextE2E, OpensTheTextBesideTheProgram)
{
    const TextCase& c = GetParam();
    // Text files open with the editor, as on any Windows.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".txt", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value counts the terminating zero: seven letters and one.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("txtfile"), 8);
    RegCloseKey(key);
    writeSample(program.file("pinwick.dat"), 0);
    start();
    ASSERT_TRUE(fileExists(program.file(c.file))) << "copied with the program";
    // Position 0 means that the file begins with this line, not just that it holds it.
    EXPECT_EQ(readFileBytes(program.file(c.file)).find(c.firstLine), 0u);

    program.postCommand(c.command);
    // "pwhelp.txt" gives "pwhelp", which is found in a caption with or without the extension.
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    std::vector<HWND> editors;
    // The predicate keeps its latest result in editors, which the loop below closes. On a timeout
    // the list is empty and the test still goes on to end the program.
    EXPECT_TRUE(waitUntil([&editors, &stem] { return !(editors = windowsNamed(stem.c_str())).empty(); }));
    EXPECT_EQ(program.openBox().window, nullptr) << "no error message";
    for (HWND editor : editors)
        closeProgramOf(editor);
    EXPECT_EQ(program.exitProgram(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextE2E,
                         testing::Values(TextCase{"Help", IDM_HELP, "pwhelp.txt", "PINWICK USER'S GUIDE\r\n"},
                                         TextCase{"License", IDM_LICENSE, "license.txt", "MIT License\r\n"}),
                         CaseName());

}  // namespace
