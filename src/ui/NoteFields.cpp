/*
 * Raises the limit of a note's two edit fields to String::MAX_LENGTH and warns the user when a
 * field is full.
 */
#include "ui/NoteFields.h"

#include <initializer_list>

#include "res/StringIds.h"
#include "store/String.h"
#include "tools/ShellRoutines.h"

void allowWholeNote(HWND dialog, int titleField, int textField)
{
    for (int field : {titleField, textField})
        SendDlgItemMessageA(dialog, field, EM_SETLIMITTEXT, WPARAM(String::MAX_LENGTH), 0);
}

void tellNoteTooLong(HWND dialog)
{
    messageBoxId(dialog, STR_NOTE_TOO_LONG, MB_ICONWARNING);
}
