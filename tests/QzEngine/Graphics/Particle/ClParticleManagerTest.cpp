/*
 * Tests how particle effects are started, found, limited in number and ended. generateParticle
 * returns a handle, and getParticleObject turns it into the object for as long as the effect is
 * held. Time runs on two paths: ClParticleManager::tick handles lifetimes and removes finished
 * effects, while ClParticleTickManager::process advances the particle systems themselves. A soft
 * end lets an effect die out over later ticks, whereas a hard end makes its handle stale at once.
 * Both managers are static, so the fixture starts and stops the particle machine around each test.
 */
#include "QzEngine/Graphics/Particle/ClParticleManager.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
const ClVector3d scOrigin(0, 0, 0);

class ClParticleManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The repository is emptied before the machine starts, so a test sees only the systems
        // loaded here. Id 7 is the one startEffect uses.
        ClObjRepository::reset();
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7, 8})));
    }
    void TearDown() override
    {
        // The machine stops before the repository is reset, the reverse of the setup. Fast culling
        // is a static switch that one test turns on, so it is turned off here for all.
        ParticleMachine::stop();
        ClParticleObj::enableFastCull(false);
        ClObjRepository::reset();
    }

    // A negative lifetime means no limit. A fixed effect is one that may not be evicted to make
    // room.
    static unsigned int startEffect(bool fixed, float lifetime = -1.0f)
    {
        return ClParticleManager::generateParticle(7, scOrigin, scOrigin, 0, lifetime, fixed);
    }
};

TEST_F(ClParticleManagerTest, AFullManagerEvictsTheOldestNormalEffect)
{
    struct Case
    {
        const char* mpWhat;
        int mFixed;
        int mNormal;
        bool mbStarts;
    };
    // Each row fills all 128 places. Only the last has no normal effect to give up, so there a new
    // start fails whether it is normal or fixed.
    const Case cases[] = {
        {"128 normal", 0, 128, true},
        {"100 fixed and 28 normal", 100, 28, true},
        {"128 fixed", 128, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        std::vector<unsigned int> normal;
        for (int i = 0; i < c.mFixed; ++i)
        {
            ASSERT_NE(startEffect(true), 0u);
        }
        for (int i = 0; i < c.mNormal; ++i)
        {
            normal.push_back(startEffect(false));
            ASSERT_NE(normal.back(), 0u);
            // Gives each normal effect a start time of its own, which makes the oldest one well
            // defined.
            ClParticleManager::tick(0.01f);
        }
        const unsigned int next = startEffect(false);
        EXPECT_EQ(next != 0, c.mbStarts);
        // A fixed effect evicts a normal one as well, so the two starts together cost normal[0]
        // and normal[1].
        EXPECT_EQ(startEffect(true) != 0, c.mbStarts);
        if (c.mbStarts)
        {
            // The first two normal effects went, oldest first; the rest live on.
            EXPECT_EQ(ClParticleManager::getParticleObject(normal[0]), nullptr);
            EXPECT_EQ(ClParticleManager::getParticleObject(normal[1]), nullptr);
            EXPECT_NE(ClParticleManager::getParticleObject(normal[2]), nullptr);
            EXPECT_NE(ClParticleManager::getParticleObject(next), nullptr);
        }
        // Eviction swaps one effect for another and a refused start adds none, so the count stays
        // at the limit in all three rows.
        EXPECT_EQ(ClParticleManager::getNumParticles(), 128);
        ClParticleManager::killAllParticles();
        EXPECT_EQ(ClParticleManager::getNumParticles(), 0);
    }
}

TEST_F(ClParticleManagerTest, EvictionStillPicksOneAfterLongPlay)
{
    // Start times beyond a million seconds: the oldest is still found.
    ClParticleManager::tick(2000000.0f);
    std::vector<unsigned int> handles;
    // No tick runs between these starts, so all 128 share one start time and the first of them is
    // the one to go.
    for (int i = 0; i < 128; ++i)
    {
        handles.push_back(startEffect(false));
    }
    EXPECT_NE(startEffect(false), 0u);
    EXPECT_EQ(ClParticleManager::getParticleObject(handles[0]), nullptr);
    EXPECT_NE(ClParticleManager::getParticleObject(handles[1]), nullptr);
}

TEST_F(ClParticleManagerTest, HandlesGrowAndGoStaleAtAHardEnd)
{
    const unsigned int first = startEffect(false);
    const unsigned int second = startEffect(false);
    // 0 is the value returned for a failed start, so no live effect may have it.
    EXPECT_GT(first, 0u);
    EXPECT_EQ(second, first + 1);
    ClParticleObj* object = ClParticleManager::getParticleObject(first);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mParticleID, 7u);
    EXPECT_NE(object->mpTickAttrib, nullptr);

    // Soft: still reachable until the system has died.
    ClParticleManager::destroyParticle(first, true);
    EXPECT_EQ(ClParticleManager::getParticleObject(first), object);
    ClParticleManager::destroyParticle(second, false);
    EXPECT_EQ(ClParticleManager::getParticleObject(second), nullptr);
    ClParticleManager::destroyParticle(second, false); // stale: nothing
    ClParticleManager::destroyParticle(0u, false);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1);

    // Unknown names and ids start nothing and take nothing.
    EXPECT_EQ(ClParticleManager::generateParticle(99, scOrigin, scOrigin, 0, -1.0f, false), 0u);
    // The overload that looks an effect up by name fails in the same way as the one that takes an
    // id.
    EXPECT_EQ(ClParticleManager::generateParticle("Nothing", scOrigin, scOrigin, 0, -1.0f, false), 0u);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1);

    // The soft-ended effect dies out under the tick managers and is ended.
    for (int i = 0; i < 20 && ClParticleManager::getParticleObject(first); ++i)
    {
        ClParticleTickManager::process(0.1f);
        ClParticleManager::tick(0.1f);
    }
    EXPECT_EQ(ClParticleManager::getParticleObject(first), nullptr);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 0);
    // Numbers are not handed out again, even with the manager empty. An old handle therefore
    // cannot come to mean a new effect.
    EXPECT_GT(startEffect(false), second);
}

