/*
 * Tests how steering builds forces, makes walkers avoid one another and moves fliers. The
 * fixture's make places a walker with a still actor, puts it on the active list and initialises
 * its steering; a test then sets velocities or timers and ticks. Setting mSteeringUpdateTimer to 0
 * makes the next tick refresh the steering at once instead of waiting.
 */
#include "Tarvo/GameCharacter/ClSteering.h"

#include <cmath>

#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/MachineFixtures.h"
#include "support/StillActor.h"

namespace
{
// Lets a test decide whether the character counts as human-controlled or playable; both can change
// after creation.
class Walker final : public ClCharacterObj
{
public:
    bool isHumanControlled() const override { return mbHuman; }
    bool isPlayable() const override { return mbPlayable; }
    bool mbHuman = false;
    bool mbPlayable = false;
};

// Characters on the active list with still actors, placed and facing as
// given, their steering initialised.
class ClSteeringTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClCharacterManager::reset();
    }
    void TearDown() override
    {
        for (Walker* w : mWalkers)
        {
            w->mpActor = nullptr;
            // A targeting object can be a local of the test body, already destroyed by now, so the
            // pointer is dropped before the manager is reset.
            w->mpTargeting = nullptr;
        }
        ClCharacterManager::reset();
    }

    Walker* make(const ClVector3d& at, float heading, STEER_TYPE type = STEER_WALKING)
    {
        Walker* w = QzMakeScriptObject<Walker>();
        // The place is stored as a matrix, a position and a rotation; all three are set to agree,
        // whichever the steering reads.
        w->mLocation.mMatrix.loadIdentity();
        w->mLocation.mMatrix.rotateZ(heading);
        w->mLocation.mMatrix.translate(at);
        w->mLocation.mPosition = at;
        w->mLocation.setRotation(ClVector3d(0.0f, 0.0f, heading));
        // The actor comes before initialize, which does nothing without one. There are four
        // actors, so a test can make at most four walkers.
        w->mpActor = &mActors[mWalkers.size()];
        ClCharacterManager::addToActiveList(w);
        w->mSteering.initialize(w, type);
        mWalkers.push_back(w);
        return w;
    }
    StillActor& actor(const Walker* w) { return *static_cast<StillActor*>(w->mpActor); }

    StillActor mActors[4];
    std::vector<Walker*> mWalkers;
};

