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
    if (board->first() && messageBoxId(hwnd, STR_BOARD_NOT_EMPTY, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    tabs.deleteTab(index);
    // The rows point at the board's notes: they go first.
    list.clear();
    noteFile->deleteBoard(board);
    tabs.select(0);
    refreshList();
}
