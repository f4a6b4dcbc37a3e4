#include "ui/WindowPlacement.h"

#include "tools/Settings.h"

int isWindowRectVisible(const RECT& windowRect, const RECT& desktop)
{
    RECT visible;
    if (!IntersectRect(&visible, &windowRect, &desktop))
        return 0;
    return visible.right - visible.left >= MIN_WINDOW_WIDTH && visible.bottom - visible.top >= MIN_WINDOW_HEIGHT;
}

RECT startRect(int saveWindowPosition, const RECT& windowRect, const RECT& desktop)
{
    if (saveWindowPosition && isWindowRectVisible(windowRect, desktop))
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

int isWindowRectVisible(const Settings& settings)
{
    return isWindowRectVisible(settings.windowRect, desktopRect());
}

RECT startRect(const Settings& settings)
{
    return startRect(settings.saveWindowPosition, settings.windowRect, desktopRect());
}
