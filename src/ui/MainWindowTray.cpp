// The notification-area icon with its menus, and the context menus of the
// list and the tabs.
#include "ui/MainWindow.h"

#include <shellapi.h>

#include <cstring>

#include "app/BringForward.h"
#include "app/ModalPopup.h"
#include "res/StringIds.h"
#include "store/String.h"
#include "ui/Beeper.h"

namespace {
// The record of the first shell version: every Windows knows it.
const DWORD NOTIFY_ICON_SIZE = 88;
const int TRAY_MENU_VISIBLE = 0;
const int TRAY_MENU_HIDDEN = 1;
const int NOTE_MENU = 1;
const int NOTEBOARD_MENU = 2;

// Taken out of the queue as soon as it is posted: see takeKeyboard.
const UINT FRESH_TIME_MESSAGE = WM_APP;

NOTIFYICONDATAA iconRecord(HWND window, UINT flags)
{
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFY_ICON_SIZE;
    data.hWnd = window;
    data.uID = MainWindow::TRAY_ICON_ID;
    data.uFlags = flags;
    return data;
}

// The one-pixel window under the pointer that owns the icon's menu and
// takes the keyboard for it. After the click the keyboard is with the
// notification area, a window of another process, and the main window
// cannot take it back: hidden it has nothing to take it with, and under a
// window manager Wine leaves its request to the manager, which refuses a
// program in the background. A pop-up without caption or frame that is
// shown without activation is one that Wine shows by itself, and that it
// gives the keyboard to when it comes forward. Once it has been active
// Wine hands it to the window manager as well: one is made for every menu.
// Should it not be made, the main window owns the menu as before.
class MenuAnchor {
public:
    MenuAnchor(HINSTANCE instance, POINT at, HWND mainWindow)
        : window(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "STATIC", "", WS_POPUP, at.x, at.y, 1, 1, nullptr,
                                 nullptr, instance, nullptr)),
          fallback(mainWindow)
    {
        if (window)
            ShowWindow(window, SW_SHOWNA);
    }
    ~MenuAnchor()
    {
        if (window)
            DestroyWindow(window);
    }
    MenuAnchor(const MenuAnchor&) = delete;
    MenuAnchor& operator=(const MenuAnchor&) = delete;

    HWND owner() const { return window ? window : fallback; }

    // Wine dates its request for the keyboard with the time of the message
    // being handled. The icon's click is older than the notification
    // area's own taking of the keyboard on that click, and X ignores a
    // request older than the last change: a message of our own, taken from
    // the queue at once, makes the time now.
    void takeKeyboard() const
    {
        PostMessageA(owner(), FRESH_TIME_MESSAGE, 0, 0);
        MSG msg;
        PeekMessageA(&msg, owner(), FRESH_TIME_MESSAGE, FRESH_TIME_MESSAGE, PM_REMOVE);
        SetForegroundWindow(owner());
    }

private:
    HWND window;
    HWND fallback;
};

// The icon's menu at the pointer; the chosen command goes to the main
// window as the menu's own would.
void runTrayMenu(HINSTANCE instance, HWND mainWindow, HMENU menu)
{
    POINT cursor;
    GetCursorPos(&cursor);
    // The menu's owner in front, or the keys would not reach the menu and a
    // click elsewhere would not close it.
    MenuAnchor anchor(instance, cursor, mainWindow);
    anchor.takeKeyboard();
    const UINT command = UINT(
        TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, anchor.owner(), nullptr));
    // The message after the menu lets the next click open it again.
    PostMessageA(mainWindow, WM_NULL, 0, 0);
    // Carried out while the anchor still has the keyboard: gone, it leaves
    // the keyboard to the window manager, which gives it back to the program
    // that had it and then keeps a window the command brings up behind it.
    if (command)
        SendMessageA(mainWindow, WM_COMMAND, command, 0);
}
}  // namespace

void MainWindow::addTrayIcon()
{
    NOTIFYICONDATAA data = iconRecord(hwnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.uCallbackMessage = TRAY_NOTIFY;
    // Added again after the notification area started anew, with the
    // picture it had.
    data.hIcon = trayAlert ? alertIcon : trayIcon;
    String tip(STR_CAPTION);
    strncpy(data.szTip, tip.chars(), sizeof data.szTip - 1);
    Shell_NotifyIconA(NIM_ADD, &data);
}

void MainWindow::setTrayAlert(int alert)
{
    // Every pass of the alarm monitor names the picture; only a change is a
    // message to the notification area, which belongs to another process.
    if ((alert ? 1 : 0) == trayAlert)
        return;
    trayAlert = alert ? 1 : 0;
    NOTIFYICONDATAA data = iconRecord(hwnd, NIF_ICON);
    data.hIcon = trayAlert ? alertIcon : trayIcon;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

void MainWindow::removeTrayIcon()
{
    NOTIFYICONDATAA data = iconRecord(hwnd, 0);
    Shell_NotifyIconA(NIM_DELETE, &data);
}

int MainWindow::activateModalPopup(int bringForward)
{
    if (IsWindow(hwnd) && IsWindowEnabled(hwnd))
        return 0;
    // Disabled, the window is under a modal loop of ours even when its
    // dialog was never the active window: the click must then neither show
    // the menu, whose Exit would end the window under the dialog, nor the
    // window.
    HWND popup = modalPopupOf(hwnd);
    if (bringForward && popup != hwnd) {
        if (IsIconic(hwnd))
            ShowWindow(hwnd, SW_RESTORE);
        bringPopupForward(popup);
    }
    return 1;
}

int MainWindow::serviceDueAlarm(int run)
{
    if (!findDueNote())
        return 0;
    if (run)
        checkAlarms(1);
    return 1;
}

LRESULT MainWindow::onTrayNotify(WPARAM id, LPARAM mouseMessage)
{
    if (id != TRAY_ICON_ID || (mouseMessage != WM_LBUTTONUP && mouseMessage != WM_RBUTTONUP))
        return 0;
    if (activateModalPopup(1) || serviceDueAlarm(1))
        return 0;
    const bool visible = IsWindowVisible(hwnd) != 0;
    if (mouseMessage == WM_LBUTTONUP) {
        // A minimised window is brought back, not hidden.
        if (visible && !IsIconic(hwnd))
            ShowWindow(hwnd, SW_HIDE);
        else
            bringForward(hwnd);
        return 0;
    }
    HMENU menu = GetSubMenu(trayMenu, visible ? TRAY_MENU_VISIBLE : TRAY_MENU_HIDDEN);
    if (!menu) {
        beep(MB_OK);
        return 0;
    }
    runTrayMenu(instance, hwnd, menu);
    return 0;
}

LRESULT MainWindow::onContextMenu()
{
    // The pointer, also for a menu asked for with the keyboard.
    POINT cursor;
    GetCursorPos(&cursor);
    int position = -1;
    RECT listRect;
    if (GetWindowRect(list.handle(), &listRect) && PtInRect(&listRect, cursor))
        position = NOTE_MENU;
    int tab = tabs.tabUnderCursor();
    if (tab != -1) {
        tabs.select(tab);
        refreshList();
        position = NOTEBOARD_MENU;
    }
    if (position == -1)
        return 0;
    HMENU menu = GetSubMenu(GetMenu(hwnd), position);
    if (menu)
        trackPopupMenu(menu);
    else
        beep(MB_OK);
    return 0;
}

// The items are brought in line by WM_INITMENU, which the menu sends first.
void MainWindow::trackPopupMenu(HMENU menu)
{
    POINT cursor;
    GetCursorPos(&cursor);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd, nullptr);
}
