#include "ui/NoteboardTabs.h"

#include <commctrl.h>

#include "store/Noteboard.h"
#include "store/NoteboardList.h"

int NoteboardTabs::create(HINSTANCE moduleInstance, HWND parent, const RECT& r)
{
    hwnd = CreateWindowExA(0, WC_TABCONTROLA, "NoteBoards", WS_CHILD | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(NOTEBOARD_TABS_ID), moduleInstance, nullptr);
    return hwnd && IsWindow(hwnd) ? 1 : 0;
}

RECT NoteboardTabs::displayRect(const RECT* rect) const
{
    RECT r = {};
    if (!hwnd || !IsWindow(hwnd))
        return r;
    if (rect)
        r = *rect;
    else
        GetClientRect(hwnd, &r);
    SendMessageA(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    r.top += 2;
    return r;
}

void NoteboardTabs::fill(const NoteboardList& boards)
{
    SendMessageA(hwnd, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (PtrList::Node* node = boards.first(); node; node = node->next)
        insertBoard(index++, boards.boardAt(node));
    select(0);
}

void NoteboardTabs::insertBoard(int index, Noteboard* board)
{
    String name = board->getName();
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(name.chars());
    item.lParam = reinterpret_cast<LPARAM>(board);
    SendMessageA(hwnd, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void NoteboardTabs::deleteTab(int index)
{
    SendMessageA(hwnd, TCM_DELETEITEM, index, 0);
}

int NoteboardTabs::count() const
{
    return int(SendMessageA(hwnd, TCM_GETITEMCOUNT, 0, 0));
}

int NoteboardTabs::currentIndex() const
{
    return int(SendMessageA(hwnd, TCM_GETCURSEL, 0, 0));
}

void NoteboardTabs::select(int index)
{
    SendMessageA(hwnd, TCM_SETCURSEL, index, 0);
}

Noteboard* NoteboardTabs::boardAt(int index) const
{
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!SendMessageA(hwnd, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<Noteboard*>(item.lParam);
}

Noteboard* NoteboardTabs::currentBoard() const
{
    int index = currentIndex();
    return index == -1 ? nullptr : boardAt(index);
}

int NoteboardTabs::indexOfBoard(const Noteboard* board) const
{
    for (int i = 0; i < count(); ++i)
        if (boardAt(i) == board)
            return i;
    return -1;
}

int NoteboardTabs::tabUnderCursor() const
{
    TCHITTESTINFO hit = {};
    GetCursorPos(&hit.pt);
    ScreenToClient(hwnd, &hit.pt);
    return int(SendMessageA(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}
