// The main window's tools: options, find, export, printing, help and the
// licence.
#include "ui/MainWindow.h"

#include "res/FindDialogIds.h"
#include "store/NoteFile.h"
#include "tools/FindDialog.h"
#include "tools/FontDialog.h"
#include "tools/OptionsDialog.h"
#include "tools/Printing.h"
#include "tools/ShellRoutines.h"
#include "tools/StartupShortcut.h"
#include "tools/TextExport.h"

namespace {
const char* const HELP_FILE_NAME = "pwhelp.txt";
const char* const LICENSE_FILE_NAME = "license.txt";
}  // namespace

// The dialog is given the note file's own settings, so after OK the calls below work with the new
// values; any other ending skips them.
void MainWindow::onOptions()
{
    Settings& settings = noteFile->getSettings();
    OptionsDialog dialog(instance, hwnd, &settings);
    if (dialog.doModal() != IDOK)
        return;
    applyFonts();
    applyAlwaysOnTop();
    updateStartupShortcut(settings.startAutomatically, 0);
}

void MainWindow::onFind()
{
    Note* found = nullptr;
    FindDialog dialog(instance, hwnd, &noteFile->getBoards(), &found);
    if (dialog.doModal() != IDC_FIND_GOTO || !found)
        return;
    Noteboard* board = noteFile->getBoards().findBoardOfNote(found);
    // -1 stands for a note that no board holds as well as for a board without a tab; the current
    // tab then stays.
    int index = board ? tabs.indexOfBoard(board) : -1;
    if (index == -1)
        return;
    tabs.select(index);
    // findNote searches only the rows now in the list, so the list is refilled for the newly
    // selected board first.
    refreshList();
    int row = list.findNote(found);
    if (row == -1)
        return;
    list.selectRow(row);
    // A click on the tray icon may have hidden the window, so it is shown before it is asked to
    // the front.
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    onEditNote();
}

void MainWindow::onExportToClipboard()
{
    exportToClipboard(hwnd, noteFile->getBoards(), noteFile->getSettings().monthFirstDates);
}

void MainWindow::onExportToFile()
{
    exportToFile(hwnd, noteFile->getBoards(), noteFile->getSettings().monthFirstDates);
}

void MainWindow::printWithPrintFont(const String& text)
{
    // The font is made for this one print and released once printText has returned; a null font is
    // passed on but not deleted.
    HFONT font = createFont(noteFile->getSettings().printFont);
    printText(hwnd, text.chars(), font);
    if (font)
        DeleteObject(font);
}

void MainWindow::onPrintAll()
{
    printWithPrintFont(noteFile->getBoards().toText(noteFile->getSettings().monthFirstDates));
}

void MainWindow::onPrintNoteboard()
{
    // Without a current board nothing is printed.
    if (Noteboard* board = tabs.currentBoard())
        printWithPrintFont(board->toText(noteFile->getSettings().monthFirstDates));
}

void MainWindow::onPrintNote()
{
    if (Note* note = list.selectedNote())
        printWithPrintFont(note->toText(noteFile->getSettings().monthFirstDates));
}

void MainWindow::onHelp()
{
    openWithShell(hwnd, pathInProgramDir(HELP_FILE_NAME).chars());
}

void MainWindow::onLicense()
{
    openWithShell(hwnd, pathInProgramDir(LICENSE_FILE_NAME).chars());
}
