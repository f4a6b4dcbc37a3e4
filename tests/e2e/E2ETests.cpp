// The real pinwick.exe, each case in a fresh directory with its own copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"
#include "res/NoteboardNameDialogIds.h"
#include "res/resource.h"
#include "store/Note.h"
#include "store/NoteFile.h"
#include "store/Noteboard.h"
#include "support/CaseName.h"
#include "support/RecordBytes.h"
#include "support/StartupFolder.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"

namespace {

using BoardContents = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Writes a note file with the given boards and note titles, in order, and
// settings as the adjustment leaves them.
std::string writeNoteFile(const std::string& path, const BoardContents& boards,
                          const std::function<void(Settings&)>& adjust = nullptr)
{
    NoteFile file;
    if (adjust)
        adjust(file.getSettings());
    for (auto b = boards.rbegin(); b != boards.rend(); ++b) {
        auto* board = new Noteboard;
        board->setName(b->first.c_str());
        for (auto t = b->second.rbegin(); t != b->second.rend(); ++t) {
            auto* note = new Note;
            note->setTitle(t->c_str());
            note->setText("text of the note");
            board->insertFirst(note);
        }
        file.getBoards().insertFirst(board);
    }
    EXPECT_TRUE(file.saveToFile(path.c_str()));
    return readFileBytes(path);
}

BoardContents contentsOf(const NoteFile& file)
{
    BoardContents contents;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        Noteboard* board = file.getBoards().boardAt(b);
        contents.push_back({board->getName().chars(), {}});
        for (PtrList::Node* n = board->first(); n; n = n->next)
            contents.back().second.push_back(board->noteAt(n)->getTitle());
    }
    return contents;
}

BoardContents loadContents(const std::string& path, int* loaded = nullptr)
{
    NoteFile file;
    int ok = file.loadFromFile(path.c_str());
    if (loaded)
        *loaded = ok;
    return contentsOf(file);
}

const BoardContents SAMPLE = {{"Work", {"beta", "alpha", "gamma"}}, {"Home", {"shopping", "tickets"}}};

// Bytes after the root are read past and dropped by any save: a file that
// still ends in them was not written again.
const std::string UNREAD_TAIL = "bytes after the root";

// Adds the tail to a file and returns its whole content.
std::string withUnreadTail(const std::string& file)
{
    std::string bytes = readFileBytes(file) + UNREAD_TAIL;
    EXPECT_TRUE(writeFileBytes(file, bytes));
    return bytes;
}

class E2E : public testing::Test {
protected:
    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    PinwickProcess program{dir.path()};

    std::string path(const char* name) const { return program.file(name); }

    // Starts the program on a good note file and waits until it runs.
    void startNormally()
    {
        writeNoteFile(path("pinwick.dat"), SAMPLE);
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen());
    }
};

// A new install: nothing to lose and nothing to recover, so nothing to
// ask. The new note file is there at once.
TEST_F(E2E, FirstStartAsksNothingAndWritesANoteFileWithTheDefaultBoard)
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    EXPECT_FALSE(IsWindowVisible(program.mainWindow()));
    std::string bytes = readFileBytes(path("pinwick.dat"));
    ASSERT_EQ(bytes.size(), 334u);
    const std::string head("\x07\0\0\0\x01\0\x06\0\0\0\x01\0\x01\0\0\0\x05\0\0\0\x01\0\x01\0\0\0\x01\0\x08\0\0\0Default\0\0\0\0\0\x03\0\0\0\x02\0", 50);
    EXPECT_EQ(bytes.substr(0, 50), head);
    EXPECT_EQ(bytes.substr(50, 20), std::string(20, '\0'));
    EXPECT_EQ(loadContents(path("pinwick.dat")), (BoardContents{{"Default", {}}}));

    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), bytes) << "nothing changed since";
    EXPECT_FALSE(fileExists(path("pwbackup.dat")));
    EXPECT_FALSE(fileExists(path("pwdamaged.dat")));
}

// The note file is gone but its backup is there: the question comes, and
// whatever the answer, the backup's notes outlive the starts after it.
class MissingNoteFile : public E2E, public testing::WithParamInterface<int> {};

