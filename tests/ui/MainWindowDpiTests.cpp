// The main window on screens of more than 96 DPI, and on its way from one
// monitor to another of a different DPI.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>
#include <commctrl.h>

#include "MainWindowFixture.h"
#include "support/CaseName.h"
#include "support/TestDpi.h"
#include "ui/WindowPlacement.h"

namespace {

// Sends WM_GETMINMAXINFO directly, so the window's own handler fills in the limits at once and no
// resize is needed to read them.
SIZE minTrackSize(HWND window)
{
    MINMAXINFO info = {};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

// Gives 0 when the list has no small image list or its pictures are not square, so either case
// fails against the sizes the tests expect.
int pictureSize(HWND list)
{
    int width = 0, height = 0;
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    if (!images || !ImageList_GetIconSize(images, &width, &height) || width != height)
        return 0;
    return width;
}

int rowHeight(HWND list)
{
    RECT row = {};
    // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the
    // rectangle with the answer. The message asks about row 0, so a test has to add a note before
    // it measures.
    row.left = LVIR_BOUNDS;
    if (!SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)))
        return 0;
    return row.bottom - row.top;
}

int columnWidth(HWND list)
{
    return int(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
}

// In a LOGFONT a negative height counts the character height and a positive one the cell height.
// The tests compare it with another lfHeight scaled by the DPI ratio, so the sign does not matter
// to them.
int fontHeight(HWND control)
{
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

// The side of the window's icon, which is also the notification area's.
int iconSize(HWND window)
{
    ICONINFO info = {};
    if (!GetIconInfo(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON)), &info))
        return 0;
    BITMAP colour = {};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    // GetIconInfo makes both bitmaps for the caller, who must delete them. The icon belongs to the
    // window class and is left alone.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth == colour.bmHeight ? colour.bmWidth : 0;
}

