#pragma once
#include "app/DialogBase.h"

class Note;

// A note's title and text, with a line that sums up its alarm and file
// link, which this dialog leaves as they are. Ends with IDOK, IDCANCEL or
// SIMPLE_DIALOG_SWITCH (written, go on in the full dialog).
class SimpleNoteDialog : public DialogBase {
public:
    SimpleNoteDialog(HINSTANCE instance, HWND owner, Note* note, int monthFirst);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Writes title and text and ends with result, or stays when the note
    // links a file that does not exist.
    void commit(int result);

private:
    void onInitDialog();

    Note* note;
    int monthFirst;
};
