#include "app/NotesApp.h"

#include <commctrl.h>

#include <new>

#include "app/BringForward.h"
#include "app/LegacyCodePage.h"
#include "app/ModalPopup.h"
#include "app/NoteFileSave.h"
#include "app/WindowBase.h"
#include "res/StringIds.h"
#include "store/NoteFile.h"
#include "store/NoteFileSync.h"
#include "store/NoteMerge.h"
#include "store/Persistent.h"
#include "store/TextEncoding.h"
#include "tools/ShellRoutines.h"
#include "ui/MainWindow.h"
#include "ui/WindowPlacement.h"

NotesApp::~NotesApp()
{
    delete window;
    delete noteFile;
    setNoteFileSync(nullptr);
    delete sync;
    if (instanceMutex)
        CloseHandle(instanceMutex);
}

namespace {
const char* const INSTANCE_MUTEX_NAME = "Pinwick.OneInstance";

// A backup or sync program at logon may hold the note file for a moment
// without letting it be read: it is waited for, a few seconds at most.
const int READ_TRIES = 25;
const DWORD READ_PAUSE_MS = 200;

bool existsButCannotBeOpened(const char* path)
{
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(file);
    return false;
}

void waitUntilReadable(const char* path)
{
    for (int attempt = 1; attempt < READ_TRIES && existsButCannotBeOpened(path); ++attempt)
        Sleep(READ_PAUSE_MS);
}
}

// The main window exists only once start-up has asked its questions, so a
// named mutex, taken first, tells that another instance is on its way.
int NotesApp::initApplication()
{
    if (!AppBase::initApplication())
        return 0;
    instanceMutex = CreateMutexA(nullptr, FALSE, INSTANCE_MUTEX_NAME);
    const bool another = instanceMutex && GetLastError() == ERROR_ALREADY_EXISTS;
    String caption(STR_CAPTION);
    HWND running = FindWindowA(WINDOW_CLASS_NAME, caption.chars());
    if (running) {
        // A dialog of the running one in front, not its disabled window.
        HWND popup = modalPopupOf(running);
        bringForward(running);
        if (popup != running)
            bringPopupForward(popup);
        return 0;
    }
    return another ? 0 : 1;
}

int NotesApp::initInstance()
{
    if (!AppBase::initInstance())
        return 0;
    InitCommonControls();
    // Older Windows ignores the manifest's UTF-8: the program then speaks
    // the system's code page, as the note file does.
    setLegacyCodePage(GetACP() == CP_UTF8 ? systemLegacyCodePage() : 0);
    noteFile = new (std::nothrow) NoteFile;
    if (!noteFile)
        return 0;
    String notePath = notePathOf(NOTE_FILE_NAME);
    String backupPath = notePathOf(BACKUP_FILE_NAME);
    takeChosenFolder(notePath);
    waitUntilReadable(notePath.chars());
    const int firstStart = isFirstStart(notePath, backupPath);
    if (firstStart) {
        // A new note file is made without a question: there is nothing
        // the user could lose or recover.
        noteFile->setModified(1, 1);
    } else if (!noteFile->loadFromFile(notePath.chars())) {
        // Nothing may change a note file that failed to load and has no
        // copy. The tree of a failed load counts as unchanged, so the exit
        // writes nothing either.
        int keptDamaged = 0;
        if (!keepDamagedCopy(notePath, keptDamaged)) {
            messageBoxId(nullptr, STR_NOTE_FILE_UNREADABLE, MB_ICONWARNING);
            return 0;
        }
        if (!loadKeptCopy(notePath) && !recoverFromFailedLoad(backupPath, keptDamaged))
            return 0;
    } else {
        makeBackup(notePath, backupPath);
    }
    if (!startSync(notePath))
        return 0;
    if (!noteFile->addDefaultBoardIfNone())
        return 0;
    if (firstStart)
        saveNoteFile(*noteFile);
    RECT start = startRect(noteFile->getSettings());
    window = new (std::nothrow) MainWindow(noteFile);
    if (!window)
        return 0;
    if (!window->create(start.left, start.top, start.right - start.left, start.bottom - start.top, instance)) {
        messageBoxId(nullptr, STR_WINDOW_FAILED, MB_ICONWARNING);
        return 0;
    }
    ShowWindow(window->handle(), SW_HIDE);
    UpdateWindow(window->handle());
    mainWindow = window;
    return 1;
}

