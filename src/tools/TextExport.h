#pragma once
#include <windows.h>

class NoteboardList;

// The two export commands: every noteboard as plain text, to the
// clipboard or to a file the user names. The owner owns every box shown.

// A failure leaves the clipboard as it was, without a message.
void exportToClipboard(HWND owner, const NoteboardList& boards, int monthFirstDates);
// Asks for the file; failures show STR_OPEN_FILE_FAILED or STR_WRITE_FILE_FAILED.
void exportToFile(HWND owner, const NoteboardList& boards, int monthFirstDates);
// Writes the text and its terminating zero to the file, replacing it, after
// the UTF-8 byte order mark when the text is UTF-8 beyond ASCII; 1 on
// success, else the failure is reported.
int writeExportFile(HWND owner, const char* path, const char* text);
