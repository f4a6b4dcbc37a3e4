#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Ends the test binary with a failure that names the test when one test
// runs longer than the limit: a modal dialog or message box that nobody
// answers would otherwise keep the run waiting for ever.
//
// The watcher looks every tenth of a second and shares only atomics with
// the tests' thread: the Windows build's thread library can fail the first
// lock of a mutex that two threads take at once ("Invalid argument").
class TestTimeLimit : public testing::EmptyTestEventListener {
public:
    explicit TestTimeLimit(std::chrono::seconds limit);
    ~TestTimeLimit() override;
    TestTimeLimit(const TestTimeLimit&) = delete;
    TestTimeLimit& operator=(const TestTimeLimit&) = delete;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    // The limit in PW_TEST_TIME_LIMIT (seconds), or 60 s: several times
    // what the slowest test takes on a busy machine.
    static std::chrono::seconds fromEnvironment();

private:
    void watch();
    [[noreturn]] void endOverdue(const testing::TestInfo& test);

    const std::chrono::seconds limit;
    // The test that runs, or none between tests; Google Test keeps every
    // TestInfo for the whole run.
    std::atomic<const testing::TestInfo*> running{nullptr};
    std::atomic<unsigned> started{0};  // counts the tests begun, to tell one from the next
    std::atomic<bool> finished{false};
    std::thread watcher;
};
