// Whole-process figures of the real pinwick.exe under Wine, each beside its
// baseline: start to main window (the start done, waiting for input) and
// memory against the empty program, exit without a save against the empty
// program's exit, and the save at exit against the same bytes written to a
// temporary file, flushed and renamed.
#include <windows.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "NoteFileMaker.h"
#include "Timing.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/WindowsPath.h"

namespace {

const DWORD WAIT_LIMIT_MS = 60000;

struct Program {
    std::string exe;
    const char* windowClass;
    const char* caption;
};

class Child {
public:
    ~Child()
    {
        if (!process.hProcess)
            return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }

    // Starts the program in its directory; the time until its window exists
    // and the program waits for input, its start done, or a negative time
    // on failure. A window is there, and answers a sent message, while its
    // creation still goes on: its start waits on other processes' windows
    // (the notification area's), and answers meanwhile.
    double start(const Program& program, const std::string& dir)
    {
        std::string commandLine = "\"" + program.exe + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        const double begin = nowMs();
        if (!CreateProcessA(program.exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                            &startup, &process))
            return -1;
        while (nowMs() - begin < WAIT_LIMIT_MS) {
            window = findWindow(program);
            if (window) {
                if (WaitForInputIdle(process.hProcess, WAIT_LIMIT_MS) != 0)
                    return -1;
                return nowMs() - begin;
            }
            if (WaitForSingleObject(process.hProcess, 1) != WAIT_TIMEOUT)
                return -1;
        }
        return -1;
    }

    // Private bytes in megabytes.
    double memoryMb() const
    {
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
            return 0;
        return double(counters.PagefileUsage) / (1024.0 * 1024.0);
    }

    HWND handle() const { return window; }

    void post(UINT message, WPARAM wParam) const
    {
        PostMessageA(window, message, wParam, 0);
    }

    // A window at a place it has not been before changes the options, so
    // that the exit saves.
    void moveTo(int place) const
    {
        SetWindowPos(window, nullptr, place, place, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PostMessageA(window, WM_MOVE, 0, 0);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, WAIT_LIMIT_MS, &result);
    }

    HWND waitForBox() const
    {
        const double begin = nowMs();
        while (nowMs() - begin < WAIT_LIMIT_MS) {
            HWND box = nullptr;
            while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr)
                if (owns(box) && IsWindowVisible(box))
                    return box;
            Sleep(1);
        }
        return nullptr;
    }

    // The time from the request to the end of the process.
    double exitAfter(HWND target, UINT message, WPARAM wParam)
    {
        const double begin = nowMs();
        PostMessageA(target, message, wParam, 0);
        if (WaitForSingleObject(process.hProcess, WAIT_LIMIT_MS) != WAIT_OBJECT_0)
            return -1;
        return nowMs() - begin;
    }

private:
    bool owns(HWND w) const
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        return pid == process.dwProcessId;
    }

    HWND findWindow(const Program& program) const
    {
        HWND w = nullptr;
        while ((w = FindWindowExA(nullptr, w, program.windowClass, program.caption)) != nullptr)
            if (owns(w))
                return w;
        return nullptr;
    }

    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
};

std::string makeDir(const std::string& name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    std::string dir = std::string(temp) + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

Program copyInto(const Program& program, const std::string& dir, const char* name)
{
    Program copy = program;
    copy.exe = dir + "\\" + name;
    CopyFileA(program.exe.c_str(), copy.exe.c_str(), FALSE);
    return copy;
}

DWORD fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

double rawSave(DWORD size, const std::string& target)
{
    std::vector<char> bytes(size, 'x');
    const std::string temp = target + ".tmp";
    const double begin = nowMs();
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    WriteFile(file, bytes.data(), size, &done, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
    MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return nowMs() - begin;
}

struct Samples {
    std::vector<double> start, emptyStart, exit, exitWithSave, emptyExit, memory, emptyMemory;
};

void measure(const Program& pinwickExe, const Program& emptyExe, int notes, int runs)
{
    const std::string dir = makeDir("pwtimes-" + std::to_string(notes));
    const std::string emptyDir = makeDir("pwtimes-empty");
    const Program pinwick = copyInto(pinwickExe, dir, "pinwick.exe");
    const Program empty = copyInto(emptyExe, emptyDir, "pwempty.exe");
    const std::string notePath = dir + "\\pinwick.dat";
    {
        NoteFileShape shape;
        shape.notes = notes;
        NoteFile file;
        makeNotes(file, shape);
        // A start that makes the start-up shortcut says so in a box, and
        // every later session of the prefix would start that copy itself.
        file.getSettings().startAutomatically = 0;
        file.saveToFile(notePath.c_str());
    }
    Samples s;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool withSave = run % 2 == 1;
        {
            Child child;
            const double start = child.start(empty, emptyDir);
            s.emptyStart.push_back(start);
            s.emptyMemory.push_back(child.memoryMb());
            s.emptyExit.push_back(child.exitAfter(child.handle(), WM_CLOSE, 0));
        }
        Child child;
        s.start.push_back(child.start(pinwick, dir));
        s.memory.push_back(child.memoryMb());
        if (withSave)
            child.moveTo(20 + run);
        child.post(WM_COMMAND, IDM_EXIT);
        HWND box = child.waitForBox();
        const double exit = box ? child.exitAfter(box, WM_COMMAND, IDOK) : -1;
        (withSave ? s.exitWithSave : s.exit).push_back(exit);
    }
    const DWORD size = fileSize(notePath);
    std::vector<double> raw;
    for (int run = 0; run < runs; ++run)
        raw.push_back(rawSave(size, dir + "\\raw.dat"));
    DeleteFileA((dir + "\\raw.dat").c_str());

    printRow("start to main window", notes, median(s.start), median(s.emptyStart), "ms", "<= 2x at 100000");
    printRow("memory after start", notes, median(s.memory), median(s.emptyMemory) + size / (1024.0 * 1024.0),
             "MB", "<= 2x (empty + file)");
    printRow("exit without a save", notes, median(s.exit), median(s.emptyExit), "ms", "<= 2x at 100000");
    printRow("save at exit", notes, median(s.exitWithSave) - median(s.exit), median(raw), "ms", "<= 3x");
}

}  // namespace

int main(int argc, char** argv)
{
    const Program pinwick = {windowsPath(PW_PINWICK_EXE), "xWindowClass", "Pinwick"};
    const Program empty = {windowsPath(PW_EMPTY_EXE), "PwEmptyWindow", "Empty"};
    // Runs of each size, and one size alone when given.
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    const int only = argc > 2 ? atoi(argv[2]) : 0;
    for (int notes : {1000, 10000, 100000})
        if (!only || notes == only)
            measure(pinwick, empty, notes, runs);
    return 0;
}
