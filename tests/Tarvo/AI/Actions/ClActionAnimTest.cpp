// The actions that mostly play animations: play-anim, lurk, control and
// auto-traverse, run through their steps on a character that notes its
// animations.
#include <gtest/gtest.h>

#include <cmath>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionAutoTraverse.h"
#include "Tarvo/AI/Actions/ClActionLurk.h"
#include "Tarvo/AI/Actions/ClActionPlayAnim.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClDB.h"
#include "support/DbWriter.h"

namespace
{
using V = ClVector3d;

class AnimActionTest : public ActionTest
{
protected:
    // The constructor runs before SetUp, so the extra names are in the list when SetUp binds the
    // inputs.
    AnimActionTest() { mExtraInputs = {"INP_FALLING", "INP_CAMERA_BEHIND_PLAYER"}; }
    void TearDown() override
    {
        // The table is unloaded before the base class takes down the rest. This runs for every
        // test of the suite, including those that load no table.
        ClDB::unload(QzMakeSymbol("AutoTraverseDB"));
        ActionTest::TearDown();
    }
    // Looks the id up in the bound constants rather than with id(), which does not know the extra
    // inputs. A name that is not bound reads as not set.
    bool has(const char* name) const
    {
        const int id = ClAiConstants::findId(ClAiConstants::eInputs, name);
        return id >= 0 && mMe.isInputSet(id);
    }
};

TEST_F(AnimActionTest, PlayAnimPlaysItsRecordLocksTheHeadingAndAlwaysEndsTheHangDownTest)
{
    ClActionPlayAnimInstanceData d;
    d.initialize(nullptr);
    EXPECT_EQ(d.mAnimId, -1);
    EXPECT_FALSE(d.mLooping);
    EXPECT_EQ(d.mSpeed, 1.0f);
    EXPECT_EQ(d.mFadeInTime, -1.0f);
    EXPECT_FALSE(d.mbHeadingLocked);
    EXPECT_FALSE(d.mbEnableHangDownTest);
    d.mAnimId = 4;
    d.mLooping = true;
    d.mSpeed = 0.5f;
    d.mFadeInTime = 250.7f;
    d.mbHeadingLocked = true;
    d.mbEnableHangDownTest = true;
    use(&d);
    ClActionPlayAnim action;
    // Unlocked beforehand, so the lock seen after enter is the action's work.
    mMe.mLocation.mbHeadingLocked = false;
    action.enter(&mMachine);
    ASSERT_EQ(mMe.mAnims.size(), 1u);
    EXPECT_EQ(mMe.mAnims[0].mId, 4);
    EXPECT_EQ(mMe.mAnims[0].mBlend, 250) << "the fade-in truncated";
    EXPECT_EQ(mMe.mAnims[0].mCycleType, 0);
    EXPECT_EQ(mMe.mAnims[0].mSpeed, 0.5f);
    EXPECT_TRUE(mMe.mAnims[0].mLooping);
    EXPECT_TRUE(mMe.mLocation.mbHeadingLocked);

    // Hanging down, the probes' results are cleared and bit 4 set; not, cleared.
    mMe.mbHangDown = true;
    action.tickCollision(&mMachine, 0.0f);
    EXPECT_NE(mMe.mPerceptions.mEnableFlags & 16u, 0u);
    mMe.mbHangDown = false;
    action.tickCollision(&mMachine, 0.0f);
    EXPECT_EQ(mMe.mPerceptions.mEnableFlags & 16u, 0u);
    // Hanging is switched on again so that exit has both the flag and the enable bit (16, which is
    // 1 << 4) to clear.
    mMe.mbHangDown = true;
    action.tickCollision(&mMachine, 0.0f);
    action.exit(&mMachine, 0);
    EXPECT_FALSE(mMe.mbHangDown) << "leaving always clears it";
    EXPECT_EQ(mMe.mPerceptions.mEnableFlags & 16u, 0u);
}

TEST_F(AnimActionTest, TheLurkerTurnsToItsTargetWithTheAnimationOfItsSide)
{
    ClActionLurkInstanceData d;
    d.initialize(nullptr);
    d.mIdleAnimId = 1;
    d.mTurnLeftAnimId = 2;
    d.mTurnRightAnimId = 3;
    use(&d);
    mMe.mRecord.mTargetInFrontAngle = 60.0f; // 30 degrees either side
    ClActionLurk action;
    // A velocity in all directions, so that the zero checked below comes from enter.
    mMe.mCurVelocity = V(1, 2, 3);
    action.enter(&mMachine);
    ASSERT_EQ(mMe.mAnims.size(), 1u);
    EXPECT_EQ(mMe.mAnims[0].mId, 1);
    EXPECT_EQ(mMe.mAnims[0].mBlend, -1);
    EXPECT_TRUE(mMe.mAnims[0].mLooping);
    EXPECT_EQ(mMe.mCurVelocity.z, 0.0f);

    // Facing -y from the origin: where the target stands, the animation.
    const float edge = 30.0f * 0.017453292f;
    // Angles are measured from -y. A target at (1, -5) is about 11 degrees off and inside the 30,
    // so the idle stays; one at (5, -1) is about 79 degrees off to the left, which gives animation
    // 2. Behind, the sign of x still picks the side: (-1, 5) turns right.
    struct Case
    {
        const char* mWhere;
        V mAt;
        int mAnim;
    } cases[] = {
        {"straight ahead", {0, -5, 0}, 1},
        {"inside the cone", {1, -5, 0}, 1},
        {"left of it (+x)", {5, -1, 0}, 2},
        {"right of it", {-5, -1, 0}, 3},
        {"behind on its right", {-1, 5, 0}, 3},
        {"on the cone's left edge", {5.0f * std::sin(edge), -5.0f * std::cos(edge), 0}, 2},
    };
    ActionCharacter& target = other(V(0, 0, 0), 1);
    mMe.mpTarget = &target;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhere);
        // Each case starts from heading 0, whatever turning the tick before it did.
        mMe.setHeading(0.0f);
        target.setPosition(c.mAt);
        mMe.mAnims.clear();
        action.tick(&mMachine, 0.0f);
        const int playing = d.mAnimId;
        EXPECT_EQ(playing, c.mAnim);
        // A case that stays in the idle may ask for no animation at all, so the cycle type is
        // checked just when something was played.
        if (!mMe.mAnims.empty())
        {
            EXPECT_EQ(mMe.mAnims.back().mCycleType, 1) << "the phase kept";
        }
        // Back to idle for the next case.
        d.mAnimId = 1;
    }

    // No target: the idle, and a turn toward heading 0 at the turn rate.
    mMe.mpTarget = nullptr;
    // Pretends that the left turn is playing, so the tick has to change back to the idle.
    d.mAnimId = 2;
    mMe.setHeading(1.0f);
    action.tick(&mMachine, 0.1f);
    EXPECT_EQ(d.mAnimId, 1);
    EXPECT_LT(mMe.mLocation.getRotation().z, 1.0f);
    EXPECT_GT(mMe.mLocation.getRotation().z, 0.0f);
}

