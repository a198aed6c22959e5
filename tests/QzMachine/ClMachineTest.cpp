#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"

namespace
{
constexpr ClMachineInitParameters scParameters = {nullptr, nullptr, 175.0f, 1.0f, 15};
}

TEST(ClMachine, StartUpSetsTheClockAndHeaps)
{
    OSInit();
    OSHostSetManualTime(true);
    OSHostSetTime(123456789);
    EXPECT_TRUE(ClMachine::initialize(scParameters));
    EXPECT_GT(ClMemory::getFreeSize(), 0);
    const float first = QzRandf();
    QzSetRandomSeed(123456789); // seeded from the tick counter
    EXPECT_EQ(QzRandf(), first);

    OSHostAdvanceTicks(OSMillisecondsToTicks(500));
    const uint32_t frames = ClClock::getFrameCount();
    ClMachine::tick();
    EXPECT_EQ(ClClock::getFrameCount(), frames + 1);
    EXPECT_FLOAT_EQ(ClClock::getMissionDeltaSec(), 1.0f / 15); // the minimum frame rate
    OSHostAdvanceTicks(OSSecondsToTicks(2));
    ClMachine::tick();
    EXPECT_EQ(ClClock::getPhysicalDeltaSec(), 0.0f); // past the retick threshold: measured again

    const float absolute = ClClock::getAbsoluteSec();
    ClMachine::tickIO();
    EXPECT_EQ(ClClock::getAbsoluteSec(), absolute);
}

TEST(ClMachine, LoadThrottle)
{
    ClDevConfiguration::initialize();
    const struct
    {
        float mGiven;
        float mExpected;
    } cases[] = {{175.0f, 175.0f}, {-5.0f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        ClMachineInitParameters parameters = scParameters;
        parameters.mLoadThrottle = c.mGiven;
        EXPECT_EQ(ClMachine::getLoadThrottle(parameters), c.mExpected);
    }
}
