#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/ClipboardText.h"
#include <vector>

#include "store/NoteFile.h"
#include "ui/MainWindow.h"

// One row of the note list as the control shows it.
struct Row {
    std::string title;
    int image;
    const Note* note;
    bool operator==(const Row& o) const { return title == o.title && image == o.image && note == o.note; }
};
std::ostream& operator<<(std::ostream& out, const Row& row);

std::vector<Row> rowsOf(HWND list);
std::vector<std::string> rowTitles(HWND list);
std::vector<std::string> tabTexts(HWND tabs);
// The titles of a board's notes, first to last.
std::vector<std::string> titlesOf(const Noteboard& board);

// A main window over three boards, Work, Home and Misc, in that order.
class MainWindowTest : public testing::Test {
protected:
    NoteFile file;
    Noteboard* work = nullptr;
    Noteboard* home = nullptr;
    Noteboard* misc = nullptr;
    std::unique_ptr<MainWindow> window;

    void SetUp() override;
    Note* add(Noteboard* board, const char* title, const Alarm* alarm = nullptr, int fileLink = 0);
    // The window, with the timer of the prompt save stopped.
    HWND create();
    HWND list() { return window->noteList().handle(); }
    HWND tabs() { return window->boardTabs().handle(); }
    void command(int id) { SendMessageA(window->handle(), WM_COMMAND, id, 0); }
    // Selects the row of the note with this title.
    void select(const char* title);
    std::string selectedTitle();
};
