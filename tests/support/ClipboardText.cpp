/*
 * Reads the clipboard as ANSI text, copying it while the memory is locked and closing the
 * clipboard once it was opened.
 */
#include "support/ClipboardText.h"

#include <windows.h>

std::string clipboardText()
{
    std::string text = "<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
