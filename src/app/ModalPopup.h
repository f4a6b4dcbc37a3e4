#pragma once
#include <windows.h>

// The window that takes the user's input in place of owner: owner itself
// while it is enabled; otherwise the modal dialog or box that disabled it.
// That is its last active pop-up, or, when owner itself was activated last
// (a second start brings the main window forward), a shown dialog it owns.
// Owner when none is found.
HWND modalPopupOf(HWND owner);
