#pragma once
#include "app/DialogBase.h"

// The about box: the program's name, version and a few words about it.
class AboutDialog : public DialogBase {
public:
    AboutDialog(HINSTANCE instance, HWND owner);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
