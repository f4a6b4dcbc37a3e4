#pragma once
#include "app/DialogBase.h"

class Note;
class NoteboardList;

// What a search looks at.
enum FindScope { FIND_IN_BOTH, FIND_IN_TITLE, FIND_IN_TEXT };

// 1 when the note's title or text, as the scope says, holds the search
// text, letters compared without regard to case; an empty search text is
// never found. A file link's text is its path.
int noteMatches(const Note& note, const char* searchText, FindScope scope);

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
