// A note file in a folder that a sync engine keeps alike on several
// computers: what another computer changed is merged into the notes here
// once the file has been still for a moment, and before every save, and
// the list and the tabs show the result.
#include "ui/MainWindow.h"

#include "app/NoteFileSave.h"
#include "store/NoteFile.h"
#include "store/NoteFileSync.h"
#include "tools/ShellRoutines.h"

void MainWindow::pollNoteFolder(DWORD now)
{
    NoteFileSync* sync = noteFileSync();
    if (!sync)
        return;
    const uint64_t stamp = sync->stamp();
    if (stamp != folderStamp) {
        folderStamp = stamp;
        folderStampSince = now;
        return;
    }
    // A file still being written keeps changing: it is read once it has
    // been still a while, and once merged it is left to the save; the
    // folder is looked at again for conflict copies now and then.
    if (int32_t(now - folderStampSince) < int32_t(FOLDER_SETTLE_MS) || int32_t(now - nextFolderLook) < 0)
        return;
    nextFolderLook = now + FOLDER_LOOK_MS;
    if (stamp == mergedStamp && !hasConflictCopies(noteFolder.chars()))
        return;
    if (takeIncomingChanges(now) == 1)
        mergedStamp = stamp;
}

// 1 when the notes here hold what the note file and the conflict copies
// beside it hold, 0 when that must wait (see mergeWaits, or the note file
// is not whole yet), -1 when memory ran out.
int MainWindow::takeIncomingChanges(DWORD now)
{
    NoteFileSync* sync = noteFileSync();
    if (!sync)
        return 1;
    const int changed = sync->changedSinceWritten();
    if (!changed && !hasConflictCopies(noteFolder.chars()))
        return 1;
    if (mergeWaits())
        return 0;
    const Noteboard* board = tabs.currentBoard();
    const Note* selected = list.selectedNote();
    int result = 1;
    if (changed) {
        String path = notePathOf(NOTE_FILE_NAME);
        result = sync->mergeInto(*noteFile, path.chars(), editHold);
        if (result == 0 && !stayedUnreadable(now, path))
            return 0;
        unreadableSince = 0;
    }
    if (result >= 0 && mergeConflictCopies(*noteFile, *sync, editHold) < 0)
        result = -1;
    showMergedNotes(board, selected);
    // Unless the notes here are the note file's, the next save writes them.
    if (result == 1 && changed && !noteFile->isModified(1)) {
        if (sync->notesDifferFromTaken()) {
            noteFile->getBoards().setModified(1, 0);
            sync->answerTaken();
        } else
            sync->tookAsWritten();
    }
    return result;
}

// A merge frees notes: it waits while an edit in place, an alarm pass or a
// dialog other than the note dialog may hold one. The note dialog works on
// a copy, and the note it will write to stays through the merge.
int MainWindow::mergeWaits() const
{
    return labelEditing || alarmCheckBusy || (!IsWindowEnabled(hwnd) && !editHold);
}

// A note file that does not load whole for long is not one on its way:
// it is kept as the damaged copy, and the next save writes the notes here.
int MainWindow::stayedUnreadable(DWORD now, const String& path)
{
    if (unreadableSince == 0) {
        unreadableSince = now | 1;
        return 0;
    }
    if (int32_t(now - unreadableSince) < int32_t(UNREADABLE_MS))
        return 0;
    String damaged = notePathOf(DAMAGED_FILE_NAME);
    copyToFile(path.chars(), damaged.chars());
    noteFile->setModified(1, 1);
    return 1;
}

// The board and the note the user was on stay where they still are; the
// pointers are only compared, as the merge may have freed them.
void MainWindow::showMergedNotes(const Noteboard* board, const Note* selected)
{
    fillTabs();
    const int index = tabs.indexOfBoard(board);
    tabs.select(index >= 0 ? index : 0);
    refreshList();
    const int row = list.findNote(selected);
    if (row >= 0)
        list.selectRow(row);
}
