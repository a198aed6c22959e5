/*
 * Puts one fixture character through the airborne actions by hand: jump, wind-up, jump to a point,
 * jump attack, fall, land and slide. A test fills an instance data record, hands it to the machine
 * with use(), calls enter and then runs tick, tickCollision or exit itself, so time moves just as
 * far as mTimeInState and the step passed in say. Results are read back from the character:
 * velocity, heading, position, started animations, perception flags and raised inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionFall.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/Actions/ClActionJumpAttack.h"
#include "Tarvo/AI/Actions/ClActionJumpTarget.h"
#include "Tarvo/AI/Actions/ClActionJumpWindup.h"
#include "Tarvo/AI/Actions/ClActionLand.h"
#include "Tarvo/AI/Actions/ClActionSlide.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClAttackDB.h"

namespace
{
constexpr float scHalfPi = 1.5707964f;
constexpr int scAscent = 20, scDescent = 21;

class JumpTest : public ActionTest
{
protected:
    JumpTest() { mExtraInputs = {"INP_TURNING", "INP_LOOPED", "INP_DESCEND", "INP_ACTION_DONE", "INP_FALLING"}; }

    bool has(const char* name) const
    {
        // An unknown name yields a negative id and reads as not set, so a misspelt name makes an
        // EXPECT_FALSE pass unnoticed.
        const int id = ClAiConstants::findId(ClAiConstants::eInputs, name);
        return id >= 0 && mMe.isInputSet(id);
    }
    void clearInputs() { mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr); }
    // A jump of these speeds entered at time 0.
    void enterJump(float vertical, float horizontal, SYMBOL nav = SYMBOL_NULL)
    {
        mJump.initialize(nullptr);
        mJump.mAscentAnimId = scAscent;
        mJump.mDescentAnimId = scDescent;
        mJump.mVerticalVelocity = vertical;
        mJump.mHorizontalVelocity = horizontal;
        mJump.mNavTypeSymbol = nav;
        use(&mJump);
        mMachine.mTimeInState = 0.0f;
        mJumpCode.enter(&mMachine);
    }

    ClActionJumpInstanceData mJump;
    ClActionJump mJumpCode;
};

// With no previous movement the launch follows the heading. With (3, 4, 7) the horizontal part
// alone sets the direction: its length is 5, so (0.6, 0.8) times 10 gives (6, 8), and the old 7
// upward gives way to the jump's own 30.
TEST_F(JumpTest, LaunchesAlongTheLastMovementOrTheFacingAndDescendsOnce)
{
    struct Case
    {
        ClVector3d mPrevVelocity;
        ClVector3d mLaunch;
    };
    // Heading pi/2 faces +x.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 30.0f}}, {{3.0f, 4.0f, 7.0f}, {6.0f, 8.0f, 30.0f}}};
    mMe.mbHuman = true;
    for (const Case& c : cases)
    {
        mMe.setHeading(scHalfPi);
        mMe.mPrevWorldVelocity = c.mPrevVelocity;
        mMe.mAnims.clear();
        mMe.mPerceptions.mEnableFlags = 1;
        enterJump(30.0f, 10.0f);
        EXPECT_NEAR(c.mLaunch.x, mMe.mCurVelocity.x, 1e-5f);
        EXPECT_NEAR(c.mLaunch.y, mMe.mCurVelocity.y, 1e-5f);
        EXPECT_EQ(30.0f, mMe.mCurVelocity.z);
        EXPECT_TRUE(mMe.mAirborne);
        // The 1 set before entry is gone: enter assigns the flags, as adding 2 to them would give
        // 3.
        EXPECT_EQ(2u, mMe.mPerceptions.mEnableFlags);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(scAscent, mMe.mAnims[0].mId);
        EXPECT_FALSE(mMe.mAnims[0].mLooping);

        // 30 / 64.4 = 0.4658 s: the 28th frame at 60 a second is the first falling one.
        mMe.mAnims.clear();
        // mAnims is not cleared inside the loop, so a size of 1 on frames 28 to 30 shows that the
        // descent animation starts once, while INP_DESCEND comes up on each falling frame. At
        // frame 27 the upward speed is still 30 - 64.4 * 0.45 = 1.02; at frame 28 it is -0.05.
        for (int frame = 1; frame <= 30; ++frame)
        {
            clearInputs();
            mMachine.mTimeInState = static_cast<float>(frame) / 60.0f;
            mJumpCode.tick(&mMachine, 1.0f / 60.0f);
            EXPECT_EQ(frame >= 28, has("INP_DESCEND")) << frame;
            EXPECT_EQ(frame == 28, has("INP_ACTION_DONE")) << frame;
            EXPECT_EQ(frame >= 28 ? 1u : 0u, mMe.mAnims.size()) << frame;
        }
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(scDescent, mMe.mAnims[0].mId);
        // The unsteered flight keeps its launch speed and faces it.
        EXPECT_NEAR(c.mLaunch.x, mMe.mCurVelocity.x, 1e-4f);
        EXPECT_NEAR(c.mLaunch.y, mMe.mCurVelocity.y, 1e-4f);
        EXPECT_NEAR(30.0f - 64.4f * 0.5f, mMe.mCurVelocity.z, 1e-4f);
        EXPECT_NEAR(ClMathUtil::computeHeading(ClVector3d(0, 0, 0), c.mLaunch), mMe.mLocation.getRotation().z, 1e-5f);
        mJumpCode.exit(&mMachine, 0);
        EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
    }
}

TEST_F(JumpTest, TheWindUpFreezesTheHeadingOnlyWhenAskedAndScansTheGroundOnly)
{
    ClActionJumpWindupInstanceData data;
    data.initialize(nullptr);
    data.mAnimId = 5;
    use(&data);
    ClActionJumpWindup code;
    for (const bool locked : {false, true})
    {
        data.mbHeadingLocked = locked;
        mMe.mLocation.mbHeadingLocked = false;
        mMe.mPerceptions.mEnableFlags = 6;
        mMe.mAnims.clear();
        code.enter(&mMachine);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(-1, mMe.mAnims[0].mBlend);
        EXPECT_EQ(locked, mMe.mLocation.mbHeadingLocked);
        EXPECT_EQ(1u, mMe.mPerceptions.mEnableFlags);
        code.exit(&mMachine, 0);
        EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
        // The exit leaves the lock for the next state to clear.
        EXPECT_EQ(locked, mMe.mLocation.mbHeadingLocked);
    }
    mMe.mLocation.mbHeadingLocked = false;
}

// The horizontal speed of 4 passed in is used in neither case. A level target 10 away is reached
// after 60 / 64.4 = 0.932 s, so x needs 10.73. A target 10 up lies above the peak of 30 * 30 / (2
// * 64.4) = 6.99, so there is no flight time to divide by and the horizontal speed becomes 0.
TEST_F(JumpTest, AnAiJumpAimsAtItsObjectiveOrGoesStraightUpWhenItCannotReach)
{
    struct Case
    {
        ClVector3d mTarget;
        float mVx; // launch speed along +x
    };
    // Reachable: the descending flight meets z 0 at (30 + 30) / 64.4 s.
    const Case cases[] = {{{10.0f, 0.0f, 0.0f}, 10.0f / (60.0f / 64.4f)}, {{10.0f, 0.0f, 10.0f}, 0.0f}};
    ClObjectiveObj objective;
    objective.mType = ClObjectiveObj::OBJECTIVE_JUMP;
    mMe.mpAI->mpObjective = &objective;
    for (const Case& c : cases)
    {
        objective.setPosition(c.mTarget);
        mMe.setHeading(0.0f);
        // A negative navigation hash keeps the objective's point.
        enterJump(30.0f, 4.0f, QzMakeSymbol("NAV_OBJECTIVE"));
        EXPECT_NEAR(c.mVx, mMe.mCurVelocity.x, 1e-4f);
        EXPECT_EQ(0.0f, mMe.mCurVelocity.y);
        EXPECT_EQ(30.0f, mMe.mCurVelocity.z);
        EXPECT_NEAR(scHalfPi, mMe.mLocation.getRotation().z, 1e-5f);
    }
    // The objective is a local, so the character must let go of its address before the test
    // returns.
    mMe.mpAI->mpObjective = nullptr;
}

// The goal is the launch velocity changed by the stick. Running back takes off the full 10,
// walking back half of it, running sideways adds 10 across, and pushing ahead adds nothing.
TEST_F(JumpTest, AirControlSteersSidewaysAndBrakesButNeverPushesForward)
{
    struct Case
    {
        bool mMoving;
        bool mRun;
        float mStick; // heading
        float mX, mY; // the goal, reached at once for a long frame
    };
    // Launched straight ahead (heading 0 faces -y) at 10.
    const Case cases[] = {
        {true, true, 0.0f, 0.0f, -10.0f},        {true, true, 3.14159274f, 0.0f, 0.0f},
        {true, false, 3.14159274f, 0.0f, -5.0f}, {true, true, scHalfPi, 10.0f, -10.0f},
        {false, false, 0.0f, 0.0f, -10.0f},
    };
    mMe.mbHuman = true;
    for (const Case& c : cases)
    {
        mMe.setHeading(0.0f);
        mMe.mPrevWorldVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        enterJump(30.0f, 10.0f);
        stick(mMe, c.mMoving, c.mStick, 0.0f, c.mRun);
        mMe.setHeading(0.0f);
        // At 1/16 per 60th of a second, 0.5 s would be 30/16 of the way; the share stops at the
        // whole, so the result is the goal itself.
        const ClVector3d v = ClActionJump::computeVelocity(&mMachine, 0.5f);
        EXPECT_NEAR(c.mX, v.x, 1e-4f) << c.mStick << c.mRun;
        EXPECT_NEAR(c.mY, v.y, 1e-4f) << c.mStick << c.mRun;
    }
    // A 60th of a second moves 1/16 of the way from the current velocity.
    mMe.mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    stick(mMe, true, 3.14159274f, 0.0f, false);
    mMe.setHeading(0.0f);
    EXPECT_NEAR(-5.0f * 0.0625f, ClActionJump::computeVelocity(&mMachine, 1.0f / 60.0f).y, 1e-5f);
}

class JumpTargetTest : public JumpTest
{
protected:
    // The point to jump to has to be on the character before this call, since enter takes it up
    // from there. A maxVert of 0 sets no limit: the next test launches at 32.2 with it.
    void enterTarget(float time, bool ignoreCollisions, float maxVert = 0.0f)
    {
        mData.initialize(nullptr);
        mData.mDesiredJumpTime = time;
        mData.mIgnoreCollisions = ignoreCollisions;
        mData.mMaxVertVelocity = maxVert;
        use(&mData);
        mMachine.mTimeInState = 0.0f;
        mCode.enter(&mMachine);
    }
    // Puts the state at an absolute time and runs one step. The position follows from mTimeInState
    // and not from the step length: at(0.5f) right after entry gives the half-way point although
    // the step is 1/60 s.
    void at(float t)
    {
        mMachine.mTimeInState = t;
        clearInputs();
        mCode.tick(&mMachine, 1.0f / 60.0f);
        mCode.tickCollision(&mMachine, 1.0f / 60.0f);
    }
    ClActionJumpTargetInstanceData mData;
    ClActionJumpTarget mCode;
};

// Coming back to the same height after 1 s needs 64.4 * 0.5 = 32.2 upward. The peak is at exactly
// 0.5 s, where the vertical speed is 0 and does not yet count as falling; at 0.6 s it is 32.2 -
// 38.64 = -6.44 and does.
TEST_F(JumpTargetTest, FliesTheExactParabolaOntoThePointAndStaysThere)
{
    mMe.mJumpTarget = ClVector3d(10.0f, 0.0f, 0.0f);
    mMe.mHasJumpTarget = true;
    enterTarget(1.0f, true);
    EXPECT_FALSE(mMe.mHasJumpTarget);
    EXPECT_EQ(ClVector3d(10.0f, 0.0f, 32.2f), mMe.mCurVelocity);
    at(0.5f);
    EXPECT_NEAR(5.0f, mMe.getPosition().x, 1e-5f);
    EXPECT_NEAR(16.1f - 8.05f, mMe.getPosition().z, 1e-4f);
    EXPECT_TRUE(has("INP_FALLING") == false && has("INP_ACTION_DONE") == false);
    at(0.6f);
    EXPECT_TRUE(has("INP_FALLING"));
    for (float t : {1.0f, 1.5f})
    {
        at(t);
        EXPECT_EQ(ClVector3d(10.0f, 0.0f, 0.0f), mMe.getPosition()) << t;
        EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), mMe.mCurVelocity) << t;
        EXPECT_TRUE(has("INP_ACTION_DONE")) << t;
    }

    // No time: placed on the point at the first step, done at once.
    mMe.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
    mMe.mJumpNavTarget = ClVector3d(0.0f, 7.0f, 1.0f);
    mMe.mHasJumpNavTarget = true;
    enterTarget(0.0f, true);
    at(0.0f);
    EXPECT_TRUE(has("INP_ACTION_DONE"));
    EXPECT_EQ(ClVector3d(0.0f, 7.0f, 1.0f), mMe.getPosition());

    // Entered with no point: the last one is kept and the exit lands on it.
    mMe.setPosition(ClVector3d(3.0f, 3.0f, 3.0f));
    mData.mDesiredJumpTime = 1.0f;
    mCode.enter(&mMachine);
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), mMe.mCurVelocity);
    mCode.exit(&mMachine, 0);
    EXPECT_EQ(ClVector3d(0.0f, 7.0f, 1.0f), mMe.getPosition());
}

TEST_F(JumpTargetTest, AVerticalLimitLowersOnlyTheLaunchUpward)
{
    mMe.mJumpTarget = ClVector3d(10.0f, 0.0f, 0.0f);
    mMe.mHasJumpTarget = true;
    enterTarget(1.0f, false, 20.0f);
    EXPECT_EQ(ClVector3d(10.0f, 0.0f, 20.0f), mMe.mCurVelocity);
}

// Enter hands mpBaseAttackRecord to the character, null included, and locks the heading when the
// record asks for it. Exit clears the character's pointer and the data's own mpAttackRecord.
TEST_F(JumpTest, AJumpAttackWithoutARecordStillPlays)
{
    ClActionJumpAttackInstanceData data;
    data.initialize(nullptr);
    data.mAnimId = 7;
    use(&data);
    ClActionJumpAttack code;
    ClAttackRecord locking;
    locking.initialize();
    locking.mLockHeading = 1;
    const ClAttackRecord* const records[] = {nullptr, &locking};
    for (const ClAttackRecord* record : records)
    {
        data.mpBaseAttackRecord = record;
        mMe.mLocation.mbHeadingLocked = false;
        mMe.mAnims.clear();
        code.enter(&mMachine);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(7, mMe.mAnims[0].mId);
        EXPECT_EQ(record, mMe.mpAttackRecord);
        EXPECT_EQ(record != nullptr, mMe.mLocation.mbHeadingLocked);
        code.tick(&mMachine, 0.1f);
        code.exit(&mMachine, 0);
        EXPECT_EQ(nullptr, mMe.mpAttackRecord);
        EXPECT_EQ(nullptr, data.mpAttackRecord);
    }
}

TEST_F(JumpTest, AFallKeepsItsSpeedStartsLevelAndGivesItsGravityBack)
{
    ClActionFallInstanceData data;
    data.initialize(nullptr);
    data.mGravityMultiplier = 0.5f;
    use(&data);
    ClActionFall code;
    mMe.setGravity(40.0f);
    mMe.mCurVelocity = ClVector3d(10.0f, 0.0f, 5.0f);
    code.enter(&mMachine);
    EXPECT_EQ(20.0f, mMe.getGravity());
    mMachine.mTimeInState = 0.25f;
    // The 5 upward is dropped at entry, and the tick works with the 40 from before the multiplier:
    // 0 - 40 * 0.25 = -10. With the halved 20 it would be -5.
    code.tick(&mMachine, 0.25f);
    // The tick's own term uses the gravity of entry.
    EXPECT_EQ(ClVector3d(10.0f, 0.0f, -10.0f), mMe.mCurVelocity);
    EXPECT_TRUE(mMe.mDieWhenCrossingCliffs);
    code.exit(&mMachine, 0);
    EXPECT_EQ(40.0f, mMe.getGravity());

    // Steering at a target below lands at weapon reach of it.
    ActionCharacter& target = other(ClVector3d(20.0f, 0.0f, -10.0f), 1);
    mMe.mpTarget = &target;
    mMe.mRecord.mWeaponCollisionRadiusXY = 2.0f;
    data.mNavTypeSymbol = QzMakeSymbol("NAV_TARGET");
    mMe.mCurVelocity = ClVector3d(0.0f, 0.0f, -10.0f);
    code.enter(&mMachine);
    mMachine.mTimeInState = 0.0f;
    code.tick(&mMachine, 1.0f / 60.0f);
    // Falling 10 from a starting speed of 10 downward takes about 0.423 s. The goal lies 20 - 2 =
    // 18 along x, short of the target by the weapon radius, so the speed is about 42.5.
    const float t = (-10.0f + std::sqrt(100.0f + 2.0f * 64.4f * 10.0f)) / 64.4f;
    EXPECT_NEAR(18.0f / t, mMe.mCurVelocity.x, 1e-3f);
    EXPECT_NEAR(0.0f, mMe.mCurVelocity.y, 1e-4f);
    EXPECT_NEAR(scHalfPi, mMe.mLocation.getRotation().z, 1e-5f);
    code.exit(&mMachine, 0);
}

TEST_F(JumpTest, LandingStopsAtOnceAndSlidingTurnsTowardTheSlide)
{
    ClActionLandInstanceData land;
    land.initialize(nullptr);
    use(&land);
    mMe.mCurVelocity = ClVector3d(4.0f, 5.0f, -6.0f);
    // Enter alone does the stopping, before any tick, and leaves the vertical -6 as it is.
    ClActionLand().enter(&mMachine);
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, -6.0f), mMe.mCurVelocity);

    ClActionSlideInstanceData slide;
    slide.initialize(nullptr);
    use(&slide);
    ClActionSlide code;
    mMe.mCurVelocity = ClVector3d(3.0f, 0.0f, 0.0f);
    code.enter(&mMachine);
    EXPECT_EQ(3.0f, mMe.mCurVelocity.x);
    // The heading is put back to 0 after entry, so the turn measured comes from the one
    // tickCollision: pi/2 * pi/60 = 0.082.
    mMe.setHeading(0.0f);
    code.tickCollision(&mMachine, 1.0f / 60.0f);
    // A share pi / 60 of the quarter turn to +x.
    EXPECT_NEAR(scHalfPi * 3.14159274f / 60.0f, mMe.mLocation.getRotation().z, 1e-4f);
}
} // namespace