TEST_F(ClSteeringTest, InitialisingNeedsAnActorAndTheFirstForceComesAfterARefreshPeriod)
{
    ClSteering lone;
    Walker* bare = QzMakeScriptObject<Walker>();
    lone.initialize(bare, STEER_FLYING);
    // Without an actor the requested type is not taken over either, and a later tick must cope
    // with that state.
    EXPECT_FALSE(lone.mInitialized);
    EXPECT_EQ(lone.mType, STEER_NONE);
    lone.tick(0.1f); // inert

    Walker* w = make(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(w->mSteering.mMaxVelocity, 50.0f);
    actor(w).mVelocity = ClVector3d(0.0f, -1.0f, 0.0f);
    w->mSteering.tick(0.25f);
    // Half of the 0.5 wait has passed, so there is no force yet; the second tick of 0.25 completes
    // it.
    EXPECT_FALSE(w->mSteering.mAccumulateSteeringForce);
    EXPECT_EQ(w->mSteering.mSteeringForce.magnitude3d(), 0.0f);
    w->mSteering.tick(0.25f);
    EXPECT_TRUE(w->mSteering.mAccumulateSteeringForce);
    // Alone among playable characters the force is only the predicted velocity.
    make(ClVector3d(1.0f, 0.0f, 0.0f), 0.0f)->mbPlayable = true;
    EXPECT_FLOAT_EQ(w->mSteering.mSteeringForce.magnitude3d(), 20.0f * 4.0f);
    // A zero step leaves everything as it was.
    const ClVector3d before = w->mSteering.mVelocity;
    w->mSteering.tick(0.0f);
    EXPECT_EQ(w->mSteering.mVelocity.y, before.y);
}

TEST_F(ClSteeringTest, OfTwoWalkersMeetingTheFirstGivesWayAndTheOtherHurries)
{
    // They face each other along x, 6 apart. The order of ticks decides the roles: the first to
    // refresh picks the other as the one to avoid.
    Walker* a = make(ClVector3d(0.0f, 0.0f, 0.0f), 3.14159265f / 2.0f);
    Walker* b = make(ClVector3d(6.0f, 0.0f, 0.0f), 3.0f * 3.14159265f / 2.0f);
    a->mSteering.mSteeringUpdateTimer = 0.0f;
    b->mSteering.mSteeringUpdateTimer = 0.0f;
    a->mSteering.tick(0.1f);
    EXPECT_EQ(a->mSteering.mpAvoidMe, b);
    EXPECT_FLOAT_EQ(a->mSteering.mAnimSpeed, 0.75f); // 6 / 12 of 1.0, held at 0.75
    EXPECT_FLOAT_EQ(actor(a).mSpeed, 0.75f);
    EXPECT_LT(a->mSteering.mSteeringForce.x, 0.0f); // pushed away from b
    b->mSteering.tick(0.1f);
    EXPECT_EQ(b->mSteering.mpAvoidMe, nullptr);
    EXPECT_FLOAT_EQ(b->mSteering.mAnimSpeed, 1.1f);
    // One refresh gave 1.1. Five more would carry the speed past 1.25 if it were not held there.
    for (int i = 0; i < 5; ++i)
    {
        b->mSteering.mSteeringUpdateTimer = 0.0f;
        b->mSteering.tick(0.1f);
    }
    EXPECT_FLOAT_EQ(b->mSteering.mAnimSpeed, 1.25f);
}

TEST_F(ClSteeringTest, AHumanWalkerKeepsItsHeadingAndSpeed)
{
    Walker* a = make(ClVector3d(0.0f, 0.0f, 0.0f), 1.0f);
    a->mbHuman = true;
    make(ClVector3d(3.0f, 0.0f, 0.0f), 0.0f);
    actor(a).mVelocity = ClVector3d(0.0f, -1.0f, 0.0f);
    actor(a).mSpeed = 0.5f;
    // Six ticks make 0.6, past the 0.5 wait, so steering has run and the velocity is no longer
    // zero. The heading and the actor's speed must still be untouched.
    for (int i = 0; i < 6; ++i)
    {
        a->mSteering.tick(0.1f);
    }
    EXPECT_GT(a->mSteering.mVelocity.magnitude3d(), 0.0f);
    EXPECT_EQ(a->mLocation.getRotation().z, 1.0f);
    EXPECT_EQ(actor(a).mSpeed, 0.5f);
}

TEST_F(ClSteeringTest, AFlierSteersOnlyWithATargetAndBanksBySixthsOfATurnInStraightFlight)
{
    Walker* f = make(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f, STEER_FLYING);
    EXPECT_EQ(f->mSteering.mMaxVelocity, 130.0f);
    f->mSteering.mVelocity = ClVector3d(10.0f, 0.0f, 0.0f);
    f->mSteering.tick(0.1f);
    // With no target the actor's matrix is never set: velocity fades by a tenth in this step and
    // the position stays put.
    EXPECT_EQ(actor(f).mMatrixSets, 0);
    EXPECT_FLOAT_EQ(f->mSteering.mVelocity.x, 9.0f); // damped, not moved
    EXPECT_EQ(f->mSteering.mPosition.x, 0.0f);

    ClTargeting targeting;
    targeting.initialize(f);
    Walker* prey = make(ClVector3d(0.0f, -20.0f, 0.0f), 0.0f);
    prey->mbPlayable = true;
    targeting.mpCurTarget = prey;
    f->mpTargeting = &targeting;
    actor(f).mVelocity = ClVector3d(0.0f, -0.5f, 0.0f);
    // Forces a refresh in the next tick, now that there is a target 20 ahead to steer towards.
    f->mSteering.mSteeringUpdateTimer = 0.0f;
    f->mSteering.tick(0.1f);
    EXPECT_EQ(actor(f).mMatrixSets, 1);
    EXPECT_LT(f->mSteering.mPosition.y, 0.0f);
    // Velocity and its previous value side by side: s = 0, acos gives pi / 2.
    f->mSteering.mVelocity = ClVector3d(1.0f, 0.0f, 0.0f);
    f->mSteering.mOldVelocity = ClVector3d(1.0f, 0.0f, 0.0f);
    // The roll is a third of that angle: pi / 2 becomes pi / 6, or 30 degrees.
    EXPECT_FLOAT_EQ(f->mSteering.calculateRoll(), 3.14159265f / 6.0f);
}
} // namespace
