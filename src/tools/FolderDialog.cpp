#include "tools/FolderDialog.h"

#include <shlobj.h>

#include "tools/ComLibrary.h"
#include "tools/ShellRoutines.h"

namespace {
// A path from the picker's UTF-16 into the program's code page (UTF-8
// under its manifest); empty when the conversion would lose a character.
String fromWide(const WCHAR* wide)
{
    // Every UTF-16 unit is at most three bytes of UTF-8.
    char text[MAX_PATH * 3] = {};
    WCHAR back[MAX_PATH] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr) || !widePathOf(text, back) ||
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
    if (!com.isReady() || !widePathOf(title, wideTitle))
        return 0;
    const bool haveStart = !folder.isEmpty() && widePathOf(folder.chars(), start);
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
