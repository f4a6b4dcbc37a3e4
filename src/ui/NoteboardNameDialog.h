#pragma once
#include "app/DialogBase.h"
#include "store/String.h"

// Asks for a noteboard's name. The caller's string gives the starting text
// and, on IDOK, holds the text as typed; the caption replaces the
// template's when one is given.
class NoteboardNameDialog : public DialogBase {
public:
    NoteboardNameDialog(HINSTANCE instance, HWND owner, String* name, const char* caption);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onInitDialog();

    String* name;
    String caption;
};
