// Tests that misbehave on purpose, to show that the harness ends them:
// disabled here, run one at a time by their own CTest entries.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <thread>
#endif

TEST(Harness, DISABLED_LeavesAMessageBoxOpen)
{
#ifdef _WIN32
    MessageBoxA(nullptr, "Nobody answers this box.", "Harness", MB_OK);
#else
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
#endif
}

#ifdef _WIN32
TEST(Harness, DISABLED_Crashes)
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}
#endif
