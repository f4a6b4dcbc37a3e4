#pragma once
// What the tests of the alarm monitor and the notification-area icon share:
// the main window over its three boards, a clock set to a Monday morning,
// counted beeps, and ways to act once a modal loop runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alarm/TimeTestSupport.h"
#include "MainWindowFixture.h"
#include "support/DialogAnswerer.h"

// Runs the function once the thread's next message loop turns, for
// instance the loop of a modal dialog that is open by then.
void later(std::function<void()> action);

// Closes the next pop-up menu that opens on this thread and remembers it.
class MenuProbe {
public:
    MenuProbe();
    ~MenuProbe();
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;

    HMENU shown() const;
    // The command of the menu's item at position, or 0.
    static int itemId(HMENU menu, int position);
    // The window of the pop-up menu open on this thread, or null.
    static HWND openWindow();
};

class AlarmWindowTest : public MainWindowTest {
protected:
    FixedClock clock{2024, 5, 6, 10, 0};
    HWND main = nullptr;

    void SetUp() override;
    void TearDown() override;

    // A note in front of the board's stored order.
    Note* add(Noteboard* board, const char* title, const Moment* alarm = nullptr, int repeat = REPEAT_NONE);
    HWND create();
    // Takes the messages waiting in the queue, as the program's loop would.
    void pump();
    int beeps() const;
    int selectedRowImage() const;
    // Runs the action while the about box, a modal dialog of the main
    // window, is open, then closes it; the boxes that the action opens are
    // answered by the steps. What was seen, the about box first.
    std::vector<DialogAnswerer::Seen> whileADialogIsOpen(std::function<void(HWND dialog)> action,
                                                         std::vector<DialogAnswerer::Step> boxes = {});
    // How many dialogs and boxes the answerer of whileADialogIsOpen has seen.
    size_t seenSoFar() const;
    Note* selectedNote() const { return window->noteList().selectedNote(); }
};

const Moment DUE = {2024, 5, 6, 9, 0};
const Moment LATER_TODAY = {2024, 5, 6, 18, 0};
