#pragma once
#include "app/WindowBase.h"
#include "ui/NoteListView.h"
#include "ui/NoteboardTabs.h"

class Note;
class NoteFile;
class String;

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
    void autoSaveTick();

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
    // Greys the menu bar's items that cannot act now; its sub-menus are
    // also the context menus.
    void updateMenus();
    // Runs the note dialogs on a copy of the note, which the note takes only
    // when the user accepts: 1 then, else 0.
    int editNote(Note* note);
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
    static const int AUTO_SAVE_TICKS = 10;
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
    void onEndSession();
    void onGetMinMaxInfo(MINMAXINFO* info);
    LRESULT onNotify(int controlId, NMHDR* header);
    LRESULT onCommand(WPARAM wParam, LPARAM lParam);
    void onListNotify(NMHDR* header);
    void onTabsNotify(NMHDR* header);
    void onBeginLabelEdit(NMHDR* header);
    void onEndLabelEdit(NMHDR* header);
    LRESULT onSysCommand(WPARAM wParam, LPARAM lParam);
    void onTimer(UINT_PTR id);
    void layout();
    void onExit();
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
    int autoSaving = 0;
    int alarmCheckBusy = 0;
    int delayCountdown = ALARM_DELAY_PASSES;
    int trayAlert = 0;
    // Sent to every top-level window when the notification area starts anew.
    UINT taskbarCreated = 0;
};
