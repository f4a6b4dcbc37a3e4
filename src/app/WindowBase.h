#pragma once
#include <windows.h>

// A top-level window of the class "xWindowClass" bound to this object: the
// window finds the object through its user-data slot, and every message
// reaches the virtual windowProc.
class WindowBase {
public:
    WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual int preTranslateMessage(MSG* msg);
    virtual BOOL destroy();
    virtual int create(DWORD exStyle, const char* caption, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, HINSTANCE instance, LPARAM createParam);
    virtual int preCreate(CREATESTRUCTA* cs);
    virtual void postNcDestroy();

    HWND handle() const { return hwnd; }

    static ATOM registerWindowClass(HINSTANCE instance);
    static LRESULT CALLBACK sharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static ATOM registeredClass() { return classAtom; }

protected:
    HINSTANCE instance = nullptr;
    LPARAM createParam = 0;
    HWND hwnd = nullptr;

private:
    static int windowCount;
    static ATOM classAtom;
    static HINSTANCE classInstance;
};

extern const char* const WINDOW_CLASS_NAME;
