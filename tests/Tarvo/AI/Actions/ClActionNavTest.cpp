/*
 * Drives the navigation action by hand through enter, tick, tickCollision and exit, and checks
 * what it leaves in its instance data, on the character and in the character's inputs. The fixture
 * gives the action one character, mMe, and one target; tests move these, tick, and read the
 * results. Routes need a mesh handed to the static ClNavManager, so the route tests call loadMesh
 * before they enter the action. Tests without a mesh cover the choice of animation, turning, wall
 * jumps and clean-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/AI/Nav/ClNavResult.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "support/NavMeshWriter.h"

namespace
{
constexpr int scIdle = 10, scWalk = 11, scRun = 12;

class NavActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        // has() looks input names up through ClAiConstants, so the names are listed before
        // ActionTest::SetUp builds the fixture.
        mExtraInputs = {"INP_NAV_WALL", "INP_WALKING", "INP_NAV_FAILED", "INP_NAV_LADDER_UP", "INP_REACHED",
                        "INP_BLOCKED_BY_WALL"};
        ActionTest::SetUp();
        ClNavManager::initialize();
        // The re-plan timer is a random length; a fixed seed makes each run draw the same numbers,
        // although the test checks only the range.
        QzSetRandomSeed(7);
        mData.mIdleAnimId = scIdle;
        mData.mWalkAnimId = scWalk;
        mData.mRunAnimId = scRun;
        mData.mSpeed = 1.0f;
        mData.mNavTypeSymbol = QzMakeSymbol("NAV_TARGET");
        mData.mWalkDist = 1.0f;
        mData.mRunDist = 5.0f;
        mData.mFadeInTime = -1.0f;
        mData.mbSteer = false;
        mData.mAngularOffset = 0.0f;
        mData.mReachedRange = 0.0f;
        // The action works on mData itself, so a test can change a setting between two ticks and
        // read results straight back.
        use(&mData);
        // Kept apart from mMe.mpTarget because tests null that pointer and may later put the
        // target back.
        mpTarget = &other(ClVector3d(0.0f, 0.0f, 0.0f), 1);
        mMe.mpTarget = mpTarget;
    }
    void TearDown() override
    {
        // The manager is static and outlives the test, while mAsset dies with the fixture after
        // TearDown. Initializing here happens while the asset it was given still exists.
        ClNavManager::initialize();
        ActionTest::TearDown();
    }
    // Builds the mesh bytes, wraps them in an asset and hands that to the manager. Both are
    // members, so the raw pointers passed on stay valid for the whole test. ASSERT_TRUE returns
    // from the function it stands in, which is why this helper must be void.
    void loadMesh(NavMeshWriter writer)
    {
        mBytes = writer.write();
        mAsset = std::make_unique<ClNavMeshAsset>(mBytes.data(), uint32_t(mBytes.size()));
        ClNavManager::setup(mAsset.get());
        ASSERT_TRUE(ClNavManager::isLoaded());
    }
    bool has(const char* input) { return mMe.isInputSet(ClAiConstants::findId(ClAiConstants::eInputs, input)); }
    // The qualified name calls ClInputs' own clearInputs, even if the object's class overrides or
    // hides it.
    void clear() { mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr); }

    ClActionNavInstanceData mData;
    ClActionNav mCode;
    ActionCharacter* mpTarget = nullptr;
    // Declared before mAsset so that it is destroyed after it; the asset is built over this
    // buffer.
    std::vector<uint8_t> mBytes;
    std::unique_ptr<ClNavMeshAsset> mAsset;
};

TEST_F(NavActionTest, TheAnimationFollowsTheDistanceStrictlyBeyondEachBound)
{
    mMe.setHeading(0.0f);
    mpTarget->setPosition(ClVector3d(3.0f, 0.0f, 0.0f));
    mCode.enter(&mMachine);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(scWalk, mMe.mAnims[0].mId);
    EXPECT_EQ(1, mMe.mAnims[0].mCycleType) << "enter keeps in step with the replaced animation";
    struct Case
    {
        // Each row asks for another animation than the row before, so a tick that failed to switch
        // would show.
        float mDistance;
        int mAnim;
    };
    // Height does not count; exactly at a bound is the lower animation.
    const Case cases[] = {{6.0f, scRun}, {5.0f, scWalk}, {1.0f, scIdle}, {1.01f, scWalk}, {0.0f, scIdle}};
    for (const Case& c : cases)
    {
        mMe.mAnims.clear();
        // If height counted, a distance of 1.0 with 9.0 of height would be about 9.06 and pick the
        // run.
        mpTarget->setPosition(ClVector3d(0.0f, c.mDistance, 9.0f));
        mCode.tick(&mMachine, 0.1f);
        EXPECT_EQ(c.mAnim, mData.mAnimId) << c.mDistance;
        EXPECT_FALSE(has("INP_REACHED")) << "a reached range of 0 never reaches";
    }
    // Only a change asks for an animation, from its start.
    mMe.mAnims.clear();
    // 8.0 is beyond the run bound of 5.0, so the first tick switches from idle to run; the second
    // finds the run already chosen and adds nothing.
    mpTarget->setPosition(ClVector3d(0.0f, 8.0f, 0.0f));
    mCode.tick(&mMachine, 0.1f);
    mCode.tick(&mMachine, 0.1f);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(0, mMe.mAnims[0].mCycleType);
    EXPECT_TRUE(mMe.mAnims[0].mLooping);

    mData.mReachedRange = 2.0f;
    mpTarget->setPosition(ClVector3d(1.5f, 0.0f, 0.0f));
    mCode.tick(&mMachine, 0.1f);
    EXPECT_TRUE(has("INP_REACHED"));

    // No target: the idle animation, the heading kept.
    mMe.mpTarget = nullptr;
    // A moving character may turn, so the kept heading comes from the missing target and not from
    // standing still.
    mMe.mCurVelocity = ClVector3d(5.0f, 0.0f, 0.0f);
    mCode.tick(&mMachine, 0.1f);
    EXPECT_EQ(scIdle, mData.mAnimId);
    EXPECT_FLOAT_EQ(0.0f, mMe.mLocation.getRotation().z);
}

TEST_F(NavActionTest, OnlyAMovingCharacterTurnsAndSaysItWalks)
{
    mpTarget->setPosition(ClVector3d(10.0f, 0.0f, 0.0f)); // heading pi/2
    mCode.enter(&mMachine);
    struct Case
    {
        float mSpeed; // per second, this frame
        bool mTurns;
    };
    for (const Case& c : {Case{0.5f, false}, Case{1.0f, false}, Case{3.0f, true}})
    {
        clear();
        mMe.setHeading(0.0f);
        mMe.mLocation.mbHeadingLocked = true;
        // The row's speed is scaled to one tick of 0.1 s: 3.0 becomes 0.3. At exactly 1.0 the
        // character still counts as standing.
        mMe.mCurVelocity = ClVector3d(0.0f, -c.mSpeed * 0.1f, 0.0f);
        mCode.tick(&mMachine, 0.1f);
        EXPECT_EQ(c.mTurns, has("INP_WALKING")) << c.mSpeed;
        // 90 degrees a second for 0.1 s: that share of the gap.
        EXPECT_NEAR(c.mTurns ? 1.5707964f * 0.15707964f : 0.0f, mMe.mLocation.getRotation().z, 1e-5f) << c.mSpeed;
        // The lock was set before the tick, so finding it clear shows that the turning tick
        // released it.
        EXPECT_EQ(!c.mTurns, mMe.mLocation.mbHeadingLocked) << c.mSpeed;
    }
}

TEST_F(NavActionTest, AnAiReplansOnItsTimerOrWhenTheTargetMovesAPlayerEveryTick)
{
    loadMesh(NavMeshWriter::single(8, 8));
    mMe.setPosition(ClVector3d(1.2f, 1.3f, 0.0f));
    mpTarget->setPosition(ClVector3d(6.5f, 6.5f, 0.0f));
    mCode.enter(&mMachine);
    mCode.tick(&mMachine, 0.01f);
    EXPECT_EQ(RESULT_SUCCESS, mData.mNavMeshLastResult);
    EXPECT_GE(mData.mNavMeshTimer, 0.25f);
    EXPECT_LE(mData.mNavMeshTimer, 0.5f);
    const float timer = mData.mNavMeshTimer;

    // The height does count here, unlike in the animation distance. The stored target keeping z at
    // 0 shows that no new plan was made, and the timer only runs down by the tick.
    mpTarget->setPosition(ClVector3d(6.5f, 6.5f, 0.99f)); // moved under 1.0: the cache holds
    mCode.tick(&mMachine, 0.01f);
    EXPECT_FLOAT_EQ(0.0f, mData.mNavMeshLastTarget.z);
    EXPECT_FLOAT_EQ(timer - 0.01f, mData.mNavMeshTimer);

    mpTarget->setPosition(ClVector3d(6.5f, 7.5f, 0.0f)); // a whole unit: at once
    mCode.tick(&mMachine, 0.01f);
    EXPECT_FLOAT_EQ(7.5f, mData.mNavMeshLastTarget.y);

    // A move of 0.1 is too short to force a plan, so only the timer can. It is at most 0.5 s, and
    // 60 ticks of 0.01 s cover 0.6 s.
    mpTarget->setPosition(ClVector3d(6.5f, 7.4f, 0.0f));
    for (int i = 0; i < 60 && mData.mNavMeshLastTarget.y != 7.4f; ++i)
    {
        mCode.tick(&mMachine, 0.01f);
    }
    EXPECT_FLOAT_EQ(7.4f, mData.mNavMeshLastTarget.y) << "the timer ran out";

    // A player re-plans every tick once its last plan set no timer.
    mMe.mbPlayable = true;
    // This move of a whole unit forces a plan despite the timer left from the AI's last one. As a
    // player's plan it sets the timer to 0, so the moves of 0.1 below are picked up at once.
    mpTarget->setPosition(ClVector3d(6.5f, 6.4f, 0.0f));
    mCode.tick(&mMachine, 0.01f);
    for (float y : {6.3f, 6.2f})
    {
        mpTarget->setPosition(ClVector3d(6.5f, y, 0.0f));
        mCode.tick(&mMachine, 0.01f);
        EXPECT_FLOAT_EQ(y, mData.mNavMeshLastTarget.y);
        EXPECT_FLOAT_EQ(0.0f, mData.mNavMeshTimer);
    }

    // A target hanging on a ledge is aimed at by its hands.
    mpTarget->mbOnLedge = true;
    mCode.tick(&mMachine, 0.01f);
    // The target stands at z 0, so 7.3 is the whole height added for the hands.
    EXPECT_FLOAT_EQ(7.3f, mData.mNavMeshLastTarget.z);
}

TEST_F(NavActionTest, FailedRoutesStandAndSaySoWhileOffTheMeshesTheCharacterStillWalks)
{
    // Four 3×3 rooms at x = 0, 4, 8, 12, linked through doorways.
    NavMeshWriter w = NavMeshWriter::sampleLevel();
    w.mLinks[0].mToPos[2] = 10.0f; // the first doorway becomes a ladder
    loadMesh(w);
    // A player plans without a timer, so a row does not wait on the plan of the row before.
    mMe.mbPlayable = true;
    struct Case
    {
        const char* mName;
        ClVector3d mFrom, mTo;
        int mResult;
        bool mFailed, mLadder;
    };
    const ClVector3d onLink(2.0f + 2.0f / 3.0f, 1.0f + 1.0f / 3.0f, 0.0f);
    const Case cases[] = {
        {"walkable", {0.7f, 0.2f, 0.0f}, {2.2f, 2.7f, 0.0f}, RESULT_SUCCESS, false, false},
        {"off the edge", {0.7f, 0.2f, 0.0f}, {0.7f, -3.8f, 0.0f}, RESULT_REACHED_EDGE, true, false},
        {"ladder", onLink, {5.5f, 1.5f, 0.0f}, RESULT_REACHED_LADDER, true, true},
        {"far off the meshes", {-9.0f, 1.5f, 0.0f}, {-9.0f, 5.5f, 0.0f}, RESULT_SOURCE_OUTSIDE, false, false},
    };
    for (const Case& c : cases)
    {
        // Inputs stay set until cleared; a failure from one row would otherwise show up in the
        // next.
        clear();
        mMe.setPosition(c.mFrom);
        mpTarget->setPosition(c.mTo);
        mCode.enter(&mMachine);
        mMe.mAnims.clear();
        mCode.tick(&mMachine, 0.1f);
        EXPECT_EQ(c.mResult, mData.mNavMeshLastResult) << c.mName;
        EXPECT_EQ(c.mFailed, has("INP_NAV_FAILED")) << c.mName;
        EXPECT_EQ(c.mLadder, has("INP_NAV_LADDER_UP")) << c.mName;
        // Every distance is between the walk and run bounds: a failed route stands idle.
        EXPECT_EQ(c.mFailed ? scIdle : scWalk, mData.mAnimId) << c.mName;
    }
}

TEST_F(NavActionTest, OffBothMeshesWhileCrossingALinkTheCourseIsKept)
{
    loadMesh(NavMeshWriter::sampleLevel());
    mMe.mbPlayable = true;
    mMe.setPosition(ClVector3d(2.0f + 2.0f / 3.0f, 1.0f + 1.0f / 3.0f, 0.0f));
    mpTarget->setPosition(ClVector3d(5.5f, 1.5f, 0.0f));
    mCode.enter(&mMachine);
    mCode.tick(&mMachine, 0.1f);
    // The rest compares against this link course, so the test stops here if the first plan was no
    // link crossing.
    ASSERT_EQ(RESULT_SUCCESS_LINK, mData.mNavMeshLastResult);
    const float course = mData.mNavMeshLastHeading;
    // The target stays put while the character jumps away. A fresh plan from here could not start
    // on a mesh, yet the result and heading of the link must survive.
    mMe.setPosition(ClVector3d(3.5f, -5.0f, 0.0f)); // far off either room
    mCode.tick(&mMachine, 0.1f);
    EXPECT_EQ(RESULT_SUCCESS_LINK, mData.mNavMeshLastResult);
    EXPECT_FLOAT_EQ(course, mData.mNavMeshLastHeading);
}

TEST_F(NavActionTest, ABlockedCharacterJumpsAtTheNextPointUnlessItsTargetIsAirborneOrHangsWithinReach)
{
    mMe.mCharacterStats.mFarFollowRange = 4.0f;
    mCode.enter(&mMachine);
    // No tick runs in this test, so the plan that tickCollision reads is filled in by hand. The z
    // of 3.0 tells the next point apart from the last target, whose z is 0.
    mData.mNavMeshInterimDest = ClVector3d(1.0f, 2.0f, 3.0f);
    mData.mNavMeshLastTarget = ClVector3d(0.0f, 5.0f, 0.0f);
    struct Case
    {
        const char* mName;
        bool mBlocked, mTarget, mOnLedge, mAirborne;
        // Compared with the follow range of 4.0 set above: 5.0 counts as out of reach and 3.0 as
        // within it. It matters only while the target hangs.
        float mLastTargetY;
        bool mJumps;
    };
    const Case cases[] = {
        {"not blocked", false, true, false, false, 5.0f, false},
        {"no target", true, false, false, false, 5.0f, true},
        {"target on the ground", true, true, false, false, 5.0f, true},
        {"target in the air", true, true, false, true, 5.0f, false},
        {"target hanging out of reach", true, true, true, false, 5.0f, true},
        {"target hanging within reach", true, true, true, false, 3.0f, false},
    };
    for (const Case& c : cases)
    {
        clear();
        if (c.mBlocked)
        {
            mMe.mpAI->mpInputs->setInput(
                static_cast<unsigned int>(ClAiConstants::findId(ClAiConstants::eInputs, "INP_BLOCKED_BY_WALL")), true);
        }
        mMe.mpTarget = c.mTarget ? mpTarget : nullptr;
        mpTarget->mbOnLedge = c.mOnLedge;
        mpTarget->mAirborne = c.mAirborne;
        mData.mNavMeshLastTarget.y = c.mLastTargetY;
        // Starting from true makes the rows without a jump prove that the old jump target was
        // dropped.
        mMe.mHasJumpNavTarget = true; // cleared first every collision tick
        mMe.mLookAheads.clear();
        mCode.tickCollision(&mMachine, 0.1f);
        EXPECT_EQ(c.mJumps, mMe.mHasJumpNavTarget) << c.mName;
        if (c.mJumps)
        {
            EXPECT_FLOAT_EQ(3.0f, mMe.mJumpNavTarget.z) << c.mName;
        }
        // Both look-aheads run in every row, in this order, whether or not a jump target was set.
        EXPECT_EQ((std::vector<std::string>{"jump running", "traverse running"}), mMe.mLookAheads) << c.mName;
    }
}

TEST_F(NavActionTest, ExitLeavesThePerceptionsAndTheHangDownFlagClear)
{
    // Preset so that the false at the end is a real change.
    mMe.mbHangDown = true;
    mpTarget->setPosition(ClVector3d(3.0f, 0.0f, 0.0f));
    mCode.enter(&mMachine);
    mCode.tick(&mMachine, 0.1f);
    EXPECT_EQ(4u, mMe.mPerceptions.mEnableFlags);
    mCode.exit(&mMachine, 0);
    EXPECT_EQ(0u, mMe.mPerceptions.mEnableFlags);
    EXPECT_FALSE(mMe.mbHangDown);
}

// Needs no fixture: a null source must leave the values from construction. The -1 matches none of
// the animation ids used here, so a first choice always counts as a change.
TEST(NavActionData, MissingValuesKeepTheDefaults)
{
    ClActionNavInstanceData d;
    d.initialize(nullptr);
    EXPECT_FLOAT_EQ(1.0f, d.mWalkDist);
    EXPECT_FLOAT_EQ(5.0f, d.mRunDist);
    EXPECT_FLOAT_EQ(0.0f, d.mReachedRange);
    EXPECT_FALSE(d.mbSteer);
    EXPECT_EQ(-1, d.mAnimId);
}
} // namespace
