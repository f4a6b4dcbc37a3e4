// The application's start-up on the note file beside the test program.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/NotesApp.h"
#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "store/StringTable.h"
#include "tools/ShellRoutines.h"

namespace {

// Texts come from a module without a string table for as long as it lives.
class NoStringTable {
public:
    NoStringTable() { setStringTableInstance(GetModuleHandleA("ntdll.dll")); }
    ~NoStringTable() { setStringTableInstance(nullptr); }
    NoStringTable(const NoStringTable&) = delete;
    NoStringTable& operator=(const NoStringTable&) = delete;
};

// The note file and its backup beside the test program, gone afterwards.
class NoteFilesBesideProgram {
public:
    ~NoteFilesBesideProgram()
    {
        std::remove(note.chars());
        std::remove(backup.chars());
    }

    const String note = pathInProgramDir("pinwick.dat");
    const String backup = pathInProgramDir("pwbackup.dat");
};

// A note file without any board, and the board "Default" cannot be made
// (its name cannot be had): the start ends instead of showing no board.
TEST(NotesAppStartTest, AStartThatCannotMakeTheBoardDefaultEnds)
{
    NoteFilesBesideProgram files;
    NoteFile noBoards;
    // A window that did come would have no start-up shortcut to announce.
    noBoards.getSettings().startAutomatically = 0;
    ASSERT_TRUE(noBoards.saveToFile(files.note.chars()));
    NoStringTable noStrings;
    ASSERT_TRUE(String(STR_DEFAULT_BOARD).isEmpty());

    NotesApp app;
    app.instance = GetModuleHandleA(nullptr);
    EXPECT_EQ(app.initInstance(), 0);
    EXPECT_EQ(app.window, nullptr);
}

} // namespace
