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

    bool isDue() const;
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
