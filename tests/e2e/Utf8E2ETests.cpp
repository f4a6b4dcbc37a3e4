// The real pinwick.exe with text beyond the old code page, in a folder
// whose name is beyond it too. This binary runs in UTF-8 as the program
// does; it speaks to the program's windows with the Unicode messages.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"
#include "res/NoteboardNameDialogIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/RecordBytes.h"
#include "support/StartupFolder.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "support/WideText.h"

namespace {

// The characters beyond ASCII are spelled as UTF-8 bytes in hex escapes, so these constants do not
// depend on the encoding a compiler assumes for the source. A hex escape swallows every hex digit
// after it, so a changed name must not put a digit or a letter from a to f straight behind one.
const char FOLDER_NAME[] = "Notizen-\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC-\xE4\xB8\xAD\xE6\x96\x87";
const char USER_NAME[] = "Zo\xC3\xAB \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87";
const char BOARD_NAME[] = "\xD0\x94\xD0\xBE\xD0\xBC \xE5\xAE\xB6";
// The limit for one message to the program's windows: if the program hangs, the call fails after 5
// s instead of blocking the test.
const int WAIT_MS = 5000;

std::string madeFolder(const TempDir& dir)
{
    const std::string folder = dir.path() + "\\" + FOLDER_NAME;
    // EXPECT, not ASSERT: the ASSERT macros return without a value, and this function returns a
    // string. CreateDirectoryA takes the path in the process's code page, so the name comes out
    // right only because this binary runs in UTF-8.
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    return folder;
}

// False when the control is missing or does not answer in time; the control's own answer lands in
// result and is not looked at. The system carries the text of WM_SETTEXT over to the other
// process, so a pointer into this one will do, and wide outlives the call because the call waits.
bool setWideText(const PinwickProcess::Box& box, int control, const std::string& utf8)
{
    DWORD_PTR result = 0;
    const std::wstring wide = wideOf(utf8);
    return SendMessageTimeoutW(GetDlgItem(box.window, control), WM_SETTEXT, 0, LPARAM(wide.c_str()), SMTO_NORMAL,
                               WAIT_MS, &result) != 0;
}

std::string wideText(const PinwickProcess::Box& box, int control)
{
    // Room for 1023 UTF-16 units and the ending null; a longer text comes back cut. If the message
    // fails, the zeroed buffer gives "", which looks the same as an empty control.
    wchar_t buffer[1024] = {};
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetDlgItem(box.window, control), WM_GETTEXT, 1024, LPARAM(buffer), SMTO_NORMAL, WAIT_MS,
                        &result);
    return utf8Of(buffer);
}

// All but the settings, whose saved time follows the clock.
std::string withoutSettings(const std::string& file)
{
    // Cuts the last 290 bytes: of 1000 bytes the first 710 are left. A shorter file comes back
    // whole, since size() - 290 would wrap round to a huge number.
    return file.size() < 290 ? file : file.substr(0, file.size() - 290);
}

// The members depend on their order: dir is made first, the Startup folder and the program's
// folder lie in it, and program is given the folder. They are destroyed in reverse, so program
// goes before the directories it works in.
class Utf8E2E : public testing::Test {
protected:
    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    std::string folder = madeFolder(dir);
    PinwickProcess program{folder};

    std::string path(const char* name) const { return program.file(name); }

    // Puts the note file in place before the start, because the program reads it then. A failed
    // ASSERT ends only this function, which has to return void for it.
    void startOn(NoteFile& file)
    {
        ASSERT_TRUE(file.saveToFile(path("pinwick.dat").c_str()));
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.runsWithNoBoxOpen());
    }
};

