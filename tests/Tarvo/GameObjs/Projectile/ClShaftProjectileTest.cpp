#include "Tarvo/GameObjs/Projectile/ClShaftProjectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tarvo/GameObjs/Projectile/ProjectileFixture.h"

namespace
{
float distance(const ClVector3d& a, const ClVector3d& b)
{
    const ClVector3d d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

using ClShaftProjectileTest = ClProjectileManagerTest;

TEST_F(ClShaftProjectileTest, HeadAndTailStayTheShaftsLengthApart)
{
    for (int flyType : {3, 5})
    {
        SCOPED_TRACE(flyType);
        ClProjectileRecord record = mStone;
        record.mFlyType = flyType;
        record.mLength = 2.0f;
        auto* const shaft = static_cast<ClShaftProjectile*>(fire(record));
        ASSERT_NE(shaft, nullptr);
        EXPECT_NEAR(distance(shaft->mTailPos, shaft->mLocation.mPosition), 2.0f, 1e-4f);
        // The tail trails behind the head: on the launch side.
        EXPECT_GT(shaft->mTailPos.y, shaft->mLocation.mPosition.y);
        for (int frame = 0; frame < 20; ++frame)
        {
            shaft->tick(frame % 3 ? 1.0f / 30.0f : 1.0f / 60.0f);
            ASSERT_NEAR(distance(shaft->mTailPos, shaft->mLocation.mPosition), 2.0f, 1e-3f) << frame;
        }
        // The tail falls slower and keeps less of its speed: it is not a copy of the head.
        EXPECT_NE(shaft->mTailVelocity.z, shaft->mVelocity.z);
        ClProjectileManager::stopAllProjectiles();
    }
}

TEST_F(ClShaftProjectileTest, TheDelayedShaftRisesTurnsAndOnlyThenFlies)
{
    mStone.mFlyType = 4;
    mStone.mLength = 2.0f;
    mStone.mMaxLifeTime = 0.5f;
    mTarget.setPosition(ClVector3d(10.0f, -20.0f, 1.0f));
    auto* const shaft = static_cast<ClShaftDelayedProjectile*>(fire(mStone));
    ASSERT_NE(shaft, nullptr);
    EXPECT_TRUE(shaft->isRising());
    EXPECT_FLOAT_EQ(shaft->mOriginalHeading, 0.0f) << "the launch matrix faces -Y";
    // Halfway up after half the rise time.
    shaft->tick(0.175f);
    shaft->tick(0.0f);
    EXPECT_NEAR(shaft->mLocation.mPosition.z, 1.0f + 4.0f, 1e-3f);
    float time = 0.175f;
    while (shaft->isRising() && time < 2.0f)
    {
        shaft->tick(1.0f / 30.0f);
        time += 1.0f / 30.0f;
    }
    EXPECT_NEAR(time, 1.25f, 0.05f) << "position 0.35 s, turn from 0.5 s, slide from 1.0 s";
    EXPECT_FALSE(shaft->mDone) << "no lifetime count while rising";
    // Launched from the top of the rise (slid back by up to half its
    // length along its pose), towards the target.
    EXPECT_NEAR(shaft->mStartPos.z, 9.0f, 0.5f * 2.0f);
    EXPECT_NE(shaft->mStartPos.z, 9.0f) << "the slide moved it";
    EXPECT_GT(shaft->mVelocity.x, 0.0f);
    EXPECT_LT(shaft->mVelocity.y, 0.0f);
    for (int frame = 0; frame < 20 && !shaft->mDone; ++frame)
    {
        shaft->tick(1.0f / 30.0f);
    }
    EXPECT_TRUE(shaft->mDone) << "its life counts once it flies";
}
} // namespace
