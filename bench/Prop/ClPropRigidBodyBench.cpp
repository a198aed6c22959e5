// Sixteen whole-prop rigid bodies resting on a floor: each frame every body's
// step (updateRigidBody) and its box against the world (collideRigidBody),
// against the same bodies' step alone, timed in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "support/TestDisc.h"
#include "support/WorldWriter.h"

namespace
{
constexpr int scBodies = 16;
constexpr float scStep = 1.0f / 60.0f;

// One sector whose floor is two collision triangles over 40 by 40 units.
WorldWriter floorRoom()
{
    WorldWriter world = WorldWriter::chain(1);
    WorldChunkDesc chunk;
    WorldCollisionDesc floor{worldNodeId(0, 0), {}};
    // The two triangles share the diagonal from (-20, -20) to (20, 20) and together cover the
    // square. Both are wound counter-clockwise seen from above.
    floor.mTriangles.push_back({{{{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}}}, 1, -1, {}});
    floor.mTriangles.push_back({{{{-20, -20, 0}, {20, 20, 0}, {-20, 20, 0}}}, 1, -1, {}});
    chunk.mCollision = {floor};
    // The sector refers to its chunk by index, and 0 is the only chunk in the list.
    world.mSectors[0].mChunks = {0};
    world.mChunks = {chunk};
    return world;
}

struct Crates
{
    // The bodies come from the physics manager's pool. This struct only points at them, and the
    // manager's reset at the end of the benchmark makes the pointers stale.
    ClRigidBody* maBody[scBodies] = {};
    ClMatrix maMatrix[scBodies];
    // The offset goes from the prop's origin at its base to the centre of its box. It equals the
    // half height in mExtents, so an origin at z = 0 puts the box exactly on the floor.
    const ClVector3d mOffset{0.0f, 0.0f, 0.5f};
    const ClVector3d mExtents{0.5f, 0.5f, 0.5f};

