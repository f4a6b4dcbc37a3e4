#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// Answers the dialogs and message boxes that code under test opens on this
// thread: each new dialog gets the next step, which may fill in controls
// and names the button to press. The press is posted, so the dialog ends
// from its own loop.
class DialogAnswerer {
public:
    struct Step {
        int button;  // 0: press nothing, fill ends the dialog itself
        std::function<void(HWND)> fill;
    };
    struct Seen {
        std::string caption;
        std::string text;  // a message box's text, empty for other dialogs
    };

    // Once the steps are used up, every further dialog gets whenDone: by
    // default the cancel button.
    explicit DialogAnswerer(std::vector<Step> steps, Step whenDone = {IDCANCEL, nullptr});
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    const std::vector<Seen>& seen() const { return shown; }

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wParam, LPARAM lParam);
    void onActivate(HWND dialog);

    HHOOK hook = nullptr;
    std::vector<Step> steps;
    Step whenDone;
    size_t next = 0;
    std::set<HWND> answered;
    std::vector<Seen> shown;
};

// The text of a window, as a std::string.
std::string windowTextOf(HWND window);

// Runs the action once the thread's queue is empty, from whatever message
// loop runs then: after a nested dialog that was told to close has closed,
// or while a print job lets messages through.
void whenIdle(std::function<void()> action);

// Types a name into the name field of a file dialog.
std::function<void(HWND)> typeFileName(std::string name);
