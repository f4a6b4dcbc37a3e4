#include "app/NotesApp.h"

#include "app/WindowBase.h"
#include "store/String.h"

namespace {
const int STRING_CAPTION = 25;
}

NotesApp::~NotesApp() = default;

int NotesApp::initApplication()
{
    if (!AppBase::initApplication())
        return 0;
    String caption(STRING_CAPTION);
    HWND running = FindWindowA(WINDOW_CLASS_NAME, caption.chars());
    if (running) {
        ShowWindow(running, SW_SHOW);
        SetForegroundWindow(running);
        return 0;
    }
    return 1;
}

int NotesApp::initInstance()
{
    return AppBase::initInstance();
}

int NotesApp::exitInstance()
{
    return AppBase::exitInstance();
}
