/*
 * Moves a player round a ClStraySodObj and steps updateStun by hand to check how the sod becomes
 * confused, stunned and hunkered. The fixture sets the times and the turn threshold itself, so the
 * expected frame counts follow from steps of 0.1 s. walkTo places the player at a heading, circle
 * repeats that in small turns until a stun starts, and the tests read the sod's timers in between.
 * The last test leaves the turning aside and checks the hints that a catch turns on.
 */
#include "Tarvo/GameObjs/Character/ClStraySodObj.h"

#include <cmath>
#include <vector>

#include "../GameCharacter/SpriteStoreFixture.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSproutSpriteObj.h"

namespace
{
constexpr float scPi = 3.14159265f;

// A sod at the origin in combat (confuse 10 s, stun 3 s, hunker 2 s, one
// turn to confuse it) and a human player 5 away that the test walks round it.
class ClStraySodObjTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        mTables.load(mConstants, mDisc);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(4);
        ClCollisionManager::smManager.initAll();
        ClTargetableManager::smManager.reset();
        ClCharacterManager::reset();
        mpSod = QzMakeScriptObject<ClStraySodObj>();
        mpSod->mConfuseTime = 10.0f;
        mpSod->mStunTime = 3.0f;
        mpSod->mHunkerTime = 2.0f;
        mpSod->mSigmaThetaThreshhold = 2.0f * scPi;
        mpSod->mCurBehaviorType = mConstants.id(ClAiConstants::eBehaviorTypes, "BEHAVIOR_COMBAT");
        mpPlayer = QzMakeScriptObject<ClPlayerObj>();
        // updateStun is given no player, so mpPlayer is made findable: in the active list here and
        // as human player 1 below.
        ClCharacterManager::addToActiveList(mpPlayer);
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(mpPlayer->getEngineCharacter());
        walkTo(0.0f);
    }
    void TearDown() override
    {
        ClCollisionManager::smManager.giveBack(mpVolume, true);
        ClTargetableManager::smManager.reset();
        ClCollisionManager::smManager.reset();
        QzPlayerManagement::hostReset();
        ClCharacterManager::reset();
        mTables.unload();
        SpriteStoreFixture::TearDown();
    }
    // The player at the heading h from the sod.
    void walkTo(float h) { mpPlayer->setPosition(ClVector3d(5.0f * std::sin(h), -5.0f * std::cos(h), 0.0f)); }
    // Steps of `step` radians every 0.1 s; how many frames it took to stun it (-1: never).
    int circle(float step, int frames)
    {
        // Counts from heading 0, so the player should stand there beforehand; otherwise the first
        // step is a different turn from the rest.
        float h = 0.0f;
        for (int i = 0; i < frames; ++i)
        {
            h += step;
            walkTo(h);
            mpSod->updateStun(0.1f);
            if (mpSod->mStunTimer > 0.0f)
            {
                // A zero-based index: 51 means the 52nd step.
                return i;
            }
        }
        return -1;
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    ClStraySodObj* mpSod = nullptr;
    ClPlayerObj* mpPlayer = nullptr;
    ClCollisionAttrib* mpVolume = nullptr;
};

TEST_F(ClStraySodObjTest, TheTurnToThePlayerWrapsOnlyBeyondThreeHalvesOfPi)
{
    struct Case
    {
        float mLast, mNow, mDelta;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f},
        {3.0f, -3.0f, 0.2831853f}, // across the seam
        {-3.0f, 3.0f, -0.2831853f},
        {1.0f, -3.0f, -4.0f}, // more than pi but within 3 pi / 2: kept
    };
    for (const Case& c : cases)
    {
        // The last heading is set by hand, so one walk gives one turn. From 3 to -3 the raw
        // difference is -6, beyond 4.712, and adding 2 pi gives 0.283; from 1 to -3 it is -4 and
        // stays.
        mpSod->mLastTheta = c.mLast;
        walkTo(c.mNow);
        EXPECT_NEAR(mpSod->getDeltaTheta(mpPlayer), c.mDelta, 1e-4f) << c.mLast << " to " << c.mNow;
        // Each call also stores the heading it saw, so a second call without a move in between
        // would return 0.
        EXPECT_NEAR(mpSod->mLastTheta, c.mNow, 1e-4f);
    }
}

