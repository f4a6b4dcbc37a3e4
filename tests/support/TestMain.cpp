// The main of every test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "store/SystemApi.h"
#include "support/TestStrings.h"
#include "support/TestTimeLimit.h"

#ifdef _WIN32
namespace {
// Puts this process in a job that ends every program it starts when the
// binary ends, however it ends: a program of a test that the time limit
// ended would otherwise hold CTest's pipe open until the binary's timeout,
// and take every later start of the program for a second one.
void endChildrenWithTheBinary()
{
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        AssignProcessToJobObject(job, GetCurrentProcess());
    // The handle stays open for the life of the process.
}
}  // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    endChildrenWithTheBinary();
    // Wine hands the TZ it was started with to the process, and the C
    // library misreads it; without it the library follows the Windows zone.
    _putenv("TZ=");
    _tzset();
#else
    hostAddString(TEST_STRING_510, PW_X510);
    hostAddString(TEST_STRING_511, (std::string(PW_X510) + "x").c_str());
#endif
    testing::InitGoogleTest(&argc, argv);
    TestTimeLimit timeLimit(TestTimeLimit::fromEnvironment());
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&timeLimit);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&timeLimit);
    return result;
}
