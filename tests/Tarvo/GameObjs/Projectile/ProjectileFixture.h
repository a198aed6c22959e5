/*
 * Builds the pools, attack table and clock that projectile tests fire in, and takes them down
 * again. The state is static and shared, so SetUp resets it before use and TearDown clears it
 * afterwards. Tests adjust mStone or a copy of it, launch through fire and compare the pool
 * through expectCounts.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/MessageRecorder.h"

inline ClMatrix launchAt(const ClVector3d& at)
{
    ClMatrix m;
    m.loadIdentity();
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

// The projectile pool over an attack table (attack 1 only), the tick pool and
// a lobbed stone's record.
class ClProjectileManagerTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClMemory::setFrame(0);
        ClObjRepository::reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(ClProjectileManager::scMaxProjectiles + 1);
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{1, "Stone", 5, "0"}})));
        ClProjectileManager::initialize();
        ClClock::setAbsoluteSec(100.0f);
        // Clears the fields not set below, so it has to come before the assignments.
        std::memset(static_cast<void*>(&mStone), 0, sizeof(mStone));
        std::strcpy(mStone.mName, "Stone");
        mStone.mFlyType = 9;
        mStone.mAttackID = 1;
        mStone.mSpeed = 20.0f;
        mStone.mGravity = 32.0f;
        mStone.mRange = 30.0f;
        mStone.mMaxLifeTime = 10.0f;
        mTarget.setPosition(ClVector3d(0.0f, -20.0f, 0.0f));
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // Ending a projectile sends a message to its target, so this runs first, while mTarget,
        // the pools and the attack table still exist.
        ClProjectileManager::stopAllProjectiles();
        ClProjectileManager::reset();
        ClTickManager::smManager.reset();
        ClObjRepository::reset();
        ClClock::setAbsoluteSec(0.0f);
        ClDB::unload(QzMakeSymbol("AttackDB"));
        WorldTest::TearDown();
    }

    // Launches from one unit above the origin without an owner. A null target means mTarget, so a
    // test cannot use this to fire at nothing.
    ClProjectileObj* fire(const ClProjectileRecord& record, ClAttributeObj* target = nullptr)
    {
        return ClProjectileManager::fireProjectile(nullptr, launchAt({0.0f, 0.0f, 1.0f}), target ? target : &mTarget,
                                                   &record, nullptr, 1.0f, -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f,
                                                   0.0f);
    }
    // Checks the counters and the lists separately, because the manager keeps both and they must
    // agree.
    void expectCounts(int active, int free)
    {
        EXPECT_EQ(ClProjectileManager::smNumProjectiles, active);
        EXPECT_EQ(ClProjectileManager::smNumFreeProjectiles, free);
        EXPECT_EQ(ClProjectileManager::smActiveProjectiles.getElementCount(), active);
        EXPECT_EQ(ClProjectileManager::smFreeProjectiles.getElementCount(), free);
    }

    ClProjectileRecord mStone;
    MessageRecorder mTarget;
};