TEST_F(ClParticleManagerTest, LifetimesSoftEndTheirEffects)
{
    const unsigned int zero = startEffect(false, 0.0f);
    const unsigned int unlimited = startEffect(false, -1.0f);
    // Fixed guards an effect against eviction only; its lifetime still runs out.
    const unsigned int two = startEffect(true, 2.0f);
    ClParticleManager::tick(0.5f);
    EXPECT_TRUE(ClParticleManager::getParticleObject(zero)->mPfxSystem.mbInSoftKill);
    EXPECT_FALSE(ClParticleManager::getParticleObject(two)->mPfxSystem.mbInSoftKill);
    // 2.5 seconds have passed in total, beyond the lifetime of 2. The object can still be fetched
    // because a soft end keeps it until its system has died.
    ClParticleManager::tick(2.0f);
    EXPECT_TRUE(ClParticleManager::getParticleObject(two)->mPfxSystem.mbInSoftKill);
    EXPECT_FALSE(ClParticleManager::getParticleObject(unlimited)->mPfxSystem.mbInSoftKill);
}

TEST_F(ClParticleManagerTest, FastCullEndsSelfEndingEffectsFarBehindTheLastDrawnCamera)
{
    ParticleWriter writer = ParticleMachine::systems({7});
    // Gives the pattern an immediate start and an end after a delay of 60, which makes it an
    // effect that ends by itself. The delay is far longer than the two 0.1 steps below, so a soft
    // kill seen there comes from the cull.
    writer.maSystem[0].maPattern[0].mFlags =
        PfxFlags::startSeq(PfxFlags::kImmediate) | PfxFlags::endSeq(PfxFlags::kTimeDelay);
    writer.maSystem[0].maPattern[0].mEndSeq = ParticleWriter::bits(60.0f);
    // SetUp has already loaded systems without these flags, so the machine is restarted with the
    // changed data.
    ParticleMachine::stop();
    ASSERT_TRUE(ParticleMachine::start(writer));
    ClParticleObj::enableFastCull(true);
    // Behind the camera (which looks along +y) and 30 units away.
    const unsigned int handle = ClParticleManager::generateParticle(7, ClVector3d(0, -30, 0), scOrigin, 0, -1, false);
    ClParticleObj* object = ClParticleManager::getParticleObject(handle);
    ASSERT_NE(object, nullptr);

    // No draw yet: no camera to cull against.
    ClParticleTickManager::process(0.1f);
    EXPECT_FALSE(object->mPfxSystem.mbInSoftKill);

    {
        ClCamera camera;
        camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        camera.set(scOrigin, 0.0f, 0.0f);
        // Drawing is what hands the camera to the culling. The inner scope then destroys it, so a
        // kept pointer would dangle in the next process call.
        object->draw(camera, 0);
    }
    // The camera is gone; its place and axis were kept.
    ClParticleTickManager::process(0.1f);
    EXPECT_TRUE(object->mPfxSystem.mbInSoftKill);
}

TEST_F(ClParticleManagerTest, TheParticleTickManagerWalksSafelyWhileRecordsGo)
{
    // Three effects; the first ticked ends the next one's record during the walk.
    const unsigned int handles[3] = {startEffect(false), startEffect(false), startEffect(false)};
    ClParticleObj* objects[3];
    for (int i = 0; i < 3; ++i)
    {
        objects[i] = ClParticleManager::getParticleObject(handles[i]);
    }
    // Records are pushed at the head: the last started ticks first.
    ClTickManager& manager = ClParticleTickManager::smManager;
    // With the newest at the head, the walk goes through objects 2, 1 and 0, which puts the
    // removed record in the middle.
    EXPECT_EQ(manager.mapAttribHead[ClParticleTickManager::scObjectPhase], objects[2]->mpTickAttrib);
    const unsigned int used = manager.mPoolUsed;
    // Both calls need the record's pointer, so it is cleared only afterwards. Clearing it leaves
    // the object with no reference to a record that is going back to the pool.
    manager.removeAttribute(objects[1]->mpTickAttrib, false);
    manager.releaseToPool(objects[1]->mpTickAttrib, true);
    objects[1]->mpTickAttrib = nullptr;
    // Deferred: still counted until the walk is over.
    EXPECT_EQ(manager.mPoolUsed, used);
    ClParticleTickManager::process(0.1f);
    EXPECT_EQ(manager.mPoolUsed, used - 1);
    // Object 0 comes after the removed record, so its age shows that the walk carried on past the
    // gap. Object 1 keeps age 0 because it no longer has a record to be ticked through.
    EXPECT_GT(objects[0]->mPfxSystem.mSystemAge, 0.0f);
    EXPECT_EQ(objects[1]->mPfxSystem.mSystemAge, 0.0f);
    ClParticleTickManager::reset();
    EXPECT_EQ(manager.mapAttribHead[ClParticleTickManager::scObjectPhase], nullptr);
    // reset empties the lists but does not return records to the pool, so the two remaining ones
    // still count as used.
    EXPECT_EQ(manager.mPoolUsed, used - 1);
}
} // namespace