TEST_P(MissingNoteFile, TheBackupsNotesOutliveEveryAnswer)
{
    const std::string backup = writeNoteFile(path("pwbackup.dat"), SAMPLE);
    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    ASSERT_EQ(box.text, tableText(STR_LOAD_FAILED));
    program.press(box, GetParam());
    if (GetParam() == IDYES) {
        box = program.waitForBox();
        ASSERT_EQ(box.text, tableText(STR_BACKUP_LOADED));
        program.press(box, IDOK);
    }
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    EXPECT_EQ(program.exitProgram(), 0);

    PinwickProcess again(dir.path());
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(again.exitProgram(), 0);
    if (GetParam() == IDYES) {
        EXPECT_EQ(loadContents(path("pinwick.dat")), SAMPLE);
        EXPECT_EQ(loadContents(path("pwbackup.dat")), SAMPLE);
    } else {
        EXPECT_EQ(loadContents(path("pinwick.dat")), (BoardContents{{"Default", {}}}));
        EXPECT_EQ(readFileBytes(path("pwdamaged.dat")), backup) << "the notes the user went on without";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingNoteFile, testing::Values(IDYES, IDNO),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == IDYES ? "Yes" : "No");
                         });

TEST_F(E2E, NormalStartKeepsTheOldFileAsBackupAndWritesTheSameData)
{
    std::string before = writeNoteFile(path("pinwick.dat"), SAMPLE);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());

    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), before);
    std::string rewritten = readFileBytes(path("pinwick.dat"));
    EXPECT_EQ(rewritten.size(), before.size());
    EXPECT_EQ(loadContents(path("pinwick.dat")), SAMPLE);

    // Nothing changed, so the exit writes nothing.
    const std::string unchanged = withUnreadTail(path("pinwick.dat"));
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), unchanged);
    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), before);
}

// A save stamps the file with its time, which ends the settings before
// four options: a file of 1999 is told from one the start writes again.
std::string savedIn1999(const std::string& file)
{
    std::string bytes = readFileBytes(file);
    const std::string time = bytes::july1999().substr(6);
    bytes.replace(bytes.size() - 16 - time.size(), time.size(), time);
    EXPECT_TRUE(writeFileBytes(file, bytes));
    return bytes;
}

// A note file in the form a save writes stays byte for byte as it was; one
// in another form (here with bytes after its notes) is written anew at the
// start, and the backup keeps it as it was.
TEST_F(E2E, OnlyANoteFileInAnotherFormIsWrittenAtTheStart)
{
    for (const bool otherForm : {false, true}) {
        writeNoteFile(path("pinwick.dat"), SAMPLE);
        savedIn1999(path("pinwick.dat"));
        const std::string before =
            otherForm ? withUnreadTail(path("pinwick.dat")) : readFileBytes(path("pinwick.dat"));
        PinwickProcess run(dir.path());
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.runsWithNoBoxOpen());
        EXPECT_EQ(readFileBytes(path("pwbackup.dat")), before) << otherForm;
        const std::string after = readFileBytes(path("pinwick.dat"));
        if (otherForm)
            EXPECT_EQ(after.size(), before.size() - UNREAD_TAIL.size());
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(loadContents(path("pinwick.dat")), SAMPLE) << otherForm;
        EXPECT_EQ(run.exitProgram(), 0);
    }
}

// Many boards get their tabs while Pinwick waits in the notification area,
// the window never shown.
TEST_F(E2E, EveryBoardGetsItsTabOnceTheStartIsDone)
{
    BoardContents boards;
    for (int b = 1; b <= 40; ++b)
        boards.push_back({"Board " + std::to_string(b), {}});
    writeNoteFile(path("pinwick.dat"), boards);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    HWND tabs = FindWindowExA(program.mainWindow(), nullptr, "SysTabControl32", nullptr);
    ASSERT_NE(tabs, nullptr);
    const auto tabCount = [&] {
        DWORD_PTR count = 0;
        SendMessageTimeoutA(tabs, TCM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &count);
        return int(count);
    };
    EXPECT_TRUE(waitUntil([&] { return tabCount() == 40; })) << tabCount();
    EXPECT_FALSE(IsWindowVisible(program.mainWindow()));
    EXPECT_EQ(program.exitProgram(), 0);
}