TEST_F(Utf8E2E, ANoteInFiveScriptsTypedIntoTheDialogsIsSavedAndLoadedByteForByte)
{
    NoteFile start;
    start.addDefaultBoardIfNone();
    startOn(start);

    program.postCommand(IDM_ADD_NOTEBOARD);
    PinwickProcess::Box name = program.waitForBox();
    ASSERT_NE(name.window, nullptr);
    ASSERT_TRUE(setWideText(name, NOTEBOARD_NAME_EDIT, BOARD_NAME));
    program.press(name, IDOK);

    // Two lines joined by CR LF, the line break of Windows edit controls. The same string is
    // expected back from the dialog and in the file, so a changed line break fails the test as
    // well as a changed letter.
    const std::string text = std::string(FIVE_SCRIPTS_TEXT) + "\r\n" + FIVE_SCRIPTS_TEXT;
    program.postCommand(IDM_ADD_NOTE);
    PinwickProcess::Box note = program.waitForBox();
    ASSERT_NE(note.window, nullptr);
    ASSERT_TRUE(setWideText(note, NOTE_DIALOG_TITLE, FIVE_SCRIPTS_TEXT));
    ASSERT_TRUE(setWideText(note, NOTE_DIALOG_TEXT, text));
    program.press(note, IDOK);
    ASSERT_EQ(program.openBox().window, nullptr);

    // The new note is the selected one: its dialog shows it whole.
    program.postCommand(IDM_EDIT_NOTE);
    PinwickProcess::Box edit = program.waitForBox();
    ASSERT_NE(edit.window, nullptr);
    EXPECT_EQ(wideText(edit, NOTE_DIALOG_TITLE), FIVE_SCRIPTS_TEXT);
    EXPECT_EQ(wideText(edit, NOTE_DIALOG_TEXT), text);
    program.press(edit, IDCANCEL);
    EXPECT_EQ(program.exitProgram(), 0);

    const std::string saved = readFileBytes(path("pinwick.dat"));
    const std::string board = bytes::string(BOARD_NAME);
    // Searched for as one run of bytes: the text has to follow the title directly, so a match of
    // the two in different places of the file does not count.
    const std::string texts = bytes::string(FIVE_SCRIPTS_TEXT) + bytes::string(text);
    EXPECT_NE(saved.find(board), std::string::npos) << "the board's name in UTF-8";
    EXPECT_NE(saved.find(texts), std::string::npos) << "the note's title and text in UTF-8";

    // A start reads the file and writes it anew: the same bytes.
    PinwickProcess again(folder);
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.runsWithNoBoxOpen());
    EXPECT_EQ(again.exitProgram(), 0);
    EXPECT_EQ(withoutSettings(readFileBytes(path("pinwick.dat"))), withoutSettings(saved));
}

TEST_F(Utf8E2E, AWindows1252NoteFileIsWrittenAsUtf8AtTheStartAndTheBackupKeepsIt)
{
    NoteFile old;
    Noteboard* board = old.addBoard("Caf\xE9");
    Note* note = new Note;
    // Single bytes above 7F that are not valid UTF-8 where they stand. The start has to turn 80
    // into E2 82 AC, 96 into E2 80 93 and EF into C3 AF, so the strings grow and their stored form
    // changes with them.
    note->setTitle("\x80 5 \x96 na\xEFve");
    note->setText("\x93quoted\x94");
    old.addNote(board, note);
    startOn(old);
    // Both files are read while the program still runs, so what they hold comes from the start and
    // not from a save at the exit.
    const std::string original = readFileBytes(path("pwbackup.dat"));

    const std::string converted = readFileBytes(path("pinwick.dat"));
    EXPECT_NE(converted.find(bytes::string("Caf\xC3\xA9")), std::string::npos);
    EXPECT_NE(converted.find(bytes::string("\xE2\x82\xAC 5 \xE2\x80\x93 na\xC3\xAFve") +
                             bytes::string("\xE2\x80\x9Cquoted\xE2\x80\x9D")),
              std::string::npos);
    EXPECT_NE(original.find(bytes::string("\x80 5 \x96 na\xEFve")), std::string::npos)
        << "the backup is the old file as it was";
    EXPECT_EQ(program.exitProgram(), 0);
}

// Keys typed into the title's in-place editor come through the program's
// own message loop.
TEST_F(Utf8E2E, ATitleTypedInPlaceKeepsEveryCharacter)
{
    NoteFile start;
    Noteboard* board = start.addBoard("Home");
    Note* note = new Note;
    note->setTitle("x");
    start.addNote(board, note);
    startOn(start);
    ASSERT_TRUE(program.sendCommand(IDM_SHOW));
    HWND list = FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    DWORD_PTR result = 0;
    // Item 0 is the only note. The list answers with the handle of its in-place editor, which is
    // valid in this process too because window handles are shared across the desktop; 0 means that
    // no editor opened.
    ASSERT_NE(SendMessageTimeoutA(list, LVM_EDITLABELA, 0, 0, SMTO_NORMAL, WAIT_MS, &result), 0);
    const auto edit = reinterpret_cast<HWND>(result);
    ASSERT_NE(edit, nullptr);
    // One message for each UTF-16 unit, so a character outside the basic plane would go as two.
    // Posted messages keep their order in the queue: the Return posted last ends the editing only
    // after the whole title has arrived.
    for (wchar_t c : wideOf(FIVE_SCRIPTS_TEXT))
        PostMessageW(edit, WM_CHAR, WPARAM(c), 1);
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(program.sync());
    EXPECT_EQ(program.exitProgram(), 0);
    EXPECT_NE(readFileBytes(path("pinwick.dat")).find(bytes::string(FIVE_SCRIPTS_TEXT)), std::string::npos);
}

