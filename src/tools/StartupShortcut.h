#pragma once
#include "store/String.h"

// The shortcut "Pinwick.lnk" in the user's Startup folder, which makes
// Windows start the program at logon. Its presence and its target are the
// whole state.

// Creates or deletes the shortcut as wanted, and makes a wanted one that
// does not point at the running executable again; announce shows
// STR_SHORTCUT_CREATED when a missing shortcut was created.
void updateStartupShortcut(int wanted, int announce);

// 1 when the shortcut file can be opened for reading.
int startupShortcutExists();
// 1 when the shortcut is a link to the running executable.
int startupShortcutPointsHere();
// Writes a shortcut to the running executable; failures are not reported.
void createStartupShortcut();
void deleteStartupShortcut();

// The Startup folder and a backslash and "Pinwick.lnk"; empty when the
// folder is unknown, so that no shortcut lands anywhere else.
String startupShortcutPath();
// The Startup folder from the registry, or empty.
String startupFolder();
