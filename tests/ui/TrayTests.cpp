// The notification-area icon, its menus and the context menus.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "AlarmWindowFixture.h"
#include "res/AlarmDialogIds.h"
#include "res/resource.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "support/ImportPatch.h"

namespace {

const int HIDE_OR_SHOW_POSITION = 2;

// Whether the notification area holds the window's icon: only an icon
// that is there can be changed.
bool trayHasIcon(HWND window)
{
    NOTIFYICONDATAA data = {};
    data.cbSize = 88;
    data.hWnd = window;
    data.uID = MainWindow::TRAY_ICON_ID;
    data.uFlags = NIF_TIP;
    strcpy(data.szTip, "Pinwick");
    return Shell_NotifyIconA(NIM_MODIFY, &data) != 0;
}

void forgetIcon(HWND window)
{
    NOTIFYICONDATAA data = {};
    data.cbSize = 88;
    data.hWnd = window;
    data.uID = MainWindow::TRAY_ICON_ID;
    Shell_NotifyIconA(NIM_DELETE, &data);
}

// What Wine's notification-area window shows at its left, where the first
// icon sits, pixel by pixel; empty when there is no such window.
std::vector<COLORREF> trayPixels()
{
    std::vector<COLORREF> pixels;
    HWND tray = FindWindowA(nullptr, "Wine System Tray");
    if (!tray)
        return pixels;
    RECT r;
    GetClientRect(tray, &r);
    HDC dc = GetDC(tray);
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right && x < 40; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(tray, dc);
    return pixels;
}

// The pixels once they differ from the ones given and have stopped
// changing; the area paints in a process of its own.
std::vector<COLORREF> trayPixelsChangedFrom(const std::vector<COLORREF>& before)
{
    std::vector<COLORREF> now = trayPixels();
    for (int i = 0; i < 100 && now == before; ++i) {
        Sleep(20);
        now = trayPixels();
    }
    std::vector<COLORREF> last;
    for (int i = 0; i < 100 && now != last; ++i) {
        last = now;
        Sleep(20);
        now = trayPixels();
    }
    return now;
}

void click(HWND window, UINT mouseMessage, WPARAM id = MainWindow::TRAY_ICON_ID)
{
    SendMessageA(window, WM_USER + 10, id, mouseMessage);
}

using Tray = AlarmWindowTest;

TEST_F(Tray, IconLivesFromCreationToDestructionAndShowsTheBellWhileAnAlarmIsDue)
{
    const std::vector<COLORREF> empty = trayPixels();
    HWND w = create();
    EXPECT_TRUE(trayHasIcon(w));
    const std::vector<COLORREF> normal = trayPixelsChangedFrom(empty);
    ASSERT_FALSE(normal.empty()) << "no notification area to look at";
    window->setTrayAlert(1);
    EXPECT_TRUE(window->isTrayAlert());
    EXPECT_TRUE(trayHasIcon(w));
    const std::vector<COLORREF> bell = trayPixelsChangedFrom(normal);
    EXPECT_NE(bell, normal);
    window->setTrayAlert(0);
    EXPECT_FALSE(window->isTrayAlert());
    EXPECT_EQ(trayPixelsChangedFrom(bell), normal);
    DestroyWindow(w);
    EXPECT_FALSE(trayHasIcon(w));
}

// Exit ends the loop, and the program with it, whose end frees the window;
// the icon belongs to the notification area, which would keep a dead one.
TEST_F(Tray, ExitTakesTheIconAwayAndEndsTheLoop)
{
    HWND w = create();
    ASSERT_TRUE(trayHasIcon(w));
    file.setModified(0, 1);
    DialogAnswerer answerer({{IDOK, nullptr}});
    SendMessageA(w, WM_COMMAND, IDM_EXIT, 0);
    ASSERT_EQ(answerer.seen().size(), 1u) << "the question whether to end";
    EXPECT_FALSE(trayHasIcon(w));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Tray, IconComesBackWhenTheNotificationAreaStartsAnew)
{
    HWND w = create();
    const std::vector<COLORREF> normal = trayPixelsChangedFrom({});
    window->setTrayAlert(1);
    const std::vector<COLORREF> bell = trayPixelsChangedFrom(normal);
    forgetIcon(w);
    ASSERT_FALSE(trayHasIcon(w));
    const std::vector<COLORREF> gone = trayPixelsChangedFrom(bell);
    SendMessageA(w, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(trayHasIcon(w));
    // With the picture it had: the bell, which the normal icon replaces.
    const std::vector<COLORREF> readded = trayPixelsChangedFrom(gone);
    window->setTrayAlert(0);
    EXPECT_NE(trayPixelsChangedFrom(readded), readded);
}

TEST_F(Tray, LeftClickShowsAndHidesTheWindow)
{
    HWND w = create();
    click(w, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetForegroundWindow(), w);
    click(w, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(w));
    // Other messages and other icons are not clicks on ours.
    for (UINT other : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONDBLCLK), UINT(WM_MOUSEMOVE), UINT(WM_RBUTTONDOWN)})
        click(w, other);
    click(w, WM_LBUTTONUP, MainWindow::TRAY_ICON_ID + 1);
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(Tray, RightClickOffersHideWhileVisibleAndShowWhileHidden)
{
    HWND w = create();
    std::vector<int> items;
    for (bool visible : {false, true}) {
        ShowWindow(w, visible ? SW_SHOW : SW_HIDE);
        MenuProbe probe;
        click(w, WM_RBUTTONUP);
        items.push_back(MenuProbe::itemId(probe.shown(), HIDE_OR_SHOW_POSITION));
        EXPECT_EQ(MenuProbe::itemId(probe.shown(), 0), IDM_ADD_NOTE);
    }
    EXPECT_EQ(items, (std::vector<int>{IDM_SHOW, IDM_HIDE}));
}

// Whether a message for the window waits in the queue; takes the queue.
bool queued(HWND window, UINT message)
{
    bool found = false;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
        found = found || msg.message == message;
    return found;
}

// The keys reach the menu, and a click elsewhere closes it, only with a
// window of the program in front that Wine can give the keyboard to: a
// shown one, which the hidden main window is not. It goes with the menu;
// the message after the menu lets the next click open it again.
TEST_F(Tray, TheMenuOfTheHiddenWindowOpensWithAShownWindowOfOursInFrontAndAMessageAfterIt)
{
    HWND w = create();
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    pump();
    HWND frontWhileOpen = nullptr;
    DWORD frontThread = 0;
    bool frontShown = false;
    MenuProbe probe;
    later([&] {
        frontWhileOpen = GetForegroundWindow();
        frontThread = GetWindowThreadProcessId(frontWhileOpen, nullptr);
        frontShown = IsWindowVisible(frontWhileOpen) != 0;
    });
    click(w, WM_RBUTTONUP);
    EXPECT_EQ(MenuProbe::itemId(probe.shown(), HIDE_OR_SHOW_POSITION), IDM_SHOW);
    EXPECT_EQ(frontThread, GetCurrentThreadId());
    EXPECT_TRUE(frontShown);
    EXPECT_FALSE(IsWindow(frontWhileOpen));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_TRUE(queued(w, WM_NULL));
    DestroyWindow(other);
}

// The menu's owner is not the main window; the command chosen still
// reaches it.
TEST_F(Tray, ACommandChosenWithTheKeysIsCarriedOutByTheMainWindow)
{
    HWND w = create();
    later([] {
        HWND menu = MenuProbe::openWindow();
        if (!menu) {
            EndMenu();
            return;
        }
        // The third item of the hidden window's menu: Show Pinwick.
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
            PostMessageA(menu, WM_KEYDOWN, key, 0);
    });
    click(w, WM_RBUTTONUP);
    pump();
    EXPECT_TRUE(IsWindowVisible(w));
}

HWND WINAPI refuseWindow(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// Should the window for the menu not be made, the main window owns the
// menu, in front.
TEST_F(Tray, WithoutAWindowOfItsOwnTheMenuOpensWithTheMainWindowInFront)
{
    HWND w = create();
    HWND frontWhileOpen = nullptr;
    MenuProbe probe;
    later([&] { frontWhileOpen = GetForegroundWindow(); });
    {
        ImportPatch refusal("user32.dll", "CreateWindowExA", reinterpret_cast<void*>(refuseWindow));
        ASSERT_TRUE(refusal.applied());
        click(w, WM_RBUTTONUP);
    }
    EXPECT_EQ(MenuProbe::itemId(probe.shown(), HIDE_OR_SHOW_POSITION), IDM_SHOW);
    EXPECT_EQ(frontWhileOpen, w);
}

TEST_F(Tray, ALeftClickRestoresAMinimisedWindowInsteadOfHidingIt)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    ShowWindow(w, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(w));
    click(w, WM_LBUTTONUP);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetForegroundWindow(), w);
}

