#pragma once
#include "app/DialogBase.h"

// "Print Pinwick": the modeless box shown while a print job runs; its one
// button asks the job to stop.
class PrintProgressDialog : public DialogBase {
public:
    PrintProgressDialog(HINSTANCE instance, HWND owner);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
