/*
 * Fires stones from a pool of 32 slots and checks them from launch to release. A shot takes a free
 * slot or, with none left, the oldest active one; the manager's tick gives back those marked done,
 * and stopAllProjectiles ends the rest. The slot tests read the manager's counts and lists, while
 * the flight tests tick a stone directly and compare it with the arc formula. The manager's state
 * is static, so these tests rely on the fixture to clear it in between. The aiming test calls
 * static functions and needs no pool.
 */
#include "Tarvo/GameObjs/ClProjectileManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tarvo/GameObjs/Projectile/ClBallisticProjectile.h"
#include "Tarvo/GameObjs/Projectile/ProjectileFixture.h"

namespace
{
// The integer division i / 2 gives the times 100, 100, 101, 101 up to 115, 115, so the test covers
// both the order by age and a tie at the oldest age.
TEST_F(ClProjectileManagerTest, FullPoolRecyclesTheOldestAndEqualTimesTheFirstListed)
{
    std::vector<ClProjectileObj*> fired;
    for (int i = 0; i < ClProjectileManager::scMaxProjectiles; ++i)
    {
        // Two per clock step: the pairs share their creation time.
        ClClock::setAbsoluteSec(100.0f + float(i / 2));
        fired.push_back(fire(mStone));
        ASSERT_NE(fired.back(), nullptr);
    }
    expectCounts(32, 0);
    // The first two share the oldest time: the first listed goes.
    ClClock::setAbsoluteSec(200.0f);
    ClProjectileObj* const next = fire(mStone);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, fired[0]) << "the first slot's area is reused";
    expectCounts(32, 0);
    // The reused slot has moved from the head of the active list to its end. The address alone
    // would not show that, as it is the same as before.
    const auto* last = static_cast<ClProjectileElement*>(ClProjectileManager::smActiveProjectiles.getLastElement());
    EXPECT_EQ(last->getProjectileObject(), next);
    EXPECT_FLOAT_EQ(last->getCreationTime(), 200.0f);
    // Now the second of the first pair is the oldest.
    const auto* first = static_cast<ClProjectileElement*>(ClProjectileManager::smActiveProjectiles.getFirstElement());
    EXPECT_EQ(first->getProjectileObject(), fired[1]);
    // Only fired[1] is left from time 100, so no tie decides this one.
    EXPECT_EQ(fire(mStone), fired[1]);
}

