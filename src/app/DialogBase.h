#pragma once
#include <windows.h>

// A dialog made from a template of the resources, bound to this object
// from WM_INITDIALOG on; each dialog class answers in dialogProc.
class DialogBase {
public:
    DialogBase(int templateId, HINSTANCE instance, HWND parent);
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;
    virtual ~DialogBase();

    virtual int create();
    virtual INT_PTR doModal();
    virtual INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND handle() const { return hwnd; }

    // Puts the dialog over the centre of the reference window, or of the
    // desktop when there is none.
    void centerOver(HWND reference);
    // Centres over the owner when it is visible, else over the desktop.
    void centerOverOwner();

    static INT_PTR CALLBACK sharedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HWND parent;
    HWND hwnd = nullptr;
    int templateId;
    HINSTANCE instance;
};
