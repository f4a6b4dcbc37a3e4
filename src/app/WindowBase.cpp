/*
 * Ties each window to a C++ object. create hands the object to CreateWindowExA as creation
 * parameter, sharedWindowProc stores it in the user-data slot at WM_CREATE, and from then on
 * messages go to its virtual windowProc until WM_NCDESTROY clears the slot. Messages that come
 * before WM_CREATE, such as WM_NCCREATE, find the slot empty and get default handling. The objects
 * share one window class, registered on first need and dropped with the last object.
 */
#include "app/WindowBase.h"

const char* const WINDOW_CLASS_NAME = "xWindowClass";

// Counts objects, with or without a window, so the class stays registered between two windows.
int WindowBase::windowCount = 0;
ATOM WindowBase::classAtom = 0;
HINSTANCE WindowBase::classInstance = nullptr;

WindowBase::WindowBase()
{
    ++windowCount;
}

WindowBase::~WindowBase()
{
    // The window goes first: a class cannot be unregistered while a window
    // of it exists.
    destroy();
    // The derived part of the object is gone by now, so messages sent by the destroy above reached
    // WindowBase's own windowProc and postNcDestroy.
    if (--windowCount == 0 && classAtom) {
        UnregisterClassA(WINDOW_CLASS_NAME, classInstance);
        classAtom = 0;
        classInstance = nullptr;
    }
}

ATOM WindowBase::registerWindowClass(HINSTANCE instance)
{
    if (classAtom)
        return classAtom;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = sharedWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour in place of a brush is given as its number plus one, since 0 would mean no
    // background.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = WINDOW_CLASS_NAME;
    classAtom = RegisterClassA(&wc);
    if (classAtom)
        classInstance = instance;
    return classAtom;
}

int WindowBase::create(DWORD exStyle, const char* caption, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, HINSTANCE moduleInstance, LPARAM param)
{
    if (hwnd)
        return 1;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszName = caption;
    cs.style = LONG(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menu;
    cs.hInstance = moduleInstance;
    cs.lpCreateParams = reinterpret_cast<LPVOID>(param);
    // preCreate may change any field or refuse with 0; class and window are made from what it
    // leaves in cs.
    if (!preCreate(&cs))
        return 0;
    if (!registerWindowClass(cs.hInstance))
        return 0;
    instance = cs.hInstance;
    // Kept here because the window's own creation parameter must carry the object;
    // sharedWindowProc passes this value on as the lParam of WM_CREATE.
    createParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);
    HWND made = CreateWindowExA(cs.dwExStyle, WINDOW_CLASS_NAME, cs.lpszName, DWORD(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, this);
    // A window whose WM_CREATE failed is already gone.
    hwnd = made;
    return hwnd ? 1 : 0;
}

int WindowBase::preCreate(CREATESTRUCTA*)
{
    return 1;
}

BOOL WindowBase::destroy()
{
    BOOL result = 0;
    if (hwnd && IsWindow(hwnd))
        result = DestroyWindow(hwnd);
    hwnd = nullptr;
    instance = nullptr;
    return result;
}

int WindowBase::preTranslateMessage(MSG*)
{
    return 0;
}

void WindowBase::postNcDestroy() {}

LRESULT WindowBase::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = hwnd;
    LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    // WM_NCDESTROY is the last message of a window, so the link is cut in both directions before
    // postNcDestroy runs.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        hwnd = nullptr;
        postNcDestroy();
    }
    return result;
}

LRESULT CALLBACK WindowBase::sharedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* object = static_cast<WindowBase*>(cs->lpCreateParams);
        // Set before CreateWindowExA returns, so that WM_CREATE handlers can already use hwnd.
        object->hwnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object->windowProc(WM_CREATE, wParam, object->createParam);
    }
    auto* object = reinterpret_cast<WindowBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (object)
        return object->windowProc(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}
