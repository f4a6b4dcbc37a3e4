/*
 * Copies a window's text through a heap buffer one byte longer than the reported length, for the
 * closing zero.
 */
#include "app/WindowText.h"

#include <cstdlib>

String windowText(HWND window)
{
    String result;
    const int length = GetWindowTextLengthA(window);
    char* text = static_cast<char*>(malloc(size_t(length) + 1));
    if (!text)
        return result;
    // Leaves an empty string if GetWindowTextA copies nothing.
    text[0] = 0;
    GetWindowTextA(window, text, length + 1);
    result.append(text);
    result.setModified(0, 0);
    free(text);
    return result;
}
