// Drives a Pinwick on another computer for a test on this one: a Wine
// prefix of its own, which no window message of the test reaches. The test
// writes command lines (NoteCommands.h) to files in a folder both see, one
// at a time and numbered from 1 ("N.cmd", each put in place whole); the
// agent carries each out and answers in "N.out". "quit" ends it.
// Usage: pwagent.exe COMMAND_FOLDER
#include <windows.h>

#include <string>

#include "NoteCommands.h"
#include "support/TempDir.h"

namespace {

const DWORD POLL_MS = 10;

std::string waitForCommand(const std::string& path)
{
    while (!fileExists(path))
        Sleep(POLL_MS);
    return readFileBytes(path);
}

void answer(const std::string& path, const std::string& reply)
{
    const std::string beside = path + ".tmp";
    if (writeFileBytes(beside, reply))
        MoveFileExA(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    DrivenPinwick pinwick;
    for (int n = 1;; ++n) {
        const std::string name = folder + "\\" + std::to_string(n);
        const std::string command = waitForCommand(name + ".cmd");
        const bool quit = command == "quit";
        answer(name + ".out", quit ? "ok" : pinwick.carryOut(command));
        if (quit)
            return 0;
    }
}
