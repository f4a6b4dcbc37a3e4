/*
 * Drives the installer and the installed program from outside, through processes, windows, files
 * and the registry. The waits for windows, registry entries and newly started processes poll in
 * steps of POLL_MS and add up the sleeps rather than read a clock, so they can last longer than
 * their limit. A Wizard finds its window by caption once and works with that handle from then on.
 * Cleaning up starts by ending the open wizards, because a running one would hold files that are
 * deleted next.
 */
#include "PackageSupport.h"

#include <psapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <cctype>
#include <filesystem>

#include "e2e/PinwickProcess.h"
#include "support/TableText.h"
#include "support/WindowsPath.h"

namespace fs = std::filesystem;

namespace {

const char* const UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pinwick";
const DWORD POLL_MS = 50;
const DWORD WAIT_LIMIT_MS = 30000;
// A multiple of POLL_MS, since clickUntilClosed clicks when the time waited divides by it evenly:
// 2000 / 50 makes that every 40th step.
const DWORD CLICK_AGAIN_MS = 2000;

std::string shellFolder(int id)
{
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, id, nullptr, 0, path);
    return path;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string processImage(DWORD pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process)
        return std::string();
    char path[MAX_PATH] = {};
    GetModuleFileNameExA(process, nullptr, path, MAX_PATH);
    CloseHandle(process);
    return path;
}

// Calls visit with every process of the prefix.
template <class Visit>
void forEachProcess(Visit visit)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        visit(entry);
    CloseHandle(snapshot);
}

DWORD findProcessOf(const std::string& exe)
{
    DWORD found = 0;
    forEachProcess([&](const PROCESSENTRY32& entry) {
        // The walk has no early exit, so !found keeps the first match and spares opening the
        // remaining processes. Both paths are lowered because Windows file names ignore case.
        if (!found && lower(processImage(entry.th32ProcessID)) == lower(exe))
            found = entry.th32ProcessID;
    });
    return found;
}

std::string textOf(HWND w)
{
    char buffer[512] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

// Ends the installers and uninstallers that a failed test left open (the
// uninstaller runs as a copy of itself, "Au_.exe"), so that none holds the
// folder of the next test's installation.
void endOpenWizards()
{
    const std::string setup = lower(fs::path(PW_SETUP_EXE).filename().string());
    forEachProcess([&](const PROCESSENTRY32& entry) {
        const std::string name = lower(entry.szExeFile);
        if (name != setup && name != "uninstall.exe" && name != "au_.exe")
            return;
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 1);
            // TerminateProcess returns before the process is gone. Waiting on the handle, which
            // needs the SYNCHRONIZE right, makes sure its files are released.
            WaitForSingleObject(process, WAIT_LIMIT_MS);
            CloseHandle(process);
        }
    });
}

}  // namespace

std::string setupPath()
{
    return windowsPath(PW_SETUP_EXE);
}

std::string installDir()
{
    return shellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Pinwick";
}

std::string installed(const char* name)
{
    return installDir() + "\\" + name;
}

std::string startMenuShortcut()
{
    return shellFolder(CSIDL_PROGRAMS) + "\\Pinwick.lnk";
}

std::string startupShortcut()
{
    return shellFolder(CSIDL_STARTUP) + "\\Pinwick.lnk";
}

