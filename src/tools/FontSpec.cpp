/*
 * Keeps one LOGFONTA as a stored record: it starts from a stock font, is replaced whole by a
 * setter that marks it modified, and goes to and from a stream as base data, version, then raw
 * bytes, in the same order both ways.
 */
#include "tools/FontSpec.h"

#include <cstring>

#include "store/Stream.h"

namespace {
const uint16_t FONT_VERSION = 1;
}

// The record starts zeroed, so the bytes after the face name's terminator,
// which the font functions leave alone, are stored as zeros.
FontSpec::FontSpec(int useFixedFont)
{
    memset(&logFont, 0, sizeof logFont);
    GetObjectA(GetStockObject(useFixedFont ? SYSTEM_FIXED_FONT : SYSTEM_FONT), sizeof logFont, &logFont);
}

FontSpec& FontSpec::copyFrom(const FontSpec& other)
{
    memcpy(&logFont, &other.logFont, sizeof logFont);
    setModified(1, 0);
    return *this;
}

void FontSpec::setLogFont(const LOGFONTA& font)
{
    logFont = font;
    setModified(1, 0);
}

String FontSpec::description() const
{
    char face[LF_FACESIZE + 1];
    memcpy(face, logFont.lfFaceName, LF_FACESIZE);
    // A face name may fill the whole array without a terminator, hence the extra byte.
    face[LF_FACESIZE] = 0;
    return String(face);
}

int FontSpec::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, FONT_VERSION, stored))
        return 0;
    // Version 0 carries no font bytes: the current font stays.
    if (stored == 0)
        return 1;
    return stream.read(&logFont, sizeof logFont);
}

int FontSpec::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, FONT_VERSION) && stream.write(&logFont, sizeof logFont);
}
