#pragma once
#include <windows.h>

class WindowBase;

// The framework's application: the start-up values of the process, the
// message loop and the hooks a program fills in.
class AppBase {
public:
    AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;
    virtual ~AppBase();

    virtual int initApplication();
    virtual int initInstance();
    virtual int exitInstance();
    virtual int run();
    virtual int preTranslateMessage(MSG* msg);
    virtual int onIdle(int count);

    // Reads one message and hands it on; false once WM_QUIT arrives.
    bool pumpMessage();

    HINSTANCE instance = nullptr;
    HINSTANCE previousInstance = nullptr;
    LPSTR commandLine = nullptr;
    int showCommand = 0;
    WindowBase* mainWindow = nullptr;
    MSG message = {};
};

// The application object last built, or null.
AppBase* currentApp();

// The body of the entry point: stores the arguments in the current
// application and runs its hooks; the result is the process exit code.
int runApplication(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
