#include "ui/WindowPlacement.h"

#include "tools/Settings.h"

int isWindowRectVisible(const RECT& windowRect, const RECT& screens)
{
    RECT visible;
    if (!IntersectRect(&visible, &windowRect, &screens))
        return 0;
    return visible.right - visible.left >= MIN_WINDOW_WIDTH && visible.bottom - visible.top >= MIN_WINDOW_HEIGHT;
}

RECT startRect(int saveWindowPosition, const RECT& windowRect, const RECT& desktop, const RECT& screens)
{
    if (saveWindowPosition && isWindowRectVisible(windowRect, screens))
        return windowRect;
    int width = MulDiv(desktop.right - desktop.left, 2, 5);
    int height = MulDiv(desktop.bottom - desktop.top, 2, 5);
    int left = (desktop.left + desktop.right - width) / 2;
    int top = (desktop.top + desktop.bottom - height) / 2;
    return RECT{left, top, left + width, top + height};
}

RECT desktopRect()
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    return desktop;
}

// The virtual screen: the desktop with every monitor, which may reach to
// the left of or above the primary one.
RECT allScreensRect()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int isWindowRectVisible(const Settings& settings)
{
    return isWindowRectVisible(settings.windowRect, allScreensRect());
}

RECT startRect(const Settings& settings)
{
    return startRect(settings.saveWindowPosition, settings.windowRect, desktopRect(), allScreensRect());
}
