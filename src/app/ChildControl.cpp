/*
 * Destroys the held window if it still exists, then clears both handles.
 */
#include "app/ChildControl.h"

ChildControl::~ChildControl()
{
    destroy();
}

void ChildControl::destroy()
{
    if (hwnd && IsWindow(hwnd))
        DestroyWindow(hwnd);
    hwnd = nullptr;
    instance = nullptr;
}
