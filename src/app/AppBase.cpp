/*
 * Runs the program: runApplication stores the start-up values in the current application object,
 * calls its init hooks and enters the message loop. An AppBase must have been built before that,
 * since its constructor registers it as the current one.
 */
#include "app/AppBase.h"

#include "app/WindowBase.h"
#include "store/StringTable.h"

namespace {
AppBase* theApp = nullptr;
}

AppBase::AppBase()
{
    theApp = this;
}

AppBase::~AppBase()
{
    // An application built later may have taken the place; it must stay registered.
    if (theApp == this)
        theApp = nullptr;
}

int AppBase::initApplication()
{
    return 1;
}

int AppBase::initInstance()
{
    return 1;
}

int AppBase::exitInstance()
{
    // After the loop this is the exit code carried by WM_QUIT; when initInstance fails, no message
    // has been read by this loop.
    return int(message.wParam);
}

int AppBase::run()
{
    if (!mainWindow)
        PostQuitMessage(0);
    for (;;) {
        int idleCount = 0;
        // While the queue is empty, onIdle runs with a rising count until it returns 0;
        // pumpMessage then waits for a message.
        while (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!onIdle(idleCount++))
                break;
        }
        if (!pumpMessage())
            break;
    }
    return exitInstance();
}

bool AppBase::pumpMessage()
{
    // Taken as UTF-16, so that a typed character beyond ASCII reaches its
    // control whole (app/UnicodeInput.h).
    if (!GetMessageW(&message, nullptr, 0, 0))
        return false;
    if (!preTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

int AppBase::preTranslateMessage(MSG* msg)
{
    return mainWindow ? mainWindow->preTranslateMessage(msg) : 0;
}

int AppBase::onIdle(int)
{
    return 0;
}

AppBase* currentApp()
{
    return theApp;
}

int runApplication(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    AppBase* app = currentApp();
    if (!app)
        return -1;
    app->instance = instance;
    app->previousInstance = previousInstance;
    app->commandLine = commandLine;
    app->showCommand = showCommand;
    // Set before the hooks run, so that they can use string-table texts.
    setStringTableInstance(instance);
    if (!app->initApplication())
        return -1;
    if (app->initInstance())
        return app->run();
    return app->exitInstance();
}
