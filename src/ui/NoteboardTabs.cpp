/*
 * Shows a list of boards as tabs and adds them in portions. fillUpTo does the adding: source
 * points to the list while tabs are still to come and turns null once the last one is in, and
 * filled counts those added. Methods that need a tab not yet there call fillAll first, so callers
 * see a complete control. The list must therefore stay alive until source is null.
 */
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
    // Source and filled are reset together, so a portion left over from an earlier list cannot go
    // on.
    source = &boards;
    filled = 0;
    fillUpTo(TABS_AT_ONCE);
    select(0);
}

int NoteboardTabs::fillMore()
{
    fillUpTo(filled + TABS_AT_ONCE);
    // fillUpTo clears source at the end of the list. With 20 boards, fill adds 16 and the next
    // call adds 4 and returns 0.
    return source != nullptr;
}

void NoteboardTabs::fillAll() const
{
    if (source)
        fillUpTo(source->count());
}

// The boards are walked from the first, so that a list changed meanwhile
// is never read through a board it no longer holds.
void NoteboardTabs::fillUpTo(int count) const
{
    if (!source)
        return;
    int index = 0;
    PtrList::Node* node = source->first();
    for (; node && index < filled; node = node->next)
        ++index;
    for (; node && filled < count; node = node->next)
        insertTab(filled++, source->boardAt(node));
    if (!node)
        source = nullptr;
}

void NoteboardTabs::insertBoard(int index, Noteboard* board)
{
    // The waiting tabs come first, so that index counts in the full row. From then on filled no
    // longer follows the control, which does no harm because a null source stops further filling.
    fillAll();
    insertTab(index, board);
}

void NoteboardTabs::insertTab(int index, Noteboard* board) const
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
    fillAll();
    SendMessageA(hwnd, TCM_DELETEITEM, index, 0);
}

int NoteboardTabs::count() const
{
    fillAll();
    return int(SendMessageA(hwnd, TCM_GETITEMCOUNT, 0, 0));
}

int NoteboardTabs::currentIndex() const
{
    return int(SendMessageA(hwnd, TCM_GETCURSEL, 0, 0));
}

void NoteboardTabs::select(int index)
{
    if (index >= filled)
        fillAll();
    // The control sends no selection change notification for this message, so the caller has to
    // show the board itself.
    SendMessageA(hwnd, TCM_SETCURSEL, index, 0);
}

Noteboard* NoteboardTabs::boardAt(int index) const
{
    if (index >= filled)
        fillAll();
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
    // The first call of count brings in the tabs still missing, so the search covers every board.
    for (int i = 0; i < count(); ++i)
        if (boardAt(i) == board)
            return i;
    return -1;
}

int NoteboardTabs::tabUnderCursor() const
{
    fillAll();
    TCHITTESTINFO hit = {};
    GetCursorPos(&hit.pt);
    ScreenToClient(hwnd, &hit.pt);
    // Gives -1 when the cursor is over no tab.
    return int(SendMessageA(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}