// Another program reads the note file and lets nobody write it: the save
// at the start (of a file with bytes after its notes, which it drops)
// cannot replace it and says so; the file stays as it was.
TEST_F(E2E, ASaveThatFailsAtStartLeavesTheNoteFileAsItWas)
{
    writeNoteFile(path("pinwick.dat"), SAMPLE);
    const std::string before = withUnreadTail(path("pinwick.dat"));
    HANDLE other = CreateFileA(path("pinwick.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    ASSERT_EQ(box.text, tableText(STR_SAVE_FAILED));
    program.press(box, IDOK);
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    ASSERT_TRUE(program.sync());
    CloseHandle(other);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), before);
    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), before);

    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(loadContents(path("pinwick.dat")), SAMPLE);
}

TEST_F(E2E, FileThatBreaksOffKeepsTheBoardsBeforeTheBreakAndACopy)
{
    std::string whole = writeNoteFile(path("pinwick.dat"), SAMPLE);
    // The file ends inside the second board's second note; the board that
    // fails to load goes, the complete one before it stays.
    std::string damaged = whole.substr(0, whole.find("tickets") - 3);
    ASSERT_TRUE(writeFileBytes(path("pinwick.dat"), damaged));
    ASSERT_TRUE(writeFileBytes(path("pwdamaged.dat"), "an older copy"));
    ASSERT_TRUE(writeFileBytes(path("pwbackup.dat"), "a backup that will not load"));

    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    ASSERT_EQ(box.text, tableText(STR_LOAD_FAILED));
    EXPECT_EQ(readFileBytes(path("pwdamaged.dat")), damaged);
    program.press(box, IDNO);
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    EXPECT_EQ(program.exitProgram(), 0);

    int loaded = 0;
    EXPECT_EQ(loadContents(path("pinwick.dat"), &loaded), (BoardContents{SAMPLE[0]}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(readFileBytes(path("pwdamaged.dat")), damaged);
    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), "a backup that will not load");
}

TEST_F(E2E, ARenameToTheBackupThatFailsLeavesTheNoteFileAsItIs)
{
    writeNoteFile(path("pinwick.dat"), SAMPLE);
    const std::string before = withUnreadTail(path("pinwick.dat"));
    // A folder with a file in it at the backup's name can be neither
    // deleted nor replaced.
    ASSERT_TRUE(CreateDirectoryA(path("pwbackup.dat").c_str(), nullptr));
    ASSERT_TRUE(writeFileBytes(path("pwbackup.dat") + "\\kept", "kept"));

    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.caption, tableText(STR_CAPTION));
    ASSERT_EQ(box.text, tableText(STR_RENAME_FAILED));
    program.press(box, IDOK);
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), before);

    // The tree is not modified, so the exit writes nothing either.
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), before);
    EXPECT_EQ(readFileBytes(path("pwbackup.dat") + "\\kept"), "kept");
}

TEST_F(E2E, AGoodBackupReplacesTheDamagedTree)
{
    const std::string whole = writeNoteFile(path("pinwick.dat"), SAMPLE);
    ASSERT_TRUE(writeFileBytes(path("pinwick.dat"), whole.substr(0, whole.find("tickets") - 3)));
    const BoardContents saved = {{"Saved", {"from the backup"}}};
    const std::string backup = writeNoteFile(path("pwbackup.dat"), saved);

    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    ASSERT_EQ(box.text, tableText(STR_LOAD_FAILED));
    program.press(box, IDYES);
    box = program.waitForBox();
    ASSERT_EQ(box.text, tableText(STR_BACKUP_LOADED));
    program.press(box, IDOK);
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    EXPECT_EQ(program.exitProgram(), 0);

    EXPECT_EQ(loadContents(path("pinwick.dat")), saved) << "the backup's tree, not what the damaged file held";
    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), backup);
}

// Handles this thread's messages for a while.
void pumpMessages(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    }
}

// Activation crosses processes in steps: waits, handling this thread's
// messages, until the window is in front.
bool comesToFront(HWND window)
{
    for (int waited = 0; waited < 5000; waited += 20) {
        if (GetForegroundWindow() == window)
            return true;
        pumpMessages(20);
    }
    return false;
}

