#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClActor.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionFallOffLadder.h"
#include "Tarvo/AI/Actions/ClActionGetOnLadder.h"
#include "Tarvo/AI/Actions/ClActionLadder.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

namespace
{
using V = ClVector3d;
constexpr float scPi = 3.14159274f;

// A ladder at the origin, its face toward -y, 4 wide and 10 high; climbers
// of radius 0.5.
class LadderTest : public ActionTest
{
protected:
    LadderTest() { mExtraInputs = {"INP_LADDER_BOTTOM", "INP_LADDER_TOP"}; }
    void SetUp() override
    {
        ActionTest::SetUp();
        ClMatrix& m = mLadder.mLocation.mMatrix;
        m.loadIdentity();
        m._21 = 0.0f, m._22 = 0.0f, m._23 = 1.0f;  // up the ladder
        m._31 = 0.0f, m._32 = -1.0f, m._33 = 0.0f; // out of its face
        mLadder.mLocation.mPosition = V(0, 0, 0);
        mLadder.mWidth = 4.0f;
        mLadder.mHeight = 10.0f;
        mMe.mRecord.mMovementCollisionRadiusXY = 0.5f;
        mMe.mpLadder = &mLadder;
    }
    void TearDown() override
    {
        mMe.mpActor = nullptr;
        ActionTest::TearDown();
    }
    bool has(const char* name) const
    {
        const int id = ClAiConstants::findId(ClAiConstants::eInputs, name);
        return id >= 0 && mMe.isInputSet(id);
    }
    void clearInputs() { mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr); }

    ClLadderObj mLadder;
};

TEST_F(LadderTest, TheClimberIsHeldOnTheFaceAndTheEndsAreReported)
{
    struct Case
    {
        float mWidth, mHeight;
        V mFrom, mHeld;
        bool mBottom, mTop;
    };
    // Extents of 1 at each end: the usable face runs from 1 to 9 up.
    const Case cases[] = {
        {4.0f, 10.0f, {0, -3, 5}, {0, -0.5f, 5}, false, false},
        {4.0f, 10.0f, {3, -1, 0}, {1.5f, -0.5f, 1}, true, false},
        {4.0f, 10.0f, {0, -1, 9.5f}, {0, -0.5f, 9}, false, true},
        {0.8f, 10.0f, {0.3f, -1, 5}, {0, -0.5f, 5}, false, false}, // narrower than the climber
        {4.0f, 2.0f, {0, -1, 1}, {0, -0.5f, 1}, true, true},       // no room between the extents
    };
    ClActionLadderInstanceData data;
    data.initialize(nullptr);
    data.mLadderBottomExtent = 1.0f;
    data.mLadderTopExtent = 1.0f;
    use(&data);
    ClActionLadder code;
    for (const Case& c : cases)
    {
        mLadder.mWidth = c.mWidth;
        mLadder.mHeight = c.mHeight;
        mMe.setPosition(c.mFrom);
        mMe.setHeading(0.0f);
        clearInputs();
        code.tick(&mMachine, 1.0f / 60.0f);
        EXPECT_NEAR(0.0f, (mMe.getPosition() - c.mHeld).magnitude3d(), 1e-5f) << c.mFrom.z;
        EXPECT_EQ(c.mBottom, has("INP_LADDER_BOTTOM")) << c.mFrom.z;
        EXPECT_EQ(c.mTop, has("INP_LADDER_TOP")) << c.mFrom.z;
        EXPECT_NEAR(scPi, mMe.mLocation.mRotation.z < 0.0f ? -mMe.mLocation.mRotation.z : mMe.mLocation.mRotation.z,
                    1e-5f);
    }
    // Without a ladder the climber holds still and reports nothing.
    mMe.mpLadder = nullptr;
    mMe.setPosition(V(7, 7, 7));
    clearInputs();
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(V(7, 7, 7), mMe.getPosition());
    EXPECT_FALSE(has("INP_LADDER_BOTTOM") || has("INP_LADDER_TOP"));
}

TEST_F(LadderTest, AGetOnWithNothingLeftToPlaySkipsTheCorrection)
{
    ClActionGetOnLadderInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionGetOnLadder code;
    mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
    ASSERT_NE(nullptr, mMe.mpActor);
    mMe.setPosition(V(1, -3, 0));
    mMe.setHeading(scPi);
    code.enter(&mMachine);
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_ADJUST_POSITION, data.mState);
    EXPECT_EQ(0.0f, data.mPositionAdjustTimer);
    EXPECT_EQ(V(0, 0, 0), data.mCharVelocity);
    code.tick(&mMachine, 1.0f / 60.0f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_FINSH, data.mState);
    EXPECT_EQ(V(1, -3, 0), mMe.getPosition());

    // Reversed, the climber turns its back to the ladder at its turn rate.
    data.mReverse = true;
    code.enter(&mMachine);
    code.tick(&mMachine, 0.5f);
    // A share 0.5 s x pi/2 of the half turn.
    EXPECT_NEAR(scPi - scPi * (0.5f * scPi / 2.0f), std::fabs(mMe.mLocation.mRotation.z), 1e-4f);
    EXPECT_EQ(ClActionGetOnLadderInstanceData::GET_ON_ADJUST_HEADING, data.mState);
}

TEST_F(LadderTest, FallingOffFacesTheEdgeAndFallsWithoutCollision)
{
    ClActionFallOffLadderInstanceData data;
    data.initialize(nullptr);
    use(&data);
    ClActionFallOffLadder code;
    mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
    ASSERT_NE(nullptr, mMe.mpActor);
    mMe.mpActor->mVelocity = V(0, 0, 0);
    mMe.mCharacterStats.mHP = 0;
    mMe.mCliffPlane = {1.0f, 0.0f, 0.0f, 0.0f};
    mMe.setGravity(10.0f);
    code.enter(&mMachine);
    EXPECT_TRUE(mMe.mbCliffing);
    EXPECT_NEAR(scPi / 2.0f, mMe.mLocation.mRotation.z, 1e-5f);
    EXPECT_TRUE(mMe.mLocation.mbHeadingLocked);
    mMe.mCurVelocity = V(0, 0, 0);
    mMe.mpActor->setLastPosition(V(2, 2, 5));
    code.tickCollision(&mMachine, 0.5f);
    EXPECT_EQ(-5.0f, mMe.mCurVelocity.z);
    EXPECT_NEAR(0.0f, (mMe.getPosition() - V(2, 2, 2.5f)).magnitude3d(), 1e-5f);
    code.exit(&mMachine, 0);
    EXPECT_FALSE(mMe.mbCliffing);
    mMe.mLocation.mbHeadingLocked = false;
}
} // namespace
