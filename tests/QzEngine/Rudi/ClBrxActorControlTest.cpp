#include "QzEngine/Rudi/ClBrxActorControl.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "support/MachineFixtures.h"
#include "support/RudiRecorder.h"

namespace
{
class ClBrxActorControlTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClRudiInterface::smpInterface = &mGame;
        mControl.setActor(&mObject, &mFigure);
    }
    void TearDown() override { ClRudiInterface::smpInterface = nullptr; }

    RudiRecorder mGame;
    ClAttributeObj mObject;
    ClRuvoActor mFigure;
    ClBrxActorControl mControl;
};

// A quarter turn at 270 degrees a second takes a third of a second, whatever
// the steps.
TEST_F(ClBrxActorControlTest, TurnsAtItsRateTowardTheTarget)
{
    ClQuaternion quarter;
    quarter.set(ClVector3d(0.0f, 0.0f, 1.5707963f));
    for (const int step : {1, 10, 33})
    {
        mControl.setRotation(ClQuaternion::scmIdentity, true);
        mControl.setTargetRotation(quarter);
        int elapsed = 0;
        while (mControl.isRotating() && elapsed < 1000)
        {
            mControl.tick(step);
            elapsed += step;
        }
        EXPECT_NEAR(elapsed, 333, step + 1) << step;
        EXPECT_NEAR(mObject.mLocation.getRotation().z, 1.5707963f, 1e-4f) << step;
    }
    mControl.setTargetRotation(quarter);
    EXPECT_FALSE(mControl.isRotating()) << "the same target again starts no turn";
}

// A walk asks for the walk or run animation, faces its target, and arrives
// within one unit horizontally, switching to idle in the same tick.
TEST_F(ClBrxActorControlTest, AWalkArrivesWithinOneUnitAndIdles)
{
    mObject.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
    mControl.setTargetPosition(ClVector3d(10.0f, 0.0f, 5.0f), 1, 0, 1.0f, 0);
    EXPECT_EQ(mFigure.mAnimId, 102) << "run";
    mControl.tick(16);
    EXPECT_TRUE(mControl.isMoving());
    EXPECT_TRUE(mControl.isRotating());
    // Far above, but within one unit across: arrived.
    mObject.setPosition(ClVector3d(9.2f, 0.5f, -40.0f));
    mControl.tick(16);
    EXPECT_FALSE(mControl.isMoving());
    EXPECT_EQ(mFigure.mAnimId, 100) << "idle";
    mControl.setTargetPosition(ClVector3d(10.0f, 0.0f, 0.0f), 0, 0, 1.0f, 0);
    EXPECT_EQ(mFigure.mAnimId, 101) << "walk";
}

// Following the ground, the walker sinks and the probe from above puts it on the floor.
TEST_F(ClBrxActorControlTest, FollowingTheGroundPlacesTheWalkerOnTheFloor)
{
    mObject.setPosition(ClVector3d(0.0f, 0.0f, 1.0f));
    mControl.setTargetPosition(ClVector3d(20.0f, 0.0f, 0.0f), 0, 1, 1.0f, 0);
    mControl.tick(100); // no floor: 5 units lower
    EXPECT_FLOAT_EQ(mObject.mLocation.mPosition.z, -4.0f);
    ASSERT_EQ(mGame.maProbes.size(), 1u);
    EXPECT_FLOAT_EQ(mGame.maProbes[0].first.z, 3.0f);
    EXPECT_FLOAT_EQ(mGame.maProbes[0].second.z, -4.0f);
    mGame.mbFloor = true;
    mGame.mFloorT = 0.5f;
    mControl.tick(100); // from -2 down to -9: the floor half way
    EXPECT_FLOAT_EQ(mObject.mLocation.mPosition.z, -5.5f);
}
} // namespace
