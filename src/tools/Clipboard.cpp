#include "tools/Clipboard.h"

#include <cstring>

int copyTextToClipboard(HWND owner, const char* text)
{
    if (!text || !OpenClipboard(owner))
        return 0;
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (!block) {
        CloseClipboard();
        return 0;
    }
    void* target = GlobalLock(block);
    if (!target || !EmptyClipboard()) {
        if (target)
            GlobalUnlock(block);
        GlobalFree(block);
        CloseClipboard();
        return 0;
    }
    std::memcpy(target, text, size);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_TEXT, block)) {
        GlobalFree(block);
        CloseClipboard();
        return 0;
    }
    // The clipboard owns the block now.
    CloseClipboard();
    return 1;
}