// Row 3: traverse 7 (blend 50), walking 8, failure 9 below 30 degrees,
// snapping the camera; row 4 collides and does not correct the heading.
class AutoTraverseTest : public AnimActionTest
{
protected:
    void SetUp() override
    {
        // The first number is the type that mAutoTraverseType selects by; the two after the flag
        // are the running and walking animations.
        AnimActionTest::SetUp();
        AutoTraverseRow hop{3, "Hop", false, 7, 8};
        hop.mBlendTime = 50;
        hop.mFailureAnimId = 9;
        hop.mFailureAngularThreshold = 30.0f;
        hop.mSnapCamera = true;
        // Leaves the blend time at the row's default, which the cases below see as 100, and gives
        // no walking animation.
        AutoTraverseRow vault{4, "Vault", false, 5};
        vault.mCollide = true;
        vault.mAutoCorrect = false;
        vault.mFailureAnimId = 6;
        // With a threshold of 0, just an approach exactly square on succeeds.
        vault.mFailureAngularThreshold = 0.0f;
        ASSERT_TRUE(loadDbImage("AutoTraverseDB", writeAutoTraverseRows({hop, vault})));
    }
};

TEST_F(AutoTraverseTest, TheRecordTheApproachAndItsAngleChooseTheAnimation)
{
    // The heading's angle to the surface decides first: 0.3 radians is about 17 degrees, under row
    // 3's 30, so the traverse plays and the heading is corrected to 0. At 1.0, about 57 degrees,
    // the failure animation plays whether running or walking, the heading is kept and collision is
    // on although the row does not ask for it. A type with no row plays animation 0 with a blend
    // of 100 and counts as no failure.
    struct Case
    {
        const char* mWhat;
        int mType;
        bool mWalking;
        float mHeading; // the surface faces +y: heading 0 meets it square on
        int mAnim, mBlend;
        bool mFailure, mCollide;
        float mHeadingAfter;
    } cases[] = {
        {"running, nearly square on", 3, false, 0.3f, 7, 50, false, false, 0.0f},
        {"walking", 3, true, 0.3f, 8, 50, false, false, 0.0f},
        {"too steep", 3, false, 1.0f, 9, 50, true, true, 1.0f},
        {"walking and too steep", 3, true, 1.0f, 9, 50, true, true, 1.0f},
        {"exactly square on a threshold of 0", 4, false, 0.0f, 5, 100, false, true, 0.0f},
        {"just off square on a threshold of 0", 4, false, -0.2f, 6, 100, true, true, -0.2f},
        {"no record", 5, false, 0.3f, 0, 100, false, false, 0.3f},
    };
    ClActionAutoTraverseInstanceData d;
    d.initialize(nullptr);
    use(&d);
    ClActionAutoTraverse action;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Inputs stay set until cleared, so without this a camera or falling input from one case
        // would show up in the next.
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        mMe.mAnims.clear();
        mMe.setHeading(c.mHeading);
        mMe.mAutoTraverseType = uint8_t(c.mType);
        mMe.mAutoTraverseNormal = V(0, 1, 0);
        mMe.mbAutoTraverseWalking = c.mWalking;
        action.enter(&mMachine);
        ASSERT_EQ(mMe.mAnims.size(), 1u);
        EXPECT_EQ(mMe.mAnims[0].mId, c.mAnim);
        EXPECT_EQ(mMe.mAnims[0].mBlend, c.mBlend);
        EXPECT_FALSE(mMe.mAnims[0].mLooping);
        EXPECT_EQ(d.mAnimId, c.mAnim);
        EXPECT_EQ(d.mbFailure, c.mFailure);
        EXPECT_EQ(d.mbCollide, c.mCollide);
        EXPECT_NEAR(mMe.mLocation.getRotation().z, c.mHeadingAfter, 1e-5f);
        // The camera input follows the row and not the outcome: row 3 raises it on a failed
        // approach as well.
        EXPECT_EQ(has("INP_CAMERA_BEHIND_PLAYER"), c.mType == 3);
        EXPECT_EQ(mMe.mCurVelocity.x, 0.0f);
        EXPECT_GT(mMe.mCurVelocity.z, 0.0f) << "the least rise, not 0";
        // Both are switched on so that the tick can be seen switching them off, in failed and
        // successful traverses alike.
        mMe.mCollideWithCliffs = true;
        mMe.mDieWhenCrossingCliffs = true;
        action.tick(&mMachine, 0.1f);
        // A failed traverse ends in a fall, and it is the tick that asks for it, not enter.
        EXPECT_EQ(has("INP_FALLING"), c.mFailure);
        EXPECT_FALSE(mMe.mCollideWithCliffs);
        EXPECT_FALSE(mMe.mDieWhenCrossingCliffs);
    }
}

