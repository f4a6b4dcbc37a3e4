#pragma once
// Resource numbers shared by the resource script and the code.

// Accelerator tables.
#define IDR_MAIN_ACCELERATORS 101
#define IDR_EDIT_ACCELERATORS 102

// Icons and the note list's pictures.
#define IDI_ABOUT 103
#define IDI_TRAY 104
#define IDI_ALERT 105
#define IDB_NOTE_IMAGES 106
// The same pictures at 150 % and 200 %.
#define IDB_NOTE_IMAGES_150 117
#define IDB_NOTE_IMAGES_200 118

// Menus: the menu bar and the notification-area menus.
#define IDR_MAIN_MENU 105
#define IDR_TRAY_MENU 110

// Dialogs.
#define IDD_ALARM 108
#define IDD_ABOUT 109

// Commands.
#define IDM_EXIT 106
#define IDM_ABOUT 303
#define IDM_ADD_NOTE 40001
#define IDM_EDIT_NOTE 40002
#define IDM_DELETE_NOTE 40003
#define IDM_OPEN_LINKED_FILE 40004
#define IDM_HIDE 40005
#define IDM_SHOW 40006
#define IDM_UNDO_DELETE 40007
#define IDM_PRINT_ALL 40009
#define IDM_EXPORT_FILE 40010
#define IDM_EXPORT_CLIPBOARD 40011
#define IDM_CUT_NOTE 40012
#define IDM_COPY_NOTE 40013
#define IDM_PASTE_NOTE 40014
#define IDM_HELP 40015
#define IDM_ADD_NOTEBOARD 40016
#define IDM_RENAME_NOTEBOARD 40017
#define IDM_DELETE_NOTEBOARD 40018
#define IDM_OPTIONS 40019
#define IDM_PRINT_NOTE 40020
#define IDM_FIND 40021
#define IDM_PRINT_NOTEBOARD 40022
#define IDM_LICENSE 40023
// The keys that go to the next and the previous noteboard, round the tabs.
#define IDM_NEXT_BOARD 40024
#define IDM_PREVIOUS_BOARD 40025
