/*
 * Text commands are turned into actions on a running Pinwick's windows, and each is answered with
 * text that begins with "ok", "missing: " or "failed: ". carryOut splits a command into words and
 * picks the action by verb and word count; "start" must come before the others, which need a
 * running program. Notes are found by the titles in the main window's list, read row by row
 * through memory set up in the other process, and are added or changed through the note dialog.
 */
#include "NoteCommands.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "PinwickProcess.h"
#include "res/NoteDialogIds.h"
#include "res/resource.h"
#include "support/TempDir.h"

namespace {

const int TITLE_CHARS = 512;

// A list view item and its text in another process, where the list's
// messages read and write them.
class RemoteItem {
public:
    explicit RemoteItem(HWND list)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(list, &pid);
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process)
            at = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + TITLE_CHARS * sizeof(wchar_t),
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    // The block is freed first, as that needs the process handle still open.
    ~RemoteItem()
    {
        if (at)
            VirtualFreeEx(process, at, 0, MEM_RELEASE);
        if (process)
            CloseHandle(process);
    }
    RemoteItem(const RemoteItem&) = delete;
    RemoteItem& operator=(const RemoteItem&) = delete;

    bool ok() const { return at != nullptr; }
    LPARAM item() const { return reinterpret_cast<LPARAM>(at); }
    bool put(const LVITEMW& item) const { return WriteProcessMemory(process, at, &item, sizeof item, nullptr) != 0; }
    LPWSTR text() const { return reinterpret_cast<LPWSTR>(at + sizeof(LVITEMW)); }
    std::string readText() const
    {
        // The last character is not read and stays zero, so the text ends even when the buffer
        // comes back full. 511 UTF-16 units need at most 1533 bytes in UTF-8, which fits in the
        // 2048 of narrow.
        wchar_t wide[TITLE_CHARS] = {};
        if (!ReadProcessMemory(process, text(), wide, sizeof wide - sizeof(wchar_t), nullptr))
            return std::string();
        char narrow[4 * TITLE_CHARS] = {};
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
        return narrow;
    }

private:
    HANDLE process = nullptr;
    char* at = nullptr;
};

HWND listOf(PinwickProcess& program)
{
    return FindWindowExA(program.mainWindow(), nullptr, "SysListView32", nullptr);
}

// Gives the first column's text, as iSubItem is left at zero. A failed message or read gives an
// empty string, just like a row without text.
std::string rowText(HWND list, const RemoteItem& remote, int row)
{
    LVITEMW item = {};
    item.iItem = row;
    item.pszText = remote.text();
    item.cchTextMax = TITLE_CHARS;
    if (!remote.put(item) || sendTo(list, LVM_GETITEMTEXTW, WPARAM(row), remote.item()) < 0)
        return std::string();
    return remote.readText();
}

// Selects the row that shows title; whether it is the selected one now.
// A merge that fills the list anew keeps the note selected, so the note
// stays selected until the command that follows.
bool selectNote(PinwickProcess& program, const std::string& title)
{
    HWND list = listOf(program);
    RemoteItem remote(list);
    // This covers a missing list too: the process id then stays 0, which OpenProcess refuses.
    if (!remote.ok())
        return false;
    const std::vector<std::string> titles = titlesShown(program);
    const auto found = std::find(titles.begin(), titles.end(), title);
    if (found == titles.end())
        return false;
    // The titles come in row order, so the position found is the row number. Of several notes with
    // one title, the first is taken.
    const int row = int(found - titles.begin());
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!remote.put(item) || sendTo(list, LVM_SETITEMSTATE, WPARAM(row), remote.item()) < 0)
        return false;
    // The list may have changed since its titles were read, so the row now selected is asked for
    // and its text compared again. The search from -1 begins at the first row and gives -1 when
    // none is selected.
    const LRESULT selected = sendTo(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED);
    return selected >= 0 && rowText(list, remote, int(selected)) == title;
}

// Opens the note dialog with a command and gives the title field's text
// (before) and the title it is to have.
std::string throughNoteDialog(PinwickProcess& program, int command, const std::string& before,
                              const std::string& title)
{
    program.postCommand(command);
    const PinwickProcess::Box dialog = program.waitForBox();
    if (!dialog.window || !GetDlgItem(dialog.window, NOTE_DIALOG_TITLE))
        return "failed: no note dialog";
    // A different text means that the selection moved before the command arrived; the dialog is
    // cancelled so that the wrong note is not overwritten. A new note is expected to start with an
    // empty title.
    if (program.text(dialog, NOTE_DIALOG_TITLE) != before) {
        program.press(dialog, IDCANCEL);
        return "failed: the dialog holds another note";
    }
    if (!program.setText(dialog, NOTE_DIALOG_TITLE, title))
        return "failed: the title cannot be set";
    program.press(dialog, IDOK);
    if (program.openBox().window)
        return "failed: a box is open after the dialog";
    return program.sync() ? "ok" : "failed: the program does not answer";
}