// Row 4 is used because it collides, which the assertion on mbCollide confirms before the pass is
// run.
TEST_F(AutoTraverseTest, TheCollisionPassLetsTheTraversedSurfaceByAndRestoresTheCharacter)
{
    ClActionAutoTraverseInstanceData d;
    d.initialize(nullptr);
    use(&d);
    ClActionAutoTraverse action;
    mMe.mAutoTraverseType = 4;
    mMe.mAutoTraverseNormal = V(0, 1, 0);
    mMe.mbAutoTraverseWalking = false;
    mMe.setHeading(0.0f);
    action.enter(&mMachine);
    ASSERT_TRUE(d.mbCollide);
    // Two different non-zero masks and gravity switched on: if the pass swapped the masks, cleared
    // them or left gravity off, one of the checks after it would fail.
    mMe.mExtraCollisionExclusionMask = 1;
    mMe.mExtraCollisionObjectExclusionMask = 2;
    mMe.mGravityEnabled = true;
    action.tickCollision(&mMachine, 0.1f);
    EXPECT_EQ(mMe.mExtraCollisionExclusionMask, 1u);
    EXPECT_EQ(mMe.mExtraCollisionObjectExclusionMask, 2u);
    EXPECT_TRUE(mMe.mGravityEnabled);
    // Leaving hands the world velocity over as the current velocity, so the character goes on
    // moving at the speed it had in the world.
    mMe.mWorldVelocity = V(1, 2, 3);
    action.exit(&mMachine, 0);
    EXPECT_EQ(mMe.mCurVelocity.y, 2.0f);
    EXPECT_EQ(mMe.mCurVelocity.z, 3.0f);
}
} // namespace
