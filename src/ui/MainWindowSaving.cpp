// The saves of the note file while Pinwick runs and as it ends: a save
// follows every change once the changes pause, the periodic save catches
// what that missed.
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
    saving = 1;
    const int saved = writeNoteFile(*noteFile);
    // What the save made and dropped on its way is no change.
    seenChanges = Persistent::changeCount();
    if (saved) {
        saveFailureTold = 0;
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

void MainWindow::onExit()
{
    if (messageBoxId(hwnd, STR_CONFIRM_EXIT, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        DestroyWindow(hwnd);
}

void MainWindow::onEndSession()
{
    if (noteFile->isModified(1))
        saveNoteFile(*noteFile);
}
