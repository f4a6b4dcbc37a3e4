#pragma once
#include "app/ChildControl.h"

class Noteboard;
class NoteboardList;

const int NOTEBOARD_TABS_ID = 1024;

// The tab control "NoteBoards": one tab per noteboard, in list order; each
// tab carries its Noteboard.
class NoteboardTabs : public ChildControl {
public:
    int create(HINSTANCE instance, HWND parent, const RECT& rect);
    // The area below the tabs, for the given window rectangle or the
    // control's own client area.
    RECT displayRect(const RECT* rect = nullptr) const;
    void fill(const NoteboardList& boards);
    void insertBoard(int index, Noteboard* board);
    void deleteTab(int index);
    int count() const;
    int currentIndex() const;
    void select(int index);
    Noteboard* boardAt(int index) const;
    Noteboard* currentBoard() const;
    int indexOfBoard(const Noteboard* board) const;
    int tabUnderCursor() const;
};