TEST_F(Tray, AClickRestoresAMinimisedDialogAndTheWindowUnderIt)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    bool dialogIconic = true;
    bool mainIconic = true;
    whileADialogIsOpen([&](HWND about) {
        ShowWindow(about, SW_MINIMIZE);
        ShowWindow(w, SW_MINIMIZE);
        ASSERT_TRUE(IsIconic(about) && IsIconic(w));
        click(w, WM_LBUTTONUP);
        dialogIconic = IsIconic(about);
        mainIconic = IsIconic(w);
        EXPECT_EQ(GetForegroundWindow(), about);
        EXPECT_TRUE(IsWindowVisible(about));
    });
    EXPECT_FALSE(dialogIconic);
    EXPECT_FALSE(mainIconic);
}

struct ModalCase {
    const char* name;
    // The dialog was never the active window: the main window was.
    bool mainWasActiveLast;
};

class ModalDialogOpen : public AlarmWindowTest, public testing::WithParamInterface<ModalCase> {};

TEST_P(ModalDialogOpen, AClickOnlyBringsTheDialogForward)
{
    HWND w = create();
    HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND front = nullptr;
    bool visible = true;
    HMENU menu = nullptr;
    std::vector<DialogAnswerer::Seen> seen = whileADialogIsOpen([&](HWND about) {
        SetForegroundWindow(GetParam().mainWasActiveLast ? w : other);
        MenuProbe probe;
        click(w, WM_LBUTTONUP);
        click(w, WM_RBUTTONUP);
        front = GetForegroundWindow();
        visible = IsWindowVisible(w);
        menu = probe.shown();
        EXPECT_EQ(front, about);
    });
    DestroyWindow(other);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(visible);
    EXPECT_EQ(menu, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalDialogOpen,
                         testing::Values(ModalCase{"DialogWasActive", false}, ModalCase{"MainWasActiveLast", true}),
                         CaseName());

TEST_F(Tray, ClickWithADueAlarmAnnouncesItInstead)
{
    for (UINT button : {UINT(WM_LBUTTONUP), UINT(WM_RBUTTONUP)}) {
        Note* note = add(work, "due", &DUE);
        HWND w = create();
        MenuProbe probe;
        DialogAnswerer answerer({{IDC_ALARM_CLEAR_OR_REPEAT, nullptr}});
        click(w, button);
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].caption, "Pinwick Alarm");
        EXPECT_FALSE(note->hasAlarm());
        // The dialog showed the window; the click did not hide it again.
        EXPECT_TRUE(IsWindowVisible(w));
        EXPECT_EQ(probe.shown(), nullptr);
        window.reset();
    }
}

