// Figures measured inside one Windows process, each beside its baseline:
// load and save of note files against raw I/O of the same bytes, and the
// fill of the note list against an unsorted list view with redraw off, and
// a find with many hits against a plain list box filled with the same
// titles, and a save of a note file in a synced folder (the look at the
// file before it, and the copy kept after it) against a plain save.
#include <windows.h>
#include <commctrl.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "NoteFileMaker.h"
#include "Timing.h"
#include "res/FindDialogIds.h"
#include "store/NoteFile.h"
#include "store/NoteFileSync.h"
#include "tools/FindDialog.h"
#include "ui/NoteListView.h"

namespace {

// GetTempPathA ends the directory with a backslash, so the name is joined on directly.
std::string tempPath(const char* name)
{
    char dir[MAX_PATH] = {};
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

// A file that cannot be opened or read whole gives an empty vector rather than an error.
std::vector<char> readAll(const std::string& path)
{
    std::vector<char> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD done = 0;
    if (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr) || done != bytes.size())
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

bool rawSave(const std::vector<char>& bytes, const std::string& target)
{
    const std::string temp = target + ".tmp";
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size() &&
                    FlushFileBuffers(file);
    // CloseHandle stands first so that it runs even when the write failed; the target is replaced
    // only after a full write, a flush and a close.
    return CloseHandle(file) && ok &&
           MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Measures loads first, then saves. The file written by the measured saves supplies the bytes for
// the raw save, so that part has to come last.
void loadAndSave(int notes)
{
    NoteFileShape shape;
    shape.notes = notes;
    const std::string path = tempPath("pwinproc-notes.dat");
    {
        // The inner block frees the generated notes before any measuring starts.
        NoteFile made;
        makeNotes(made, shape);
        made.saveToFile(path.c_str());
    }
    const double load = medianMs([&] {
        // Made before the clock starts and freed after the return value is worked out, so that
        // only the load itself is timed.
        auto file = std::make_unique<NoteFile>();
        const double start = nowMs();
        file->loadFromFile(path.c_str());
        return nowMs() - start;
    });
    const double rawLoad = medianMs([&] {
        const double start = nowMs();
        // Still alive when the end time is taken, so freeing the bytes is not counted here either.
        std::vector<char> bytes = readAll(path);
        return nowMs() - start;
    });
    printRow("load (in process)", notes, load, rawLoad, "ms", "<= 3x");

    NoteFile file;
    file.loadFromFile(path.c_str());
    const std::string saved = tempPath("pwinproc-saved.dat");
    const double save = medianMs([&] {
        const double start = nowMs();
        file.saveToFile(saved.c_str());
        return nowMs() - start;
    });
    // Read back from the save above, so that both sides write the same number of bytes with the
    // same content.
    const std::vector<char> bytes = readAll(saved);
    const std::string raw = tempPath("pwinproc-raw.dat");
    const double rawSaveTime = medianMs([&] {
        const double start = nowMs();
        rawSave(bytes, raw);
        return nowMs() - start;
    });
    printRow("save (in process)", notes, save, rawSaveTime, "ms", "<= 3x");
    DeleteFileA(path.c_str());
    DeleteFileA(saved.c_str());
    DeleteFileA(raw.c_str());
}

// Made without WS_VISIBLE: its children stay off the screen until a caller shows it, which
// findHits does and listFill does not. STATIC is a system class, so none has to be registered.
HWND makeParent()
{
    return CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// The same control as the note list, but unsorted: the same rows, their
// pictures worked out beforehand, go in at the end with redraw off.
double unsortedFill(HWND parent, const Noteboard& board)
{
    // One picture for each note in the board's order; the fill below walks the board the same way
    // and takes them by row.
    std::vector<int> pictures;
    for (PtrList::Node* node = board.first(); node; node = node->next)
        pictures.push_back(noteImageIndex(*board.noteAt(node)));
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "Unsorted",
                                WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS |
                                    LVS_NOCOLUMNHEADER,
                                0, 0, 400, 300, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    LVCOLUMNA column = {};
    // A list in report view shows its rows through columns, so one has to exist before the rows go
    // in.
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.cx = 1500;
    column.pszText = const_cast<char*>("notes");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // The list view frees this image list when it is destroyed, as LVS_SHAREIMAGELISTS is not set.
    HIMAGELIST images = ImageList_Create(20, 20, ILC_MASK, 6, 6);
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    const double start = nowMs();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    size_t row = 0;
    for (PtrList::Node* node = board.first(); node; node = node->next) {
        Note& note = *board.noteAt(node);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        // An index past the end appends the row, so the loop need not count rows for it.
        item.iItem = INT_MAX;
        item.pszText = const_cast<char*>(note.getTitle());
        item.iImage = pictures[row++];
        item.lParam = reinterpret_cast<LPARAM>(&note);
        // The state itself stays 0, so the row goes in neither selected nor focused.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // Turning redraw on again belongs to the measured time; destroying the window below does not.
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    const double time = nowMs() - start;
    DestroyWindow(list);
    return time;
}

void listFill(int notes)
{
    NoteFileShape shape;
    shape.notes = notes;
    // Puts all notes on one board, since only the first board is filled in: with the default of
    // 500, a run of 2000 would show just 500.
    shape.notesPerBoard = notes;
    NoteFile file;
    makeNotes(file, shape);
    const Noteboard& board = *file.getBoards().firstBoard();
    HWND parent = makeParent();
    RECT rect = {0, 0, 400, 300};
    NoteListView list;
    list.create(GetModuleHandleA(nullptr), parent, rect);
    const double fill = medianMs([&] {
        // Emptied before the clock starts, so that each run fills an empty list and the clearing
        // is not counted.
        list.clear();
        const double start = nowMs();
        list.fill(board);
        return nowMs() - start;
    });
    // unsortedFill keeps its own time and returns it, which leaves out creating the window and
    // working out the pictures.
    const double baseline = medianMs([&] { return unsortedFill(parent, board); });
    printRow("list fill, one board", notes, fill, baseline, "ms", "<= 3x");
    list.destroy();
    DestroyWindow(parent);
}

// The titles of the hits go into a shown, unsorted list box with redraw off.
double plainListBoxFill(HWND parent, const std::vector<const char*>& titles)
{
    HWND box = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 300, 200,
                               parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The clock starts after the box exists, so only the strings and the redraw switches are
    // timed.
    const double start = nowMs();
    SendMessageA(box, WM_SETREDRAW, FALSE, 0);
    for (const char* title : titles)
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    SendMessageA(box, WM_SETREDRAW, TRUE, 0);
    const double time = nowMs() - start;
    DestroyWindow(box);
    return time;
}

// Every note's text holds the search text: each one is a hit, listed in the
// shown dialog.
void findHits(int hits)
{
    NoteFileShape shape;
    shape.notes = hits;
    NoteFile file;
    makeNotes(file, shape);
    std::vector<const char*> titles;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        Noteboard& board = *file.getBoards().boardAt(b);
        for (PtrList::Node* n = board.first(); n; n = n->next) {
            // Replaces the generated text, in notes with a file link too, so that the number of
            // hits equals the number of notes.
            board.noteAt(n)->setText("a needle in the text");
            // These point into the notes, so file has to outlive titles and no title may change
            // before the last baseline run.
            titles.push_back(board.noteAt(n)->getTitle());
        }
    }
    HWND parent = makeParent();
    // Children are painted only under a visible parent, and here painting is part of the figure.
    ShowWindow(parent, SW_SHOW);
    // The dialog is given this variable's address, so it is declared first and outlives the
    // dialog.
    Note* found = nullptr;
    FindDialog dialog(GetModuleHandleA(nullptr), parent, &file.getBoards(), &found);
    dialog.create();
    ShowWindow(dialog.handle(), SW_SHOW);
    SetDlgItemTextA(dialog.handle(), IDC_FIND_TEXT, "needle");
    const double find = medianMs([&] {
        const double start = nowMs();
        // SendMessageA returns once the dialog has handled the click, so whatever it does in the
        // handler falls inside the measured time.
        SendMessageA(dialog.handle(), WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
        // Paints what is pending in the dialog now, instead of leaving it for a message loop that
        // does not run here.
        UpdateWindow(dialog.handle());
        return nowMs() - start;
    });
    const double baseline = medianMs([&] { return plainListBoxFill(parent, titles); });
    printRow("find, every note a hit", hits, find, baseline, "ms", "< 200 ms at 1000");
    DestroyWindow(dialog.handle());
    DestroyWindow(parent);
}

// A save in a synced folder: the look whether the note file changed (its
// size and time; its bytes as well when the time moved), the save, and
// the copy of what was written.
void syncedSave(int notes)
{
    NoteFileShape shape;
    shape.notes = notes;
    NoteFile file;
    makeNotes(file, shape);
    const std::string note = tempPath("pwinproc-synced.dat");
    const std::string last = tempPath("pwinproc-last.dat");
    const std::string base = tempPath("pwinproc-base.dat");
    NoteFileSync sync(note.c_str(), last.c_str(), base.c_str());
    uint64_t bytesHash = 0;
    // Sets the starting point: the hash from this save goes to wrote, so that later checks have
    // something to compare the file with.
    file.saveToFile(note.c_str(), bytesHash);
    sync.wrote(bytesHash);
    // The plain save goes to the same path without telling sync. The first synced run below can
    // therefore meet a newer time on the same bytes; the later ones follow their own wrote.
    const double save = medianMs([&] {
        const double start = nowMs();
        file.saveToFile(note.c_str());
        return nowMs() - start;
    });
    const double synced = medianMs([&] {
        const double start = nowMs();
        if (!sync.changedSinceWritten())
            file.saveToFile(note.c_str(), bytesHash);
        // Has to follow each save, or the next check would compare the file with an older state.
        sync.wrote(bytesHash);
        return nowMs() - start;
    });
    printRow("save in a synced folder (in process)", notes, synced, save, "ms", "noted");
    // The last synced run ended with wrote and nothing has touched the file since, so this is the
    // check at its cheapest. The plain save's median stands beside this row and the next as well.
    const double unchanged = medianMs([&] {
        const double start = nowMs();
        sync.changedSinceWritten();
        return nowMs() - start;
    });
    printRow("check, note file as written (in process)", notes, unchanged, save, "ms", "noted");
    // Each run gives the file a new write time first, with its bytes left alone, so that the time
    // alone cannot settle the check. The clock starts after the handle is closed.
    const double touched = medianMs([&] {
        // FILE_WRITE_ATTRIBUTES is enough to set the time and gives no access to the contents.
        HANDLE handle = CreateFileA(note.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        SetFileTime(handle, nullptr, nullptr, &now);
        CloseHandle(handle);
        const double start = nowMs();
        sync.changedSinceWritten();
        return nowMs() - start;
    });
    printRow("check, same bytes, new time (in process)", notes, touched, save, "ms", "noted");
    for (const std::string& path : {note, last, base})
        DeleteFileA(path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // Registers the list view class, which has to happen before listFill creates one.
    InitCommonControls();
    // One word picks a group: fill, find, io or sync. Without it all four run; any other word runs
    // none.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "fill")
        for (int notes : {500, 2000, 10000})
            listFill(notes);
    if (only.empty() || only == "find")
        for (int hits : {300, 1000})
            findHits(hits);
    if (only.empty() || only == "io")
        for (int notes : {1000, 10000, 100000})
            loadAndSave(notes);
    if (only.empty() || only == "sync")
        for (int notes : {1000, 10000, 100000})
            syncedSave(notes);
    return 0;
}
