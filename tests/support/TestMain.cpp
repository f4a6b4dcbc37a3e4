// The main of every test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "store/SystemApi.h"
#include "support/TestStrings.h"
#include "support/TestTimeLimit.h"

int main(int argc, char** argv)
{
#ifdef _WIN32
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
