// The saves of the note file while Pinwick runs and as it ends: a save
// follows every change once the changes pause, the periodic save catches
// what that missed, and Exit and the end of the Windows session save
// before the window goes.
#include "ui/MainWindow.h"

#include "app/ModalPopup.h"
#include "app/NoteFileSave.h"
#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "tools/ShellRoutines.h"

void MainWindow::autoSaveTick()
{
    // The ticks that arrive while a failed save's box is open start no save
    // of their own, however long the box stays: the next try is counted
    // from the moment it closes.
    if (saving || --autoSaveCountdown > 0)
        return;
    if (noteFile->getBoards().isModified(1))
        backgroundSave(GetTickCount());
    autoSaveCountdown = AUTO_SAVE_TICKS;
}

// Typing in a dialog, a command on many notes and a pass of the alarm
// monitor change many objects in a row: their changes make one save. A
// count that moves for objects outside the tree (a copy in a dialog) costs
// no more than a look at the tree's flags.
void MainWindow::promptSaveTick(DWORD now)
{
    if (saving)
        return;
    pollNoteFolder(now);
    const uint32_t changes = Persistent::changeCount();
    if (changes != seenChanges) {
        seenChanges = changes;
        saveAt(now + SAVE_QUIET_MS);
        return;
    }
    if (!saveDue || int32_t(now - saveDueAt) < 0)
        return;
    saveDue = 0;
    if (noteFile->isModified(1))
        backgroundSave(now);
}

void MainWindow::saveAt(DWORD when)
{
    saveDue = 1;
    saveDueAt = when;
}

// A save nobody asked for tells of its failure once, not at every try:
// the tries go on, without a word, until one succeeds.
void MainWindow::backgroundSave(DWORD now)
{
    // Another computer's change is merged in first; it may have to wait.
    if (takeIncomingChanges(now) == 0) {
        saveAt(now + FOLDER_LOOK_MS);
        return;
    }
    saving = 1;
    const int saved = writeNoteFile(*noteFile);
    // What the save made and dropped on its way is no change.
    seenChanges = Persistent::changeCount();
    if (saved) {
        saveFailureTold = 0;
        // A sync engine may put back the very file merged before, in place
        // of this write (a conflict this write lost): it is to be looked at
        // again.
        mergedStamp = 0;
    } else {
        saveAt(now + SAVE_RETRY_MS);
        if (!saveFailureTold) {
            saveFailureTold = 1;
            messageBoxId(modalPopupOf(hwnd), isNoteFileReadOnly() ? STR_NOTE_FILE_READ_ONLY : STR_SAVE_FAILED,
                         MB_ICONWARNING);
        }
    }
    saving = 0;
}

// The changes reach the disk before Pinwick ends. When the save fails, the
// user tries it again (once there is room, say), keeps Pinwick running
// with the changes, or ends without them: 0 for keeping it running.
int MainWindow::saveBeforeEnd()
{
    if (!noteFile->isModified(1))
        return 1;
    // A note file on its way from another computer is waited for a while.
    for (DWORD waited = 0; takeIncomingChanges(GetTickCount()) == 0 && waited < END_WAIT_MS; waited += 250)
        Sleep(250);
    int answer = IDTRYAGAIN;
    while (answer == IDTRYAGAIN) {
        if (writeNoteFile(*noteFile)) {
            saveFailureTold = 0;
            break;
        }
        saveFailureTold = 1;
        answer = messageBoxId(modalPopupOf(hwnd), STR_END_SAVE_FAILED, MB_CANCELTRYCONTINUE | MB_ICONWARNING);
    }
    if (answer == IDCANCEL)
        return 0;
    // Given up: nothing after this tries the save again.
    if (answer == IDCONTINUE)
        noteFile->setModified(0, 1);
    return 1;
}

// The loop ends, and the program with it: its end frees the window and its
// controls at once instead of one by one. The icon belongs to the
// notification area, which would keep it: it goes first.
void MainWindow::onExit()
{
    if (messageBoxId(hwnd, STR_CONFIRM_EXIT, MB_OKCANCEL | MB_ICONQUESTION) != IDOK || !saveBeforeEnd())
        return;
    removeTrayIcon();
    ShowWindow(hwnd, SW_HIDE);
    PostQuitMessage(0);
}

// Cancel keeps the session from ending.
BOOL MainWindow::onQueryEndSession()
{
    return saveBeforeEnd() ? TRUE : FALSE;
}

void MainWindow::onEndSession()
{
    if (noteFile->isModified(1))
        saveNoteFile(*noteFile);
}
