#pragma once
#include <windows.h>

// 1 once the user asked the running print job to stop; reset at the start
// of every job.
extern int printCancelled;
// The progress box of the running job, else null.
extern HWND printProgressWindow;

// Asks for a printer and prints the text, word-wrapped inside half-inch
// margins, with a progress box that can cancel the job. The font is made
// for the screen; the job uses a copy of it scaled to the printer. The
// caller keeps the font. A job that the printer refuses, or that runs out
// of memory, is aborted and the user told (STR_PRINT_FAILED); nothing is
// reported back to the caller.
void printText(HWND owner, const char* text, HFONT font);

// Keeps the messages flowing while the job runs; FALSE aborts it.
BOOL CALLBACK printAbortProc(HDC printer, int error);
