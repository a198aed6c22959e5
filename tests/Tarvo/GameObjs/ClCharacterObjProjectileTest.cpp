/*
 * Drives a character's handling of projectile blows and its own firing through the live projectile
 * manager. The fixture builds a firer, a stone and a strike message that agree with one another,
 * and each test then changes only what it is about. A strike is passed to the victim by hand, so
 * no flight or collision has to be simulated. Hit points, flags and the manager's projectile count
 * then show which outcome was taken. Live projectiles are counted globally, so the tests stop them
 * before the next count matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"
#include "Tarvo/GameObjs/Projectile/ProjectileFixture.h"

namespace
{
using C = ClCharacterObj;

// A stone in flight toward a victim at the origin facing -y, fired by a
// character of faction 1 standing at +x.
class ClCharacterObjProjectileTest : public ClProjectileManagerTest
{
protected:
    void SetUp() override
    {
        ClProjectileManagerTest::SetUp();
        mStone.mFlyType = 0; // a point projectile
        // The damage over time acts as a marker: mbDotActive tells whether the attack record was
        // applied, apart from the direct damage.
        mHurts.mDamagesEnemies = 1;
        mHurts.mDotCount = 2;
        mHurts.mDotInterval = 1.0f;
        mHurts.mDotAmount = 1;
        mFirer = make(1);
        mFirer->setPosition(ClVector3d(3, 0, 0));
    }

    // Starts at full health of 10, so one blow of 3 leaves 7.
    C* make(int faction)
    {
        C* c = QzMakeScriptObject<C>();
        c->mCharacterStats.mHP = c->mCharacterStats.mMaxHP = 10;
        c->mCharacterStats.mFaction = faction;
        return c;
    }

    // The cast holds only while mStone.mFlyType is 0. Record and velocity are set after launch,
    // replacing whatever the launch gave. Returns null when nothing could be fired, so callers
    // that go on to use the shot assert on it first.
    ClPointProjectile* shoot(const ClVector3d& velocity)
    {
        auto* shot = static_cast<ClPointProjectile*>(fire(mStone));
        if (shot)
        {
            shot->mpAttackRecord = &mHurts;
            shot->mVelocity = velocity;
        }
        return shot;
    }

    // The faction in the message and the faction of mFirer are separate values, which lets a case
    // make either one friendly alone. The two positions describe the last step of flight, here one
    // unit along -x at height 1, coming from the firer's side.
    ClMsgStruckByProjectile hit(ClProjectileObj* shot, int faction = 1) const
    {
        ClMsgStruckByProjectile m;
        m.mpFirer = mFirer;
        m.mpProjectile = shot;
        m.mFactionId = faction;
        m.mDamage = 3;
        m.mpAttackRecord = &mHurts;
        m.mPos = ClVector3d(0.5f, 0, 1);
        m.mLastPos = ClVector3d(1.5f, 0, 1);
        return m;
    }

    ClAttackRecord mHurts{};
    C* mFirer = nullptr;
};

TEST_F(ClCharacterObjProjectileTest, AProjectilesBlowPassesItsOwnGateThenHurtsDeflectsOrIsSentBack)
{
    ClEnemyRecord blocker{};
    blocker.mBlockingCone = 90.0f;
    blocker.mMetaAttackVulnerabilityMask = 0xFFFFFFFFu; // struck by blows of any kind
    struct Case
    {
        const char* mpName;
        // Runs once victim, shot and message are built, just before the message is handled, so it
        // may alter any of them.
        std::function<void(C*, ClMsgStruckByProjectile&)> mSet;
        int mHP;
        bool mDeflected;
        bool mCountered;
    };
    const std::vector<Case> cases = {
        {"an enemy's stone", [](C*, ClMsgStruckByProjectile&) {}, 7, false, false},
        {"a stone of my side", [](C*, ClMsgStruckByProjectile& m) { m.mFactionId = 2; }, 10, false, false},
        {"a stone fired by a friend", [this](C*, ClMsgStruckByProjectile&) { mFirer->mCharacterStats.mFaction = 2; },
         10, false, false},
        {"a stone without an attack", [](C*, ClMsgStruckByProjectile& m) { m.mpProjectile->mpAttackRecord = nullptr; },
         10, false, false},
        {"met by a deflecting face",
         [&](C* v, ClMsgStruckByProjectile& m)
         {
             v->mbDeflectAttack = true;
             v->mpEnemyRecord = &blocker;
             // Flying along +y: into the face of one looking along -y.
             m.mLastPos = ClVector3d(0, -1.5f, 1);
             m.mPos = ClVector3d(0, -0.5f, 1);
         },
         10, true, false},
        {"countered by its mask",
         [](C* v, ClMsgStruckByProjectile& m)
         {
             v->mbCounterProjectile = true;
             v->mCounterProjectileIncludeMask = 0x1;
             m.mAttackMask = 0x1;
         },
         10, false, true},
        {"a piercing one is never countered",
         [](C* v, ClMsgStruckByProjectile& m)
         {
             v->mbCounterProjectile = true;
             v->mCounterProjectileIncludeMask = 0x1;
             // The include mask still matches on 0x1; the extra bit alone rules the counter out,
             // so the blow lands and 10 drops to 7.
             m.mAttackMask = 0x1 | 0x00400000;
         },
         7, false, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // One case turns the firer friendly, and the firer is shared by all cases, so its faction
        // is put back each time.
        mFirer->mCharacterStats.mFaction = 1;
        C* victim = make(2);
        ClPointProjectile* shot = shoot(ClVector3d(-1, 0, 0));
        ASSERT_NE(shot, nullptr);
        ClMsgStruckByProjectile m = hit(shot);
        k.mSet(victim, m);
        const int before = ClProjectileManager::smNumProjectiles;
        // The message counts as handled even when the blow has no effect.
        EXPECT_TRUE(victim->handleMessage(&m));
        EXPECT_EQ(victim->mCharacterStats.mHP, k.mHP);
        EXPECT_EQ(shot->mbHasDeflected, k.mDeflected);
        const bool hurt = k.mHP < 10;
        EXPECT_EQ(victim->mbDotActive, hurt);
        // The condition groups as (hurt || deflected), so a deflected blow also records its
        // striker, while an ignored or countered one leaves null.
        EXPECT_EQ(victim->getLastCharacterToStrikeMe(), hurt || k.mDeflected ? mFirer : nullptr);
        // Turned toward the firer at +x after any blow that counted.
        EXPECT_EQ(victim->mLocation.getRotation().z != 0.0f, hurt || k.mDeflected);
        // A counter launches one more projectile, and the spent stone is still counted beside it.
        EXPECT_EQ(ClProjectileManager::smNumProjectiles, before + (k.mCountered ? 1 : 0));
        if (k.mCountered)
        {
            EXPECT_EQ(shot->mState, ClProjectileObj::STATE_DONE);
            // Untouched: the same stone still strikes once the counter is off.
            victim->mbCounterProjectile = false;
            victim->handleMessage(&m);
            EXPECT_EQ(victim->mCharacterStats.mHP, 7);
        }
        ClProjectileManager::stopAllProjectiles();
    }
}

// The angle is measured on the ground plane. For (3,3,1) the flat angle to +y is 45 degrees and
// passes, though with the climb included it would be about 46.5. For (5,2,0) it is about 68, too
// wide.
TEST_F(ClCharacterObjProjectileTest, WithoutMasksOnlyAStoneFlyingAtTheFrontIsCountered)
{
    C* victim = make(2);
    victim->mbCounterProjectile = true;
    const struct
    {
        ClVector3d mVelocity;
        bool mCounters;
    } cases[] = {
        {{0, 5, 0}, true},   // straight into the face
        {{3, 3, 1}, true},   // exactly 45 degrees, climbing
        {{5, 2, 0}, false},  // wider than 45
        {{0, -5, 0}, false}, // from behind
    };
    for (const auto& k : cases)
    {
        ClPointProjectile* shot = shoot(k.mVelocity);
        ASSERT_NE(shot, nullptr);
        const ClMsgStruckByProjectile m = hit(shot);
        EXPECT_EQ(victim->canCounterProjectile(&m), k.mCounters) << k.mVelocity.x << "," << k.mVelocity.y;
        ClProjectileManager::stopAllProjectiles();
    }
    victim->mbCounterProjectile = false;
    // The same head-on flight as the first row, so only the cleared flag can explain the refusal.
    ClPointProjectile* shot = shoot(ClVector3d(0, 5, 0));
    const ClMsgStruckByProjectile m = hit(shot);
    EXPECT_FALSE(victim->canCounterProjectile(&m)) << "not countering";
}

// Facing -y from (1,1,0), two units ahead is (1,-1,0), read from the matrix's fourth row. The
// second row is the forward axis, hence _22 of -1, and _33 of 1 keeps it upright.
TEST_F(ClCharacterObjProjectileTest, TheLaunchPoseLeavesTwoAheadAimedAtTheTargetOrAlongTheFacing)
{
    C* thrower = make(2);
    thrower->setPosition(ClVector3d(1, 1, 0));
    const ClMatrix ahead = thrower->getHeldProjectileMatrix(0);
    // No figure, no target: from the position along the facing (-y).
    EXPECT_NEAR(ahead._41, 1.0f, 1e-5f);
    EXPECT_NEAR(ahead._42, -1.0f, 1e-5f);
    EXPECT_NEAR(ahead._22, -1.0f, 1e-5f);
    EXPECT_NEAR(ahead._33, 1.0f, 1e-5f);
}

TEST_F(ClCharacterObjProjectileTest, AKnownTypeIsFiredAndRestsTheThrowerAnUnknownOneIsNot)
{
    ProjectileRow arrow;
    arrow.mId = 2;
    arrow.mName = "Arrow";
    arrow.mAttackId = 1;
    ASSERT_TRUE(loadDbImage("ProjectileDB", writeProjectileRows({arrow})));
    C* thrower = make(2);
    ClEnemyRecord record{};
    record.mProjectileFiringRate = 1.5f;
    thrower->mpEnemyRecord = &record;
    // Only id 2 was loaded, so id 9 finds no row: nothing is launched and the timer stays at 0.
    thrower->onFireProjectile(9, 0);
    EXPECT_EQ(ClProjectileManager::smNumProjectiles, 0);
    EXPECT_EQ(thrower->mProjectileTimer, 0.0f);
    thrower->onFireProjectile(2, 0);
    ASSERT_EQ(ClProjectileManager::smNumProjectiles, 1);
    // The rest period is taken from the thrower's enemy record, not from the projectile row.
    EXPECT_EQ(thrower->mProjectileTimer, 1.5f);
    ClProjectileManager::stopAllProjectiles();
    ClDB::unload(QzMakeSymbol("ProjectileDB"));
}
} // namespace
