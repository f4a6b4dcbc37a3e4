/*
 * Starts, questions and ends openbox from inside a Wine process by running Unix commands.
 * Everything about openbox goes through hostShell, which starts /bin/sh and waits for its output
 * file; the queries send xprop through it and parse the printed answer. The constructor writes the
 * Wine settings of the managed programs before it starts openbox, and the destructor ends openbox
 * before it removes them. FrontProgram starts an ordinary Windows program and compares its X
 * window with the one openbox calls active, which ties the two kinds of window handle together.
 */
#include "WindowManager.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "PinwickProcess.h"
#include "support/WindowsPath.h"

namespace {

const std::string APP_DEFAULTS = "Software\\Wine\\AppDefaults\\";
// openbox ends by itself after this long, should this process end before
// it could end openbox.
const char* const MOST_SECONDS = "120";

// Wine's own name of a path for the build machine.
std::string unixPath(const std::string& path)
{
    typedef char*(CDECL * UnixFileName)(LPCWSTR);
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // Widens byte by byte, which is right for ASCII paths only.
    std::wstring wide(path.begin(), path.end());
    char* name = toUnix ? toUnix(wide.c_str()) : nullptr;
    if (!name)
        return std::string();
    std::string result = name;
    // Wine allocates the name on the process heap and leaves it to the caller to free, so it is
    // copied first.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// For pwfront.exe the key is Software\Wine\AppDefaults\pwfront.exe\X11 Driver. Wine's X11 driver
// reads it as a process starts, so it has to be written before the program is run.
void setManaged(const std::string& program)
{
    HKEY key = nullptr;
    const std::string path = APP_DEFAULTS + program + "\\X11 Driver";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // The size of 2 counts the "Y" and its ending null.
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("Y"), 2);
    RegCloseKey(key);
}

// The window ids after the '#' of xprop's answer.
std::vector<unsigned long> windowIds(const std::string& answer)
{
    // An answer ending in "# 0x1a, 0x2b" gives 26 and 43: strtoul skips the blank and accepts the
    // 0x. Without a '#', as when the property is not set, the list is empty.
    std::vector<unsigned long> ids;
    const size_t start = answer.find('#');
    if (start == std::string::npos)
        return ids;
    std::istringstream list(answer.substr(start + 1));
    std::string id;
    while (std::getline(list, id, ','))
        ids.push_back(std::strtoul(id.c_str(), nullptr, 16));
    return ids;
}

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

// The command stands between double quotes on the command line, so it must not contain any itself.
// The braces make the redirection cover all of its parts, error output included.
std::string hostShell(const TempDir& dir, const std::string& command)
{
    // Gives each call a file of its own, so that the wait below cannot end on the output of an
    // earlier command.
    static int serial = 0;
    const std::string output = dir.file("shell-" + std::to_string(serial++) + ".txt");
    const std::string unixOutput = unixPath(output);
    if (unixOutput.empty())
        return std::string();
    // The output is renamed into place once the command has ended: Wine
    // starts a program of the build machine without a process handle to
    // wait on.
    std::string commandLine = "/bin/sh -c \"{ " + command + "; } >'" + unixOutput + ".part' 2>&1 </dev/null; mv '" +
                              unixOutput + ".part' '" + unixOutput + "'\"";
    // Marks the handle as inheritable; together with the TRUE passed to CreateProcessA this lets
    // the shell have it as its standard handles.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE nothing = CreateFileA("Z:\\dev\\null", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Not the test's own output, which CTest reads to its end.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
    PROCESS_INFORMATION process = {};
    const BOOL started =
        CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(nothing);
    if (!started)
        return std::string();
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    if (!waitUntil([&output] { return fileExists(output); }))
        return std::string();
    std::string text = readFileBytes(output);
    DeleteFileA(output.c_str());
    return text;
}

WindowManager::WindowManager(std::vector<std::string> managedPrograms) : programs(std::move(managedPrograms))
{
    for (const std::string& program : programs)
        setManaged(program);
    // The subshell goes to the background, so hostShell returns while openbox runs. Through exec,
    // timeout takes over the subshell's process id, which makes the number printed by $! the one
    // to kill. Its line end is trimmed because the id is put into later commands.
    pid = trimmed(hostShell(dir, std::string("(exec timeout ") + MOST_SECONDS +
                                     " openbox --sm-disable >/dev/null 2>&1 </dev/null) & echo $!"));
    if (!pid.empty())
        waitUntil([this] { return running(); });
}

WindowManager::~WindowManager()
{
    // kill -0 sends no signal and only asks whether the process still exists. The loop waits for
    // its end, so that the next WindowManager does not meet this openbox on the display.
    if (!pid.empty())
        hostShell(dir, "kill " + pid + "; while kill -0 " + pid + " 2>/dev/null; do sleep 0.05; done");
    for (const std::string& program : programs) {
        // RegDeleteKeyA refuses a key that has subkeys, so the inner key goes first.
        RegDeleteKeyA(HKEY_CURRENT_USER, (APP_DEFAULTS + program + "\\X11 Driver").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, (APP_DEFAULTS + program).c_str());
    }
}

bool WindowManager::running() const
{
    return !pid.empty() && xprop("-root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
}

unsigned long WindowManager::xWindowOf(HWND window)
{
    // Wine's X11 driver keeps the X id as a property of the window; a window without it gives 0. X
    // ids have at most 32 bits, so the cast loses nothing.
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window")));
}

std::vector<unsigned long> WindowManager::stacking() const
{
    return windowIds(xprop("-root _NET_CLIENT_LIST_STACKING"));
}

unsigned long WindowManager::activeWindow() const
{
    const std::vector<unsigned long> ids = windowIds(xprop("-root _NET_ACTIVE_WINDOW"));
    return ids.empty() ? 0 : ids.front();
}

std::vector<std::string> WindowManager::states(unsigned long xWindow) const
{
    std::ostringstream arguments;
    arguments << "-id 0x" << std::hex << xWindow << " _NET_WM_STATE";
    std::vector<std::string> names;
    const std::string answer = trimmed(xprop(arguments.str()));
    const size_t start = answer.find('=');
    // "_NET_WM_STATE(ATOM) = A, B" gives "A" and "B"; an answer without '=' means no states.
    if (start == std::string::npos)
        return names;
    std::istringstream list(answer.substr(start + 1));
    std::string name;
    while (std::getline(list, name, ',')) {
        name.erase(0, name.find_first_not_of(' '));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string WindowManager::xprop(const std::string& arguments) const
{
    return hostShell(dir, "xprop " + arguments);
}

const char* const PINWICK_ON_THE_DESKTOP = "pinwick-desktop.exe";
const char* const FRONT_PROGRAM = "pwfront.exe";

FrontProgram::FrontProgram()
{
    std::string commandLine = "\"" + windowsPath(PW_FRONT_EXE) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // If this fails, process stays zeroed, which the destructor takes as nothing to end.
    CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
}

FrontProgram::~FrontProgram()
{
    if (!process.hProcess)
        return;
    TerminateProcess(process.hProcess, 0);
    // TerminateProcess does not wait for the end, so this does, for up to 5 s, before the handles
    // are closed.
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

HWND FrontProgram::waitForWindow(const WindowManager& desktop) const
{
    HWND found = nullptr;
    const bool active = waitUntil([&] {
        found = FindWindowA("PinwickTestFrontWindow", nullptr);
        return found && IsWindowVisible(found) && desktop.activeWindow() == WindowManager::xWindowOf(found);
    });
    // found may hold a window that never became active, so it counts only if the wait succeeded.
    return active ? found : nullptr;
}

// In {5, 9, 7} window 9 is at 1; a larger index is nearer the top.
long indexOf(const std::vector<unsigned long>& stack, unsigned long window)
{
    auto found = std::find(stack.begin(), stack.end(), window);
    return found == stack.end() ? -1 : long(found - stack.begin());
}
