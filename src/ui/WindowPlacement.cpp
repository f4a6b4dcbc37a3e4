/*
 * Converts the main window's rectangle between its saved form and screen pixels, and chooses where
 * the window opens. The functions that take plain rectangles and DPI values do the arithmetic; the
 * overloads for Settings gather the real desktop, monitors and DPI and pass them on.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

#include "app/Dpi.h"
#include "tools/Settings.h"

SIZE minWindowSize(int dpi)
{
    return SIZE{scaledToDpi(MIN_WINDOW_WIDTH, dpi), scaledToDpi(MIN_WINDOW_HEIGHT, dpi)};
}

RECT rectToSave(const RECT& r, int dpi)
{
    // Only the size is scaled, never the corner: a width of 300 at 144 DPI is saved as 200, and
    // savedRectAt makes it 400 at 192 DPI.
    return RECT{r.left, r.top, r.left + MulDiv(r.right - r.left, BASE_DPI, dpi),
                r.top + MulDiv(r.bottom - r.top, BASE_DPI, dpi)};
}

RECT savedRectAt(const RECT& saved, int dpi)
{
    return RECT{saved.left, saved.top, saved.left + scaledToDpi(saved.right - saved.left, dpi),
                saved.top + scaledToDpi(saved.bottom - saved.top, dpi)};
}

int isWindowRectVisible(const RECT& windowRect, const RECT& screens, int dpi)
{
    RECT visible;
    if (!IntersectRect(&visible, &windowRect, &screens))
        return 0;
    // The part on the screens must reach the smallest size both ways. At 96 DPI a strip 170 pixels
    // wide fails, however tall it is.
    const SIZE least = minWindowSize(dpi);
    return visible.right - visible.left >= least.cx && visible.bottom - visible.top >= least.cy;
}

RECT startRect(int saveWindowPosition, const RECT& saved, int savedDpi, const RECT& desktop, int desktopDpi,
               const RECT& screens)
{
    if (saveWindowPosition) {
        const RECT restored = savedRectAt(saved, savedDpi);
        if (isWindowRectVisible(restored, screens, savedDpi))
            return restored;
    }
    const SIZE least = minWindowSize(desktopDpi);
    // A desktop of 1920 by 1080 at 96 DPI gives 768 by 432, placed at 576, 324.
    const int width = std::max(MulDiv(desktop.right - desktop.left, 2, 5), int(least.cx));
    const int height = std::max(MulDiv(desktop.bottom - desktop.top, 2, 5), int(least.cy));
    const int left = (desktop.left + desktop.right - width) / 2;
    const int top = (desktop.top + desktop.bottom - height) / 2;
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

namespace {
int dpiAtCorner(const RECT& r)
{
    // The corner is saved unscaled, so its monitor, and with it the DPI, can be found before the
    // size is worked out.
    return dpiAtPoint(POINT{r.left, r.top});
}
}  // namespace

int isWindowRectVisible(const Settings& settings)
{
    const int dpi = dpiAtCorner(settings.windowRect);
    return isWindowRectVisible(savedRectAt(settings.windowRect, dpi), allScreensRect(), dpi);
}

RECT startRect(const Settings& settings)
{
    const RECT desktop = desktopRect();
    const POINT centre = {(desktop.left + desktop.right) / 2, (desktop.top + desktop.bottom) / 2};
    return startRect(settings.saveWindowPosition, settings.windowRect, dpiAtCorner(settings.windowRect), desktop,
                     dpiAtPoint(centre), allScreensRect());
}
