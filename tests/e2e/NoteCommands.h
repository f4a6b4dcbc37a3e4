#pragma once
// The notes of the board a running Pinwick shows, read and changed from
// outside as a user would: through its list and its note dialog. The same
// commands drive a Pinwick of this test and, through an agent, one on
// another computer (a Wine prefix of its own, which no window message
// reaches).
#include <memory>
#include <string>
#include <vector>

#include "PinwickProcess.h"
#include "support/StartupFolder.h"

// The titles of the list's rows, first to last; none when it cannot be read.
std::vector<std::string> titlesShown(PinwickProcess& program);

// A note added through the note dialog, with its title and OK: "ok", or
// "failed: why" as a command replies.
std::string addNoteWithDialog(PinwickProcess& program, const std::string& title);

// A Pinwick started and driven by command lines: a word, then its
// arguments, separated by tabs:
//   start FOLDER            starts a copy of the program in that folder,
//                           its window shown
//   add TITLE | edit TITLE NEW_TITLE | delete TITLE  (a note of the board shown)
//   titles                  the titles shown, one a line
//   wait-shown TITLE        until the list shows it (up to 20 s)
//   box                     whether the main window is enabled, and the
//                           box open, if any
//   exit                    exits, its confirmation answered
// The reply: "ok" (titles: "ok" and the titles, a line each); "missing:
// TITLE" when the note to edit or delete is not shown (a merge may have
// taken it away); or "failed: why".
class DrivenPinwick {
public:
    std::string carryOut(const std::string& command);

private:
    std::string start(const std::string& folder);

    // The program's own Startup folder, which holds its shortcut already,
    // so that its start announces none.
    std::unique_ptr<StartupFolderOverride> startup;
    std::unique_ptr<PinwickProcess> program;
};

// The words of a command line.
std::vector<std::string> wordsOf(const std::string& line, char separator = '\t');
