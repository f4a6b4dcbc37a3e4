#pragma once
#include <windows.h>

// The title and text fields of the note dialogs take as much as a note can
// hold, not the edit control's own few thousand characters.
void allowWholeNote(HWND dialog, int titleField, int textField);
// Answers a field's EN_MAXTEXT, which comes before the control cuts what is
// typed or pasted: the user is told that only the part that fits is taken.
void tellNoteTooLong(HWND dialog);
