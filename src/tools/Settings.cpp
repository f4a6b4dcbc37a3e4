/*
 * Keeps the program's options as one versioned record and answers whether it needs saving. The
 * fields are read and written one after another without names, so read and write must keep the
 * same order. The three fonts carry their own modified state, which deep calls take in.
 */
#include "tools/Settings.h"

#include "store/Stream.h"

namespace {
const uint16_t SETTINGS_VERSION = 2;

int readRect(Stream& stream, RECT& rect)
{
    int32_t sides[4];
    // The rectangle is assigned only after all four sides were read, so a failure leaves it as it
    // was.
    if (!stream.readInt32Block(sides, 4))
        return 0;
    rect.left = sides[0];
    rect.top = sides[1];
    rect.right = sides[2];
    rect.bottom = sides[3];
    return 1;
}

int writeRect(Stream& stream, const RECT& rect)
{
    const int32_t sides[] = {int32_t(rect.left), int32_t(rect.top), int32_t(rect.right), int32_t(rect.bottom)};
    return stream.writeInt32Block(sides, 4);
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
    // lastSaved is not asked: write stores the current time instead of that field.
    return deep && (tabFont.isModified(1) || listFont.isModified(1) || printFont.isModified(1));
}

void Settings::setModified(int value, int deep)
{
    markModified(value);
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
    // The chain stops at the first failure, and fields read before it keep their new values.
    if (!stream.readInt32(saveWindowPosition) || !readRect(stream, windowRect) || !tabFont.read(stream) ||
        !listFont.read(stream) || !printFont.read(stream) || !stream.readInt32(monthFirstDates) ||
        !stream.readInt32(popDialogForAlarms) || !lastSaved.read(stream) || !stream.readInt32(alwaysOnTop) ||
        !stream.readInt32(timestampNewNotes))
        return 0;
    // The last two options keep the values they had, in a new object 0 and 1.
    if (stored == 1)
        return 1;
    return stream.readInt32(simpleEditByDefault) && stream.readInt32(startAutomatically);
}

int Settings::write(Stream& stream) const
{
    // The time goes into a local because write is const; lastSaved itself stays unchanged.
    DateTime now;
    now.setNow();
    return Persistent::write(stream) && writeVersion(stream, SETTINGS_VERSION) &&
           stream.writeInt32(saveWindowPosition) && writeRect(stream, windowRect) && tabFont.write(stream) &&
           listFont.write(stream) && printFont.write(stream) && stream.writeInt32(monthFirstDates) &&
           stream.writeInt32(popDialogForAlarms) && now.write(stream) && stream.writeInt32(alwaysOnTop) &&
           stream.writeInt32(timestampNewNotes) && stream.writeInt32(simpleEditByDefault) &&
           stream.writeInt32(startAutomatically);
}