// A window of the test's own, put in front of the others. The focus
// changes of the display reach the windows behind it later, and one of them
// can take the foreground away again at once (after an earlier window of
// this process was in front): it is put in front until it stays there.
class ForegroundWindow {
public:
    ForegroundWindow()
        : window(CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {
        for (int tries = 0; tries < 10; ++tries) {
            SetForegroundWindow(window);
            pumpMessages(300);
            if (GetForegroundWindow() == window)
                return;
        }
    }
    ~ForegroundWindow() { DestroyWindow(window); }
    ForegroundWindow(const ForegroundWindow&) = delete;
    ForegroundWindow& operator=(const ForegroundWindow&) = delete;

    const HWND window;
};

TEST_F(E2E, SecondStartShowsTheRunningOneAndEndsWithMinusOne)
{
    startNormally();
    EXPECT_FALSE(IsWindowVisible(program.mainWindow()));
    std::string backup = readFileBytes(path("pwbackup.dat"));

    PinwickProcess second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), -1);
    ASSERT_TRUE(program.sync());
    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    // The running one saves the place of the window it now shows; the notes
    // are as they were, and the second start made no backup.
    EXPECT_EQ(loadContents(path("pinwick.dat")), SAMPLE);
    EXPECT_EQ(readFileBytes(path("pwbackup.dat")), backup);
    EXPECT_EQ(program.exitProgram(), 0);
}

// Shown but behind another window, it still comes forward.
TEST_F(E2E, SecondStartBringsTheShownWindowForward)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    ASSERT_TRUE(comesToFront(program.mainWindow()));
    ForegroundWindow other;
    ASSERT_TRUE(comesToFront(other.window));
    ASSERT_TRUE(program.sync());

    PinwickProcess second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), -1);
    EXPECT_TRUE(comesToFront(program.mainWindow()));
    EXPECT_EQ(program.exitProgram(), 0);
}

// A dialog of the running one is open: that dialog comes forward, and the
// window under it stays disabled.
TEST_F(E2E, SecondStartBringsAnOpenDialogForward)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    program.postCommand(IDM_ABOUT);
    PinwickProcess::Box about = program.waitForBox();
    ASSERT_NE(about.window, nullptr);
    ForegroundWindow other;
    ASSERT_TRUE(comesToFront(other.window));

    PinwickProcess second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), -1);
    EXPECT_TRUE(comesToFront(about.window));
    EXPECT_FALSE(IsWindowEnabled(program.mainWindow()));
    program.press(about, IDCANCEL);
    EXPECT_EQ(program.openBox().window, nullptr);
    EXPECT_EQ(program.exitProgram(), 0);
}

// Minimised, the note dialog and the window under it come back and forward
// at a click on the icon and at a second start.
TEST_F(E2E, AClickOnTheIconAndASecondStartRestoreAMinimisedDialogAndItsWindow)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    program.postCommand(IDM_ADD_NOTE);
    PinwickProcess::Box note = program.waitForBox();
    ASSERT_NE(note.window, nullptr);
    HWND main = program.mainWindow();
    auto minimiseBoth = [&] {
        ShowWindow(note.window, SW_MINIMIZE);
        ShowWindow(main, SW_MINIMIZE);
        return waitUntil([&] { return IsIconic(note.window) && IsIconic(main); });
    };
    auto backInFront = [&] {
        return waitUntil([&] { return !IsIconic(note.window) && !IsIconic(main) && IsWindowVisible(note.window); }) &&
               comesToFront(note.window);
    };
    ASSERT_TRUE(minimiseBoth());
    PostMessageA(main, MainWindow::TRAY_NOTIFY, MainWindow::TRAY_ICON_ID, WM_LBUTTONUP);
    EXPECT_TRUE(backInFront());

    ASSERT_TRUE(minimiseBoth());
    PinwickProcess second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.waitForExit(), -1);
    EXPECT_TRUE(backInFront());
    program.press(note, IDCANCEL);
    EXPECT_EQ(program.exitProgram(), 0);
}

TEST_F(E2E, ExitAfterAChangeSavesIt)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    ASSERT_TRUE(program.sync());
    SetWindowPos(program.mainWindow(), nullptr, 30, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(program.sync());
    EXPECT_EQ(program.exitProgram(), 0);

    NoteFile saved;
    ASSERT_TRUE(saved.loadFromFile(path("pinwick.dat").c_str()));
    const RECT& r = saved.getSettings().windowRect;
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 330);
    EXPECT_EQ(r.bottom, 240);
    EXPECT_EQ(contentsOf(saved), SAMPLE);
}

