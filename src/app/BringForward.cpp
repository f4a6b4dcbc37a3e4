/*
 * Shows and activates a window, restoring it if minimised; a popup is first forced through
 * minimising.
 */
#include "app/BringForward.h"

void bringForward(HWND window)
{
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
}

void bringPopupForward(HWND popup)
{
    if (!IsIconic(popup))
        ShowWindow(popup, SW_MINIMIZE);
    ShowWindow(popup, SW_RESTORE);
    SetForegroundWindow(popup);
}
