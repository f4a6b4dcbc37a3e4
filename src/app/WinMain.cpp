// The entry point of Pinwick.
#include "app/NotesApp.h"

static NotesApp application;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    return runApplication(instance, previousInstance, commandLine, showCommand);
}