int runProgram(const std::string& exe, const std::string& arguments, DWORD waitMs)
{
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    // Stays 0 when waitMs is 0, where the result says only that the start succeeded. After a
    // timeout the process is left running and just its handles are closed.
    DWORD code = 0;
    if (waitMs && WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else if (waitMs)
        code = DWORD(-1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return int(code);
}

DWORD waitForProcessOf(const std::string& exe, DWORD waitMs)
{
    for (DWORD waited = 0; waited < waitMs; waited += POLL_MS) {
        if (DWORD pid = findProcessOf(exe))
            return pid;
        Sleep(POLL_MS);
    }
    return 0;
}

bool uninstallEntryExists(HKEY root)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool waitUntilUninstalled(DWORD waitMs)
{
    for (DWORD waited = 0; uninstallEntryExists(HKEY_CURRENT_USER); waited += POLL_MS) {
        if (waited >= waitMs)
            return false;
        Sleep(POLL_MS);
    }
    return true;
}

std::string uninstallValue(const char* name)
{
    char value[1024] = {};
    // The last byte is held back and stays zero, because a registry string may be stored without
    // its terminator. A value longer than 1023 bytes gives an empty result.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

void removeInstallation()
{
    endOpenWizards();
    std::error_code ec;
    // The error code keeps remove_all from throwing. Failures here and below go unreported, so the
    // function can also run when nothing is installed.
    fs::remove_all(installDir(), ec);
    DeleteFileA(startMenuShortcut().c_str());
    DeleteFileA(startupShortcut().c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, UNINSTALL_KEY);
}

std::string manifestOf(const std::string& exe)
{
    // Mapped as data, so none of the executable's code runs. The manifest is copied into text
    // before FreeLibrary, as the resource's memory goes with the module.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return std::string();
    std::string text;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr)
        text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
    FreeLibrary(module);
    return text;
}

bool answerFirstStart(PinwickProcess& program)
{
    // A new note file has the start-up option on, and the tests' prefixes
    // have no shortcut yet.
    PinwickProcess::Box box = program.waitForBox();
    if (box.text != tableText(STR_SHORTCUT_CREATED))
        return false;
    program.press(box, IDOK);
    return program.waitForMainWindow() && program.sync() && !program.openBox().window;
}

// A handle once found is kept even after its window closes, so a result other than null does not
// prove that the wizard is still open; IsWindow tells that.
HWND Wizard::find()
{
    for (DWORD waited = 0; !window && waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        window = FindWindowA("#32770", caption.c_str());
        if (!window)
            Sleep(POLL_MS);
    }
    return window;
}

bool Wizard::waitForNext(const char* text)
{
    if (!find())
        return false;
    HWND button = GetDlgItem(window, IDOK);
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        // The match is exact, including the ampersand of a keyboard shortcut if the button has
        // one. A disabled button counts as not ready.
        if (textOf(button) == text && IsWindowEnabled(button))
            return true;
        Sleep(POLL_MS);
    }
    return false;
}

bool Wizard::clickNext(const char* text)
{
    if (!waitForNext(text))
        return false;
    // Posted: the click may open a modal box, which would block a sender.
    // The caller's next wait is for what the click brings.
    return PostMessageA(GetDlgItem(window, IDOK), BM_CLICK, 0, 0) != 0;
}

HWND Wizard::control(const char* text)
{
    if (!find())
        return nullptr;
    struct Search {
        const char* text;
        HWND found;
    } search{text, nullptr};
    // The page may still be on its way.
    for (DWORD waited = 0; !search.found && waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        // Windows calls back through a plain function pointer, which leaves the lambda no
        // captures, so the text and the result travel in search. Returning FALSE ends the
        // enumeration at the first match.
        EnumChildWindows(
            window,
            [](HWND w, LPARAM p) WINAPI -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                if (IsWindowVisible(w) && textOf(w) == s->text) {
                    s->found = w;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(POLL_MS);
    }
    return search.found;
}

bool Wizard::clickCheckBox(HWND box)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(box, BM_CLICK, 0, 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

bool Wizard::clickUntilClosed(const char* text)
{
    if (!find())
        return false;
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        if (!IsWindow(window))
            return true;
        // Clicks at 0 ms, then at 2000, 4000 and so on. clickNext also fails when the wizard
        // closes during its wait for the button, so the window's existence decides the result. The
        // time spent in that wait is not added to waited.
        if (waited % CLICK_AGAIN_MS == 0 && !clickNext(text))
            return !IsWindow(window);
        Sleep(POLL_MS);
    }
    return false;
}

// Needs a window that an earlier call has found: while window is null, IsWindow is false and the
// result is true at once.
bool Wizard::waitUntilClosed()
{
    for (DWORD waited = 0; IsWindow(window); waited += POLL_MS) {
        if (waited >= WAIT_LIMIT_MS)
            return false;
        Sleep(POLL_MS);
    }
    return true;
}
