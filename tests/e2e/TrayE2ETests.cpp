// The notification-area icon's menu of the real pinwick.exe on a desktop
// with a window manager, clicked and answered as a user does: the pointer
// and the keys come from the X display.
#include <gtest/gtest.h>

#include <string>

#include "PinwickProcess.h"
#include "WindowManager.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/TempDir.h"

namespace {

struct MenuSearch {
    DWORD pid;
    bool found;
};

BOOL CALLBACK findOpenMenu(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<MenuSearch*>(param);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    search->found = pid == search->pid && std::string(name) == "#32768" && IsWindowVisible(window);
    return !search->found;
}

class TrayE2E : public testing::Test {
protected:
    TempDir dir;
    PinwickProcess program{dir.path()};

    // Pinwick as after its start: the main window hidden, the icon there.
    void start()
    {
        NoteFile file;
        file.addBoard("Default");
        file.getSettings().startAutomatically = 0;
        ASSERT_TRUE(file.saveToFile(program.file("pinwick.dat").c_str()));
        ASSERT_TRUE(program.start(PINWICK_ON_THE_DESKTOP));
        ASSERT_NE(program.waitForMainWindow(), nullptr);
        ASSERT_TRUE(program.sync());
        ASSERT_FALSE(IsWindowVisible(program.mainWindow()));
    }

    void xdotool(const std::string& arguments) { hostShell(dir, "xdotool " + arguments); }

    // Where Wine's notification area shows the first icon, Pinwick's.
    void rightClickTheIcon()
    {
        // The area's process makes it once the first icon is added.
        HWND area = nullptr;
        ASSERT_TRUE(waitUntil([&area] {
            area = FindWindowA(nullptr, "Wine System Tray");
            return area && IsWindowVisible(area);
        }));
        POINT icon = {10, 10};
        ClientToScreen(area, &icon);
        xdotool("mousemove " + std::to_string(icon.x) + " " + std::to_string(icon.y) + " click 3");
    }

    // A pop-up menu of the program's is shown.
    bool menuOpen() const
    {
        MenuSearch search = {0, false};
        GetWindowThreadProcessId(program.mainWindow(), &search.pid);
        EnumWindows(findOpenMenu, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    void openTheMenu()
    {
        rightClickTheIcon();
        ASSERT_TRUE(waitUntil([this] { return menuOpen(); }));
    }
};

// The main window is hidden, and the click has given the keyboard to the
// notification area, a window of another process. Esc closes the menu, the
// next click opens it again (also after the keys have reached Pinwick), and
// the arrows and Enter choose its third item, Show Pinwick.
TEST_F(TrayE2E, OnADesktopTheMenuOfTheHiddenWindowTakesTheKeys)
{
    WindowManager desktop({PINWICK_ON_THE_DESKTOP});
    ASSERT_TRUE(desktop.running());
    start();
    for (int round = 0; round < 3; ++round) {
        openTheMenu();
        xdotool("key Escape");
        ASSERT_TRUE(waitUntil([this] { return !menuOpen(); })) << "round " << round;
    }
    openTheMenu();
    xdotool("key Down Down Down Return");
    HWND main = program.mainWindow();
    ASSERT_TRUE(waitUntil([main] { return IsWindowVisible(main) != 0; }));
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(waitUntil([&] { return desktop.activeWindow() == WindowManager::xWindowOf(main); }));
}

// The main window is shown behind another program that the user works in.
// A box that a command of the menu opens comes up above that program, with
// the keyboard: the window manager keeps a window of a program in the
// background behind the one in front.
TEST_F(TrayE2E, OnADesktopABoxOpenedFromTheMenuComesUpAboveTheProgramInFront)
{
    WindowManager desktop({PINWICK_ON_THE_DESKTOP, FRONT_PROGRAM});
    ASSERT_TRUE(desktop.running());
    start();
    ASSERT_TRUE(program.sendCommand(IDM_SHOW));
    FrontProgram front;
    HWND other = front.waitForWindow(desktop);
    ASSERT_NE(other, nullptr);
    const unsigned long otherWindow = WindowManager::xWindowOf(other);
    // The user clicks into it.
    RECT r;
    GetWindowRect(other, &r);
    xdotool("mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
            " click 1");

    openTheMenu();
    // Abou&t Pinwick...
    xdotool("key t");
    PinwickProcess::Box about = program.waitForBox();
    ASSERT_NE(about.window, nullptr);
    const unsigned long aboutWindow = WindowManager::xWindowOf(about.window);
    EXPECT_TRUE(waitUntil([&] { return desktop.activeWindow() == aboutWindow; }));
    EXPECT_GT(indexOf(desktop.stacking(), aboutWindow), indexOf(desktop.stacking(), otherWindow));
    program.press(about, IDCANCEL);
}

}  // namespace
