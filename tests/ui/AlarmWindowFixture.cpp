/*
 * Lets UI tests act while a modal loop has control, by way of thread timers whose callbacks run
 * when a loop on the thread dispatches messages. Those callbacks receive no context of their own,
 * so the queued actions, the caught menu, the beep count and the current answerer live in
 * file-level variables. The fixture zeroes the count and installs the beep sink after the base
 * set-up, and destroys the window before draining the queue.
 */
#include "AlarmWindowFixture.h"

#include <commctrl.h>

#include <vector>

#include "res/resource.h"
#include "ui/Beeper.h"

namespace {
std::vector<std::function<void()>> pendingActions;
int beepCount = 0;
HMENU probedMenu = nullptr;
UINT_PTR probeTimer = 0;
const UINT PROBE_MS = 20;
const UINT MN_GETHMENU_MESSAGE = 0x01E1;
DialogAnswerer* openAnswerer = nullptr;

void countBeep(UINT)
{
    ++beepCount;
}

void CALLBACK runPending(HWND, UINT, UINT_PTR id, DWORD)
{
    // A thread timer repeats until killed. Left alive, it would fire again inside a modal loop
    // opened by the action and start the next queued action too early.
    KillTimer(nullptr, id);
    if (pendingActions.empty())
        return;
    // Taken off the queue before the call, since the action may call later() or run a loop that
    // comes back here, and either would change the vector under a running function.
    std::function<void()> action = std::move(pendingActions.front());
    pendingActions.erase(pendingActions.begin());
    action();
}

BOOL CALLBACK findShownMenu(HWND window, LPARAM found)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32768" || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK probeMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menuWindow = MenuProbe::openWindow();
    if (!menuWindow)
        return;
    // The menu window must be asked for its handle while it still exists, so this comes before
    // EndMenu.
    probedMenu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU_MESSAGE, 0, 0));
    EndMenu();
}
}  // namespace

void later(std::function<void()> action)
{
    pendingActions.push_back(std::move(action));
    SetTimer(nullptr, 0, 1, runPending);
}

MenuProbe::MenuProbe()
{
    probedMenu = nullptr;
    probeTimer = SetTimer(nullptr, 0, PROBE_MS, probeMenu);
}

MenuProbe::~MenuProbe()
{
    KillTimer(nullptr, probeTimer);
}

HMENU MenuProbe::shown() const
{
    return probedMenu;
}

int MenuProbe::itemId(HMENU menu, int position)
{
    return menu ? int(GetMenuItemID(menu, position)) : 0;
}

HWND MenuProbe::openWindow()
{
    HWND menuWindow = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findShownMenu, reinterpret_cast<LPARAM>(&menuWindow));
    return menuWindow;
}

void AlarmWindowTest::SetUp()
{
    MainWindowTest::SetUp();
    beepCount = 0;
    setBeepSink(countBeep);
}

void AlarmWindowTest::TearDown()
{
    window.reset();
    pump();
    setBeepSink(nullptr);
}

Note* AlarmWindowTest::add(Noteboard* board, const char* title, const Moment* when, int repeat)
{
    auto* note = new Note;
    note->setTitle(title);
    note->setText("text");
    if (when) {
        Alarm alarm;
        alarm.assignTime(at(*when));
        alarm.setRepeat(repeat);
        note->setAlarm(&alarm);
    }
    file.addNote(board, note);
    return note;
}

HWND AlarmWindowTest::create()
{
    main = MainWindowTest::create();
    return main;
}

void AlarmWindowTest::pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int AlarmWindowTest::beeps() const
{
    return beepCount;
}

int AlarmWindowTest::selectedRowImage() const
{
    int row = -1;
    window->noteList().selectedNote(&row);
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    if (row == -1 || !SendMessageA(window->noteList().handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return item.iImage;
}

std::vector<DialogAnswerer::Seen> AlarmWindowTest::whileADialogIsOpen(std::function<void(HWND)> action,
                                                                      std::vector<DialogAnswerer::Step> boxes)
{
    // The action is deferred with later() so that it runs from the about box's own loop. The
    // cancel is posted only after the action returns, and closing the box lets the SendMessageA
    // below return.
    std::vector<DialogAnswerer::Step> steps = {{0, [action](HWND about) {
                                                    later([action, about] {
                                                        action(about);
                                                        PostMessageA(about, WM_COMMAND, IDCANCEL, 0);
                                                    });
                                                }}};
    steps.insert(steps.end(), boxes.begin(), boxes.end());
    DialogAnswerer answerer(steps);
    openAnswerer = &answerer;
    SendMessageA(main, WM_COMMAND, IDM_ABOUT, 0);
    // Cleared before the answerer goes out of scope, or seenSoFar() would follow a dangling
    // pointer.
    openAnswerer = nullptr;
    return answerer.seen();
}

size_t AlarmWindowTest::seenSoFar() const
{
    return openAnswerer ? openAnswerer->seen().size() : 0;
}