// The program that a shortcut starts, in UTF-16; empty when it cannot be
// read.
std::wstring shortcutTarget(const std::string& shortcut)
{
    std::wstring target;
    // Only a CoInitialize that succeeded has to be matched by CoUninitialize, so this way out
    // skips it. Further down, both interfaces are released before CoUninitialize.
    if (FAILED(CoInitialize(nullptr)))
        return target;
    IShellLinkW* link = nullptr;
    // The Unicode interface is asked for so that the target does not pass through a code page on
    // its way here.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        // Stays empty if the shortcut holds no path: GetPath can report success without filling it
        // in.
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(wideOf(shortcut).c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

// A user whose name is beyond the old code page, with the program, its
// Startup folder and a file that a note links in the user's folder.
TEST(Utf8UserFolderE2E, TheStartupShortcutAndALinkedFileThereWork)
{
    TempDir dir;
    const std::string user = dir.path() + "\\" + USER_NAME;
    const std::string startup = user + "\\Start Menu\\Programs\\Startup";
    const std::string programFolder = user + "\\Programs\\Pinwick";
    // Parents come before their children, as CreateDirectoryA makes one level at a time.
    for (const std::string& folder : {user, user + "\\Start Menu", user + "\\Start Menu\\Programs", startup,
                                      user + "\\Programs", programFolder})
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    // Has to be in place before the start, during which the program makes its shortcut and reports
    // it in a box.
    StartupFolderOverride startupFolder(startup);
    const std::string linked = user + "\\" + USER_NAME + ".exe";
    // Wine's drive Z: is the root of the Unix file system, so the build machine's absolute path
    // only needs the drive put in front.
    ASSERT_TRUE(CopyFileA(("Z:" + std::string(PW_MARKER_EXE)).c_str(), linked.c_str(), FALSE));

    PinwickProcess program(programFolder);
    NoteFile file;
    Note* note = new Note;
    note->setTitle(USER_NAME);
    // For a note marked as a file link, the text is the path of the file to open.
    note->setText(linked.c_str());
    note->setFileLink(1);
    file.addNote(file.addBoard("Home"), note);
    ASSERT_TRUE(file.saveToFile(program.file("pinwick.dat").c_str()));
    ASSERT_TRUE(program.start());
    PinwickProcess::Box box = program.waitForBox();
    EXPECT_EQ(box.text, tableText(STR_SHORTCUT_CREATED));
    program.press(box, IDOK);
    ASSERT_TRUE(program.runsWithNoBoxOpen());
    EXPECT_EQ(utf8Of(shortcutTarget(startup + "\\Pinwick.lnk")), program.file("pinwick.exe"));

    // The note selected as a key would select it, and its file opened.
    ASSERT_TRUE(program.sendCommand(IDM_SHOW));
    HWND list = FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
    ASSERT_NE(list, nullptr);
    PostMessageW(list, WM_KEYDOWN, VK_HOME, 0);
    // The selection has to be made before the command that opens the selected note's file.
    ASSERT_TRUE(program.sync());
    program.postCommand(IDM_OPEN_LINKED_FILE);
    // (fileExists goes through std::filesystem, which takes no UTF-8.)
    const std::string opened = user + "\\opened.txt";
    // The linked program runs on its own, so its file is polled for. Nothing in this test writes
    // opened.txt, and its appearance is the sign that the copied program was started.
    EXPECT_TRUE(waitUntil([&opened] { return GetFileAttributesA(opened.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_EQ(program.openBox().window, nullptr) << "no error message";
    EXPECT_EQ(program.exitProgram(), 0);
}

}
