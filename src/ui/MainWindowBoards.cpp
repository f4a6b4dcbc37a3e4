// The noteboard commands of the main window.
#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "tools/ShellRoutines.h"
#include "ui/MainWindow.h"
#include "ui/NoteboardNameDialog.h"

// The new board goes first, among the tabs too, and is shown.
void MainWindow::onAddNoteboard()
{
    String name;
    String caption(STR_ADD_BOARD_TITLE);
    NoteboardNameDialog dialog(instance, hwnd, &name, caption.chars());
    if (dialog.doModal() != IDOK)
        return;
    Noteboard* board = noteFile->addBoard(name.chars());
    if (!board)
        return;
    tabs.insertBoard(0, board);
    tabs.select(0);
    refreshList();
}

void MainWindow::onRenameNoteboard()
{
    Noteboard* board = tabs.currentBoard();
    int index = tabs.currentIndex();
    if (!board || index == -1)
        return;
    String name = board->getName();
    String caption(STR_RENAME_BOARD_TITLE);
    NoteboardNameDialog dialog(instance, hwnd, &name, caption.chars());
    if (dialog.doModal() != IDOK)
        return;
    board->setName(name.chars());
    tabs.deleteTab(index);
    tabs.insertBoard(index, board);
    tabs.select(index);
    refreshList();
}

void MainWindow::onDeleteNoteboard()
{
    if (noteFile->getBoards().count() < 2) {
        messageBoxId(hwnd, STR_LAST_BOARD, MB_ICONINFORMATION);
        return;
    }
    Noteboard* board = tabs.currentBoard();
    int index = tabs.currentIndex();
    if (!board || index == -1)
        return;
    // Its notes cannot be brought back: Enter keeps them.
    if (board->first() &&
        messageBoxId(hwnd, STR_BOARD_NOT_EMPTY, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    tabs.deleteTab(index);
    // The rows point at the board's notes: they go first.
    list.clear();
    noteFile->deleteBoard(board);
    tabs.select(0);
    refreshList();
}

// From the last tab on to the first, and back, as tabbed programs go round.
void MainWindow::onSwitchBoard(int step)
{
    int count = tabs.count();
    if (count < 2)
        return;
    int index = tabs.currentIndex();
    index = index == -1 ? 0 : (index + step % count + count) % count;
    tabs.select(index);
    refreshList();
}
