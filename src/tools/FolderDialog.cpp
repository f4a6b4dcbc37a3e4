#include "tools/FolderDialog.h"

#include <shlobj.h>

#include "tools/ComLibrary.h"

namespace {
// A path in UTF-16 and back: the shell's picker speaks UTF-16, the
// program its code page (UTF-8 under its manifest). A conversion that
// would lose a character fails.
bool toWide(const char* text, WCHAR (&wide)[MAX_PATH])
{
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide, MAX_PATH) != 0;
}

String fromWide(const WCHAR* wide)
{
    // Every UTF-16 unit is at most three bytes of UTF-8.
    char text[MAX_PATH * 3] = {};
    WCHAR back[MAX_PATH] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr) || !toWide(text, back) ||
        lstrcmpW(back, wide) != 0)
        return String();
    return String(text);
}

int CALLBACK startAt(HWND picker, UINT message, LPARAM, LPARAM folder)
{
    if (message == BFFM_INITIALIZED && folder)
        SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, folder);
    return 0;
}

// The item list the picker returns, freed with COM's allocator.
class ItemList {
public:
    ItemList(const ComLibrary& com, LPITEMIDLIST list) : com(com), list(list) {}
    ~ItemList()
    {
        if (list)
            com.freeMemory(list);
    }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    LPITEMIDLIST get() const { return list; }

private:
    const ComLibrary& com;
    LPITEMIDLIST list;
};
}  // namespace

int chooseFolder(HWND owner, const char* title, String& folder)
{
    // The picker of the new style wants COM on this thread.
    ComSession com;
    WCHAR wideTitle[MAX_PATH] = {};
    WCHAR start[MAX_PATH] = {};
    if (!com.isReady() || !toWide(title, wideTitle))
        return 0;
    const bool haveStart = !folder.isEmpty() && toWide(folder.chars(), start);
    BROWSEINFOW picker = {};
    picker.hwndOwner = owner;
    picker.lpszTitle = wideTitle;
    picker.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    picker.lpfn = startAt;
    picker.lParam = haveStart ? reinterpret_cast<LPARAM>(start) : 0;
    ItemList chosen(com.library(), SHBrowseForFolderW(&picker));
    WCHAR path[MAX_PATH] = {};
    if (!chosen.get() || !SHGetPathFromIDListW(chosen.get(), path))
        return 0;
    folder = fromWide(path);
    return 1;
}
