// 32 live projectiles of mixed fly types ticked with their hit queries over a
// world of two sectors, against 32 plain point queries of the same lengths
// (the collision manager's isPointCollisionAll) in the same run, in this
// thread's CPU time: the ratio is what flying them costs over the queries alone.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <filesystem>
#include <memory>

#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "support/DbWriter.h"
#include "support/TestDisc.h"
#include "support/WorldWriter.h"

namespace
{
// This thread's CPU seconds: the shared machine's other work does not count.
double cpuSeconds()
{
    // Only differences between two readings are used, so the clock's starting point does not
    // matter. The readings hold for the calling thread alone: work handed to another thread would
    // not be counted.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

constexpr int scProjectiles = ClProjectileManager::scMaxProjectiles;
// 300 frames of 1/30 second are 10 seconds, and at speed 3 that is 30 units of travel: from y = 18
// to y = -12, still within the floor's -20 to 20. Raising the frames or the speed can carry the
// lanes off the floor.
constexpr int scFrames = 300;
constexpr float scDt = 1.0f / 30.0f;
constexpr float scSpeed = 3.0f;
// The fly types that need no target: point, shaft, end-over, surge, spline, sphere, ballistic.
constexpr int scaFlyTypes[] = {0, 3, 5, 6, 7, 8, 9};

// Two sectors of 40 by 40, each a floor at z = 0 in a chunk of its own.
std::vector<uint8_t> twoSectors()
{
    WorldWriter w = WorldWriter::chain(2);
    for (int s = 0; s < 2; ++s)
    {
        // Sector 0 covers x from -20 to 20 and sector 1 from 20 to 60.
        const float x0 = -20.0f + 40.0f * float(s);
        const float x1 = x0 + 40.0f;
        // Draw and collision nodes get the same box. It reaches from z = -1 to 20, so it encloses
        // both the floor at 0 and the projectiles' height of 1.
        for (auto* nodes : {&w.mSectors[size_t(s)].mDrawNodes, &w.mSectors[size_t(s)].mCollisionNodes})
        {
            (*nodes)[0].maMin = {x0, -20.0f, -1.0f};
            (*nodes)[0].maMax = {x1, 20.0f, 20.0f};
        }
        // The sector names its chunk by index, which is right only because the chunks are pushed
        // in the same order as the sectors.
        w.mSectors[size_t(s)].mChunks = {s};
        WorldChunkDesc chunk;
        // The two triangles share the diagonal from (x1, -20) to (x0, 20) and cover the whole
        // rectangle. Both wind counter-clockwise seen from above.
        const WorldTriangleDesc a{{{{x0, -20, 0}, {x1, -20, 0}, {x0, 20, 0}}}, 1, -1, {}};
        const WorldTriangleDesc b{{{{x1, -20, 0}, {x1, 20, 0}, {x0, 20, 0}}}, 1, -1, {}};
        chunk.mCollision = {{worldNodeId(s, 0), {a, b}}};
        w.mChunks.push_back(chunk);
    }
    return w.write();
}

struct Range
{
    std::unique_ptr<TestDisc> mpDisc;
    ClProjectileRecord maRecords[sizeof(scaFlyTypes) / sizeof(scaFlyTypes[0])];
    // Every early return in the constructor leaves this false, and the benchmark then skips
    // itself.
    bool mReady = false;

    Range()
    {
        QzBenchOSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        mpDisc = std::make_unique<TestDisc>(std::filesystem::temp_directory_path().string());
        if (!mpDisc->startFileLayer())
        {
            return;
        }
        QzAssetRepository::setLocales("ww");
        ClWorld::initialize(1024.0f);
        ClNodeObjectList::initialize();
        // The world file has to be on the disc before ClWorld::load asks for it by name.
        mpDisc->addFile("ww/World.wiiw", twoSectors());
        if (!ClWorld::load("World.wiiw") || !ClWorldStreamingManager::setSectorActivityMask(0, 0b11, true))
        {
            return;
        }
        // Loading is driven by ticks, so the loop ticks until both sectors are in. The limit of
        // 100 keeps a load that never completes from hanging the run, and mReady tests both
        // sectors again at the end.
        for (int i = 0; i < 100 && !(ClWorld::isSectorLoaded(0) && ClWorld::isSectorLoaded(1)); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        // Row 1 is the attack that the projectile records name through mAttackID = 1.
        if (!loadDbImage("AttackDB", writeAttackRows({{1, "Bolt", 5, "0"}})))
        {
            return;
        }
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
        ClTickManager::smManager.initializePool(scProjectiles + 1);
        ClObjRepository::reset();
        ClProjectileManager::initialize();
        int k = 0;
        for (ClProjectileRecord& r : maRecords)
        {
            // Clearing comes first, so every field not set below is zero in each record.
            std::memset(static_cast<void*>(&r), 0, sizeof(r));
            std::strcpy(r.mName, "Bolt");
            // maRecords is sized from scaFlyTypes, so k takes each fly type exactly once and
            // cannot run past the table.
            r.mFlyType = scaFlyTypes[k++];
            r.mAttackID = 1;
            r.mSpeed = scSpeed;
            // Range and lifetime are far above the 30 units and 10 seconds of one run, so neither
            // should end a projectile early.
            r.mRange = 1000.0f;
            r.mMaxLifeTime = 1000.0f;
            r.mDoCollision = true;
            r.mbDoneOnGeoImpact = true;
            r.mLength = 0.5f;
            r.mSphereProjectileRadius = 0.2f;
        }
        mReady = ClWorld::isSectorLoaded(0) && ClWorld::isSectorLoaded(1);
    }

    // Projectile i at its lane's start, flying along -y at height 1.
    static ClMatrix lane(int i)
    {
        ClMatrix m;
        m.loadIdentity();
        // Lanes are 2.4 apart: 0 to 15 (x = -18 to 18) lie over sector 0 and 16 to 31 (x = 20.4 to
        // 56.4) over sector 1.
        m.translate(ClVector3d(-18.0f + 2.4f * float(i), 18.0f, 1.0f));
        return m;
    }
    void fireAll()
    {
        // Projectiles left from the previous iteration are stopped first, so each iteration starts
        // with a fresh set at the lane starts.
        ClProjectileManager::stopAllProjectiles();
        for (int i = 0; i < scProjectiles; ++i)
        {
            // The index cycles through the seven records, so of 32 projectiles the first four fly
            // types get five each and the other three get four.
            const ClProjectileRecord& r = maRecords[size_t(i) % (sizeof(maRecords) / sizeof(maRecords[0]))];
            ClProjectileManager::fireProjectile(nullptr, lane(i), nullptr, &r, nullptr, 1.0f, -1.0f, -1.0f, -1, nullptr,
                                                0.0f, 0.0f, 0.0f);
        }
    }
};

void BM_ProjectilesVsPlainPointQueries(benchmark::State& state)
{
    // The library may call this function more than once; being static, the world is set up on the
    // first call only and kept for the rest of the process.
    static Range range;
    if (!range.mReady)
    {
        state.SkipWithError("the world did not load");
        return;
    }
    double flown = 0.0, plain = 0.0;
    long plainHits = 0;
    for (auto _ : state)
    {
        range.fireAll();
        // The count is taken after firing and before the first frame, and it fixes how many plain
        // queries each frame makes, even if projectiles end during the flight. Firing itself stays
        // outside the timed span.
        const int live = ClProjectileManager::smNumProjectiles;
        const double t0 = cpuSeconds();
        for (int f = 0; f < scFrames; ++f)
        {
            ClTickManager::smManager.process(scDt);
            ClProjectileManager::tick(scDt);
        }
        const double t1 = cpuSeconds();
        for (int f = 0; f < scFrames; ++f)
        {
            for (int i = 0; i < live; ++i)
            {
                const ClVector3d start = Range::lane(i).getTranslation();
                // The query retraces the frame's straight path: frame 0 runs from y = 18 to 17.9
                // and frame 299 from -11.9 to -12. The height stays at 1, so these segments never
                // cross the floor at z = 0.
                const float y0 = start.y - scSpeed * scDt * float(f);
                ClCollisionArg arg;
                arg.setSegment(ClVector3d(start.x, y0, start.z), ClVector3d(start.x, y0 - scSpeed * scDt, start.z));
                arg.mObjectInclusionMask = 0x4C0C;
                arg.mObjectExclusionMask = 0x100000;
                arg.mExclusionFlagMask = 4;
                arg.mInclusionFlagMask = 0xFFFFFFFFu;
                ClCollisionManager::smManager.isPointCollisionAll(arg);
                // Summing the hits uses each query's result, and the total is reported as a
                // counter.
                plainHits += arg.mIsCollision ? 1 : 0;
            }
        }
        const double t2 = cpuSeconds();
        flown += t1 - t0;
        plain += t2 - t1;
        state.counters["live"] = live;
    }
    // The ratio comes from the times summed over all iterations, so a single noisy iteration
    // weighs less than it would in an average of separate ratios.
    state.counters["ratio"] = flown / plain;
    state.counters["plain_hits"] = double(plainHits);
}
BENCHMARK(BM_ProjectilesVsPlainPointQueries)->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(20));
} // namespace
