#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the test binary with a failure that names the test when one test
// runs longer than the limit: a modal dialog or message box that nobody
// answers would otherwise keep the run waiting for ever.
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
    [[noreturn]] void endOverdue(const std::string& test);

    const std::chrono::seconds limit;
    std::mutex mutex;
    std::condition_variable changed;
    std::string running;  // empty between tests
    unsigned started = 0;  // counts the tests begun, to tell one from the next
    bool finished = false;
    std::thread watcher;
};
