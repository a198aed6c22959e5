// The roof scramble's climb meter under alternating presses.
#include <gtest/gtest.h>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorRoofScramble.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

namespace
{
class RoofScrambleTest : public ActionTest
{
protected:
    RoofScrambleTest()
    {
        mExtraInputs = {"INP_DUMBWAITER_LEFT", "INP_DUMBWAITER_RIGHT", "INP_ROOF_CLIMB", "INP_ROOF_AVAILABLE"};
    }
    void SetUp() override
    {
        ActionTest::SetUp();
        mRoof.mLocation.mPosition = ClVector3d(3.0f, 4.0f, 5.0f);
        mMe.mpRoofLadderObj = &mRoof;
        mData.initialize(nullptr);
        use(&mData);
    }
    static int input(const char* name) { return ClAiConstants::findId(ClAiConstants::eInputs, name); }
    // One tick of dT with the presses given; whether it climbs.
    bool tick(float dT, bool left, bool right)
    {
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mMe.mpAI->mpInputs->setInput(unsigned(input("INP_DUMBWAITER_LEFT")), left);
        mMe.mpAI->mpInputs->setInput(unsigned(input("INP_DUMBWAITER_RIGHT")), right);
        mBehavior.tick(&mMachine, dT);
        return mMe.isInputSet(input("INP_ROOF_CLIMB"));
    }

    ClLadderObj mRoof;
    ClBehaviorRoofScrambleInstanceData mData;
    ClBehaviorRoofScramble mBehavior;
};

TEST_F(RoofScrambleTest, EntryPlacesTheClimberOnTheRoofWithAFullMeterAndExitLeavesIt)
{
    mData.mCurSign = -1;
    mData.mCurClimbAmount = 0.0f;
    mBehavior.enter(&mMachine);
    EXPECT_FLOAT_EQ(mMe.mLocation.mPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(mMe.mLocation.mPosition.z, 5.0f);
    EXPECT_EQ(mData.mCurSign, 1);
    EXPECT_EQ(mData.mCurClimbAmount, 2.0f);
    EXPECT_TRUE(mData.mbClimbing);
    mBehavior.exit(&mMachine, 0);
    EXPECT_EQ(mMe.mpRoofLadderObj, nullptr);
}

TEST_F(RoofScrambleTest, ThePressesInTurnFillTheMeterAndClimbingKeepsItsHysteresis)
{
    struct Press
    {
        bool mLeft, mRight;
        float mMeterAfter;
        int mSignAfter;
    };
    // From a meter of 1.0 expecting left, ticks of 0.1 s (0.2 decays each).
    const Press presses[] = {
        {true, false, 1.8f, -1},  // left counts
        {true, false, 1.6f, -1},  // left again does not: right expected
        {true, true, 1.4f, -1},   // both together never count
        {false, true, 2.0f, 1},   // right counts, the meter stops at its top
        {false, false, 1.8f, 1},
    };
    mBehavior.enter(&mMachine);
    mData.mCurClimbAmount = 1.0f;
    for (const Press& p : presses)
    {
        tick(0.1f, p.mLeft, p.mRight);
        EXPECT_NEAR(mData.mCurClimbAmount, p.mMeterAfter, 1e-5f);
        EXPECT_EQ(mData.mCurSign, p.mSignAfter);
    }

    // No presses from full: climbing until the meter drops below 0.5, just
    // after 0.75 s; then it must rise above 1.5 again.
    mBehavior.enter(&mMachine);
    int climbingTicks = 0;
    while (tick(0.0625f, false, false) && climbingTicks < 100)
    {
        ++climbingTicks;
    }
    EXPECT_EQ(climbingTicks, 12) << "at 0.75 s the meter is 0.5, not below: the next tick stops it";
    mData.mCurSign = 1;
    EXPECT_FALSE(tick(0.0f, true, false)) << "1.0 or so: still sliding";
    EXPECT_TRUE(tick(0.0f, false, true)) << "above 1.5 again";

    // A counted press every 0.4 s holds the meter above 0.5: it keeps climbing.
    mBehavior.enter(&mMachine);
    bool left = true;
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_TRUE(tick(0.4f, left, !left)) << i;
        EXPECT_GE(mData.mCurClimbAmount, 1.15f);
        left = !left;
    }
}
} // namespace
