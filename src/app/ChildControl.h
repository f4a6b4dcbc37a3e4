#pragma once
#include <windows.h>

// Holds a common control created inside another window; deleting the
// holder removes a control window that still exists.
class ChildControl {
public:
    ChildControl() = default;
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;
    virtual ~ChildControl();

    virtual void destroy();

    HWND handle() const { return hwnd; }

protected:
    HWND hwnd = nullptr;
    HINSTANCE instance = nullptr;
};