// The window opens on the rectangle saved with the option on, as long as
// enough of it lies on the desktop; else on two fifths of the desktop in
// each direction, centred.
struct StartCase {
    const char* name;
    bool onTheDesktop;
};

class StartRectangle : public E2E, public testing::WithParamInterface<StartCase> {};

TEST_P(StartRectangle, FollowsTheSavedOneOnlyWhenItIsOnTheDesktop)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const RECT saved = GetParam().onTheDesktop ? RECT{40, 50, 360, 270}
                                               : RECT{desktop.right + 10, 50, desktop.right + 330, 270};
    writeNoteFile(path("pinwick.dat"), SAMPLE, [&](Settings& settings) {
        settings.saveWindowPosition = 1;
        settings.windowRect = saved;
    });
    ASSERT_TRUE(program.start());
    ASSERT_NE(program.waitForMainWindow(), nullptr);
    program.sendCommand(IDM_SHOW);
    RECT shown;
    GetWindowRect(program.mainWindow(), &shown);
    if (GetParam().onTheDesktop) {
        EXPECT_TRUE(EqualRect(&shown, &saved));
    } else {
        EXPECT_NEAR(shown.right - shown.left, (desktop.right - desktop.left) * 2 / 5, 1);
        EXPECT_NEAR(shown.bottom - shown.top, (desktop.bottom - desktop.top) * 2 / 5, 1);
        EXPECT_NEAR(shown.left - desktop.left, desktop.right - shown.right, 1) << "centred across";
        EXPECT_NEAR(shown.top - desktop.top, desktop.bottom - shown.bottom, 1) << "centred down";
    }
    EXPECT_EQ(program.exitProgram(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRectangle,
                         testing::Values(StartCase{"Saved", true}, StartCase{"SavedOffTheDesktop", false}), CaseName());

TEST_F(E2E, EndSessionSavesWhenModified)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    ASSERT_TRUE(program.sync());
    // Sent at once: a change that only the end of the session can have
    // saved yet, since the prompt save waits for the changes to pause.
    SetWindowPos(program.mainWindow(), nullptr, 30, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(program.mainWindow(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 20000, &result));
    NoteFile onDisk;
    ASSERT_TRUE(onDisk.loadFromFile(path("pinwick.dat").c_str()));
    EXPECT_EQ(onDisk.getSettings().windowRect.left, 30);
    const std::string bytes = withUnreadTail(path("pinwick.dat"));

    // Saved, so neither a second end of session nor the exit writes again.
    ASSERT_TRUE(SendMessageTimeoutA(program.mainWindow(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 20000, &result));
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), bytes);
}

TEST_F(E2E, HideShowAndAboutCommands)
{
    startNormally();
    program.sendCommand(IDM_SHOW);
    ASSERT_TRUE(program.sync());
    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    program.sendCommand(IDM_HIDE);
    ASSERT_TRUE(program.sync());
    EXPECT_FALSE(IsWindowVisible(program.mainWindow()));

    program.postCommand(IDM_ABOUT);
    PinwickProcess::Box about = program.waitForBox();
    EXPECT_EQ(about.caption, "About Pinwick");
    program.press(about, IDCANCEL);
    EXPECT_EQ(program.openBox().window, nullptr);

    // Cancel at the confirmation keeps the program running.
    program.postCommand(IDM_EXIT);
    PinwickProcess::Box confirm = program.waitForBox();
    program.press(confirm, IDCANCEL);
    ASSERT_TRUE(program.sync());
    EXPECT_EQ(program.exitProgram(), 0);
}

// The name dialog of the board commands, answered with a name.
void nameBoard(PinwickProcess& program, int command, const char* expectedName, const char* name)
{
    program.postCommand(command);
    PinwickProcess::Box dialog = program.waitForBox();
    ASSERT_NE(dialog.window, nullptr);
    EXPECT_EQ(program.text(dialog, NOTEBOARD_NAME_EDIT), expectedName);
    ASSERT_TRUE(program.setText(dialog, NOTEBOARD_NAME_EDIT, name));
    program.press(dialog, IDOK);
}

