#include "ui/MainWindow.h"

#include <commctrl.h>

#include "app/Dpi.h"
#include "app/NoteFileSave.h"
#include "res/StringIds.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "tools/AboutDialog.h"
#include "tools/FontDialog.h"
#include "tools/FontSpec.h"
#include "tools/ShellRoutines.h"
#include "tools/StartupShortcut.h"
#include "ui/WindowPlacement.h"

namespace {
const UINT ALARM_TIMER_MS = 10000;
const UINT AUTO_SAVE_TIMER_MS = 30000;
const UINT PROMPT_SAVE_TIMER_MS = 500;
const UINT TAB_FILL_TIMER_MS = 20;

// The icons of the notification area are small icons at the system's DPI.
HICON loadTrayIcon(HINSTANCE instance, int id)
{
    const int size = systemMetricAtDpi(SM_CXSMICON, systemDpi());
    return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// Font heights are those of the system's DPI, at which the font dialog
// measures them; on a monitor of another DPI the font is scaled to keep its
// size.
HFONT createFontAtDpi(const FontSpec& spec, int dpi)
{
    LOGFONTA font = spec.getLogFont();
    font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi());
    font.lfWidth = MulDiv(font.lfWidth, dpi, systemDpi());
    return CreateFontIndirectA(&font);
}

void replaceFont(HWND control, HFONT& current, HFONT replacement)
{
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(replacement), 1);
    if (current)
        DeleteObject(current);
    current = replacement;
}
}  // namespace

MainWindow::MainWindow(NoteFile* file) : noteFile(file) {}

MainWindow::~MainWindow()
{
    if (trayIcon)
        DestroyIcon(trayIcon);
    if (alertIcon)
        DestroyIcon(alertIcon);
    if (trayMenu)
        DestroyMenu(trayMenu);
    list.destroy();
    tabs.destroy();
    // The window goes before the fonts it shows.
    destroy();
    if (tabFont)
        DeleteObject(tabFont);
    if (listFont)
        DeleteObject(listFont);
}

int MainWindow::create(int x, int y, int width, int height, HINSTANCE moduleInstance)
{
    mainAccelerators = LoadAcceleratorsA(moduleInstance, MAKEINTRESOURCEA(IDR_MAIN_ACCELERATORS));
    editAccelerators = LoadAcceleratorsA(moduleInstance, MAKEINTRESOURCEA(IDR_EDIT_ACCELERATORS));
    trayIcon = loadTrayIcon(moduleInstance, IDI_TRAY);
    alertIcon = loadTrayIcon(moduleInstance, IDI_ALERT);
    trayMenu = LoadMenuA(moduleInstance, MAKEINTRESOURCEA(IDR_TRAY_MENU));
    taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    HMENU menuBar = LoadMenuA(moduleInstance, MAKEINTRESOURCEA(IDR_MAIN_MENU));
    String caption(STR_CAPTION);
    DWORD exStyle = noteFile->getSettings().alwaysOnTop ? WS_EX_TOPMOST : 0;
    if (WindowBase::create(exStyle, caption.chars(), WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x,
                           y, width, height, nullptr, menuBar, moduleInstance, 0))
        return 1;
    // A window whose creation failed has been destroyed again, and its
    // WM_DESTROY asked the loop to end: take that back, or the message box
    // that reports the failure would close before the user could read it.
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    return 0;
}

int MainWindow::preTranslateMessage(MSG* msg)
{
    HACCEL table = labelEditing ? editAccelerators : mainAccelerators;
    return hwnd && TranslateAcceleratorA(hwnd, table, msg) ? 1 : 0;
}

LRESULT MainWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message has no fixed number to switch on.
    if (message == taskbarCreated && taskbarCreated != 0) {
        addTrayIcon();
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_MOVE:
        saveWindowRect();
        return 0;
    case WM_SIZE:
        layout();
        saveWindowRect();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            break;
        onActivate();
        return 0;
    case WM_SHOWWINDOW:
        // Every board has its tab by the time the user sees them.
        if (wParam)
            tabs.fillAll();
        break;
    case WM_SETFOCUS:
        SetFocus(list.handle());
        return 0;
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_QUERYENDSESSION:
        return onQueryEndSession();
    case WM_ENDSESSION:
        onEndSession();
        return 0;
    case WM_GETMINMAXINFO:
        onGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(int(wParam), reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
        return onCommand(wParam, lParam);
    case WM_SYSCOMMAND:
        return onSysCommand(wParam, lParam);
    case WM_CLOSE:
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_TIMER:
        onTimer(wParam);
        return 0;
    case WM_INITMENU:
        updateMenus();
        return 0;
    case WM_CONTEXTMENU:
        return onContextMenu();
    case TRAY_NOTIFY:
        return onTrayNotify(wParam, lParam);
    default:
        break;
    }
    return WindowBase::windowProc(message, wParam, lParam);
}