int textWidth(HWND control, const std::string& text)
{
    HDC dc = GetDC(control);
    // A DC from GetDC starts with the system font, so the control's own font is selected before
    // measuring, and the old one is put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

// One screen and the pixel sizes expected on it; pictures and icon are the sides of squares.
struct DpiCase {
    const char* name;
    int dpi;
    SIZE minTrack;
    int pictures;
    int icon;
};

class MainWindowAtDpi : public MainWindowTest, public testing::WithParamInterface<DpiCase> {};

TEST_P(MainWindowAtDpi, SizesWhatItDrawsInPixelsForTheScreen)
{
    const DpiCase& c = GetParam();
    // Stands before create(), so the window takes its first sizes at this DPI.
    TestDpi screen(c.dpi);
    const std::string longTitle(120, 'w');
    add(work, "apple");
    add(work, longTitle.c_str());
    create();
    SIZE least = minTrackSize(window->handle());
    EXPECT_EQ(least.cx, c.minTrack.cx);
    EXPECT_EQ(least.cy, c.minTrack.cy);
    EXPECT_EQ(pictureSize(list()), c.pictures);
    EXPECT_GE(rowHeight(list()), c.pictures);
    // The column fits the widest title beside its picture at this DPI.
    EXPECT_GE(columnWidth(list()), textWidth(list(), longTitle) + c.pictures);
    EXPECT_EQ(iconSize(window->handle()), c.icon);
}

// The minimum size is 180 by 115 scaled and rounded: 115 * 120 / 96 = 143.75 gives 144, and 115 *
// 144 / 96 = 172.5 gives 173. The icon scales from 16 the same way. The list pictures do not: 120
// and 144 DPI both use 30.
INSTANTIATE_TEST_SUITE_P(Screens, MainWindowAtDpi,
                         testing::Values(DpiCase{"At96", 96, {180, 115}, 20, 16},
                                         DpiCase{"At120", 120, {225, 144}, 30, 20},
                                         DpiCase{"At144", 144, {270, 173}, 30, 24},
                                         DpiCase{"At192", 192, {360, 230}, 40, 32}),
                         CaseName());

// The settings keep the font heights at 96 DPI, and the controls get them times 144 / 96, that is
// 3 / 2; the stored heights stay unscaled.
TEST_F(MainWindowTest, FontsKeepTheirSizeOnAMonitorOfAnotherDpi)
{
    TestDpi screen(96, 144);
    create();
    const int stored = file.getSettings().listFont.getLogFont().lfHeight;
    EXPECT_EQ(fontHeight(list()), stored * 3 / 2);
    EXPECT_EQ(fontHeight(tabs()), file.getSettings().tabFont.getLogFont().lfHeight * 3 / 2);
}

TEST_F(MainWindowTest, MovedToAMonitorOfAnotherDpiItTakesTheSuggestedRectangleAndItsSizes)
{
    TestDpi screen(96, 96);
    add(work, "apple");
    HWND w = create();
    ShowWindow(w, SW_SHOWNOACTIVATE);
    const int font = fontHeight(list());
    screen.setMonitorDpi(144);
    RECT suggested = {200, 100, 800, 550};
    // The message carries the new DPI in both words of wParam and the proposed rectangle in
    // lParam, as Windows sends it. The window is 600 by 450 afterwards.
    SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT now;
    GetWindowRect(w, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    EXPECT_EQ(pictureSize(list()), 30);
    EXPECT_GE(rowHeight(list()), 30);
    EXPECT_EQ(fontHeight(list()), font * 3 / 2);
    SIZE least = minTrackSize(w);
    EXPECT_EQ(least.cx, 270);
    EXPECT_EQ(least.cy, 173);
    // The file keeps the corner and the size at 96 DPI.
    const RECT& saved = file.getSettings().windowRect;
    // The corner stays in screen pixels while the size is divided by 144 / 96: 600 by 450 becomes
    // 400 by 300, so right is 200 + 400 and bottom 100 + 300.
    EXPECT_EQ(saved.left, 200);
    EXPECT_EQ(saved.top, 100);
    EXPECT_EQ(saved.right, 600);
    EXPECT_EQ(saved.bottom, 400);
}

struct RoundTrip {
    const char* name;
    int savedAt;
    int restoredAt;
    RECT restored;
};

class SavedWindowRect : public testing::TestWithParam<RoundTrip> {};

TEST_P(SavedWindowRect, ComesBackAsLargeForItsContentsAtAnotherDpi)
{
    const RoundTrip& c = GetParam();
    // 600 by 450 pixels at 144 DPI.
    const RECT window = {MulDiv(100, c.savedAt, 96), 50, MulDiv(100, c.savedAt, 96) + MulDiv(400, c.savedAt, 96),
                         50 + MulDiv(300, c.savedAt, 96)};
    // Saving brings the size to 96 DPI and restoring brings it to the DPI of the target. The
    // corner passes through both steps unscaled.
    const RECT restored = savedRectAt(rectToSave(window, c.savedAt), c.restoredAt);
    EXPECT_EQ(restored.left, c.restored.left);
    EXPECT_EQ(restored.top, c.restored.top);
    EXPECT_EQ(restored.right, c.restored.right);
    EXPECT_EQ(restored.bottom, c.restored.bottom);
}

// From144To192 starts 600 wide, is saved as 400 and restored as 800, so its right edge is 150 +
// 800 = 950; its left edge stays at 150.
INSTANTIATE_TEST_SUITE_P(Screens, SavedWindowRect,
                         testing::Values(RoundTrip{"SameDpi", 144, 144, {150, 50, 750, 500}},
                                         RoundTrip{"From144To96", 144, 96, {150, 50, 550, 350}},
                                         RoundTrip{"From96To144", 96, 144, {100, 50, 700, 500}},
                                         RoundTrip{"From144To192", 144, 192, {150, 50, 950, 650}}),
                         CaseName());

// The saved 400 by 300 grows to 600 by 450 at 144 DPI, from the same corner: 10 + 600 = 610 and 20
// + 450 = 470.
TEST(SavedWindowRect, StartsTheWindowAtTheDpiOfItsMonitor)
{
    TestDpi screen(144);
    NoteFile file;
    file.getSettings().saveWindowPosition = 1;
    file.getSettings().windowRect = {10, 20, 410, 320};
    RECT start = startRect(file.getSettings());
    EXPECT_EQ(start.left, 10);
    EXPECT_EQ(start.top, 20);
    EXPECT_EQ(start.right, 610);
    EXPECT_EQ(start.bottom, 470);
}

}  // namespace
