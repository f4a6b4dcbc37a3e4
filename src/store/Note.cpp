/*
 * Keeps a note's flags, alarm, title and text together and stores them as one versioned record,
 * which read and write must take in the same order. Flag and alarm changes mark the note itself as
 * modified. setTitle and setText leave that mark alone, so a change made through them can show
 * only in a deep isModified, which asks the parts.
 */
#include "store/Note.h"

#include "store/Stream.h"
#include "store/TextBuilder.h"

namespace {
const uint16_t NOTE_VERSION = 1;
}

// The base starts afresh instead of being copied; copyFrom then marks the new note as modified.
Note::Note(const Note& other) : Persistent()
{
    copyFrom(other);
}

Note& Note::copyFrom(const Note& other)
{
    alarm = other.alarm;
    flags = other.flags;
    title.assign(other.title);
    text.assign(other.text);
    setModified(1, 0);
    return *this;
}

int Note::isAlarmDue() const
{
    return hasAlarm() && alarm.isDue();
}

int Note::isAlarmDueAt(const DateTime& now) const
{
    return hasAlarm() && alarm.isDueAt(now);
}

void Note::setAlarm(const Alarm* value)
{
    flags = uint16_t(flags & ~NOTE_ALARM);
    if (value) {
        flags = uint16_t(flags | NOTE_ALARM);
        alarm = *value;
    }
    setModified(1, 0);
}

void Note::setFlag(uint16_t flag, int on)
{
    // Clearing first makes one path serve both cases: flags 0x5 with flag 0x4 switched off gives
    // 0x1.
    flags = uint16_t(flags & ~flag);
    if (on)
        flags = uint16_t(flags | flag);
    setModified(1, 0);
}

void Note::setFileLink(int on)
{
    setFlag(NOTE_FILE_LINK, on);
}

void Note::setAutoStart(int on)
{
    setFlag(NOTE_AUTO_START, on);
}

String Note::toText(int monthFirstDates) const
{
    TextBuilder out;
    appendText(out, monthFirstDates);
    return out.result();
}

void Note::appendText(TextBuilder& out, int monthFirstDates) const
{
    out.append(title.chars());
    out.append(out.pieces().lineBreak);
    if (hasAlarm()) {
        out.append(alarm.describe(monthFirstDates).chars());
        out.append(out.pieces().lineBreak);
    }
    // No line break is added after the label, so the linked path follows it directly.
    if (isFileLink())
        out.append(out.pieces().fileLabel);
    out.append(text.chars());
    out.append(out.pieces().lineBreak);
}

int Note::isModified(int deep) const
{
    if (modified)
        return 1;
    return deep && (alarm.isModified(1) || text.isModified(1) || title.isModified(1));
}

void Note::setModified(int value, int deep)
{
    markModified(value);
    if (!deep)
        return;
    alarm.setModified(value, 1);
    text.setModified(value, 1);
    title.setModified(value, 1);
}

// Flags and alarm come before title and text; neither is reset first.
int Note::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, NOTE_VERSION, stored))
        return 0;
    // Version 0 has no fields after it, so the members keep what they held.
    if (stored == 0)
        return 1;
    // Stops at the first failure, with the parts read before it already replaced.
    return stream.readInt16(flags) && alarm.read(stream) && title.read(stream) && text.read(stream);
}

int Note::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, NOTE_VERSION) && stream.writeInt16(flags) &&
           alarm.write(stream) && title.write(stream) && text.write(stream);
}
