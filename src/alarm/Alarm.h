#pragma once
#include <cstdint>

#include "alarm/DateTime.h"
#include "store/Persistent.h"
#include "store/String.h"

enum RepeatKind {
    REPEAT_NONE = 0,
    REPEAT_HOURLY = 1,
    REPEAT_DAILY = 2,
    REPEAT_WEEKLY = 3,
    REPEAT_MONTHLY = 4,
    REPEAT_YEARLY = 5,
};

// The string-table word of a repeating kind ("hourly" to "yearly"); a kind
// that a damaged file made up reads "yearly".
StringId repeatWord(int kind);

// When a note's reminder falls due and how it repeats. Class id 9.
class Alarm : public Persistent {
public:
    Alarm();
    Alarm(const Alarm& other);
    Alarm& operator=(const Alarm& other);

    const DateTime& getTime() const { return time; }
    void assignTime(const DateTime& value);
    int getRepeat() const { return repeat; }
    void setRepeat(int kind);

    // Due from the first moment the clock reads its minute.
    bool isDue() const;
    // Due at the moment given: a pass over many alarms reads the clock once.
    bool isDueAt(const DateTime& now) const;
    // Moves a repeating alarm to its first occurrence not before the present
    // minute, at least one step; returns the steps taken. 0 means it could
    // not be moved (no repeat, a kind of a damaged file, or a step beyond
    // the range of times) and the alarm stays as it was: callers switch it
    // off then, or it would be announced again and again.
    int advancePastNow();
    String describe(int monthFirst) const;

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 9; }

private:
    DateTime time;
    int32_t repeat = REPEAT_NONE;
};
