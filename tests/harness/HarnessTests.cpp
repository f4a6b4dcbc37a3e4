// Tests that misbehave on purpose, to show that the harness ends them:
// disabled here, run one at a time by their own CTest entries.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>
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
TEST(Harness, DISABLED_WaitsForEver)
{
    for (;;)
        Sleep(1000);
}

// Starts a copy of this binary that waits for ever and shares its output,
// then hangs: the copy must end with this binary.
TEST(Harness, DISABLED_LeavesAProgramRunning)
{
    char self[MAX_PATH];
    ASSERT_NE(GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    std::string command =
        std::string("\"") + self + "\" --gtest_also_run_disabled_tests --gtest_filter=Harness.DISABLED_WaitsForEver";
    SetEnvironmentVariableA("PW_TEST_TIME_LIMIT", "3600");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
    for (;;)
        Sleep(1000);
}

TEST(Harness, DISABLED_Crashes)
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}
#endif