// The main window shown, with the pointer put on a point of its client area.
class ContextMenu : public AlarmWindowTest {
protected:
    void SetUp() override
    {
        AlarmWindowTest::SetUp();
        add(work, "w");
        add(home, "h");
        create();
        ShowWindow(main, SW_SHOW);
        SetForegroundWindow(main);
    }

    HMENU openAt(POINT screen)
    {
        SetCursorPos(screen.x, screen.y);
        MenuProbe probe;
        // The message's own position is not used: the pointer's is.
        SendMessageA(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(0, 0));
        return probe.shown();
    }

    POINT centreOfTab(int index)
    {
        RECT r;
        SendMessageA(window->boardTabs().handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(window->boardTabs().handle(), &p);
        return p;
    }

    HMENU barMenu(int position) { return GetSubMenu(GetMenu(main), position); }
};

TEST_F(ContextMenu, OverTheListOpensTheNoteMenuGreyedForTheSelection)
{
    RECT r;
    GetWindowRect(window->noteList().handle(), &r);
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    HMENU menu = openAt(centre);
    EXPECT_EQ(menu, barMenu(1));
    // No note is selected: its items are off.
    EXPECT_TRUE(GetMenuState(menu, IDM_EDIT_NOTE, MF_BYCOMMAND) & MF_GRAYED);
    select("w");
    openAt(centre);
    EXPECT_FALSE(GetMenuState(menu, IDM_EDIT_NOTE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(ContextMenu, OverATabSwitchesToItsBoardAndOpensTheNoteboardMenu)
{
    EXPECT_EQ(openAt(centreOfTab(1)), barMenu(2));
    EXPECT_EQ(window->boardTabs().currentBoard(), home);
    ASSERT_EQ(SendMessageA(window->noteList().handle(), LVM_GETITEMCOUNT, 0, 0), 1);
}

TEST_F(ContextMenu, BesideTheTabsOpensNothing)
{
    RECT r;
    SendMessageA(window->boardTabs().handle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    POINT p = {r.right + 40, (r.top + r.bottom) / 2};
    ClientToScreen(window->boardTabs().handle(), &p);
    EXPECT_EQ(openAt(p), nullptr);
    EXPECT_EQ(window->boardTabs().currentBoard(), work);
}

}  // namespace
