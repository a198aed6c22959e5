#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/QzMathFunc.h"
#include "support/ImageWriter.h"
#include "support/MachineFixtures.h"
#include "support/ParticleWriter.h"

// The particle machine over a binary of the writer's systems, with the
// pattern pool, the particle tick manager's records and the manager's 128
// objects, as a level sets them up.
struct ParticleMachine
{
    static bool start(const ParticleWriter& writer)
    {
        ClPfxMachine::terminate();
        const std::vector<uint8_t> file = writer.write();
        auto* data = static_cast<unsigned char*>(ClMemory::allocate(static_cast<unsigned int>(file.size()), 32));
        if (!data)
        {
            return false;
        }
        std::memcpy(data, file.data(), file.size());
        std::vector<uint8_t> scratch(8192);
        ClPfxRandom::hostReset();
        ClParticleObj::hostResetCullRandom();
        ClParticleTickManager::reset();
        ClParticleTickManager::initializePool(160);
        // No draw attributes, as in a binary of its own: a pool left by an
        // earlier test lies in console memory given back since.
        ClDrawManager::smManager.initializePool(0);
        ClParticleManager::initialize();
        return ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"),
                                       scratch.data(), static_cast<uint32_t>(scratch.size())) &&
               ClPfxMachine::initialize(data, 512, false) && ClPfxPatternPool::initialize(160);
    }
    static void stop()
    {
        ClParticleManager::killAllParticles();
        ClParticleManager::reset();
        ClParticleTickManager::reset();
        ClPfxMachine::terminate();
    }
    // Systems of one long-lived fountain pattern each, named "System<id>".
    static ParticleWriter systems(const std::vector<uint32_t>& ids)
    {
        ParticleWriter writer;
        for (uint32_t id : ids)
        {
            ParticleWriter::Pattern p;
            p.mSpawnPerSecond = 10;
            p.mMaxSpawned = 4;
            p.mMinLifespan = p.mMaxLifespan = 0.5f;
            writer.maSystem.push_back(ParticleWriter::system(id, "System" + std::to_string(id), {p}));
        }
        writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
        return writer;
    }
};

// A particle binary taken by the machine straight from console memory, a
// small pattern pool and both random generators at their start.
class ParticleTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClPfxRandom::hostReset();
        QzSetRandomSeed(1);
        ClDynamicLightManager::initialize();
        ASSERT_TRUE(ClPfxPatternPool::initialize(16));
    }
    void TearDown() override { ClPfxMachine::terminate(); }

    // A writer with one system "Test" (id 1) of the given patterns.
    static ParticleWriter writerOf(const std::vector<ParticleWriter::Pattern>& patterns)
    {
        ParticleWriter writer;
        writer.maSystem.push_back(ParticleWriter::system(1, "Test", patterns));
        writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
        return writer;
    }

    // Each load starts from an empty arena, with a fresh pattern pool.
    bool load(const ParticleWriter& writer, unsigned int poolSize = 64)
    {
        ClPfxMachine::terminate();
        mSystem = ClPfxSystem();
        if (!ClMemoryArena1::reset() || !ClPfxPatternPool::initialize(16))
        {
            return false;
        }
        const std::vector<uint8_t> file = writer.write();
        auto* data = static_cast<unsigned char*>(ClMemory::allocate(static_cast<unsigned int>(file.size()), 32));
        std::memcpy(data, file.data(), file.size());
        std::vector<uint8_t> scratch(8192);
        return ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"),
                                       scratch.data(), static_cast<uint32_t>(scratch.size())) &&
               ClPfxMachine::initialize(data, poolSize, false);
    }

    // Loads the patterns as system "Test" and starts it at `at`.
    bool start(const std::vector<ParticleWriter::Pattern>& patterns, const ClVector3d& at = ClVector3d(0, 0, 0))
    {
        if (!load(writerOf(patterns)) || !ClPfxMachine::initializeSystem(&mSystem, "Test"))
        {
            return false;
        }
        ClMatrix identity;
        identity.loadIdentity();
        mSystem.startSystem(at, identity);
        return true;
    }

    ClPfxPattern& pattern(int slot = 0) { return *mSystem.getPattern(slot); }

    static unsigned int count(const ClPfxPattern& p)
    {
        unsigned int n = 0;
        for (const ClPfxBasicParticle* e = p.mpPfxElement; e; e = e->mpNext)
        {
            ++n;
        }
        return n;
    }

    // A fountain pattern of long-lived, unmoving particles.
    static ParticleWriter::Pattern still(uint16_t rate, uint16_t maxSpawned)
    {
        ParticleWriter::Pattern p;
        p.mSpawnPerSecond = rate;
        p.mMaxSpawned = maxSpawned;
        p.mMinLifespan = p.mMaxLifespan = 100.0f;
        p.mKill = ParticleWriter::killTest(3000, 100.0f);
        return p;
    }

    ClPfxSystem mSystem;
};