// A new install or a portable copy just unpacked: no note file, no backup,
// no damaged copy, and no copy that a save broke off from.
int NotesApp::isFirstStart(const String& notePath, const String& backupPath)
{
    String damagedPath = notePathOf(DAMAGED_FILE_NAME);
    String kept;
    String elsewhere;
    const char* const paths[] = {notePath.chars(), backupPath.chars(), damagedPath.chars(),
                                 Persistent::temporaryPathOf(notePath.chars(), kept) ? kept.chars() : "",
                                 Persistent::temporaryPathElsewhere(notePath.chars(), elsewhere) ? elsewhere.chars() : ""};
    if (notePath.isEmpty())
        return 0;
    for (const char* path : paths)
        if (*path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            return 0;
    return 1;
}

// Whatever lay beyond the break would be lost with the next save: keep the
// file as it was. 0 when there is a note file and no copy could be made;
// kept tells whether a copy was made.
int NotesApp::keepDamagedCopy(const String& notePath, int& kept)
{
    kept = 0;
    if (GetFileAttributesA(notePath.chars()) == INVALID_FILE_ATTRIBUTES)
        return 1;
    String damagedPath = notePathOf(DAMAGED_FILE_NAME);
    kept = copyToFile(notePath.chars(), damagedPath.chars());
    return kept;
}

// A save that broke off while it wrote the note file in place has kept its
// complete temporary file, beside the note file or in the temporary
// folder: the newest whole copy there is, newer than the backup. Both are
// named after the file the note file's path leads to, as the save names
// them.
int NotesApp::loadKeptCopy(const String& notePath)
{
    String target;
    String kept;
    String elsewhere;
    Persistent::finalPathOf(notePath.chars(), target);
    if (!Persistent::temporaryPathOf(target.chars(), kept) || !loadWholeFrom(kept)) {
        if (!Persistent::temporaryPathElsewhere(target.chars(), elsewhere) || !loadWholeFrom(elsewhere))
            return 0;
    }
    // Not yet the note file: the next save writes it.
    noteFile->setModified(1, 1);
    return 1;
}

// Takes the tree of the file when all of it loads.
int NotesApp::loadWholeFrom(const String& path)
{
    auto* whole = new (std::nothrow) NoteFile;
    if (!whole || !whole->loadFromFile(path.chars())) {
        delete whole;
        return 0;
    }
    delete noteFile;
    noteFile = whole;
    return 1;
}

int NotesApp::recoverFromFailedLoad(const String& backupPath, int keptDamaged)
{
    int fromBackup = 0;
    if (messageBoxId(nullptr, STR_LOAD_FAILED, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        auto* backup = new (std::nothrow) NoteFile;
        if (!backup)
            return 0;
        if (backup->loadFromFile(backupPath.chars())) {
            messageBoxId(nullptr, STR_BACKUP_LOADED, MB_ICONINFORMATION);
            delete noteFile;
            noteFile = backup;
            fromBackup = 1;
        } else {
            messageBoxId(nullptr, STR_BACKUP_FAILED, MB_ICONWARNING);
            delete backup;
        }
    }
    // Without a note file to keep, the backup is the last copy of the notes
    // the user goes on without: the next start's backup would replace it
    // with the notes of this run.
    if (!fromBackup && !keptDamaged && GetFileAttributesA(backupPath.chars()) != INVALID_FILE_ATTRIBUTES) {
        String damagedPath = notePathOf(DAMAGED_FILE_NAME);
        copyToFile(backupPath.chars(), damagedPath.chars());
    }
    // The whole tree counts as changed, so the next save writes all of it.
    noteFile->setModified(1, 1);
    return 1;
}

// The backup is a copy of the note file just read, which stays where it is
// until the save below replaces it whole: the folder never lacks a
// complete note file, however the start ends. A note file already in the
// form a save writes is not written again: it holds what the save would.
void NotesApp::makeBackup(const String& notePath, const String& backupPath)
{
    if (!copyToFile(notePath.chars(), backupPath.chars())) {
        messageBoxId(nullptr, STR_RENAME_FAILED, MB_ICONWARNING);
        return;
    }
    if (isNoteFileReadOnly()) {
        messageBoxId(nullptr, STR_NOTE_FILE_READ_ONLY, MB_ICONWARNING);
        return;
    }
    if (noteFile->loadedInCurrentForm())
        return;
    if (!noteFile->saveToFile(notePath.chars()))
        messageBoxId(nullptr, STR_SAVE_FAILED, MB_ICONWARNING);
}

// A folder chosen in Options is taken at this start: the notes move along
// from where they were when it has no note file yet (the old one stays
// where it was), or join those there when the user asked for the two to
// be merged. Without a folder named as their old place (a settings file
// written by hand) they come from beside the program.
void NotesApp::takeChosenFolder(const String& notePath)
{
    String from = previousNoteFolder();
    String here = notePathIn(from, NOTE_FILE_NAME);
    const int sameFile = lstrcmpiA(here.chars(), notePath.chars()) == 0;
    if (!from.isEmpty()) {
        forgetPreviousNoteFolder();
        // What was kept of the old folder's note file would be merged into
        // the new one's as if it were the same file.
        if (!sameFile) {
            DeleteFileA(pathInProgramDir(LAST_WRITTEN_FILE_NAME).chars());
            DeleteFileA(pathInProgramDir(SYNC_BASE_FILE_NAME).chars());
        }
    }
    if (here.isEmpty() || sameFile || GetFileAttributesA(here.chars()) == INVALID_FILE_ATTRIBUTES)
        return;
    if (GetFileAttributesA(notePath.chars()) == INVALID_FILE_ATTRIBUTES) {
        copyToFile(here.chars(), notePath.chars());
        return;
    }
    if (!chosenFolderMerges())
        return;
    NoteFile ours;
    NoteFile theirs;
    NoteFile none;
    if (ours.loadFromFile(notePath.chars()) && theirs.loadFromFile(here.chars()) &&
        mergeNotes(none, theirs, ours) >= 0 && ours.saveToFile(notePath.chars()))
        forgetFolderMerge();
}

// A note file in a chosen folder may be changed by another computer: what
// this one last wrote joins it when a sync engine replaced it meanwhile,
// and so do the conflict copies the sync engine left. 0 when memory ran
// out.
int NotesApp::startSync(const String& notePath)
{
    if (chosenNoteFolder().isEmpty())
        return 1;
    String last = pathInProgramDir(LAST_WRITTEN_FILE_NAME);
    String base = pathInProgramDir(SYNC_BASE_FILE_NAME);
    sync = new (std::nothrow) NoteFileSync(notePath.chars(), last.chars(), base.chars());
    if (!sync)
        return 0;
    setNoteFileSync(sync);
    const int merged = sync->mergeLastWrite(*noteFile);
    if (merged < 0)
        return 0;
    if (merged == 0) {
        // The first start here in this folder: its history begins.
        copyToFile(notePath.chars(), base.chars());
        sync->tookAsRead(*noteFile);
    }
    return mergeConflictCopies(*noteFile, *sync) >= 0;
}

int NotesApp::exitInstance()
{
    if (noteFile && noteFile->isModified(1)) {
        if (sync && sync->changedSinceWritten())
            sync->mergeInto(*noteFile, notePathOf(NOTE_FILE_NAME).chars());
        saveNoteFile(*noteFile);
    }
    return AppBase::exitInstance();
}