TEST_F(E2E, ABoardAndANoteWithAlarmAndLinkMadeThroughTheDialogsAreSavedAtExit)
{
    startNormally();
    const std::string linked = path("plan.txt");
    ASSERT_TRUE(writeFileBytes(linked, "the plan"));
    nameBoard(program, IDM_ADD_NOTEBOARD, "", "Errands");

    program.postCommand(IDM_ADD_NOTE);
    PinwickProcess::Box note = program.waitForBox();
    ASSERT_NE(note.window, nullptr);
    EXPECT_EQ(note.caption, "Pinwick");
    ASSERT_TRUE(program.setText(note, NOTE_DIALOG_TITLE, "Dentist"));
    ASSERT_TRUE(program.setText(note, NOTE_DIALOG_TEXT, linked));
    ASSERT_TRUE(program.click(note, NOTE_DIALOG_ALARM));
    // The program reads the system clock: the alarm goes to next year.
    SYSTEMTIME today;
    GetLocalTime(&today);
    const int year = today.wYear + 1;
    ASSERT_TRUE(program.setText(note, NOTE_DIALOG_DATE, "05-07-" + std::to_string(year)));
    ASSERT_TRUE(program.setText(note, NOTE_DIALOG_TIME, "09:05"));
    ASSERT_TRUE(program.click(note, NOTE_DIALOG_FILE_LINK));
    ASSERT_TRUE(program.click(note, NOTE_DIALOG_REPEAT));
    ASSERT_TRUE(program.click(note, NOTE_DIALOG_WEEKLY));
    program.press(note, IDOK);
    ASSERT_EQ(program.openBox().window, nullptr);

    nameBoard(program, IDM_RENAME_NOTEBOARD, "Errands", "Chores");
    // The new note is the selected one: deleted, then brought back.
    ASSERT_TRUE(program.sendCommand(IDM_DELETE_NOTE));
    ASSERT_TRUE(program.sendCommand(IDM_UNDO_DELETE));
    EXPECT_EQ(program.exitProgram(), 0);

    NoteFile saved;
    ASSERT_TRUE(saved.loadFromFile(path("pinwick.dat").c_str()));
    BoardContents expected = {{"Chores", {"Dentist"}}};
    expected.insert(expected.end(), SAMPLE.begin(), SAMPLE.end());
    EXPECT_EQ(contentsOf(saved), expected);
    const Note* dentist = saved.getBoards().firstBoard()->firstNote();
    ASSERT_NE(dentist, nullptr);
    EXPECT_EQ(dentist->getText(), linked);
    EXPECT_EQ(dentist->getFlags(), NOTE_ALARM | NOTE_FILE_LINK);
    const DateTime& when = dentist->getAlarm().getTime();
    EXPECT_EQ(std::vector<int>({when.year(), when.month(), when.day(), when.hour(), when.minute()}),
              std::vector<int>({year, 7, 5, 9, 5}));
    EXPECT_EQ(dentist->getAlarm().getRepeat(), REPEAT_WEEKLY);
}

TEST_F(E2E, APeriodicSaveWritesAChangeOnTheTenthTick)
{
    startNormally();
    const std::string atStart = readFileBytes(path("pinwick.dat"));
    const DWORD changed = GetTickCount();
    nameBoard(program, IDM_ADD_NOTEBOARD, "", "Later");
    for (int tick = 1; tick < 10; ++tick)
        ASSERT_TRUE(program.timerTick(MainWindow::AUTO_SAVE_TIMER));
    // The prompt save writes the change as well once the changes have
    // paused; until then only the periodic save can have.
    if (GetTickCount() - changed < MainWindow::SAVE_QUIET_MS) {
        EXPECT_EQ(readFileBytes(path("pinwick.dat")), atStart);
    }
    ASSERT_TRUE(program.timerTick(MainWindow::AUTO_SAVE_TIMER));
    BoardContents expected = {{"Later", {}}};
    expected.insert(expected.end(), SAMPLE.begin(), SAMPLE.end());
    EXPECT_EQ(loadContents(path("pinwick.dat")), expected);

    // Saved, so the exit writes nothing more.
    const std::string periodic = withUnreadTail(path("pinwick.dat"));
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_EQ(readFileBytes(path("pinwick.dat")), periodic);
}

}  // namespace
