#include "QzEngine/Rudi/ClWeapTrailAttach.h"

#include <gtest/gtest.h>

#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzMachine/Clock/ClClock.h"
#include "support/MachineFixtures.h"

namespace
{
using ClWeapTrailAttachTest = HeapTest;

// A moving bone adds the blade (tip first) to the trail, at most every 20 ms.
TEST_F(ClWeapTrailAttachTest, SamplesTheBladeWhenItsTimerHasRunOut)
{
    // A frame of time on the clock: a paused clock takes no samples.
    OSHostSetManualTime(true);
    ClClock::initialize();
    OSHostAdvanceTicks(OSMillisecondsToTicks(16));
    ClClock::tick();
    ClWeaponTrail::initialize();
    const ClVector4d white(255, 255, 255, 255);
    ClWeapTrailAttach attach;
    attach.mWeaponTrailIndex = ClWeaponTrail::startTrail(white, white, white, white, nullptr, false);
    ASSERT_GE(attach.mWeaponTrailIndex, 0);
    attach.mBladeLength = 1.5f;
    attach.mSampleTimer = -1.0f;
    ClMatrix at;
    at.loadIdentity();
    at._41 = 10.0f;
    attach.updateMatrix(at);
    const ClTrail* trail = ClWeaponTrail::getTrail(attach.mWeaponTrailIndex);
    ASSERT_EQ(trail->mNumSamples, 1);
    EXPECT_FLOAT_EQ(trail->maSamples[0][1], 0.2f) << "the blade's base";
    EXPECT_FLOAT_EQ(trail->maSamples[0][4], 1.5f) << "its tip";
    EXPECT_FLOAT_EQ(attach.mSampleTimer, 20.0f);
    attach.updateMatrix(at);
    EXPECT_EQ(trail->mNumSamples, 1) << "within 20 ms";
    attach.mWeaponTrailIndex = -1;
    attach.mSampleTimer = -1.0f;
    attach.updateMatrix(at);
    EXPECT_EQ(trail->mNumSamples, 1) << "no trail";
    OSHostSetManualTime(false);
}
} // namespace