// One stone is already in flight, so each refused shot must leave 1 active and 31 free. A slot
// taken for the shot and not given back would upset these numbers.
TEST_F(ClProjectileManagerTest, ShotsThatDoNotFireLeaveTheCountsAsTheyWere)
{
    ASSERT_NE(fire(mStone), nullptr);
    struct Case
    {
        const char* mName;
        int mFlyType;
        int mAttackId;
        float mGravity;
        float mSpeed;
        // Text the refusal must log exactly once, or null where the log is not checked.
        const char* mLog;
    };
    const Case cases[] = {
        {"fly type 11", 11, 1, 32.0f, 20.0f, nullptr},
        {"fly type -1 (unsigned: huge)", -1, 1, 32.0f, 20.0f, nullptr},
        {"no attack record", 9, 7, 32.0f, 20.0f, "no attack record"},
        {"infinite speed", 9, 1, 32.0f, INFINITY, "no launch solution"},
        {"gravity not a number", 10, 1, NAN, 20.0f, "no launch solution"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Two cases expect the same message, so without this reset the second of them would count
        // 2.
        ClDevConsole::reset();
        ClProjectileRecord record = mStone;
        record.mFlyType = c.mFlyType;
        record.mAttackID = c.mAttackId;
        record.mGravity = c.mGravity;
        record.mSpeed = c.mSpeed;
        // The target may or may not have heard of the shot by the time it is refused, so only
        // entries added after this point are judged.
        const size_t heard = mTarget.mEntries.size();
        EXPECT_EQ(fire(record), nullptr);
        expectCounts(1, 31);
        if (c.mLog)
        {
            EXPECT_EQ(logCount(c.mLog), 1);
        }
        // A target told of a refused shot is told it is off again.
        if (mTarget.mEntries.size() > heard)
        {
            EXPECT_EQ(mTarget.mEntries.back().mKind, MSG_TARGET);
        }
    }
}

TEST_F(ClProjectileManagerTest, TickReleasesDoneProjectilesAndStopAllFreesEverySlot)
{
    std::vector<ClProjectileObj*> fired;
    for (int i = 0; i < 5; ++i)
    {
        fired.push_back(fire(mStone));
    }
    // Consecutive ones and the last.
    fired[1]->mDone = true;
    fired[2]->mDone = true;
    fired[4]->mDone = true;
    // Two neighbours in the list are released in one call, so removing one must not make the walk
    // skip the next. fired[0] and fired[3] remain: 2 active, 30 free.
    ClProjectileManager::tick(0.016f);
    expectCounts(2, 30);
    ClProjectileManager::stopAllProjectiles();
    expectCounts(0, 32);
    // Stopping with nothing in flight must change nothing.
    ClProjectileManager::stopAllProjectiles();
    expectCounts(0, 32);
}

// 0.25 and 0.5 are exact in binary floating point, so two ticks add up to exactly the limit and
// show that the comparison is strict. The third brings the time to about 0.51 and ends the flight.
TEST_F(ClProjectileManagerTest, LifetimeEndsTheFlightOnTheTickItRunsOut)
{
    mStone.mMaxLifeTime = 0.5f;
    ClProjectileObj* const stone = fire(mStone);
    ASSERT_NE(stone, nullptr);
    stone->tick(0.25f);
    EXPECT_EQ(stone->mState, ClProjectileObj::STATE_FLYING);
    stone->tick(0.25f);
    EXPECT_FALSE(stone->mDone) << "0.5 is not past 0.5";
    stone->tick(0.01f);
    EXPECT_TRUE(stone->mDone);
    // The stone's own tick only marks it done; the slot is freed by the manager's tick, even one
    // of zero length.
    ClProjectileManager::tick(0.0f);
    expectCounts(0, 32);
}

// The closed-form arc: the launch angle for each kind of destination, and the
// position after any run of frames exactly on the formula.
TEST_F(ClProjectileManagerTest, BallisticArcAnglesAndPositions)
{
    struct Case
    {
        const char* mName;
        ClVector3d mDest;
        float mGravity;
        float mSpeed;
        float mAngle; // expected launch angle
    };
    const float v = 20.0f;
    const float g = 32.0f;
    const float x = 10.0f;
    // Launch angle for a destination at launch height. Here v * v is 400 and the root is 240, so
    // the tangent is (400 - 240) / 320 = 0.5, about 26.6 degrees; a plus sign would give the steep
    // arc with tangent 2. Level reach is v * v / g = 12.5, so 10 is within it and 100 is not.
    const float lower = std::atan((v * v - std::sqrt(v * v * v * v - g * g * x * x)) / (g * x));
    const Case cases[] = {
        {"within reach: the flatter angle", {0.0f, -10.0f, 1.0f}, g, v, lower},
        {"out of reach: 45 degrees", {0.0f, -100.0f, 1.0f}, g, v, 0.78539816f},
        {"no gravity: straight at it", {0.0f, -10.0f, 11.0f}, 0.0f, v, 0.78539816f},
        {"straight above", {0.0f, 0.0f, 6.0f}, g, v, 1.5707963f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mTarget.setPosition(c.mDest);
        ClProjectileRecord record = mStone;
        record.mGravity = c.mGravity;
        record.mSpeed = c.mSpeed;
        // The record keeps fly type 9, which makes a ballistic projectile; the cast depends on
        // that.
        auto* const stone = static_cast<ClBallisticProjectile*>(fire(record));
        ASSERT_NE(stone, nullptr);
        const ClVector3d u = stone->mInitialVelocity;
        const float angle = std::atan2(u.z, std::sqrt(u.x * u.x + u.y * u.y));
        EXPECT_NEAR(angle, c.mAngle, 1e-4f);
        EXPECT_NEAR(std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z), c.mSpeed, 1e-3f);
        // Forward is +Y for the ballistic class.
        const ClMatrix& m = stone->mLocation.mMatrix;
        // The second matrix row is the stone's Y axis in the world. Its dot product with the
        // velocity equals the full speed only if the axis has unit length and points along the
        // flight.
        EXPECT_NEAR(m._21 * u.x + m._22 * u.y + m._23 * u.z, c.mSpeed, 1e-3f);
        for (int frame = 0; frame < 7; ++frame)
        {
            // Uneven steps, about 0.216 s in all, would expose a position summed up frame by
            // frame. Each stone is still short of its destination by then, so arrival does not
            // disturb the comparison.
            stone->tick(frame % 2 ? 0.05f : 0.0166f);
        }
        const float t = stone->mTimeElapsed;
        EXPECT_NEAR(stone->mLocation.mPosition.x, u.x * t, 1e-4f);
        EXPECT_NEAR(stone->mLocation.mPosition.y, u.y * t, 1e-4f);
        EXPECT_NEAR(stone->mLocation.mPosition.z, 1.0f + u.z * t - 0.5f * c.mGravity * t * t, 1e-4f);
        EXPECT_NEAR(stone->getVelocity().z, u.z - c.mGravity * t, 1e-4f);
        ClProjectileManager::stopAllProjectiles();
    }
}

TEST_F(ClProjectileManagerTest, ReachingTheDestinationTakesTheTravelTime)
{
    mTarget.setPosition(ClVector3d(3.0f, -10.0f, 1.0f));
    auto* const stone = static_cast<ClBallisticProjectile*>(fire(mStone));
    ASSERT_NE(stone, nullptr);
    ASSERT_GT(stone->mMaxTravelTime, 0.0f);
    // One tick of the whole travel time, about 0.59 s here, must land on the destination, sideways
    // offset included.
    stone->tick(stone->mMaxTravelTime);
    EXPECT_NEAR(stone->mLocation.mPosition.x, 3.0f, 1e-3f);
    EXPECT_NEAR(stone->mLocation.mPosition.y, -10.0f, 1e-3f);
    EXPECT_NEAR(stone->mLocation.mPosition.z, 1.0f, 1e-3f);
}

TEST_F(ClProjectileManagerTest, TargetIsToldOfTheShotAndMayRefuseIt)
{
    ClProjectileObj* const taken = fire(mStone);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getTargetObj(), &mTarget);
    ASSERT_EQ(mTarget.mEntries.size(), 2u);
    EXPECT_EQ(mTarget.mEntries[0].mKind, MSG_TARGET);
    // The order matters: the target is asked first and hears of the shot only after accepting.
    EXPECT_EQ(mTarget.mEntries[1].mKind, MSG_PROJECTILE_SHOT_AT);

    MessageRecorder refuser;
    refuser.mAnswer = false;
    refuser.setPosition(ClVector3d(0.0f, -5.0f, 0.0f));
    ClProjectileObj* const shot = fire(mStone, &refuser);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getTargetObj(), nullptr) << "refused TARGET_ADD: not remembered";
    EXPECT_EQ(refuser.count(MSG_PROJECTILE_SHOT_AT), 0);
    // Still aimed at it.
    auto* const stone = static_cast<ClBallisticProjectile*>(shot);
    EXPECT_FLOAT_EQ(stone->mDestPos.y, -5.0f);

    ClProjectileRecord ignoring = mStone;
    // The shot is still fired at mTarget, but the flag keeps the projectile from remembering it.
    ignoring.mbIgnoreTarget = true;
    EXPECT_EQ(fire(ignoring)->getTargetObj(), nullptr);
    // Ending a projectile tells its target it is off.
    ClProjectileManager::stopAllProjectiles();
    EXPECT_EQ(mTarget.mEntries.back().mKind, MSG_TARGET);
}

