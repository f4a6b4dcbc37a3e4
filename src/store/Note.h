#pragma once
#include <cstdint>

#include "alarm/Alarm.h"
#include "store/Persistent.h"
#include "store/String.h"

enum NoteFlag {
    NOTE_ALARM = 0x1,
    NOTE_FILE_LINK = 0x2,
    NOTE_AUTO_START = 0x4,
};

class TextBuilder;

// One note: title, text (or a linked file's path), flags and an alarm that
// is always there, active only with NOTE_ALARM. Class id 4.
class Note : public Persistent {
public:
    Note() = default;
    // A new note whose alarm, not yet active, is a copy of the given one.
    explicit Note(const Alarm& inactiveAlarm) : alarm(inactiveAlarm) {}
    Note(const Note& other);
    Note& operator=(const Note&) = delete;

    // Takes the other's alarm, all its flag bits, title and text.
    Note& copyFrom(const Note& other);

    const char* getTitle() const { return title.chars(); }
    const char* getText() const { return text.chars(); }
    void setTitle(const char* value) { title.assign(value); }
    void setText(const char* value) { text.assign(value); }
    uint16_t getFlags() const { return flags; }

    int hasAlarm() const { return (flags & NOTE_ALARM) != 0; }
    int isFileLink() const { return (flags & NOTE_FILE_LINK) != 0; }
    int isAutoStart() const { return (flags & NOTE_AUTO_START) != 0; }
    int isAlarmDue() const;
    int isAlarmDueAt(const DateTime& now) const;

    Alarm& getAlarm() { return alarm; }
    const Alarm& getAlarm() const { return alarm; }
    // Switches the alarm off, or on with a copy of the given one; switched
    // off, the old time and repeat stay.
    void setAlarm(const Alarm* value);
    void setFileLink(int on);
    void setAutoStart(int on);

    String toText(int monthFirstDates) const;
    void appendText(TextBuilder& out, int monthFirstDates) const;

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 4; }

private:
    void setFlag(uint16_t flag, int on);

    String title;
    String text;
    uint16_t flags = 0;
    Alarm alarm;
};
