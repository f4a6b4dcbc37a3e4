#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

// Runs a command of the build machine's own shell from this Windows
// process and returns what it printed once it has ended; empty when it did
// not end within 20 s. What it prints goes through a file in dir.
std::string hostShell(const TempDir& dir, const std::string& command);

// openbox on the tests' X display for the life of the object, as on a
// user's desktop: it stacks the windows of the programs it manages, lists
// them in the taskbar and refuses to bring a program forward from the
// background. Wine leaves a program's windows to it only for the program
// names given here, for as long as the object lives: the tests' prefix
// keeps every other program's windows unmanaged, as the other tests know
// them.
class WindowManager {
public:
    explicit WindowManager(std::vector<std::string> managedPrograms);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // openbox runs, and the display names it as its window manager.
    bool running() const;
    // The X window that shows a window of any Wine process, or 0.
    static unsigned long xWindowOf(HWND window);
    // The windows openbox manages, from the bottom to the top.
    std::vector<unsigned long> stacking() const;
    // The window that has the keyboard, as openbox says.
    unsigned long activeWindow() const;
    // The names of the states openbox keeps for a window (_NET_WM_STATE).
    std::vector<std::string> states(unsigned long xWindow) const;

private:
    std::string xprop(const std::string& arguments) const;

    TempDir dir;
    std::vector<std::string> programs;
    // Of the process that runs openbox and ends it when it is ended.
    std::string pid;
};

// The programs that the desktop tests leave to the window manager: Pinwick
// under a name of its own, and the other program.
extern const char* const PINWICK_ON_THE_DESKTOP;
extern const char* const FRONT_PROGRAM;

// Another program, started in front of Pinwick and ended with the object.
class FrontProgram {
public:
    FrontProgram();
    ~FrontProgram();
    FrontProgram(const FrontProgram&) = delete;
    FrontProgram& operator=(const FrontProgram&) = delete;

    // Its window, once it is shown and the desktop's active one; else null.
    HWND waitForWindow(const WindowManager& desktop) const;

private:
    PROCESS_INFORMATION process = {};
};

// Where the window is in the stacking order (from the bottom), or -1.
long indexOf(const std::vector<unsigned long>& stack, unsigned long window);
