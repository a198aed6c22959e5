/*
 * Fires single-point projectiles through the manager fixture and checks the flight that each fly
 * type gives: aimed arcs, homing, growing speed or radius, spline paths and deflection. A test
 * edits mStone or a copy of it, hands the record to fire() and ticks the returned projectile by
 * hand, so time moves just as far as the test says. The number in mFlyType selects the class that
 * is created, and the unchecked casts rely on it: 0 goes with the point projectile, 1 the seeker,
 * 6 the surge, 7 the spline and 8 the sphere.
 */
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tarvo/GameObjs/Projectile/ProjectileFixture.h"

namespace
{
constexpr float scPi = 3.14159265f;

float lengthOf(const ClVector3d& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

using ClPointProjectileTest = ClProjectileManagerTest;

TEST_F(ClPointProjectileTest, AngleModeFliesTheDistanceAtTheRecordsAngle)
{
    mStone.mFlyType = 0;
    // A negative speed selects the angle mode, where the launch speed is worked out from angle,
    // distance and gravity.
    mStone.mSpeed = -1.0f;
    mStone.mAngle = 45.0f;
    mStone.mRange = 50.0f;
    mTarget.setPosition(ClVector3d(0.0f, -30.0f, 1.0f));
    auto* const shot = static_cast<ClPointProjectile*>(fire(mStone));
    ASSERT_NE(shot, nullptr);
    // The speed that covers distance d at angle a is sqrt(d * g / sin 2a). At 45 degrees sin 2a is
    // 1, so 30 * 32 gives 30.98, of which cos 45 leaves 21.91 along the ground and a flight of
    // 1.37 s.
    const float horizontal = std::sqrt(30.0f * 32.0f) * std::cos(scPi / 4.0f);
    EXPECT_NEAR(shot->mSpeed, horizontal, 1e-3f);
    EXPECT_NEAR(shot->mMaxTravelTime, 30.0f / horizontal, 1e-4f);
    EXPECT_NEAR(shot->mInitialVelocity.y, -horizontal, 1e-3f) << "towards the target's heading";
    // Small steps keep the landing within the tolerances below; together they add up to exactly
    // one travel time.
    const int steps = 600;
    for (int i = 0; i < steps; ++i)
    {
        shot->tick(shot->mMaxTravelTime / float(steps));
    }
    EXPECT_NEAR(shot->mLocation.mPosition.y, -30.0f, 0.05f);
    EXPECT_NEAR(shot->mLocation.mPosition.z, 1.0f, 0.1f) << "lands at the target's height";
}

TEST_F(ClPointProjectileTest, SolutionsThatAreNotFiniteRefuseTheShot)
{
    struct Case
    {
        const char* mName;
        float mSpeed;
        float mAngle;
        float mGravity;
    };
    // The last two rows get a negative value under the square root in different ways: through sin
    // 240 degrees and through the gravity.
    const Case cases[] = {
        {"speed 0", 0.0f, 45.0f, 32.0f},
        {"angle 0 (sin 2a = 0)", -1.0f, 0.0f, 32.0f},
        {"angle 120 (sin 2a < 0)", -1.0f, 120.0f, 32.0f},
        {"negative radicand", -1.0f, 45.0f, -32.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClProjectileRecord record = mStone;
        record.mFlyType = 0;
        record.mSpeed = c.mSpeed;
        record.mAngle = c.mAngle;
        record.mGravity = c.mGravity;
        // Emptied for each case, so that the one log line counted below belongs to this shot.
        ClDevConsole::reset();
        EXPECT_EQ(fire(record), nullptr);
        EXPECT_EQ(logCount("no launch solution"), 1);
        // The same counts must hold after every case: a refused shot may not use up a projectile.
        expectCounts(0, 32);
    }
}

TEST_F(ClPointProjectileTest, ASeekerTurnsAtItsRateAndStopsHomingForGoodInsideTheSeekOffDistance)
{
    mStone.mFlyType = 1;
    mStone.mMaxTurnRate = 90.0f;
    mStone.mSeekOffDist = 2.0f;
    mTarget.setPosition(ClVector3d(0.0f, -20.0f, 1.0f));
    auto* const seeker = static_cast<ClPointSeekerProjectile*>(fire(mStone));
    ASSERT_NE(seeker, nullptr);
    EXPECT_NEAR(seeker->mVelocity.y, -20.0f, 1e-4f);
    // The target steps aside: a sharp turn, more than 90 degrees a second allows.
    mTarget.setPosition(ClVector3d(15.0f, -5.0f, 1.0f));
    // The new direction is about 72 degrees off, while 0.1 s at 90 degrees a second allows 9. The
    // velocity becomes a mix of the old and the wanted direction, which is shorter than either.
    seeker->tick(0.1f);
    const float speed = lengthOf(seeker->mVelocity);
    EXPECT_LT(speed, 20.0f) << "the blend is not renormalised";
    EXPECT_GT(seeker->mVelocity.x, 0.0f);
    // Put it next to the target: homing ends and stays ended.
    seeker->setPosition(ClVector3d(15.0f, -4.0f, 1.0f));
    // One unit from the target is inside the seek-off distance of 2.
    seeker->tick(0.01f);
    EXPECT_EQ(seeker->getTargetObj(), nullptr);
    const ClVector3d v = seeker->mVelocity;
    mTarget.setPosition(ClVector3d(-30.0f, 0.0f, 1.0f));
    // The target is far outside the distance again, yet the velocity must stay as it was.
    seeker->tick(0.1f);
    EXPECT_FLOAT_EQ(seeker->mVelocity.x, v.x);
    EXPECT_FLOAT_EQ(seeker->mVelocity.y, v.y);
}

TEST_F(ClPointProjectileTest, SurgeAcceleratesAndSphereGrows)
{
    mStone.mFlyType = 6;
    mStone.mSpeed = 40.0f;
    auto* const surge = static_cast<ClSurgeProjectile*>(fire(mStone));
    ASSERT_NE(surge, nullptr);
    // The set-up step moved it on by a millionth of a second.
    const float start = surge->mSpeed;
    EXPECT_NEAR(start, 2.0f, 1e-5f);
    surge->tick(0.5f);
    // The gain is dt * v * v / 4: half a second at speed 2 adds 0.5, and each later tick adds
    // more.
    EXPECT_FLOAT_EQ(surge->mSpeed, start + 0.5f * start * start * 0.25f);
    // The bound of 100 ends the loop even if the speed stops growing short of 40.
    for (int i = 0; i < 100 && surge->mSpeed < 40.0f; ++i)
    {
        surge->tick(0.5f);
    }
    EXPECT_GE(surge->mSpeed, 40.0f);
    const float reached = surge->mSpeed;
    surge->tick(0.5f);
    EXPECT_FLOAT_EQ(surge->mSpeed, reached) << "no more once at the record's speed";

    ClProjectileRecord ball = mStone;
    ball.mFlyType = 8;
    ball.mSpeed = 10.0f;
    ball.mSphereProjectileRadius = 3.0f;
    ball.mSphereProjectileGrowthRate = 2.0f;
    auto* const sphere = static_cast<ClSphereProjectile*>(fire(ball));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->mLastRadius, 3.0f);
    sphere->tick(0.25f);
    sphere->tick(0.25f);
    // 3 + 2 * (0.25 + 0.25) = 4.
    EXPECT_FLOAT_EQ(sphere->mLastRadius, 4.0f);
}

TEST_F(ClPointProjectileTest, SplinePathsWithoutOffsetsInShortRangeAndStraightWithNoRange)
{
    mStone.mFlyType = 7;
    mTarget.setPosition(ClVector3d(0.0f, -16.0f, 1.0f));
    auto* const spline = static_cast<ClSplineProjectile*>(fire(mStone));
    ASSERT_NE(spline, nullptr);
    EXPECT_FLOAT_EQ(spline->mRange, 16.0f);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(spline->maPoints[i].x, 0.0f, 1e-5f) << "on the line: no offsets within 20";
        EXPECT_NEAR(spline->maPoints[i].z, 1.0f, 1e-5f);
    }
    // A quarter of the range minus i along the step: 3 and 2 units out.
    EXPECT_NEAR(spline->maPoints[1].y, -3.0f, 1e-5f);
    EXPECT_NEAR(spline->maPoints[2].y, -2.0f, 1e-5f);

    // A target on the launch point: no division, straight ahead.
    mTarget.setPosition(ClVector3d(0.0f, 0.0f, 1.0f));
    auto* const straight = static_cast<ClSplineProjectile*>(fire(mStone));
    ASSERT_NE(straight, nullptr);
    straight->tick(0.5f);
    // A division by the zero distance would show up here as a value that is not finite. The
    // distance below is half a second at speed 20.
    EXPECT_TRUE(std::isfinite(straight->mLocation.mPosition.y));
    EXPECT_NEAR(straight->mLocation.mPosition.y, -10.0f, 1e-3f);
}

TEST_F(ClPointProjectileTest, ADeflectedPointLeavesTheContactAtHalfSpeedAndFallsFromZero)
{
    mStone.mFlyType = 0;
    mStone.mGravity = 0.0f;
    mStone.mInitialDampen = 2.0f;
    auto* const shot = static_cast<ClPointProjectile*>(fire(mStone));
    ASSERT_NE(shot, nullptr);
    shot->tick(0.1f);
    const ClVector3d last = shot->mLastPos;
    const ClVector3d now = shot->mLocation.mPosition;
    const float speed = lengthOf(shot->mVelocity);
    shot->deflect({0.0f, 1.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(shot->mbHasDeflected);
    EXPECT_FLOAT_EQ(shot->mTimeElapsed, 0.0f);
    // The second argument of deflect() is the part of the last step flown before contact, so 0.5
    // puts the point halfway between the last two positions.
    EXPECT_NEAR(shot->mLocation.mPosition.y, last.y + 0.5f * (now.y - last.y), 1e-4f);
    // mInitialDampen divides the speed, so 2 halves it.
    EXPECT_NEAR(lengthOf(shot->mVelocity), speed / 2.0f, 1e-4f);
    EXPECT_GT(shot->mVelocity.y, 0.0f);
    EXPECT_EQ(shot->getTargetObj(), nullptr);
}
} // namespace
