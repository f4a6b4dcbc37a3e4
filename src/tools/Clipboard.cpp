#include "tools/Clipboard.h"

#include <cstdlib>
#include <cstring>

#include "store/TextEncoding.h"

namespace {
// A block of global memory for the clipboard, freed unless handed over.
class ClipboardBlock {
public:
    explicit ClipboardBlock(size_t size) : block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size)) {}
    ClipboardBlock(const ClipboardBlock&) = delete;
    ClipboardBlock& operator=(const ClipboardBlock&) = delete;
    ~ClipboardBlock()
    {
        if (block)
            GlobalFree(block);
    }

    // Gives the block to the clipboard in the format; 1 when it took it.
    int handOver(UINT format)
    {
        if (!SetClipboardData(format, block))
            return 0;
        block = nullptr;
        return 1;
    }

    HGLOBAL block;
};

// Programs that read Unicode get the text itself, not the bytes of a code
// page of theirs; a failure leaves the text of CF_TEXT alone.
void addUnicodeText(const char* text)
{
    int length = 0;
    WCHAR* wide = programTextToWide(text, &length);
    if (!wide)
        return;
    const size_t size = (size_t(length) + 1) * sizeof(WCHAR);
    ClipboardBlock unicode(size);
    void* target = unicode.block ? GlobalLock(unicode.block) : nullptr;
    if (target) {
        std::memcpy(target, wide, size);
        GlobalUnlock(unicode.block);
        unicode.handOver(CF_UNICODETEXT);
    }
    free(wide);
}
}

int copyTextToClipboard(HWND owner, const char* text)
{
    if (!text || !OpenClipboard(owner))
        return 0;
    const size_t size = std::strlen(text) + 1;
    ClipboardBlock bytes(size);
    if (!bytes.block) {
        CloseClipboard();
        return 0;
    }
    void* target = GlobalLock(bytes.block);
    if (!target || !EmptyClipboard()) {
        if (target)
            GlobalUnlock(bytes.block);
        CloseClipboard();
        return 0;
    }
    std::memcpy(target, text, size);
    GlobalUnlock(bytes.block);
    if (!bytes.handOver(CF_TEXT)) {
        CloseClipboard();
        return 0;
    }
    addUnicodeText(text);
    CloseClipboard();
    return 1;
}
