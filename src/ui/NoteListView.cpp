#include "ui/NoteListView.h"

#include <commctrl.h>

#include <cstring>

#include "app/Dpi.h"
#include "store/Note.h"
#include "store/Noteboard.h"
#include "ui/ListFillOrder.h"
#include "ui/NotePictures.h"

namespace {
// What the control puts beside a row's picture and title, at 96 DPI.
const int LABEL_MARGINS = 16;

LVITEMA rowOf(Note& note, int index, int select, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = index;
    item.pszText = const_cast<char*>(note.getTitle());
    item.iImage = image;
    item.lParam = reinterpret_cast<LPARAM>(&note);
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = select ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    return item;
}

int insertRow(Note& note, HWND list, int select, int image)
{
    LVITEMA item = rowOf(note, 0, select, image);
    return int(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}
}  // namespace

int noteImageIndex(const Note& note)
{
    DateTime now;
    now.setNow();
    return noteImageIndex(note, now);
}

int noteImageIndex(const Note& note, const DateTime& now)
{
    return (note.hasAlarm() ? 1 : 0) + (note.isFileLink() ? 2 : 0) + (note.isAlarmDueAt(now) ? 3 : 0);
}

int addNoteToList(Note& note, HWND list, int select)
{
    return insertRow(note, list, select, noteImageIndex(note));
}

void updateNoteInList(Note& note, HWND list, int index, int select)
{
    if (index < 0)
        return;
    LVITEMA item = rowOf(note, index, select, noteImageIndex(note));
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int NoteListView::create(HINSTANCE moduleInstance, HWND parent, const RECT& r)
{
    hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "NoteList",
                           WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING |
                               LVS_EDITLABELS | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                           r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(NOTE_LIST_ID), moduleInstance, nullptr);
    if (!hwnd || !IsWindow(hwnd))
        return 0;
    instance = moduleInstance;
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = r.right - r.left;
    column.pszText = const_cast<char*>("notes");
    SendMessageA(hwnd, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    applyDpi(windowDpi(parent));
    return 1;
}

// The control owns its image list and destroys the one it shows at the
// end; one it gives back is ours.
void NoteListView::applyDpi(int dpi)
{
    HIMAGELIST pictures = loadNotePictures(instance, dpi);
    if (pictures) {
        auto replaced = reinterpret_cast<HIMAGELIST>(
            SendMessageA(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures)));
        if (replaced)
            ImageList_Destroy(replaced);
    }
    fitColumn();
}

void NoteListView::clear()
{
    // A title being edited in place is stored while its row is still
    // there: the editor ends when it loses the focus. Left open, it would
    // write the typed title to whatever row then has its place.
    if (SendMessageA(hwnd, LVM_GETEDITCONTROL, 0, 0))
        SetFocus(hwnd);
    SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
}

// A list view that draws pays for every row as it comes, even hidden:
// redraw stays off until the last row is in. One reading of the clock
// serves the pictures of every row.
void NoteListView::fill(const Noteboard& board)
{
    SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    clear();
    DateTime now;
    now.setNow();
    ListFillOrder order(board);
    if (order.isSorted()) {
        for (int i = 0; i < order.count(); ++i)
            insertRow(*order.at(i), hwnd, 0, noteImageIndex(*order.at(i), now));
    } else {
        for (PtrList::Node* node = board.first(); node; node = node->next)
            insertRow(*board.noteAt(node), hwnd, 0, noteImageIndex(*board.noteAt(node), now));
    }
    fitColumn();
    SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    // Emptied with redraw off, the control keeps the place it was scrolled
    // to: another board would show from somewhere in its middle.
    SendMessageA(hwnd, LVM_ENSUREVISIBLE, 0, FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The control's own sizing to the widest row takes a device context per
// row: ten times the fill itself. One serves every title here.
int NoteListView::widestRow() const
{
    HDC dc = GetDC(hwnd);
    if (!dc)
        return 0;
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    int widest = 0;
    int count = int(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (!SendMessageA(hwnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) || !item.lParam)
            continue;
        const char* title = reinterpret_cast<Note*>(item.lParam)->getTitle();
        SIZE size = {};
        if (GetTextExtentPoint32A(dc, title, int(strlen(title)), &size) && size.cx > widest)
            widest = size.cx;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
    int pictureWidth = 0;
    int pictureHeight = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(SendMessageA(hwnd, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
                          &pictureWidth, &pictureHeight);
    return widest + pictureWidth + scaledToDpi(LABEL_MARGINS, windowDpi(hwnd));
}

// As wide as the widest row, and at least as wide as the list: the
// horizontal scroll bar shows only for a title that does not fit.
void NoteListView::fitColumn()
{
    RECT client;
    GetClientRect(hwnd, &client);
    int width = widestRow();
    SendMessageA(hwnd, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width > client.right ? width : client.right, 0));
}

void NoteListView::showRow(int index)
{
    fitColumn();
    if (index >= 0)
        SendMessageA(hwnd, LVM_ENSUREVISIBLE, index, FALSE);
}

Note* NoteListView::selectedNote(int* index) const
{
    if (index)
        *index = -1;
    int count = int(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (SendMessageA(hwnd, LVM_GETITEMSTATE, row, LVIS_SELECTED) != LVIS_SELECTED)
            continue;
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (!SendMessageA(hwnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
            continue;
        if (index)
            *index = row;
        return reinterpret_cast<Note*>(item.lParam);
    }
    return nullptr;
}

int NoteListView::findNote(const Note* note) const
{
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(note);
    return int(SendMessageA(hwnd, LVM_FINDITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
}

void NoteListView::selectRow(int index)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(hwnd, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}