bool shows(PinwickProcess& program, const std::string& title)
{
    const std::vector<std::string> titles = titlesShown(program);
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

}  // namespace

std::string addNoteWithDialog(PinwickProcess& program, const std::string& title)
{
    return throughNoteDialog(program, IDM_ADD_NOTE, "", title);
}

// Empty words are kept: with ',' the line "a,,b" gives "a", "" and "b". Even an empty line gives
// one empty word, so the first word can be used without a check.
std::vector<std::string> wordsOf(const std::string& line, char separator)
{
    std::vector<std::string> words;
    size_t from = 0;
    for (;;) {
        const size_t to = line.find(separator, from);
        words.push_back(line.substr(from, to - from));
        if (to == std::string::npos)
            return words;
        from = to + 1;
    }
}

std::vector<std::string> titlesShown(PinwickProcess& program)
{
    std::vector<std::string> titles;
    HWND list = listOf(program);
    RemoteItem remote(list);
    if (!list || !remote.ok())
        return titles;
    const LRESULT rows = sendTo(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < rows; ++row)
        titles.push_back(rowText(list, remote, row));
    return titles;
}

std::string DrivenPinwick::start(const std::string& folder)
{
    // The former program is let go before the override it was started under, and the new override
    // is in place before the new program starts.
    program.reset();
    startup.reset();
    const std::string startupFolder = folder + "\\Startup";
    CreateDirectoryA(startupFolder.c_str(), nullptr);
    writeFileBytes(startupFolder + "\\Pinwick.lnk", "a shortcut");
    startup.reset(new StartupFolderOverride(startupFolder));
    program.reset(new PinwickProcess(folder));
    if (!program->start() || !program->runsWithNoBoxOpen() || !program->sendCommand(IDM_SHOW))
        return "failed: the program did not start";
    return "ok";
}

// The word count is part of each match, so a known verb with too few or too many words ends at "no
// such command". Only "start" is taken while no program is held.
std::string DrivenPinwick::carryOut(const std::string& command)
{
    const std::vector<std::string> words = wordsOf(command);
    const std::string& verb = words[0];
    if (verb == "start" && words.size() == 2)
        return start(words[1]);
    if (!program)
        return "failed: no program runs";
    if (verb == "exit" && words.size() == 1) {
        const int code = program->exitProgram();
        // The program is dropped whatever its exit code, so the next command must be "start".
        program.reset();
        return code == 0 ? "ok" : "failed: exit code " + std::to_string(code);
    }
    // From here on this reference hides the member of the same name; the check above makes sure
    // that it points to a program.
    PinwickProcess& program = *this->program;
    if (verb == "add" && words.size() == 2)
        return addNoteWithDialog(program, words[1]);
    // A merge may take the note away before its command: then it is missing.
    if (verb == "edit" && words.size() == 3) {
        if (!selectNote(program, words[1]))
            return "missing: " + words[1];
        const std::string reply = throughNoteDialog(program, IDM_EDIT_NOTE, words[1], words[2]);
        // A failure counts as "missing" only if the old title is no longer shown; otherwise the
        // dialog's own reply is kept.
        return reply != "ok" && !shows(program, words[1]) ? "missing: " + words[1] : reply;
    }
    if (verb == "delete" && words.size() == 2) {
        if (!selectNote(program, words[1]))
            return "missing: " + words[1];
        if (!program.sendCommand(IDM_DELETE_NOTE))
            return "failed: the program does not answer";
        // The check goes by title alone, so a second note with the same title makes the reply a
        // failure even though one was deleted.
        return shows(program, words[1]) ? "failed: " + words[1] + " is still shown" : "ok";
    }
    // Each title takes its own line: notes A and B give "ok", "A" and "B" on three lines.
    if (verb == "titles" && words.size() == 1) {
        std::string reply = "ok";
        for (const std::string& title : titlesShown(program))
            reply += "\n" + title;
        return reply;
    }
    // The main window's state comes first, then the box, as in "enabled, no box" on the line after
    // "ok".
    if (verb == "box" && words.size() == 1) {
        const PinwickProcess::Box box = program.openBox();
        const std::string enabled = IsWindowEnabled(program.mainWindow()) ? "enabled" : "disabled";
        return "ok\n" + enabled + (box.window ? ", box \"" + box.caption + "\": " + box.text : ", no box");
    }
    if (verb == "wait-shown" && words.size() == 2)
        return waitUntil([&] { return shows(program, words[1]); }) ? "ok" : "failed: " + words[1] + " is not shown";
    return "failed: no such command: " + command;
}
