/*
 * Checks that the system, a window and a screen point all report the screen's own LOGPIXELSY, and
 * that the small icon width is unchanged at that DPI and doubles at twice it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "app/Dpi.h"

namespace {

TEST(Dpi, WithoutATestDpiIsTheScreens)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(systemDpi(), dpi);
    EXPECT_EQ(windowDpi(window), dpi);
    EXPECT_EQ(dpiAtPoint(POINT{0, 0}), dpi);
    EXPECT_EQ(systemMetricAtDpi(SM_CXSMICON, dpi), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(systemMetricAtDpi(SM_CXSMICON, 2 * dpi), 2 * GetSystemMetrics(SM_CXSMICON));
    DestroyWindow(window);
}

}  // namespace
