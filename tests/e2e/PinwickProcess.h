#pragma once
#include <windows.h>

#include <functional>
#include <string>

// A copy of the real pinwick.exe in a directory of its own, started as a
// child process and driven from outside: its windows are found by class
// and caption, message boxes are read and answered, commands are posted.
class PinwickProcess {
public:
    struct Box {
        HWND window = nullptr;
        std::string caption;
        std::string text;
    };

    explicit PinwickProcess(const std::string& directory);
    ~PinwickProcess();
    PinwickProcess(const PinwickProcess&) = delete;
    PinwickProcess& operator=(const PinwickProcess&) = delete;

    // Copies the program with its two texts into the directory, under the
    // name given, and starts it there, with an environment without TZ.
    bool start(const std::string& programName = "pinwick.exe");
    // Takes over a Pinwick that something else started (an installer, say).
    bool attach(DWORD processId);
    // The program's main window once it exists, else null.
    HWND waitForMainWindow();
    // The next message box (or dialog) of the program, or none.
    Box waitForBox();
    // The box that is open now, or none.
    Box openBox();
    void press(const Box& box, int button);
    // Posts a command, for those that open a box; sendCommand returns once
    // the command is carried out.
    void postCommand(int id);
    bool sendCommand(int id);
    // A control of an open dialog: its text set, or a check box clicked
    // (sent, so only for controls that open nothing).
    bool setText(const Box& box, int control, const std::string& text);
    std::string text(const Box& box, int control);
    bool click(const Box& box, int control);
    // A tick of one of the main window's timers, handled when this returns.
    bool timerTick(int id);
    // Returns once the program's window answers: start-up is over.
    bool sync();
    // Once started: the main window is there, start-up is over and no box
    // is open.
    bool runsWithNoBoxOpen();
    // Exit with its confirmation answered OK; returns the exit code.
    int exitProgram();
    // The exit code, or STILL_RUNNING when the program did not end.
    int waitForExit();
    // Ends the program at once, as a power cut or the task manager would.
    void kill();
    bool running() const;

    HWND mainWindow() const { return window; }
    std::string file(const std::string& name) const { return dir + "\\" + name; }

    static const int STILL_RUNNING = 0x7FFFFFF0;
    static const int NO_CONFIRMATION = 0x7FFFFFF1;

private:
    bool ownsWindow(HWND w) const;

    std::string dir;
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
};

// A message sent to a window of another process, given up on after 20 s:
// its answer, or -1 when none came.
LRESULT sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The pinwick.exe this build made, as a Windows path.
std::string builtProgramPath();

// Asks again and again, for up to 20 s, until the answer is yes; false if
// it never was.
bool waitUntil(const std::function<bool()>& done);
