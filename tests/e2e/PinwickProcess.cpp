/*
 * Runs a copy of the program as a child process and drives it through window messages and process
 * handles alone. start or attach fills the process handle and id, and these pick the program's own
 * windows out of those on the desktop. waitForMainWindow stores the main window that commands,
 * timer ticks and sync are sent to, so it, or runsWithNoBoxOpen which calls it, has to come first.
 * Boxes are looked up afresh and handed back as a window with its texts, which press and the
 * control methods then take.
 */
#include "PinwickProcess.h"

#include <cctype>
#include <vector>

#include "res/StringIds.h"
#include "res/resource.h"
#include "store/String.h"
#include "support/WindowsPath.h"

namespace {

// The polling loops count their pauses, not the time their checks take: 20000 / 20 gives at most
// 1000 rounds, and slow checks stretch the wait past 20 s.
const DWORD WAIT_LIMIT_MS = 20000;
const DWORD POLL_MS = 20;

std::string textOf(HWND w)
{
    char buffer[2048] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

std::string classOf(HWND w)
{
    char buffer[64] = {};
    GetClassNameA(w, buffer, sizeof buffer);
    return buffer;
}

// The process's environment less TZ, which the C library inside would
// misread; the program then follows the Windows zone.
std::vector<char> environmentWithoutTz()
{
    std::vector<char> block;
    char* all = GetEnvironmentStringsA();
    for (const char* entry = all; *entry; entry += strlen(entry) + 1) {
        // The name is compared in either case and up to its equals sign, so "tz=UTC" is dropped
        // and "TZDIR=x" stays. Each test runs only if the one before it matched, so a short entry
        // is not read past its end.
        bool isTz = std::toupper(entry[0]) == 'T' && std::toupper(entry[1]) == 'Z' && entry[2] == '=';
        if (!isTz)
            block.insert(block.end(), entry, entry + strlen(entry) + 1);
    }
    FreeEnvironmentStringsA(all);
    // Every copied entry brought its own zero, and one more ends the block. The second matters
    // when no entry was copied, as an empty block still needs two.
    block.push_back('\0');
    block.push_back('\0');
    return block;
}

struct BoxSearch {
    DWORD pid;
    HWND found;
};

}  // namespace

std::string builtProgramPath()
{
    return windowsPath(PW_PINWICK_EXE);
}

LRESULT sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, WAIT_LIMIT_MS, &result))
        return -1;
    return LRESULT(result);
}

bool waitUntil(const std::function<bool()>& done)
{
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        if (done())
            return true;
        Sleep(POLL_MS);
    }
    return false;
}

PinwickProcess::PinwickProcess(const std::string& directory) : dir(directory) {}

PinwickProcess::~PinwickProcess()
{
    // Null when nothing was started or attached. A program still running is ended here, so a test
    // that stops early leaves none behind.
    if (process.hProcess) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hProcess);
        if (process.hThread)
            CloseHandle(process.hThread);
    }
}

bool PinwickProcess::start(const std::string& programName)
{
    std::string exe = file(programName);
    // A program already in the directory under that name is kept and started as it is.
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CopyFileA(builtProgramPath().c_str(), exe.c_str(), FALSE))
        return false;
    // The guide and the licence that the build puts beside the program.
    const std::string built = builtProgramPath();
    const std::string builtDir = built.substr(0, built.rfind('\\') + 1);
    // Texts already there are kept (TRUE), and a failed copy is ignored, so a folder that takes no
    // new file does not stop the start.
    for (const char* text : {"pwhelp.txt", "license.txt"})
        CopyFileA((builtDir + text).c_str(), file(text).c_str(), TRUE);
    std::vector<char> environment = environmentWithoutTz();
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The command line is passed as a writable buffer, as the call asks for, and quoted so that a
    // folder with spaces stays one argument.
    return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, environment.data(),
                          dir.c_str(), &startup, &process) != 0;
}

bool PinwickProcess::attach(DWORD processId)
{
    // The rights match the later calls: waiting, reading the exit code and ending the process. No
    // thread handle comes with this, which the destructor allows for.
    process.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, processId);
    process.dwProcessId = processId;
    return process.hProcess != nullptr;
}

bool PinwickProcess::ownsWindow(HWND w) const
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid == process.dwProcessId;
}

