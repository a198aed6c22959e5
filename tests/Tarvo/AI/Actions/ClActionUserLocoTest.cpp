/*
 * Runs the stick-driven locomotion action by hand and checks the animations it plays, the heading
 * and velocity it gives the character, its look-ahead probes and the state it leaves on exit. Each
 * test sets the stick and the actor's animation velocity, calls enter, tick, tickCollision or
 * exit, and reads mMe and mData. The actor starts with zero velocity, so animation-driven movement
 * appears only where a test asks for it.
 */
#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClActor.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionUserLoco.h"
#include "Tarvo/AI/ClAiConstants.h"

namespace
{
constexpr int scIdle = 10, scWalk = 11, scRun = 12;

class UserLocoTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // Comes before the ids are assigned, so that initializing cannot overwrite them.
        mData.initialize(nullptr);
        mData.mIdleAnimId = scIdle;
        mData.mWalkAnimId = scWalk;
        mData.mRunAnimId = scRun;
        use(&mData);
        mMe.mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, &mMe);
        // The next line dereferences the actor, so a failed creation has to stop here.
        ASSERT_NE(nullptr, mMe.mpActor);
        mMe.mpActor->mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        // The actor was created with a pointer to mMe, so it is let go before the base class takes
        // the character down.
        mMe.mpActor = nullptr;
        ActionTest::TearDown();
    }
    ClActionUserLocoInstanceData mData;
    ClActionUserLoco mCode;
};

TEST_F(UserLocoTest, CyclesKeepTheirPhaseOnlyBetweenWalkAndRun)
{
    enum Stick
    {
        eStill,
        eWalk,
        eRun
    };
    struct Step
    {
        Stick mStick;
        int mAnim;      // -1: nothing new played
        int mCycleType; // of the animation played
    };
    // Cycle type 1 carries the phase over and 0 starts afresh. Walk to run and back gives 1; any
    // change into or out of idle gives 0. The first walk comes from enter and also gives 1.
    const Step steps[] = {{eWalk, scWalk, 1}, {eWalk, -1, 0}, {eRun, scRun, 1},  {eWalk, scWalk, 1},
                          {eStill, scIdle, 0}, {eRun, scRun, 0}, {eStill, scIdle, 0}};
    stick(mMe, true, 0.0f, 0.0f);
    // Any value but 0 would do; it shows that enter clears the flags.
    mMe.mPerceptions.mEnableFlags = 5;
    bool entered = false;
    for (const Step& s : steps)
    {
        stick(mMe, s.mStick != eStill, 0.0f, 0.0f, s.mStick == eRun);
        mMe.mAnims.clear();
        if (!entered)
        {
            mCode.enter(&mMachine);
            entered = true;
            EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
        }
        else
        {
            // The turn is scaled by the time step, so a step of 0 tests the choice of animation
            // alone.
            mCode.tick(&mMachine, 0.0f);
        }
        if (s.mAnim < 0)
        {
            EXPECT_TRUE(mMe.mAnims.empty());
            continue;
        }
        ASSERT_EQ(1u, mMe.mAnims.size()) << s.mAnim;
        EXPECT_EQ(s.mAnim, mMe.mAnims[0].mId);
        EXPECT_EQ(s.mCycleType, mMe.mAnims[0].mCycleType) << s.mAnim;
        EXPECT_EQ(-1, mMe.mAnims[0].mBlend);
        EXPECT_TRUE(mMe.mAnims[0].mLooping);
        EXPECT_EQ(s.mAnim, mData.mAnimId);
        EXPECT_EQ(s.mStick == eWalk, mMe.mbWalking);
        EXPECT_EQ(s.mStick == eRun, mMe.mbRunning);
    }
    // Entered standing, the idle starts from its beginning.
    stick(mMe, false, 0.0f, 0.0f);
    mMe.mAnims.clear();
    // Idle was already the last animation played, yet enter plays it again, where a tick would
    // have added nothing.
    mCode.enter(&mMachine);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(0, mMe.mAnims[0].mCycleType);
}

