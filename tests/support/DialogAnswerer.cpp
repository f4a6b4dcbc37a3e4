/*
 * Answers dialogs from a script through a hook on the current thread. When a dialog is activated,
 * the hook hands it to the active answerer, which records its caption and text, runs the step's
 * fill and posts its button. The static hook finds the object through one shared pointer, so
 * answerers must not overlap.
 */
#include "support/DialogAnswerer.h"

#include <dlgs.h>

namespace {
DialogAnswerer* active = nullptr;
const int MESSAGE_TEXT_ID = 0xFFFF;
const UINT IDLE_DELAY_MS = 10;
std::function<void()> idleAction;

void CALLBACK runIdleAction(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer keeps firing until it is killed, and the action may run a message loop of its own.
    KillTimer(nullptr, id);
    // Taken out before it runs, so that the action can itself call whenIdle.
    std::function<void()> action = std::move(idleAction);
    if (action)
        action();
}
}  // namespace

void whenIdle(std::function<void()> action)
{
    idleAction = std::move(action);
    SetTimer(nullptr, 0, IDLE_DELAY_MS, runIdleAction);
}

std::string windowTextOf(HWND window)
{
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

std::function<void(HWND)> typeFileName(std::string name)
{
    return [name](HWND dialog) {
        // The name field is an edit control in some file dialogs and a combo box in others;
        // setting the absent one changes nothing.
        SetDlgItemTextA(dialog, edt1, name.c_str());
        SetDlgItemTextA(dialog, cmb13, name.c_str());
    };
}

DialogAnswerer::DialogAnswerer(std::vector<Step> script, Step afterScript)
    : steps(std::move(script)), whenDone(std::move(afterScript))
{
    // A main window that an earlier test destroyed left its WM_QUIT in this
    // thread's queue: the first dialog or box would end at once on it,
    // before anybody saw it.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    active = this;
    hook = SetWindowsHookExA(WH_CBT, hookProc, nullptr, GetCurrentThreadId());
}

DialogAnswerer::~DialogAnswerer()
{
    UnhookWindowsHookEx(hook);
    active = nullptr;
}

LRESULT CALLBACK DialogAnswerer::hookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && active) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[64] = {};
        GetClassNameA(window, className, sizeof className);
        // The system's class for dialogs and message boxes; other windows pass unanswered.
        if (std::string(className) == "#32770")
            active->onActivate(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogAnswerer::onActivate(HWND dialog)
{
    // A dialog is activated again after a nested one closes: answer once.
    if (!answered.insert(dialog).second)
        return;
    HWND text = GetDlgItem(dialog, MESSAGE_TEXT_ID);
    shown.push_back({windowTextOf(dialog), text ? windowTextOf(text) : std::string()});
    const Step& step = next < steps.size() ? steps[next++] : whenDone;
    if (step.fill)
        step.fill(dialog);
    if (step.button)
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED), 0);
}