LRESULT MainWindow::onCreate()
{
    addTrayIcon();
    SetClassLongPtrA(hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(trayIcon));
    RECT client;
    GetClientRect(hwnd, &client);
    if (!tabs.create(instance, hwnd, client))
        return -1;
    RECT display = tabs.displayRect();
    fillTabs();
    if (!list.create(instance, hwnd, display))
        return -1;
    applyFonts();
    refreshList();
    SetTimer(hwnd, ALARM_TIMER, ALARM_TIMER_MS, nullptr);
    SetTimer(hwnd, AUTO_SAVE_TIMER, AUTO_SAVE_TIMER_MS, nullptr);
    SetTimer(hwnd, PROMPT_SAVE_TIMER, PROMPT_SAVE_TIMER_MS, nullptr);
    updateStartupShortcut(noteFile->getSettings().startAutomatically, 1);
    // What start-up left unsaved (a new or recovered note file, or a save
    // of it that failed) is saved as a change is.
    // The start has said that a read-only note file takes no change.
    saveFailureTold = isNoteFileReadOnly();
    noteFolder = chosenNoteFolder();
    seenChanges = Persistent::changeCount();
    saveAt(GetTickCount() + SAVE_QUIET_MS);
    return 0;
}

void MainWindow::onDestroy()
{
    KillTimer(hwnd, ALARM_TIMER);
    KillTimer(hwnd, AUTO_SAVE_TIMER);
    KillTimer(hwnd, PROMPT_SAVE_TIMER);
    KillTimer(hwnd, TAB_FILL_TIMER);
    removeTrayIcon();
    PostQuitMessage(0);
}

void MainWindow::onActivate()
{
    PostMessageA(hwnd, WM_TIMER, FORCED_ALARM_TIMER, 0);
}

void MainWindow::onPaint()
{
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
}

void MainWindow::onGetMinMaxInfo(MINMAXINFO* info)
{
    const SIZE least = minWindowSize(windowDpi(hwnd));
    info->ptMinTrackSize.x = least.cx;
    info->ptMinTrackSize.y = least.cy;
}

// On another monitor the pictures and fonts take its DPI before the window
// takes the size Windows suggests, which keeps what it shows as large.
void MainWindow::onDpiChanged(int dpi, const RECT& suggested)
{
    list.applyDpi(dpi);
    applyFontsAtDpi(dpi);
    SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MainWindow::onSysCommand(WPARAM wParam, LPARAM lParam)
{
    if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    return WindowBase::windowProc(WM_SYSCOMMAND, wParam, lParam);
}

void MainWindow::onTimer(UINT_PTR id)
{
    if (id == AUTO_SAVE_TIMER)
        autoSaveTick();
    else if (id == PROMPT_SAVE_TIMER)
        promptSaveTick(GetTickCount());
    else if (id == TAB_FILL_TIMER && !tabs.fillMore())
        KillTimer(hwnd, TAB_FILL_TIMER);
    else if (id == ALARM_TIMER || id == FORCED_ALARM_TIMER)
        checkAlarms(id == FORCED_ALARM_TIMER);
}

void MainWindow::layout()
{
    if (!IsWindow(tabs.handle()) || !IsWindow(list.handle()))
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    HDWP positions = BeginDeferWindowPos(2);
    positions = DeferWindowPos(positions, tabs.handle(), nullptr, client.left, client.top,
                               client.right - client.left, client.bottom - client.top, SWP_NOZORDER);
    RECT display = tabs.displayRect(&client);
    // Placed at the top of the z-order, above the tab control.
    positions = DeferWindowPos(positions, list.handle(), nullptr, display.left, display.top,
                               display.right - display.left, display.bottom - display.top, 0);
    EndDeferWindowPos(positions);
    list.fitColumn();
}

void MainWindow::fillTabs()
{
    tabs.fill(noteFile->getBoards());
    SetTimer(hwnd, TAB_FILL_TIMER, TAB_FILL_TIMER_MS, nullptr);
}

void MainWindow::saveWindowRect()
{
    RECT onScreen;
    GetWindowRect(hwnd, &onScreen);
    const RECT current = rectToSave(onScreen, windowDpi(hwnd));
    Settings& settings = noteFile->getSettings();
    if (!EqualRect(&current, &settings.windowRect)) {
        settings.windowRect = current;
        settings.setModified(1, 0);
    }
}

void MainWindow::applyFonts()
{
    applyFontsAtDpi(windowDpi(hwnd));
}

void MainWindow::applyFontsAtDpi(int dpi)
{
    replaceFont(tabs.handle(), tabFont, createFontAtDpi(noteFile->getSettings().tabFont, dpi));
    replaceFont(list.handle(), listFont, createFontAtDpi(noteFile->getSettings().listFont, dpi));
    // The tabs' height follows their font: the list moves with it at once.
    layout();
}

void MainWindow::applyAlwaysOnTop()
{
    SetWindowPos(hwnd, noteFile->getSettings().alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::refreshList()
{
    Noteboard* board = tabs.currentBoard();
    if (board)
        list.fill(*board);
}

void MainWindow::showNote(Note* note)
{
    Noteboard* board = noteFile->getBoards().findBoardOfNote(note);
    int index = board ? tabs.indexOfBoard(board) : -1;
    if (index != tabs.currentIndex()) {
        tabs.select(index);
        refreshList();
    }
    updateNoteInList(*note, list.handle(), list.findNote(note), 1);
}

void MainWindow::onShow()
{
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
}

void MainWindow::onAbout()
{
    AboutDialog about(instance, hwnd);
    about.doModal();
}
