// The entry point of Pinwick.
#include "app/NotesApp.h"

static NotesApp application;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    const int exitCode = runApplication(instance, previousInstance, commandLine, showCommand);
    // Everything that must reach the disk has: the end of the process frees
    // the notes and the windows' objects at once instead of one by one.
    ExitProcess(UINT(exitCode));
}
