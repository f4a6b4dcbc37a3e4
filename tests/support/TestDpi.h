#pragma once
#include "app/Dpi.h"

// The DPIs the program sees while the object lives: the system's and every
// monitor's, the screen's own again afterwards.
class TestDpi {
public:
    explicit TestDpi(int dpi) : TestDpi(dpi, dpi) {}
    TestDpi(int systemDpi, int monitorDpi) : system(systemDpi) { setDpiForTests(systemDpi, monitorDpi); }
    ~TestDpi() { setDpiForTests(0, 0); }
    TestDpi(const TestDpi&) = delete;
    TestDpi& operator=(const TestDpi&) = delete;

    // The window's monitor turns into one of this DPI.
    void setMonitorDpi(int monitorDpi) { setDpiForTests(system, monitorDpi); }

private:
    int system;
};
