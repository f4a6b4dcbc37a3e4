#include "support/TestTimeLimit.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

TestTimeLimit::TestTimeLimit(std::chrono::seconds limit) : limit(limit), watcher([this] { watch(); }) {}

TestTimeLimit::~TestTimeLimit()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    changed.notify_all();
    watcher.join();
}

void TestTimeLimit::OnTestStart(const testing::TestInfo& test)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = std::string(test.test_suite_name()) + "." + test.name();
        ++started;
    }
    changed.notify_all();
}

void TestTimeLimit::OnTestEnd(const testing::TestInfo&)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        running.clear();
    }
    changed.notify_all();
}

std::chrono::seconds TestTimeLimit::fromEnvironment()
{
    const char* text = std::getenv("PW_TEST_TIME_LIMIT");
    long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

void TestTimeLimit::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished) {
        if (running.empty()) {
            changed.wait(lock);
            continue;
        }
        const unsigned test = started;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!finished && started == test && !running.empty()) {
            if (changed.wait_until(lock, deadline) == std::cv_status::timeout && started == test && !running.empty())
                endOverdue(running);
        }
    }
}

void TestTimeLimit::endOverdue(const std::string& test)
{
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\n%s did not end within %lld s (a dialog or message box left open?): "
                 "the test binary ends here as failed.\n",
                 test.c_str(), static_cast<long long>(limit.count()));
    std::fflush(stderr);
#ifdef _WIN32
    // A modal loop on the main thread must not get to run anything more.
    TerminateProcess(GetCurrentProcess(), 3);
#endif
    std::_Exit(3);
}
