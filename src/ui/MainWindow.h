#pragma once
#include <cstdint>

#include "app/WindowBase.h"
#include "ui/NoteListView.h"
#include "ui/NoteboardTabs.h"

class Note;
class Noteboard;
class NoteFile;
struct MergeHold;
#include "store/String.h"

// Pinwick's one top-level window: the noteboard tabs over the list of the
// current board's notes, with the menu bar, the accelerators and the
// timers. Closing or minimising only hides it.
class MainWindow : public WindowBase {
public:
    explicit MainWindow(NoteFile* noteFile);
    ~MainWindow() override;

    int create(int x, int y, int width, int height, HINSTANCE instance);
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int preTranslateMessage(MSG* msg) override;

    void applyFonts();
    void applyAlwaysOnTop();
    void saveWindowRect();
    void refreshList();
    void showNote(Note* note);
    // The saves while Pinwick runs (MainWindowSaving.cpp): the periodic
    // one, and the one that follows every change once the changes have
    // paused; now is the tick count of the moment.
    void autoSaveTick();
    void promptSaveTick(DWORD now);
    // The sync engine's changes of the note file: MainWindowSync.cpp.
    void pollNoteFolder(DWORD now);
    int takeIncomingChanges(DWORD now);

    // The commands; the alarm dialog also deletes and edits through them.
    void onAddNote();
    void onEditNote();
    void onDeleteNote();
    void onCutNote();
    void onCopyNote();
    void onPasteNote();
    void onUndoDelete();
    void onOpenLinkedFile();
    void onAddNoteboard();
    void onRenameNoteboard();
    void onDeleteNoteboard();
    // Shows the board step tabs on, round from the last to the first.
    void onSwitchBoard(int step);
    // Greys the menu bar's items that cannot act now; its sub-menus are
    // also the context menus.
    void updateMenus();
    // Runs the note dialogs on a copy of the note, which the note takes only
    // when the user accepts: 1 then, else 0. A new note is to go to board.
    // Another computer's changes are merged in while the dialogs are open;
    // the note and the board stay through that.
    int editNote(Note* note, Noteboard* board = nullptr);
    int isLabelEditing() const { return labelEditing; }

    // The alarm monitor: one pass announces at most one due note.
    void checkAlarms(int forced);
    Note* findDueNote();
    // The notification-area icon.
    void setTrayAlert(int alert);
    int isTrayAlert() const { return trayAlert; }
    int activateModalPopup(int bringForward);
    int serviceDueAlarm(int run);

    NoteboardTabs& boardTabs() { return tabs; }
    NoteListView& noteList() { return list; }

    static const UINT_PTR ALARM_TIMER = 1000;
    static const UINT_PTR AUTO_SAVE_TIMER = 1001;
    static const UINT_PTR FORCED_ALARM_TIMER = 1002;
    static const UINT_PTR PROMPT_SAVE_TIMER = 1003;
    // Brings in the tabs still to come, some at each tick, between which
    // the program waits for input as it does once started.
    static const UINT_PTR TAB_FILL_TIMER = 1004;
    static const int AUTO_SAVE_TICKS = 10;
    // A change is saved once no object has changed for this long; a save
    // that failed is tried again after the longer time, changed or not.
    static const DWORD SAVE_QUIET_MS = 2000;
    static const DWORD SAVE_RETRY_MS = 10000;
    // A note file changed from elsewhere is read once it has been still this
    // long, looked at every so often, and taken as damaged when it stays
    // unreadable.
    static const DWORD FOLDER_SETTLE_MS = 1000;
    static const DWORD FOLDER_LOOK_MS = 2000;
    static const DWORD UNREADABLE_MS = 30000;
    static const DWORD END_WAIT_MS = 10000;
    static const UINT TRAY_NOTIFY = WM_USER + 10;
    static const UINT TRAY_ICON_ID = 104;
    // Passes that find the window disabled before the delay is told.
    static const int ALARM_DELAY_PASSES = 12;

private:
    using WindowBase::create;

    LRESULT onCreate();
    void onDestroy();
    void onActivate();
    void onPaint();
    BOOL onQueryEndSession();
    void onEndSession();
    void onGetMinMaxInfo(MINMAXINFO* info);
    void onDpiChanged(int dpi, const RECT& suggested);
    void applyFontsAtDpi(int dpi);
    LRESULT onNotify(int controlId, NMHDR* header);
    LRESULT onCommand(WPARAM wParam, LPARAM lParam);
    void onListNotify(NMHDR* header);
    void onTabsNotify(NMHDR* header);
    void onBeginLabelEdit(NMHDR* header);
    void onEndLabelEdit(NMHDR* header);
    LRESULT onSysCommand(WPARAM wParam, LPARAM lParam);
    void onTimer(UINT_PTR id);
    void layout();
    void fillTabs();
    void onExit();
    int saveBeforeEnd();
    int stayedUnreadable(DWORD now, const String& path);
    void showMergedNotes(const Noteboard* board, const Note* selected);
    int mergeWaits() const;
    int letGoOfHeld(const MergeHold& hold, Note* note, Noteboard* board, int keeps);
    void backgroundSave(DWORD now);
    void saveAt(DWORD when);
    void onShow();
    void onAbout();
    // The tools: MainWindowTools.cpp.
    void onOptions();
    void onFind();
    void onExportToClipboard();
    void onExportToFile();
    void printWithPrintFont(const String& text);
    void onPrintAll();
    void onPrintNoteboard();
    void onPrintNote();
    void onHelp();
    void onLicense();

    // Both give the alarm dialog's result, ALARM_NO_NOTE when none ran.
    int handleDueNote(Note* note, int forced);
    void autoStartNote(Note* note);
    // Leaves the announced note selected, for the edit that may follow.
    int showAlarm(Note* note);
    void returnFocus(HWND control);
    HWND alarmBoxOwner() const;
    void addTrayIcon();
    void removeTrayIcon();
    LRESULT onTrayNotify(WPARAM id, LPARAM mouseMessage);
    LRESULT onContextMenu();
    void trackPopupMenu(HMENU menu);

    NoteFile* noteFile;
    HACCEL mainAccelerators = nullptr;
    HACCEL editAccelerators = nullptr;
    int labelEditing = 0;
    HICON trayIcon = nullptr;
    HICON alertIcon = nullptr;
    HMENU trayMenu = nullptr;
    NoteboardTabs tabs;
    NoteListView list;
    // The fonts the two controls show; replaced ones are deleted.
    HFONT tabFont = nullptr;
    HFONT listFont = nullptr;
    int autoSaveCountdown = AUTO_SAVE_TICKS;
    // A save nobody asked for is under way, or its failure's box is open.
    int saving = 0;
    // The change count last seen, and the save it asks for.
    uint32_t seenChanges = 0;
    int saveDue = 0;
    DWORD saveDueAt = 0;
    // A failed save was reported: the next ones are not, until one succeeds.
    int saveFailureTold = 0;
    // The note file in a synced folder: its size and time as last seen, since
    // when, the next look for changes, and since when it has not loaded.
    // The chosen folder of the note file, or empty.
    String noteFolder;
    uint64_t folderStamp = 0;
    uint64_t mergedStamp = 0;
    DWORD folderStampSince = 0;
    DWORD nextFolderLook = 0;
    DWORD unreadableSince = 0;
    // What the open note dialog holds through a merge, while it is open.
    MergeHold* editHold = nullptr;
    int alarmCheckBusy = 0;
    int delayCountdown = ALARM_DELAY_PASSES;
    int trayAlert = 0;
    // Sent to every top-level window when the notification area starts anew.
    UINT taskbarCreated = 0;
};
