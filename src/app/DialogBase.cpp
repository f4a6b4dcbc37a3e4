/*
 * Creates a dialog from a resource template, modeless in create and modal in doModal, and routes
 * its messages to the object's dialogProc. Both pass this as the creation parameter, which
 * sharedDialogProc keeps in the window's user data from WM_INITDIALOG on.
 */
#include "app/DialogBase.h"

DialogBase::DialogBase(int dialogTemplate, HINSTANCE moduleInstance, HWND owner)
    : parent(owner), templateId(dialogTemplate), instance(moduleInstance)
{
}

DialogBase::~DialogBase() = default;

int DialogBase::create()
{
    hwnd = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), parent, sharedDialogProc,
                              reinterpret_cast<LPARAM>(this));
    return hwnd ? 1 : 0;
}

INT_PTR DialogBase::doModal()
{
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), parent, sharedDialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void DialogBase::centerOver(HWND reference)
{
    if (!reference || !IsWindow(reference))
        reference = GetDesktopWindow();
    RECT dialog, ref;
    GetWindowRect(hwnd, &dialog);
    GetWindowRect(reference, &ref);
    // Makes the margins on both sides equal: a dialog from 100 to 500 over a reference from 0 to
    // 1920 gets (100 + 0 + 1920 - 500) / 2 = 760.
    int left = (dialog.left + ref.left + ref.right - dialog.right) / 2;
    int top = (dialog.top + ref.top + ref.bottom - dialog.bottom) / 2;
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
}

void DialogBase::centerOverOwner()
{
    centerOver(IsWindowVisible(parent) ? parent : nullptr);
}

INT_PTR CALLBACK DialogBase::sharedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        reinterpret_cast<DialogBase*>(lParam)->hwnd = dialog;
    }
    // Still null for messages that come before WM_INITDIALOG, such as WM_SETFONT; they get 0, the
    // default handling.
    auto* object = reinterpret_cast<DialogBase*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return object ? object->dialogProc(message, wParam, lParam) : 0;
}
