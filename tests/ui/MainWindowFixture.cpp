/*
 * Builds a main window over a note file held in memory and reads back what its controls show.
 * SetUp makes the three boards; a test then adds its notes, changes settings if it needs to, and
 * calls create(), after which the helpers that use the window may be called. The free functions
 * ask the list and tab controls themselves by message, so the tests compare what is displayed and
 * not what the note file holds.
 */
#include "MainWindowFixture.h"

#include <commctrl.h>

// Used by the test library to print rows that differ. The note pointer is not printed, although
// the comparison of rows includes it.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.title << ", " << row.image << "}";
}

std::vector<Row> rowsOf(HWND list)
{
    std::vector<Row> rows;
    int count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Holds 255 characters and the terminator; a longer title comes back cut.
        char text[256] = {};
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // The list keeps the address of the note in the item's lParam, which lets a test tell
        // apart two notes of the same title.
        rows.push_back({text, item.iImage, reinterpret_cast<Note*>(item.lParam)});
    }
    return rows;
}

std::vector<std::string> rowTitles(HWND list)
{
    std::vector<std::string> titles;
    for (const Row& row : rowsOf(list))
        titles.push_back(row.title);
    return titles;
}

std::vector<std::string> tabTexts(HWND tabs)
{
    std::vector<std::string> texts;
    int count = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> titlesOf(const Noteboard& board)
{
    std::vector<std::string> titles;
    for (PtrList::Node* node = board.first(); node; node = node->next)
        titles.push_back(board.noteAt(node)->getTitle());
    return titles;
}

void MainWindowTest::SetUp()
{
    InitCommonControls();
    // The quit that destroying an earlier test's main window posted would
    // end this test's first modal loop, as if its dialog had been answered.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        ;
    // No start-up shortcut, so that creating the window announces none.
    file.getSettings().startAutomatically = 0;
    // A new board goes in front of the others, so they are added in reverse to stand as Work,
    // Home, Misc.
    misc = file.addBoard("Misc");
    home = file.addBoard("Home");
    work = file.addBoard("Work");
}

Note* MainWindowTest::add(Noteboard* board, const char* title, const Alarm* alarm, int fileLink)
{
    auto* note = new Note;
    note->setTitle(title);
    note->setAlarm(alarm);
    note->setFileLink(fileLink);
    file.addNote(board, note);
    return note;
}

HWND MainWindowTest::create()
{
    window = std::make_unique<MainWindow>(&file);
    // ASSERT_EQ would need a function that returns void, so a failure is recorded here and the
    // code runs on.
    EXPECT_EQ(window->create(100, 100, 400, 300, GetModuleHandleA(nullptr)), 1);
    // The tests that save tick the prompt save themselves: no other test
    // writes a note file beside the test binary.
    KillTimer(window->handle(), MainWindow::PROMPT_SAVE_TIMER);
    return window->handle();
}

void MainWindowTest::select(const char* title)
{
    // With several rows of this title each is selected in turn and the last one stays; with none
    // the selection is left as it was.
    for (const Row& row : rowsOf(list())) {
        if (row.title == title)
            window->noteList().selectRow(window->noteList().findNote(row.note));
    }
}

std::string MainWindowTest::selectedTitle()
{
    const Note* note = window->noteList().selectedNote();
    return note ? note->getTitle() : "<none>";
}