    // In a 4 by 4 grid, each standing on the floor.
    bool place()
    {
        for (int i = 0; i < scBodies; ++i)
        {
            maBody[i] = ClPhysicsManager::smManager.allocRigidBody();
            if (!maBody[i])
            {
                return false;
            }
            maMatrix[i].loadIdentity();
            // Column is i % 4 and row is i / 4, so body 6 stands at (4, 2, 0). With boxes 1 wide
            // and 2 apart, neighbours have a gap of 1.
            maMatrix[i].translate(ClVector3d(2.0f * float(i % 4), 2.0f * float(i / 4), 0.0f));
            // The shift to the box's centre is made on a copy, because maMatrix has to keep the
            // prop's own origin while the body starts from the centre.
            ClMatrix frame = maMatrix[i];
            frame.translateLocal(mOffset);
            maBody[i]->init(ClPropPiece::scMass, QzBoxInertia(mExtents), frame, ClVector3d(0.0f, 0.0f, 0.0f));
        }
        return true;
    }
    // Each body is stepped and then collided before the next one's turn. With collide false only
    // the motion runs, and nothing here holds the bodies up.
    void step(bool collide)
    {
        for (int i = 0; i < scBodies; ++i)
        {
            updateRigidBody(maBody[i], scStep, mOffset, maMatrix[i]);
            if (collide)
            {
                collideRigidBody(maBody[i], maMatrix[i], mOffset, mExtents, nullptr);
            }
        }
    }
};

void BM_PropRigidBodiesOnTheFloor(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClMemory::initialize() || !ClMemoryArena1::initialize())
    {
        state.SkipWithError("no console memory");
        return;
    }
    const std::string base = (std::filesystem::temp_directory_path() / "tarvo-bench-props").string();
    std::filesystem::create_directories(base);
    auto disc = std::make_unique<TestDisc>(base);
    if (!disc->startFileLayer())
    {
        state.SkipWithError("no file layer");
        return;
    }
    QzAssetRepository::setLocales("ww");
    ClWorld::initialize(1024.0f);
    disc->addFile("ww/World.wiiw", floorRoom().write());
    // The chain stops at the first failure, and ready then also keeps the loading loop and the
    // placing of the bodies from running.
    bool ready = ClNodeObjectList::initialize() && ClWorld::load("World.wiiw") &&
                 ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true);
    // Ticking streams the sector in; the limit of 100 keeps a load that never finishes from
    // looping forever.
    for (int i = 0; ready && i < 100 && !ClWorld::isSectorLoaded(0); ++i)
    {
        ClWorldStreamingManager::tick(0.1f);
    }
    ClPhysicsManager::smManager.reset();
    ClPhysicsManager::smManager.initializePool(0);
    Crates crates;
    // The sector test comes before place(), so bodies are allocated only when there is a floor.
    ready = ready && ClWorld::isSectorLoaded(0) && crates.place();
    if (!ready)
    {
        state.SkipWithError("the floor or the bodies could not be had");
    }
    else
    {
        // Settled first, so both loops time bodies at rest on the floor.
        for (int i = 0; i < 120; ++i)
        {
            crates.step(true);
        }
        for (auto _ : state)
        {
            crates.step(true);
            benchmark::ClobberMemory();
        }
        // Thread CPU time in short alternating blocks, the median of each: a
        // busy machine preempts the process and shifts its clock between
        // blocks, which wall time over two long runs takes for cost.
        const auto timed = [&crates](bool collide)
        {
            constexpr int scFrames = 200;
            // Without the floor the bodies fall: each block starts at rest.
            ClRigidBody bodies[scBodies];
            ClMatrix matrices[scBodies];
            for (int i = 0; i < scBodies; ++i)
            {
                // Bodies and matrices are saved by value before the clock starts and put back
                // after it stops, so the copying is not timed. Both are needed, as step works on
                // the body and its matrix together.
                bodies[i] = *crates.maBody[i];
                matrices[i] = crates.maMatrix[i];
            }
            timespec begin{};
            timespec end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begin);
            for (int i = 0; i < scFrames; ++i)
            {
                crates.step(collide);
                benchmark::ClobberMemory();
            }
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            for (int i = 0; i < scBodies; ++i)
            {
                *crates.maBody[i] = bodies[i];
                crates.maMatrix[i] = matrices[i];
            }
            // The nanosecond difference may be negative, and the sum still comes out right: 1
            // second and -400,000,000 ns give 1,000,000 - 400,000 = 600,000 microseconds, or 3,000
            // per frame over 200 frames.
            return (double(end.tv_sec - begin.tv_sec) * 1e6 + double(end.tv_nsec - begin.tv_nsec) * 1e-3) / scFrames;
        };
        // An odd number of rounds gives a true middle value: index 10 of 21.
        constexpr int scRounds = 21;
        std::vector<double> bothTimes;
        std::vector<double> stepTimes;
        for (int round = 0; round < scRounds; ++round)
        {
            bothTimes.push_back(timed(true));
            stepTimes.push_back(timed(false));
        }
        const auto median = [](std::vector<double>& v)
        {
            // nth_element puts the middle value in its place without sorting the rest. It reorders
            // the vector, which is why the argument is a non-const reference.
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        const double both = median(bothTimes);
        const double stepOnly = median(stepTimes);
        state.counters["us_per_frame"] = both;
        state.counters["step_only_us_per_frame"] = stepOnly;
        // A ratio of 1 would mean the floor test costs nothing on top of the step; a zero step
        // time gives 0 instead of a division by zero.
        state.counters["over_step_only"] = stepOnly > 0.0 ? both / stepOnly : 0.0;
    }
    // Both branches above reach this cleanup. It runs while disc is still alive, since disc is
    // destroyed only when the function returns.
    ClPhysicsManager::smManager.reset();
    ClWorld::terminate();
    ClFile::reset();
    TestDisc::stopFileLayer();
}
BENCHMARK(BM_PropRigidBodiesOnTheFloor)->Unit(benchmark::kMicrosecond);
} // namespace
