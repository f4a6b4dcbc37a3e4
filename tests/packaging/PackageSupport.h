#pragma once
// What the package tests share: the folders of the user's installation,
// running a program and waiting for it, the uninstall entry, the windows
// of an installer wizard, and answering the program's first start.
#include <windows.h>

#include <string>

class PinwickProcess;

// The installer the dist target made.
std::string setupPath();
// %LOCALAPPDATA%\Programs\Pinwick, and a file in it.
std::string installDir();
std::string installed(const char* name);
// The Start menu's shortcut and the Startup folder's shortcut.
std::string startMenuShortcut();
std::string startupShortcut();

// Starts the program with the arguments; waitMs 0 returns at once. The
// exit code, or -1 when it could not be started or did not end in time.
int runProgram(const std::string& exe, const std::string& arguments, DWORD waitMs);
// The process running the executable, or 0 when none does in time.
DWORD waitForProcessOf(const std::string& exe, DWORD waitMs);

// A value of the entry in the user's (or the machine's) installed programs.
bool uninstallEntryExists(HKEY root);
std::string uninstallValue(const char* name);
// Waits until the user's entry is gone: the uninstaller's last step.
bool waitUntilUninstalled(DWORD waitMs);

// Leaves no trace of an installation: folder, shortcuts, entry, and no
// installer or uninstaller open.
void removeInstallation();

// The executable's application manifest, or empty.
std::string manifestOf(const std::string& exe);

// Answers the very first start, which asks nothing: OK to the notice of
// the start-up shortcut; true when the main window then runs with no
// message open.
bool answerFirstStart(PinwickProcess& program);

// An installer or uninstaller wizard, found by its caption and driven by
// its buttons.
class Wizard {
public:
    explicit Wizard(const char* caption) : caption(caption) {}
    // Waits until the wizard's button 1 (Next, Install, Finish...) reads
    // the text; clickNext then clicks it.
    bool waitForNext(const char* text);
    bool clickNext(const char* text);
    // The control of the current page with the text, or null.
    HWND control(const char* text);
    // Clicks a check box of the current page, which opens nothing:
    // returns when the wizard has taken the click.
    static bool clickCheckBox(HWND box);
    // Clicks button 1 reading the text until the wizard is gone: on a busy
    // machine a click that comes as the last page finishes is now and then
    // lost.
    bool clickUntilClosed(const char* text);
    bool waitUntilClosed();

private:
    HWND find();
    std::string caption;
    HWND window = nullptr;
};
