/*
 * Google Test's events record which test runs, and a watcher thread polls that record. When it has
 * seen the same test for the whole limit, it prints the test's name and ends the process from its
 * own thread, since the main thread may be stuck.
 */
#include "support/TestTimeLimit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// The watcher is declared last, so the limit and the atomics are ready before its thread reads
// them.
TestTimeLimit::TestTimeLimit(std::chrono::seconds limit) : limit(limit), watcher([this] { watch(); }) {}

TestTimeLimit::~TestTimeLimit()
{
    // The flag must be set before the join, or the loop would never end.
    finished = true;
    watcher.join();
}

void TestTimeLimit::OnTestStart(const testing::TestInfo& test)
{
    ++started;
    running = &test;
}

void TestTimeLimit::OnTestEnd(const testing::TestInfo&)
{
    running = nullptr;
}

std::chrono::seconds TestTimeLimit::fromEnvironment()
{
    const char* text = std::getenv("PW_TEST_TIME_LIMIT");
    // Text without a leading number gives 0 and, like a negative number, means 60 s; "90s" counts
    // as 90.
    long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

void TestTimeLimit::watch()
{
    unsigned watched = 0;
    auto since = std::chrono::steady_clock::now();
    while (!finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const unsigned test = started;
        const testing::TestInfo* info = running;
        const auto now = std::chrono::steady_clock::now();
        // The count tells two tests apart even when no poll fell between them.
        if (!info || test != watched) {
            watched = test;
            since = now;
        } else if (now - since >= limit) {
            endOverdue(*info);
        }
    }
}

void TestTimeLimit::endOverdue(const testing::TestInfo& test)
{
    // TerminateProcess does not flush the C streams, so what the tests printed has to go out
    // first.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "\n%s did not end within %lld s (a dialog or message box left open?): "
                 "the test binary ends here as failed.\n",
                 (std::string(test.test_suite_name()) + "." + test.name()).c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
#ifdef _WIN32
    // A modal loop on the main thread must not get to run anything more.
    TerminateProcess(GetCurrentProcess(), 3);
#endif
    std::_Exit(3);
}