HWND PinwickProcess::waitForMainWindow()
{
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        HWND w = nullptr;
        // Passing the last window found continues the search behind it, so a Pinwick of another
        // process with the same class and caption is passed over.
        while ((w = FindWindowExA(nullptr, w, "xWindowClass", String(STR_CAPTION).chars())) != nullptr)
            if (ownsWindow(w))
                return window = w;
        // This wait is also the pause between two looks, and gives up early once the process has
        // ended.
        if (WaitForSingleObject(process.hProcess, POLL_MS) != WAIT_TIMEOUT)
            return nullptr;
    }
    return nullptr;
}

PinwickProcess::Box PinwickProcess::openBox()
{
    BoxSearch search{process.dwProcessId, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) WINAPI -> BOOL {
            auto* s = reinterpret_cast<BoxSearch*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // "#32770" is the window class of standard dialogs, message boxes included. Hidden
            // ones are passed over, and FALSE ends the enumeration at the first match.
            if (pid == s->pid && IsWindowVisible(w) && classOf(w) == "#32770") {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    Box box;
    if (search.found) {
        box.window = search.found;
        box.caption = textOf(search.found);
        HWND text = GetDlgItem(search.found, 0xFFFF);
        // A dialog without this control still counts as a box, with an empty text.
        box.text = text ? textOf(text) : std::string();
    }
    return box;
}

PinwickProcess::Box PinwickProcess::waitForBox()
{
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS; waited += POLL_MS) {
        Box box = openBox();
        if (box.window)
            return box;
        if (WaitForSingleObject(process.hProcess, POLL_MS) != WAIT_TIMEOUT)
            break;
    }
    return Box();
}

void PinwickProcess::press(const Box& box, int button)
{
    // Posted, not sent: what the button sets off may open the next box, and a sent message would
    // not return until that was closed.
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    // Wait until the box is gone, so the next search does not find it again.
    for (DWORD waited = 0; waited < WAIT_LIMIT_MS && IsWindow(box.window); waited += POLL_MS)
        Sleep(POLL_MS);
}

void PinwickProcess::postCommand(int id)
{
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool PinwickProcess::sendCommand(int id)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

bool PinwickProcess::setText(const Box& box, int control, const std::string& text)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(GetDlgItem(box.window, control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

std::string PinwickProcess::text(const Box& box, int control)
{
    char buffer[2048] = {};
    DWORD_PTR result = 0;
    // Sent as a message because GetWindowText does not fetch the text of a control in another
    // process. After a timeout the buffer is still zeroed and the result is empty.
    SendMessageTimeoutA(GetDlgItem(box.window, control), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                        SMTO_NORMAL, WAIT_LIMIT_MS, &result);
    return buffer;
}

bool PinwickProcess::click(const Box& box, int control)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(GetDlgItem(box.window, control), BM_CLICK, 0, 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

bool PinwickProcess::timerTick(int id)
{
    DWORD_PTR result = 0;
    // The tick is sent directly, so a test need not wait for the timer's interval.
    return SendMessageTimeoutA(window, WM_TIMER, id, 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

// The window answers sent messages already while start-up makes it (a
// modal loop inside its creation handles them): only a program that waits
// in its own message loop is past start-up.
bool PinwickProcess::sync()
{
    DWORD_PTR result = 0;
    return WaitForInputIdle(process.hProcess, WAIT_LIMIT_MS) == 0 &&
           SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result) != 0;
}

bool PinwickProcess::runsWithNoBoxOpen()
{
    // The order matters: the first call sets the window that sync uses, and a look for boxes
    // before start-up is over could miss one still to come.
    return waitForMainWindow() != nullptr && sync() && openBox().window == nullptr;
}

int PinwickProcess::exitProgram()
{
    postCommand(IDM_EXIT);
    Box confirm = waitForBox();
    // A box with another text is left open and unanswered, so the caller can still read it with
    // openBox.
    if (!confirm.window || confirm.text != String(STR_CONFIRM_EXIT).chars())
        return NO_CONFIRMATION;
    press(confirm, IDOK);
    return waitForExit();
}

int PinwickProcess::waitForExit()
{
    if (WaitForSingleObject(process.hProcess, WAIT_LIMIT_MS) != WAIT_OBJECT_0)
        return STILL_RUNNING;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // The code is read as signed: an exit code of 0xFFFFFFFF comes back as -1.
    return int(code);
}

void PinwickProcess::kill()
{
    TerminateProcess(process.hProcess, 99);
    // TerminateProcess returns before the process is gone; the wait lets the caller go on once it
    // has ended.
    WaitForSingleObject(process.hProcess, WAIT_LIMIT_MS);
}

bool PinwickProcess::running() const
{
    // A wait of zero only asks: a timeout means that the process has not ended.
    return process.hProcess && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
}
