#include "tools/Settings.h"

#include "store/Stream.h"

namespace {
const uint16_t SETTINGS_VERSION = 2;

int readRect(Stream& stream, RECT& rect)
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!stream.readInt32(left) || !stream.readInt32(top) || !stream.readInt32(right) || !stream.readInt32(bottom))
        return 0;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return 1;
}

int writeRect(Stream& stream, const RECT& rect)
{
    return stream.writeInt32(int32_t(rect.left)) && stream.writeInt32(int32_t(rect.top)) &&
           stream.writeInt32(int32_t(rect.right)) && stream.writeInt32(int32_t(rect.bottom));
}
}

Settings::Settings()
{
    lastSaved.setNow();
    lastSaved.setModified(0, 1);
}

int Settings::isModified(int deep) const
{
    if (modified)
        return 1;
    return deep && (tabFont.isModified(1) || listFont.isModified(1) || printFont.isModified(1));
}

void Settings::setModified(int value, int deep)
{
    modified = value;
    if (!deep)
        return;
    tabFont.setModified(value, 1);
    listFont.setModified(value, 1);
    printFont.setModified(value, 1);
}

// Version 1 ends after timestampNewNotes; version 0 has no body.
int Settings::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, SETTINGS_VERSION, stored))
        return 0;
    if (stored == 0)
        return 1;
    if (!stream.readInt32(saveWindowPosition) || !readRect(stream, windowRect) || !tabFont.read(stream) ||
        !listFont.read(stream) || !printFont.read(stream) || !stream.readInt32(monthFirstDates) ||
        !stream.readInt32(popDialogForAlarms) || !lastSaved.read(stream) || !stream.readInt32(alwaysOnTop) ||
        !stream.readInt32(timestampNewNotes))
        return 0;
    if (stored == 1)
        return 1;
    return stream.readInt32(simpleEditByDefault) && stream.readInt32(startAutomatically);
}

int Settings::write(Stream& stream) const
{
    DateTime now;
    now.setNow();
    return Persistent::write(stream) && writeVersion(stream, SETTINGS_VERSION) &&
           stream.writeInt32(saveWindowPosition) && writeRect(stream, windowRect) && tabFont.write(stream) &&
           listFont.write(stream) && printFont.write(stream) && stream.writeInt32(monthFirstDates) &&
           stream.writeInt32(popDialogForAlarms) && now.write(stream) && stream.writeInt32(alwaysOnTop) &&
           stream.writeInt32(timestampNewNotes) && stream.writeInt32(simpleEditByDefault) &&
           stream.writeInt32(startAutomatically);
}