TEST_F(ClStraySodObjTest, CirclingItOnceEitherWayStunsItAndHalfATurnThereAndBackDoesNot)
{
    for (float way : {1.0f, -1.0f})
    {
        SCOPED_TRACE(way);
        // With the three timers at zero no phase is running, which lets the next update open a
        // fresh confuse phase.
        mpSod->mStunTimer = mpSod->mConfuseTimer = mpSod->mHunkerTimer = 0.0f;
        walkTo(0.0f);
        mpSod->updateStun(0.1f); // ready: the confuse phase begins
        ASSERT_EQ(mpSod->mConfuseTimer, 10.0f);
        // 51 steps of 7 make 357 degrees and 52 make 364, the first sum past the threshold of 360.
        // That takes 5.2 s, well inside the 10 s phase.
        EXPECT_EQ(circle(way * 7.0f * scPi / 180.0f, 80), 51) << "past 360 degrees on the 52nd step of 7";
        EXPECT_EQ(mpSod->mStunTimer, 3.0f);
        EXPECT_EQ(mpSod->mConfuseTimer, 0.0f);
        EXPECT_EQ(mpSod->mNextPFX, 0);
    }
    EXPECT_TRUE(flag("/SpriteCaptures/StraySodCaptureInstructionsGiven"));

    // The stun runs out: it hunkers for its time before it tries again.
    int frames = 0;
    for (; frames < 100 && mpSod->mStunTimer > 0.0f; ++frames)
    {
        mpSod->updateStun(0.1f);
    }
    // 3 s in steps of 0.1 s; the margin of one frame allows for rounding in the repeated
    // subtraction.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(mpSod->mHunkerTimer, 2.0f);
    for (frames = 0; frames < 100 && mpSod->mConfuseTimer == 0.0f; ++frames)
    {
        mpSod->updateStun(0.1f);
    }
    EXPECT_NEAR(frames, 21, 1) << "2 s of hunkering, then the next phase";
    EXPECT_EQ(mpSod->mConfuseTimer, 10.0f);

    // Half a turn one way and half back: no stun, and the phase ends in a hunker.
    float h = 0.0f;
    for (int i = 0; i < 120 && mpSod->mConfuseTimer > 0.0f; ++i)
    {
        // The heading climbs to 175 degrees in 25 steps, returns to 0 in the next 25 and then
        // holds until the 10 s run out near frame 100.
        h += (i < 25 ? 7.0f : i < 50 ? -7.0f : 0.0f) * scPi / 180.0f;
        walkTo(h);
        mpSod->updateStun(0.1f);
        EXPECT_EQ(mpSod->mStunTimer, 0.0f) << i;
    }
    EXPECT_EQ(mpSod->mHunkerTimer, 2.0f);
    EXPECT_EQ(mpSod->mSigmaTheta, 0.0f);
}

TEST_F(ClStraySodObjTest, AnotherFactionNearbyOrNoCombatKeepsItsTimersCleared)
{
    mpSod->updateStun(0.1f);
    circle(0.1f, 5);
    ASSERT_GT(mpSod->mConfuseTimer, 0.0f);
    auto* goblin = QzMakeScriptObject<ClCharacterObj>();
    goblin->setPosition(ClVector3d(0.0f, 9.0f, 0.0f));
    mpVolume = ClCollisionManager::smManager.allocateFromPool();
    mpVolume->setSphere(0.5f);
    mpVolume->mMask = 4;
    ClCollisionManager::smManager.addAttribute(mpVolume, goblin, false);
    ClTargetableManager::smManager.addAttribute(&goblin->mTargetableAttrib, goblin, false);
    // The 40 frames below last 4 s, so a running hunker timer would have reached 0; still reading
    // 1 shows that it stood still.
    mpSod->mHunkerTimer = 1.0f;
    // 40 steps of 0.3 make 12 radians, nearly two turns, which would be enough to stun the sod if
    // the goblin were not near.
    EXPECT_EQ(circle(0.3f, 40), -1);
    EXPECT_EQ(mpSod->mConfuseTimer, 0.0f);
    EXPECT_EQ(mpSod->mSigmaTheta, 0.0f);
    EXPECT_EQ(mpSod->mHunkerTimer, 1.0f) << "the hunker is left as it was";

    goblin->setPosition(ClVector3d(0.0f, 11.0f, 0.0f));
    mpSod->mCurBehaviorType = 0;
    EXPECT_EQ(circle(0.3f, 40), -1) << "not in combat";
    EXPECT_EQ(mpSod->mConfuseTimer, 0.0f);
}

TEST_F(ClStraySodObjTest, TheFirstCatchHintsShowOncePerSave)
{
    struct Case
    {
        ClCapturableObj* mpCreature;
        const char* mFlag;
    };
    const Case cases[] = {{mpSod, "/SpriteCaptures/SodsGiveStonesMessageGiven"},
                          {QzMakeScriptObject<ClSproutSpriteObj>(), "/SpriteCaptures/SproutsGiveFruitMessageGiven"}};
    for (const Case& c : cases)
    {
        // Just the second argument changes between the two calls, and the flag follows it.
        c.mpCreature->miniGameResult(true, false);
        EXPECT_FALSE(flag(c.mFlag)) << "no catch, no hint";
        c.mpCreature->miniGameResult(true, true);
        EXPECT_TRUE(flag(c.mFlag));
    }
}
} // namespace
