#pragma once
#include "app/ChildControl.h"

class Noteboard;
class NoteboardList;

const int NOTEBOARD_TABS_ID = 1024;

// The tab control "NoteBoards": one tab per noteboard, in list order; each
// tab carries its Noteboard. A tab costs the control about a millisecond
// under Wine, so many boards come in by turns: the first ones at once, the
// rest by fillMore, or all of them as soon as anything needs the tabs that
// are still to come.
class NoteboardTabs : public ChildControl {
public:
    static constexpr int TABS_AT_ONCE = 16;

    int create(HINSTANCE instance, HWND parent, const RECT& rect);
    // The area below the tabs, for the given window rectangle or the
    // control's own client area.
    RECT displayRect(const RECT* rect = nullptr) const;
    // Shows the first board.
    void fill(const NoteboardList& boards);
    // Up to TABS_AT_ONCE more tabs; 1 when some are still to come.
    int fillMore();
    void fillAll() const;
    void insertBoard(int index, Noteboard* board);
    void deleteTab(int index);
    int count() const;
    int currentIndex() const;
    void select(int index);
    Noteboard* boardAt(int index) const;
    Noteboard* currentBoard() const;
    int indexOfBoard(const Noteboard* board) const;
    int tabUnderCursor() const;

private:
    // The boards the tabs show, and how many of them have their tab: the
    // first ones of the list, the others still to come.
    // Kept up by the readers too, which fill what they need first.
    mutable const NoteboardList* source = nullptr;
    mutable int filled = 0;

    void insertTab(int index, Noteboard* board) const;
    void fillUpTo(int count) const;
};