TEST(ClProjectileAiming, PredictedPositionAndDeflection)
{
    ClVector3d out{0.0f, 0.0f, 0.0f};
    // A stationary target: the target itself.
    ASSERT_TRUE(ClProjectileObj::getPredictedPosition({3.0f, 4.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                                      10.0f, out));
    EXPECT_FLOAT_EQ(out.x, 3.0f);
    EXPECT_FLOAT_EQ(out.y, 4.0f);
    EXPECT_FLOAT_EQ(out.z, 2.0f);
    // As fast as the projectile: no solution.
    EXPECT_FALSE(ClProjectileObj::getPredictedPosition({3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f},
                                                       10.0f, out));
    // A crossing target is met where both arrive together.
    ASSERT_TRUE(ClProjectileObj::getPredictedPosition({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f},
                                                      5.0f, out));
    // The target covers 3t sideways from 10 away while the projectile covers 5t: 9tt + 100 = 25tt
    // gives t = 2.5. They meet at (7.5, 10, 0), which is 12.5 from the origin.
    const float t = out.x / 3.0f;
    EXPECT_NEAR(std::sqrt(out.x * out.x + out.y * out.y), 5.0f * t, 1e-4f);

    ClVector3d bounced{0.0f, 0.0f, 0.0f};
    // The result is a direction of length 1, not a velocity: an incoming speed of 4 comes back as
    // 1.
    ClProjectileObj::calculateDeflectedVelocity({0.0f, -4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, bounced);
    EXPECT_FLOAT_EQ(bounced.y, 1.0f) << "head-on goes straight back";
    ClProjectileObj::calculateDeflectedVelocity({3.0f, -3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, bounced);
    EXPECT_NEAR(bounced.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(bounced.y, 0.70710678f, 1e-6f);
}
} // namespace
