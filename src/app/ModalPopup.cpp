#include "app/ModalPopup.h"

namespace {
struct OwnedSearch {
    HWND owner;
    HWND found;
};

// Dialogs and message boxes are of the system's dialog class; a tooltip
// that the window owns is not what disabled it.
const ATOM DIALOG_CLASS = 32770;

BOOL CALLBACK takeShownOwnedDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<OwnedSearch*>(data);
    if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) ||
        GetClassLongA(window, GCW_ATOM) != DIALOG_CLASS)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A dialog's own box disables the dialog in turn: the search goes on from
// the disabled pop-up, a few levels at most.
const int MOST_LEVELS = 8;
}  // namespace

HWND modalPopupOf(HWND owner)
{
    HWND window = owner;
    for (int level = 0; level < MOST_LEVELS && window && !IsWindowEnabled(window); ++level) {
        HWND popup = GetLastActivePopup(window);
        if (!popup || popup == window) {
            OwnedSearch search = {window, nullptr};
            EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), takeShownOwnedDialog, LPARAM(&search));
            popup = search.found;
        }
        if (!popup)
            break;
        window = popup;
    }
    return window ? window : owner;
}
