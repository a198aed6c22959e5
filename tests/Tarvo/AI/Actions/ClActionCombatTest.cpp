/*
 * Runs the fighting actions (block, block reaction, prone evade, attack, hit reaction and kill
 * move) step by step and checks the animations, inputs, turns and blows that come out. CombatTest
 * gives the test character a table of block levels, from which the pose, the minimum time and the
 * depletion follow. KillmoveTest gives it reach and timing values, and its tests place victims
 * around it. Time moves as the test says: through the seconds passed to tick, and for kill moves
 * through mTimeInState, which has to be set before the tick that reads it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Actions/ClActionAttack.h"
#include "Tarvo/AI/Actions/ClActionBlock.h"
#include "Tarvo/AI/Actions/ClActionBlockReact.h"
#include "Tarvo/AI/Actions/ClActionKillmove.h"
#include "Tarvo/AI/Actions/ClActionTakeHit.h"
#include "Tarvo/AI/Actions/ClActionUserLocoProne.h"
#include "Tarvo/DB/ClDB.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"

namespace
{
using Strings = std::vector<std::string>;

// Anims 100 + row * 10 + pose for blocks, 200 + ... for parries, 99 the plain pose.
ClActionBlockInstanceData blockData(bool parrying, bool toBack)
{
    ClActionBlockInstanceData d;
    d.initialize(nullptr);
    // The number tells where an animation came from: row 1 is used when blocking to the back, so
    // 213 is the parry to the back at pose 3. Parries have seven poses to the six of blocks, which
    // leaves room for the extra pose of a depleted parry.
    for (int row = 0; row < 2; ++row)
    {
        for (int pose = 0; pose < 6; ++pose)
        {
            d.maBlockAnimSet[row][pose] = 100 + row * 10 + pose;
        }
        for (int pose = 0; pose < 7; ++pose)
        {
            d.maParryAnimSet[row][pose] = 200 + row * 10 + pose;
        }
    }
    d.mBlockPoseId = 99;
    d.mbParrying = parrying;
    d.mbBlockToBack = toBack;
    return d;
}

class CombatTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        // Levels 1 and 2 fall in the first pose and levels 3 and 4 in the second; a maximum of 0
        // adds no further pose. The minimum times are 0.25 for the first pose and 0.5 for the
        // second.
        const int maxima[5] = {2, 4, 0, 0, 0};
        for (int i = 0; i < 5; ++i)
        {
            mMe.mRecord.mBlockLevelMax[i] = maxima[i];
            mMe.mRecord.mBlockTimeMin[i] = 0.25f * float(i + 1);
        }
    }
};

TEST_F(CombatTest, BlockPoseInfoFollowsTheLevelMaxima)
{
    // Level 3 is above the first maximum of 2 but within the second of 4, so it gives pose 2 and
    // the time 0.5. Level 5 is above both and is depleted: a block holds the last pose, 2, with
    // its time, while a parry goes one further, to 3. A parry has no minimum time at any level.
    struct Case
    {
        int mLevel;
        bool mParrying;
        int mPose;
        float mTime;
        bool mDepleted;
    };
    const Case cases[] = {
        {0, false, 0, 0.0f, false}, {1, false, 1, 0.25f, false}, {2, false, 1, 0.25f, false},
        {3, false, 2, 0.5f, false}, {3, true, 2, 0.0f, false},   {5, false, 2, 0.5f, true},
        {5, true, 3, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        mMe.mBlockLevel = c.mLevel;
        int pose = -1;
        float time = -1.0f;
        EXPECT_EQ(c.mDepleted, mMe.getBlockPoseInfo(c.mParrying, &pose, &time)) << c.mLevel << c.mParrying;
        EXPECT_EQ(c.mPose, pose) << c.mLevel << c.mParrying;
        EXPECT_FLOAT_EQ(c.mTime, time) << c.mLevel << c.mParrying;
    }
    // No positive maximum: depleted at pose 0 (1 parrying) with no minimum time.
    for (float& t : mMe.mRecord.mBlockTimeMin)
    {
        // Times other than 0, so the 0 expected below cannot have been read from the table.
        t = 1.0f;
    }
    for (int& m : mMe.mRecord.mBlockLevelMax)
    {
        m = 0;
    }
    mMe.mBlockLevel = 1;
    int pose = -1;
    float time = -1.0f;
    EXPECT_TRUE(mMe.getBlockPoseInfo(true, &pose, &time));
    EXPECT_EQ(1, pose);
    EXPECT_TRUE(mMe.getBlockPoseInfo(false, &pose, &time));
    EXPECT_EQ(0, pose);
    EXPECT_EQ(0.0f, time);
    mMe.mRecord.mBlockTimeout = 3.0f;
    mMe.resetBlockTimeout();
    EXPECT_EQ(3.0f, mMe.mBlockTimeout);
    // Without a record there is no timeout to read, and the reset gives -1.
    mMe.mpEnemyRecord = nullptr;
    mMe.resetBlockTimeout();
    EXPECT_EQ(-1.0f, mMe.mBlockTimeout);
}

TEST_F(CombatTest, BlockEntryChoosesThePoseAnimation)
{
    // A block at level 0 plays the plain pose 99, not entry 100 of its table, whereas a parry at
    // level 0 does use its first entry, 200. In the last case the level is 5 but the reset comes
    // first, so the pose is chosen for level 0 and the block is not depleted.
    struct Case
    {
        int mLevel;
        bool mParrying;
        bool mToBack;
        bool mReset;
        int mAnim;
    };
    const Case cases[] = {
        {0, false, false, false, 99},  {0, true, false, false, 200}, {0, true, true, false, 210},
        {3, false, false, false, 102}, {3, false, true, false, 112}, {5, true, true, false, 213},
        {5, false, false, true, 99},
    };
    ClActionBlock code;
    ClActionBlockInstanceData d;
    for (const Case& c : cases)
    {
        // Built afresh for each case, since enter writes the chosen animation and the depleted
        // flag into the record.
        d = blockData(c.mParrying, c.mToBack);
        d.mbResetBlockLevel = c.mReset;
        use(&d);
        mMe.mBlockLevel = c.mLevel;
        mMe.mAnims.clear();
        code.enter(&mMachine);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(c.mAnim, mMe.mAnims[0].mId) << c.mLevel << c.mParrying << c.mToBack;
        EXPECT_EQ(c.mAnim, d.mAnimId);
        EXPECT_EQ(!c.mParrying, mMe.mAnims[0].mLooping) << "blocks loop, parries play once";
        EXPECT_EQ(-1, mMe.mAnims[0].mBlend);
        EXPECT_EQ(c.mLevel == 5 && !c.mReset, d.mbBlockDepleted);
    }
    // A pose from outside either table is the plain pose.
    const ClActionBlockInstanceData block = blockData(false, true);
    const ClActionBlockInstanceData parry = blockData(true, true);
    for (int pose : {-1, 6, 7, 1000})
    {
        EXPECT_EQ(99, block.chooseAnim(pose)) << pose;
        // Pose 6 is still inside the seven parry entries and gives 216. Outside them a parry falls
        // back to the first entry of its row, 210, and not to 99.
        EXPECT_EQ(pose == 6 ? 216 : 210, parry.chooseAnim(pose)) << pose;
    }
}

TEST_F(CombatTest, BlockTimersExpireStrictlyBelowZero)
{
    ClActionBlockInstanceData d = blockData(false, false);
    d.mbResetBlockLevel = true;
    use(&d);
    // Read by enter when the block level is reset, which starts the character's timeout at 0.5.
    mMe.mRecord.mBlockTimeout = 0.5f;
    mMe.mBlockLevel = 1; // reset to 0: no minimum time
    ClActionBlock code;
    code.enter(&mMachine);
    EXPECT_EQ(0, mMe.mBlockLevel);
    // Set by hand after enter to match the timeout, so both timers reach 0 in the first tick and
    // pass it together, to -0.25, in the second.
    d.mTimeRemaining = 0.5f;
    code.tick(&mMachine, 0.5f);
    EXPECT_EQ(Strings{}, raised(mMe)) << "both exactly 0";
    code.tick(&mMachine, 0.25f);
    EXPECT_EQ((Strings{"INP_BLOCK_TIMEOUT", "INP_BLOCK_MIN_TIME_EXPIRED"}), raised(mMe));

    // The timeout keeps counting across blocks that do not reset it; a
    // player has no minimum time; depletion is raised every tick.
    stick(mMe, false, 0.0f, 0.0f);
    d.mbResetBlockLevel = false;
    // Above the last maximum of 4, so the block is depleted. A character that is not human would
    // get the 0.5 minimum time of pose 2 here; the player's is 0 and runs out on the first tick.
    mMe.mBlockLevel = 7;
    mMe.mbHuman = true;
    code.enter(&mMachine);
    EXPECT_EQ(0.0f, d.mTimeRemaining);
    // The timeout stood at -0.25 and enter did not reset it, so even this short tick raises it
    // again.
    code.tick(&mMachine, 0.01f);
    EXPECT_EQ((Strings{"INP_BLOCK_TIMEOUT", "INP_BLOCK_MIN_TIME_EXPIRED", "INP_BLOCK_DEPLETED"}), raised(mMe));
}

TEST_F(CombatTest, EvadesTakeTheStickRelativeToHeadingAndCamera)
{
    // The direction is control plus camera less heading. With control 1.0, camera 0.5 and heading
    // 0.5 that is 1.0, to the left. With 3.0, 3.0 and 0.2 it is 5.8, which has to be wrapped to
    // about -0.48 before it reads as front. The cases at 45 and 135 degrees pin the borders: both
    // belong to the sides.
    struct Case
    {
        float mHeading;
        float mControl;
        float mCamera;
        const char* mDirection;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, "INP_EVADE_FRONT"},       {0.7853982f, 0.0f, 0.0f, "INP_EVADE_RIGHT"},
        {-0.7853982f, 0.0f, 0.0f, "INP_EVADE_LEFT"}, {2.3561945f, 0.0f, 0.0f, "INP_EVADE_RIGHT"},
        {-2.3561945f, 0.0f, 0.0f, "INP_EVADE_LEFT"}, {3.0f, 0.0f, 0.0f, "INP_EVADE_BACK"},
        {0.5f, 1.0f, 0.5f, "INP_EVADE_LEFT"},        {0.2f, 3.0f, 3.0f, "INP_EVADE_FRONT"},
    };
    ClActionBlock block;
    ClActionBlockInstanceData blocking = blockData(false, false);
    ClActionUserLocoProne prone;
    ClActionUserLocoProneInstanceData ready;
    ready.initialize(nullptr);
    ready.mIdleAnimId = 1;
    ready.mReadyEvadeAnimId = 2;
    // Far from running out, so no timeout input joins the evade inputs in the exact comparison
    // below.
    mMe.mBlockTimeout = 100.0f;
    for (const Case& c : cases)
    {
        // Both states have to turn the same stick into the same evade, so each case runs through
        // the two of them.
        for (bool inBlock : {true, false})
        {
            mMe.setHeading(c.mHeading);
            // This also clears the evade raised by the previous round, which would otherwise still
            // be set.
            stick(mMe, true, c.mControl, c.mCamera);
            if (inBlock)
            {
                use(&blocking);
                blocking.mTimeRemaining = 100.0f;
                block.tick(&mMachine, 0.0f);
            }
            else
            {
                use(&ready);
                prone.tick(&mMachine, 0.0f);
            }
            EXPECT_EQ((Strings{"INP_EVADE", c.mDirection}), raised(mMe)) << c.mHeading << " block " << inBlock;
        }
    }
    // The stick has an angle but INP_MOVING is off, and the angle alone must not count.
    stick(mMe, false, 1.0f, 0.0f);
    use(&blocking);
    block.tick(&mMachine, 0.0f);
    EXPECT_EQ(Strings{}, raised(mMe)) << "a still stick evades nowhere";
}

TEST_F(CombatTest, ProneSwitchesBetweenStanceAndReadyEvade)
{
    ClActionUserLocoProneInstanceData d;
    d.initialize(nullptr);
    d.mIdleAnimId = 1;
    d.mReadyEvadeAnimId = 2;
    use(&d);
    ClActionUserLocoProne code;
    code.enter(&mMachine);
    // A still stick matches the stance that enter already plays, so this tick asks for nothing.
    // The next one changes to the evade animation, and the third repeats the same stick and again
    // asks for nothing.
    stick(mMe, false, 0.0f, 0.0f);
    code.tick(&mMachine, 0.1f);
    stick(mMe, true, 0.0f, 0.0f);
    code.tick(&mMachine, 0.1f);
    code.tick(&mMachine, 0.1f);
    ASSERT_EQ(2u, mMe.mAnims.size()) << "played on entry and on each change only";
    EXPECT_EQ(1, mMe.mAnims[0].mId);
    EXPECT_EQ(0, mMe.mAnims[0].mBlend);
    EXPECT_EQ(0, mMe.mAnims[0].mCycleType);
    EXPECT_EQ(2, mMe.mAnims[1].mId);
    EXPECT_EQ(-1, mMe.mAnims[1].mBlend);
    EXPECT_EQ(1, mMe.mAnims[1].mCycleType);
}

TEST_F(CombatTest, BlockTurnsToTheTargetThroughTheLock)
{
    ActionCharacter& target = other(ClVector3d(10.0f, 0.0f, 0.0f), 2);
    mMe.mpTarget = &target;
    ClActionBlockInstanceData d = blockData(false, false);
    use(&d);
    // Locked beforehand: the tick has to release the lock, or the turn toward the target would not
    // take effect.
    mMe.mLocation.mbHeadingLocked = true;
    mMe.mBlockTimeout = 100.0f;
    // Each tick closes the share dT x rate of the gap to the target at +x (heading pi/2).
    ClActionBlock().tick(&mMachine, 0.5f / 1.5707964f);
    EXPECT_FALSE(mMe.mLocation.mbHeadingLocked);
    EXPECT_NEAR(0.7853982f, mMe.mLocation.getRotation().z, 1e-5f);
}

TEST_F(CombatTest, AttackSteersAtItsOwnOrTheCharactersRate)
{
    // The stick points at 1.0, so the gap is 1.0 and the share is the heading reached. A rate
    // below 0 means the character's own, 0.5 x 1.571 = 0.785; 45 degrees a second gives half of
    // that, and 0 does not turn. The last case is not human and ignores the stick.
    struct Case
    {
        float mTurnRate;
        bool mHuman;
        float mHeading; // after 0.5 s toward the stick at heading 1.0
    };
    // The share 0.5 s x rate of the gap: the character's 90 degrees a second, or the state's.
    const Case cases[] = {
        {0.0f, true, 0.0f}, {-1.0f, true, 0.7853982f}, {45.0f, true, 0.3926991f}, {-1.0f, false, 0.0f}};
    ClActionAttack code;
    ClActionAttackInstanceData d;
    for (const Case& c : cases)
    {
        d.initialize(nullptr);
        d.mAnimId = 7;
        d.mFadeInTime = 4.9f;
        d.mTurnRate = c.mTurnRate;
        use(&d);
        mMe.mbHuman = c.mHuman;
        mMe.setHeading(0.0f);
        // Enter stops the movement along the ground and leaves the vertical speed of 3 alone.
        mMe.mCurVelocity = ClVector3d(1.0f, 2.0f, 3.0f);
        mMe.mAnims.clear();
        code.enter(&mMachine);
        EXPECT_EQ(ClVector3d(0.0f, 0.0f, 3.0f), mMe.mCurVelocity);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(4, mMe.mAnims[0].mBlend) << "the fade-in truncated";
        stick(mMe, true, 0.6f, 0.4f);
        code.tick(&mMachine, 0.5f);
        EXPECT_NEAR(c.mHeading, mMe.mLocation.getRotation().z, 1e-5f) << c.mTurnRate << c.mHuman;
    }
    // A character under another's control follows the stick too.
    ActionCharacter& rider = other(ClVector3d(0.0f, 0.0f, 0.0f), 0);
    // The last case left the character not human and the rate at -1, so the controller is the one
    // reason for it to turn now.
    mMe.mpController = &rider;
    mMe.setHeading(0.0f);
    code.tick(&mMachine, 0.5f);
    EXPECT_NEAR(0.7853982f, mMe.mLocation.getRotation().z, 1e-5f);
}

TEST_F(CombatTest, AFadeInThatIsNoWholeNumberPlaysTheAnimationsOwnBlend)
{
    // None of these fits an int: 3.0e9 is above the largest, 2147483647, and converting such a
    // float to int is undefined in C++. Enter has to catch them before truncating and passes -1 as
    // the blend.
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), 3.0e9f, -3.0e9f};
    ClActionAttack code;
    ClActionAttackInstanceData d;
    for (const float fadeIn : cases)
    {
        d.initialize(nullptr);
        d.mAnimId = 7;
        d.mFadeInTime = fadeIn;
        use(&d);
        mMe.mAnims.clear();
        code.enter(&mMachine);
        ASSERT_EQ(1u, mMe.mAnims.size());
        EXPECT_EQ(-1, mMe.mAnims[0].mBlend) << fadeIn;
    }
}

TEST_F(CombatTest, HitReactionsPlayLockAndStun)
{
    // The timer stands at 9 before each case. A stun value of 0 clears it, 2.5 replaces it, and a
    // negative value leaves the 9 in place.
    struct Case
    {
        float mStun;
        bool mLock;
        float mTimerAfter;
    };
    const Case cases[] = {{0.0f, false, 0.0f}, {-1.0f, true, 9.0f}, {2.5f, false, 2.5f}};
    ClActionTakeHit code;
    ClActionTakeHitInstanceData d;
    for (const Case& c : cases)
    {
        d.initialize(nullptr);
        d.mAnimId = 5;
        d.mSpeed = 2.0f;
        d.mbHeadingLocked = c.mLock;
        d.mStunTimerValue = c.mStun;
        use(&d);
        mMe.mStunTimer = 9.0f;
        mMe.mLocation.mbHeadingLocked = false;
        code.enter(&mMachine);
        // Exit runs before the checks, so they cover what stays on the character once the reaction
        // is over.
        code.exit(&mMachine, 0);
        EXPECT_EQ(c.mTimerAfter, mMe.mStunTimer) << c.mStun;
        EXPECT_EQ(c.mLock, mMe.mLocation.mbHeadingLocked) << "kept after the state";
    }
    ClActionBlockReactInstanceData react;
    react.initialize(nullptr);
    react.mAnimId = 6;
    react.mSpeed = 0.5f;
    react.mLooping = true;
    use(&react);
    mMe.mAnims.clear();
    mMe.mCurVelocity = ClVector3d(1.0f, 0.0f, 0.0f);
    ClActionBlockReact reacting;
    reacting.enter(&mMachine);
    reacting.tick(&mMachine, 0.1f);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(6, mMe.mAnims[0].mId);
    EXPECT_EQ(0.5f, mMe.mAnims[0].mSpeed);
    EXPECT_TRUE(mMe.mAnims[0].mLooping);
    // A single tick of 0.1 seconds takes the speed from 1.0 down to 0.4.
    EXPECT_NEAR(0.4f, mMe.mCurVelocity.x, 1e-6f) << "damped";
}

class KillmoveTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        mRecord.initialize(nullptr);
        mRecord.mAnimId = 3;
        // This mRecord is the state's own data; mMe.mRecord below is the character's enemy record.
        // The fixture holds the state data, so the pointer kept by use() is good for the whole
        // test.
        use(&mRecord);
        mMe.mRecord.mKillMoveStabTime = 0.5f;
        mMe.mRecord.mKillMoveStabDist = 1.0f;
        mMe.mRecord.mKillMoveThreshDist = 10.0f;
        // Differs from the faction 0 in the character's stats, which lets the strike test show
        // that the blow carries the record's faction.
        mMe.mRecord.mFactionID = 6;
    }
    ClActionKillmoveInstanceData mRecord;
    ClActionKillmove mCode;
};

TEST_F(KillmoveTest, TheVictimIsTheNearestGroundedLivingEnemyInside)
{
    // Each of the next five fails for one reason: too far away, in the air, dead, of the same
    // faction, and too high. All of them are nearer than the accepted one or equal to it in every
    // other respect that counts.
    mMe.mCharacterStats.mFaction = 2; // a goblin finishing goblins of faction 3
    other(ClVector3d(20.0f, 0.0f, 0.0f), 3);
    other(ClVector3d(3.0f, 0.0f, 0.0f), 3).mOnGround = false;
    other(ClVector3d(0.0f, 4.0f, 0.0f), 3).mCharacterStats.mHP = 0;
    other(ClVector3d(-2.0f, 0.0f, 0.0f), 2);
    other(ClVector3d(1.0f, 1.0f, 12.0f), 3); // above the cylinder
    // 12 away along the ground and 4 up. It is accepted although nearer characters exist, because
    // those are all ruled out.
    ActionCharacter& far = other(ClVector3d(0.0f, -12.0f, 4.0f), 3);
    EXPECT_EQ(&far, ClActionKillmove::findVictim(&mMe)) << "height within the cylinder does not count";
    // About 8.5 away, nearer than the 12 of the one before. Its twin lies at the same distance on
    // the opposite side, which sets up the tie.
    ActionCharacter& near = other(ClVector3d(6.0f, 6.0f, 0.0f), 3);
    ActionCharacter& twin = other(ClVector3d(-6.0f, -6.0f, 0.0f), 3);
    EXPECT_EQ(&twin, ClActionKillmove::findVictim(&mMe)) << "a tie keeps the one found first (newest)";
    twin.mCharacterStats.mHP = 0;
    EXPECT_EQ(&near, ClActionKillmove::findVictim(&mMe));
    near.mCharacterStats.mHP = 0;
    // The enemy at 20 is still alive, grounded and of another faction, so the null result can come
    // just from its distance.
    far.mOnGround = false;
    EXPECT_EQ(nullptr, ClActionKillmove::findVictim(&mMe)) << "exactly at the radius is outside";
}

TEST_F(KillmoveTest, ClosesInOverTheStabTimeThenStrikesOnce)
{
    ActionCharacter& victim = other(ClVector3d(0.0f, -6.0f, 0.0f), 2);
    victim.mRecord.mKillMoveVictimDistAdjY = 1.0f; // the meeting point 1 in front of the victim's origin
    victim.setHeading(0.0f);
    // Facing well away from the victim, so that the heading of 0 after the tick shows the turn
    // toward -y, even with the heading locked by enter.
    mMe.setHeading(2.0f);
    mCode.enter(&mMachine);
    EXPECT_EQ(&victim, mRecord.mpVictim);
    EXPECT_TRUE(mMe.mLocation.mbHeadingLocked);
    ASSERT_EQ(1u, mMe.mAnims.size());
    EXPECT_EQ(3, mMe.mAnims[0].mId);

    // The tick's own argument does not advance this clock. At 0 the whole stab time of 0.5 is left
    // for closing in.
    mMachine.mTimeInState = 0.0f;
    mCode.tick(&mMachine, 0.1f);
    EXPECT_TRUE(victim.isInputSet(id("INP_KILLMOVE_VICTIM")));
    // The meeting point is at (0, -5): 5 away, 1 short of it at 4 / 0.5 a second.
    EXPECT_NEAR(0.0f, mMe.mLocation.getRotation().z, 1e-6f);
    EXPECT_NEAR(0.0f, mMe.mCurVelocity.x, 1e-5f);
    EXPECT_NEAR(-8.0f, mMe.mCurVelocity.y, 1e-5f);
    EXPECT_TRUE(victim.mStruck.empty());

    mMachine.mTimeInState = 0.5f;
    mCode.tick(&mMachine, 0.1f);
    // A second tick at the same moment, when the blow is already due: the count of one below shows
    // that it is not dealt again.
    mCode.tick(&mMachine, 0.1f);
    ASSERT_EQ(1u, victim.mStruck.size());
    const ActionCharacter::Struck& blow = victim.mStruck[0];
    EXPECT_EQ(MSG_STRUCK, blow.mType);
    EXPECT_EQ(&mMe, blow.mpInstigator);
    EXPECT_EQ(6, blow.mFactionId);
    EXPECT_EQ(100000, blow.mDamage);
    EXPECT_EQ(0x400010, blow.mAttackMask);
    EXPECT_EQ(nullptr, blow.mpAttackRecord);
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), mMe.mCurVelocity);
}

TEST_F(KillmoveTest, AFarOrReleasedVictimIsOwedNothing)
{
    // Near enough to be picked by enter but beyond the threshold for the strike. It is still told
    // that it is a victim, yet the attacker neither moves nor deals the blow, even after the stab
    // time has passed.
    ActionCharacter& victim = other(ClVector3d(0.0f, -12.0f, 0.0f), 2);
    mCode.enter(&mMachine);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        mMachine.mTimeInState = t;
        mCode.tick(&mMachine, 0.1f);
    }
    EXPECT_TRUE(victim.isInputSet(id("INP_KILLMOVE_VICTIM")));
    EXPECT_TRUE(victim.mStruck.empty()) << "11 away less 1 is beyond the threshold of 10";
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, 0.0f), mMe.mCurVelocity);

    // A run-time victim the character manager no longer knows is dropped.
    victim.mIsDynamic = true;
    // Now well within reach, so the missing blow is due to the victim being dropped and not to the
    // distance.
    victim.setPosition(ClVector3d(0.0f, -3.0f, 0.0f));
    mCode.enter(&mMachine);
    EXPECT_TRUE(mRecord.mbSpawnedVictim);
    mMachine.mTimeInState = 0.0f;
    mCode.tick(&mMachine, 0.1f);
    EXPECT_EQ(nullptr, mRecord.mpVictim);
    mMachine.mTimeInState = 1.0f;
    mCode.tick(&mMachine, 0.1f);
    EXPECT_TRUE(victim.mStruck.empty());
    mCode.exit(&mMachine, 0);
}

// The turning, blocking and kill-move columns of table rows reach the actions
// through the records the enemy table makes of them.
TEST_F(KillmoveTest, RecordsFromTableRowsTurnBlockAndFinish)
{
    EnemyRow knight;
    knight.mName = "Knight";
    knight.mFaction = 0;
    knight.mTurnRate = 45.0f;
    knight.mBlockLevelMax[0] = 2;
    knight.mBlockLevelMax[1] = 4;
    knight.mBlockLevelMax[2] = 0;
    knight.mBlockTimeMin[1] = 0.5f;
    knight.mBlockTimeout = 3.0f;
    knight.mKillMoveThreshDist = 10.0f;
    knight.mKillMoveStabDist = 1.0f;
    knight.mKillMoveStabTime = 0.5f;
    // No name is given here; the row's default is the Goblin looked up further down.
    EnemyRow goblin;
    goblin.mKillMoveVictimDistAdjY = 1.0f;
    DbWriter db;
    knight.addTo(db);
    goblin.addTo(db);
    ASSERT_TRUE(loadDbImage("EnemyDB", db.write()));
    const ClEnemyRecord* mine = ClEnemyDB::instance().getEnemyRecord("Knight");
    const ClEnemyRecord* theirs = ClEnemyDB::instance().getEnemyRecord("Goblin");
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, theirs);
    EXPECT_EQ(300.0f, theirs->mStandardTurnRate) << "a row without the column keeps the default";
    mMe.mpEnemyRecord = mine;
    EXPECT_EQ(45.0f, mMe.getTurnRate());

    // Above the first maximum of 2 and within the second of 4: pose 2, with the time from the
    // second column, 0.5.
    mMe.mBlockLevel = 3;
    int pose = -1;
    float time = -1.0f;
    EXPECT_FALSE(mMe.getBlockPoseInfo(false, &pose, &time));
    EXPECT_EQ(2, pose);
    EXPECT_EQ(0.5f, time);
    mMe.resetBlockTimeout();
    EXPECT_EQ(3.0f, mMe.mBlockTimeout);

    ActionCharacter& victim = other(ClVector3d(0.0f, -6.0f, 0.0f), 2);
    // The meeting distance comes from the victim's record, while reach and stab time come from the
    // attacker's, so both characters need a record from the table.
    victim.mpEnemyRecord = theirs;
    victim.setHeading(0.0f);
    mCode.enter(&mMachine);
    ASSERT_EQ(&victim, mRecord.mpVictim);
    mMachine.mTimeInState = 0.0f;
    mCode.tick(&mMachine, 0.1f);
    EXPECT_NEAR(-8.0f, mMe.mCurVelocity.y, 1e-5f) << "4 short of the meeting point, closed in 0.5 s";
    mMachine.mTimeInState = 0.5f;
    mCode.tick(&mMachine, 0.1f);
    ASSERT_EQ(1u, victim.mStruck.size());
    EXPECT_EQ(100000, victim.mStruck[0].mDamage);
    // The faction of the Knight row, where the fixture's own record would have given 6.
    EXPECT_EQ(0, victim.mStruck[0].mFactionId);
    // Both characters go back to their own records before the table is unloaded, since the other
    // pointers lead into the table and would not outlast it.
    mMe.mpEnemyRecord = &mMe.mRecord;
    victim.mpEnemyRecord = &victim.mRecord;
    ClDB::unload(QzMakeSymbol("EnemyDB"));
}
} // namespace
