// A held weapon's blade swept across 120 registered volumes (its tick: the
// two poses, the collision manager's sphere intersection through the world's
// collision tree, a message to each volume met), against the same sphere
// tests called directly on every volume in a loop, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "support/DbWriter.h"
#include "support/TestDisc.h"
#include "support/WorldWriter.h"

namespace
{
constexpr int scVolumes = 120;
constexpr int scSweeps = 2000;

class Wielder final : public ClCharacterObj
{
};

class Blade final : public ClInvisibleWeaponObj
{
};

// Counts the messages the blade sends.
class Owner final : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg*) override
    {
        // Static, so the 120 owners share one count. It outlives a run, and the benchmark
        // therefore sets it back to zero.
        ++smMessages;
        return false;
    }
    static long smMessages;
};
long Owner::smMessages = 0;

// One streamed-in sector (x and y -5..5) holding a 12 x 10 grid of spheres.
struct Arena
{
    std::unique_ptr<TestDisc> mpDisc;
    std::vector<std::unique_ptr<Owner>> maOwners;
    std::vector<ClCollisionAttrib*> maAttribs;
    Wielder mWielder;
    Blade mBlade;
    bool mReady = false;

    // Each step needs the one before: memory, disc, world, records, volumes, then the blade. A
    // failure returns at once and leaves mReady false, which the benchmark turns into a skip.
    Arena()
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
        mpDisc->addFile("ww/World.wiiw", WorldWriter::chain(1).write());
        if (!ClWorld::load("World.wiiw") || !ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true))
        {
            return;
        }
        // Streams sector 0 in, since the blade meets volumes through the world's collision tree.
        // The limit of 100 ticks keeps a failed load from looping for good; whether it succeeded
        // is checked when mReady is set.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        WeaponRow row;
        // The names in the two rows are the keys used below by setWeaponDBName and getRecord, so
        // they have to match.
        row.mName = "Blade";
        // A blade 1 unit long in z. The direct loop's sphere, 0.5 up with radius 0.5, is written
        // out by hand for this length and has to follow if it changes.
        row.mMaxExtents[2] = 1.0f;
        if (!loadDbImage("WeaponDB", writeWeaponRows({row})) ||
            !loadDbImage("AttackDB", writeAttackRows({{1, "Slash", 10, "0"}})))
        {
            return;
        }
        ClCollisionManager& m = ClCollisionManager::smManager;
        m.reset();
        m.removeAll();
        m.initializePool(scVolumes);
        for (int i = 0; i < scVolumes; ++i)
        {
            maOwners.push_back(std::make_unique<Owner>());
            // Centres run from -4.4 to 4.4 in x and from -4.0 to 3.2 in y, inside the sector.
            // Their height of 0.5 is that of the swept sphere's centre.
            maOwners.back()->setPosition(ClVector3d(-4.4f + float(i % 12) * 0.8f, -4.0f + float(i / 12) * 0.8f, 0.5f));
            ClCollisionAttrib* a = m.allocateFromPool();
            if (!a)
            {
                return;
            }
            a->setSphere(0.2f);
            a->mMask = 1;
            m.addAttribute(a, maOwners.back().get(), false);
            a->updateData();
            maAttribs.push_back(a);
        }
        m.initAll();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        // Stands well outside the sector, 16 units from the nearest row of volumes. The blade's
        // poses come from setMatrix in the benchmark.
        mWielder.setPosition(ClVector3d(0.0f, -20.0f, 0.0f));
        mWielder.mpAttackRecord = ClAttackDB::instance().getRecord("Slash");
        mBlade.setWeaponDBName("Blade");
        mBlade.hold(&mWielder, 0);
        mBlade.startWeaponCollision();
        mReady = mBlade.getRecord() && mWielder.mpAttackRecord && ClWorld::isSectorLoaded(0);
    }
};

// A one-unit sweep of the blade, standing, somewhere over the grid.
void sweepPoses(int s, ClMatrix& from, ClMatrix& to)
{
    from.loadIdentity();
    to.loadIdentity();
    const float x = -4.0f + float(s % 16) * 0.5f;
    const float y = -4.0f + float((s / 16) % 14) * 0.5f;
    from.translate(x, y, 0.0f);
    to.translate(x + 1.0f, y + 0.5f, 0.0f);
}

void BM_WeaponSweepVsDirectSphereTests(benchmark::State& state)
{
    static Arena arena;
    if (!arena.mReady || int(arena.maAttribs.size()) != scVolumes)
    {
        state.SkipWithError("the arena did not load");
        return;
    }
    double swept = 0.0, direct = 0.0;
    long directHits = 0;
    // Clears whatever was counted before this run, so that the messages can be compared with
    // directHits, which also starts at zero.
    Owner::smMessages = 0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < scSweeps; ++s)
        {
            ClMatrix from, to;
            sweepPoses(s, from, to);
            // The blade is at the first pose for tickBuild and at the second for tickAction, so
            // the order of these four calls decides which ends of the sweep the ticks see.
            arena.mBlade.setMatrix(from);
            arena.mBlade.tickBuild(0.0f);
            arena.mBlade.setMatrix(to);
            arena.mBlade.tickAction(1.0f / 60.0f);
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int s = 0; s < scSweeps; ++s)
        {
            ClMatrix from, to;
            sweepPoses(s, from, to);
            // The sphere's centre in blade space taken through both poses; for sweep 17 the
            // segment runs from (-3.5, -3.5, 0.5) to (-2.5, -3.0, 0.5).
            const ClVector3d start = from.transform4x3(ClVector3d(0.0f, 0.0f, 0.5f));
            const ClVector3d end = to.transform4x3(ClVector3d(0.0f, 0.0f, 0.5f));
            ClCollisionIntersectionArg arg;
            arg.setSegment(start, end);
            arg.mRadius = 0.5f;
            // Set by hand next to the radius, and must remain its square.
            arg.mRadiusSquared = 0.25f;
            // One argument is passed to all 120 tests and the hits add up in it, so it starts from
            // zero for each sweep.
            arg.mCollObjCount = 0;
            for (auto it = arena.maAttribs.rbegin(); it != arena.maAttribs.rend(); ++it)
            {
                (*it)->isSphereIntersection(arg);
            }
            // Volumes met in this sweep, the counterpart of the messages the owners receive on the
            // blade's side.
            directHits += arg.mCollObjCount;
        }
        auto t2 = std::chrono::steady_clock::now();
        swept += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["swept_per_s"] = double(state.iterations()) * scSweeps / swept;
    state.counters["direct_per_s"] = double(state.iterations()) * scSweeps / direct;
    // The swept time includes setting the poses and delivering the messages, so the ratio covers
    // the weapon's whole tick, not the collision search alone.
    state.counters["ratio"] = swept / direct;
    // 1 when the blade sent as many messages as the direct tests found hits, summed over all
    // iterations.
    state.counters["hits_equal"] = Owner::smMessages == directHits ? 1 : 0;
}
BENCHMARK(BM_WeaponSweepVsDirectSphereTests)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
