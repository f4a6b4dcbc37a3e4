// The stock fonts as the Windows build reports them under Wine.
#include <cstddef>
#include <cstring>

#include "HostApi.h"

namespace {
struct StockFont {
    LONG height;
    LONG width;
    LONG weight;
    BYTE pitchAndFamily;
    const char* face;
};

const StockFont systemFont = {16, 7, 700, 0x22, "System"};
const StockFont systemFixedFont = {16, 0, 400, 0x31, "Courier"};

const StockFont* stockFont(HGDIOBJ object)
{
    if (object == &systemFont)
        return &systemFont;
    if (object == &systemFixedFont)
        return &systemFixedFont;
    return nullptr;
}
}

HGDIOBJ GetStockObject(int object)
{
    switch (object) {
    case SYSTEM_FONT:
        return const_cast<StockFont*>(&systemFont);
    case SYSTEM_FIXED_FONT:
        return const_cast<StockFont*>(&systemFixedFont);
    default:
        return nullptr;
    }
}

// Like the real one, it writes the fields, the face name up to its
// terminator and the last byte of the name field; the bytes between keep
// what they held. A short buffer gets the leading bytes only.
int GetObjectA(HGDIOBJ object, int size, void* buffer)
{
    const StockFont* font = stockFont(object);
    if (!font || size < 0)
        return 0;
    if (!buffer)
        return int(sizeof(LOGFONTA));
    LOGFONTA full;
    memset(&full, 0, sizeof full);
    full.lfHeight = font->height;
    full.lfWidth = font->width;
    full.lfWeight = font->weight;
    full.lfPitchAndFamily = font->pitchAndFamily;
    strncpy(full.lfFaceName, font->face, LF_FACESIZE - 1);
    const size_t nameEnd = offsetof(LOGFONTA, lfFaceName) + strlen(font->face) + 1;
    const size_t wanted = size_t(size) < sizeof(LOGFONTA) ? size_t(size) : sizeof(LOGFONTA);
    memcpy(buffer, &full, wanted < nameEnd ? wanted : nameEnd);
    if (wanted == sizeof(LOGFONTA))
        static_cast<LOGFONTA*>(buffer)->lfFaceName[LF_FACESIZE - 1] = 0;
    return int(wanted);
}
