#pragma once

// While it lives, the program's clock reads the moment given (and can be
// moved); the system clock comes back when it ends.
class FixedClock {
public:
    FixedClock(int year, int month, int day, int hour, int minute);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(int year, int month, int day, int hour, int minute);
};
