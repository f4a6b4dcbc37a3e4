#pragma once
#include "app/DialogBase.h"
#include "tools/NoteSearch.h"

class NoteboardList;

// "Find Pinwick": searches every noteboard, lists the hits by title and
// hands the chosen note back. Ends with IDC_FIND_GOTO when a note was
// chosen (the caller's pointer then holds it), else IDCANCEL.
class FindDialog : public DialogBase {
public:
    FindDialog(HINSTANCE instance, HWND owner, const NoteboardList* boards, Note** resultSlot);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onInitDialog();
    void onCommand(int id, int notification);
    void search();
    void gotoNote();
    Note* selectedNote() const;
    FindScope scope() const;
    void updateButtons();
    void updateDetail();

    const NoteboardList* boards;
    Note** resultSlot;
};