TEST_F(UserLocoTest, TurnsUnclampedTowardTheStickAndMovesByTheAnimation)
{
    // 90 degrees a second: dT x rate = 1.5 overshoots the goal of 1.0 and comes back.
    const float dT = 1.5f / 1.5707964f;
    mMe.setHeading(0.0f);
    // The goal heading is the sum of the two angles, 0.75 + 0.25 = 1.0.
    stick(mMe, true, 0.75f, 0.25f);
    mCode.tick(&mMachine, dT);
    EXPECT_NEAR(1.5f, mMe.mLocation.getRotation().z, 1e-5f);
    mCode.tick(&mMachine, dT);
    // The first step goes from 0 to 0 + 1.5 x (1.0 - 0) = 1.5, the second to 1.5 + 1.5 x (1.0 -
    // 1.5) = 0.75. A clamped turn would have stopped at 1.0.
    EXPECT_NEAR(0.75f, mMe.mLocation.getRotation().z, 1e-5f);
    // Standing, the heading stays.
    stick(mMe, false, 2.0f, 0.0f);
    mCode.tick(&mMachine, dT);
    EXPECT_NEAR(0.75f, mMe.mLocation.getRotation().z, 1e-5f);

    // Root motion 2 units a second straight ahead at heading pi/2 is +x; the
    // lateral part then loses 30 x 0.2 x 0.1 of itself.
    mMe.setHeading(1.5707964f);
    mMe.mCurVelocity = ClVector3d(0.0f, 0.0f, -1.0f);
    mMe.mpActor->mVelocity = ClVector3d(0.0f, -2.0f, 0.0f);
    mMe.mCollideWithCliffs = true;
    mMe.mDieWhenCrossingCliffs = true;
    mCode.tick(&mMachine, 0.1f);
    // The loss is 0.6, so 2.0 x 0.4 = 0.8 remains. The vertical -1.0 is neither replaced by the
    // animation nor damped.
    EXPECT_NEAR(0.8f, mMe.mCurVelocity.x, 1e-5f);
    EXPECT_NEAR(0.0f, mMe.mCurVelocity.y, 1e-5f);
    EXPECT_EQ(-1.0f, mMe.mCurVelocity.z);
    EXPECT_FALSE(mMe.mCollideWithCliffs);
    EXPECT_FALSE(mMe.mDieWhenCrossingCliffs);

    // Without a record the turn rate is 0: no turn.
    mMe.mpEnemyRecord = nullptr;
    stick(mMe, true, -1.0f, 0.0f);
    mCode.tick(&mMachine, 0.1f);
    EXPECT_NEAR(1.5707964f, mMe.mLocation.getRotation().z, 1e-5f);
}

TEST_F(UserLocoTest, LooksAheadForJumpsWhileMovingAndLaddersAlways)
{
    struct Case
    {
        bool mMoving;
        bool mRun;
        std::vector<std::string> mLookAheads;
    };
    // The run button without movement adds no probe. The lists are compared in order, so the
    // ladder probe must come last.
    const Case cases[] = {
        {false, false, {"ladder"}},
        {false, true, {"ladder"}},
        {true, false, {"jump walking", "traverse walking", "ladder"}},
        {true, true, {"jump running", "traverse running", "ladder"}},
    };
    for (const Case& c : cases)
    {
        stick(mMe, c.mMoving, 0.0f, 0.0f, c.mRun);
        mMe.mLookAheads.clear();
        mCode.tickCollision(&mMachine, 0.1f);
        EXPECT_EQ(c.mLookAheads, mMe.mLookAheads) << c.mMoving << c.mRun;
    }
}

TEST_F(UserLocoTest, AFallStartsWithTheAchievedVelocity)
{
    const int fall = ClAiConstants::findId(ClAiConstants::eActionTypes, "ACTION_FALL");
    const int loco = ClAiConstants::findId(ClAiConstants::eActionTypes, "ACTION_USER_LOCO");
    ASSERT_GE(fall, 0);
    for (int next : {loco, fall})
    {
        // Set again in each round, because leaving for a fall overwrites the current velocity with
        // the world velocity. Leaving for another locomotion action must keep it.
        mMe.mCurVelocity = ClVector3d(1.0f, 2.0f, 3.0f);
        mMe.mWorldVelocity = ClVector3d(4.0f, 5.0f, 6.0f);
        mMe.mbWalking = mMe.mbRunning = true;
        mMe.mPerceptions.mEnableFlags = 1;
        mCode.exit(&mMachine, next);
        EXPECT_EQ(next == fall ? mMe.mWorldVelocity : ClVector3d(1.0f, 2.0f, 3.0f), mMe.mCurVelocity) << next;
        EXPECT_FALSE(mMe.mbWalking || mMe.mbRunning);
        EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
    }
}
} // namespace
