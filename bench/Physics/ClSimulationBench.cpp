// One simulation manager tick of eight character simulations with the pools
// full: 128 control points (four strands of four points each), their segments,
// anchors, force appliers and a collision constraint of eight spheres each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/SimulationWriter.h"

namespace
{
// Four strands of four points make 16 points per simulation, so eight simulations take exactly the
// 128 points of the pool. Changing either constant breaks the full-pool check in the benchmark.
constexpr int scStrands = 4;
constexpr int scPointsPerStrand = 4;

std::vector<uint8_t> record(int simulation)
{
    SimulationWriter w;
    w.gravity(9.8f).springConstant(2000.0f).sphereGroup(1);
    for (int s = 0; s < scStrands; ++s)
    {
        // Simulations sit 3 units apart and a simulation's strands span 1.8 units in x, so
        // neighbours do not overlap at the start.
        const ClVector3d root(float(simulation) * 3.0f + float(s) * 0.5f, 0.0f, 2.0f);
        for (int p = 0; p < scPointsPerStrand; ++p)
        {
            // Successive points lie about 0.412 apart (0.1 along x, 0.4 down), slightly more than
            // the 0.4 given to the segment that joins them.
            SimulationWriter::Point point{SimulationWriter::id(s, p), root + ClVector3d(0.1f * p, 0, -0.4f * p)};
            point.mRigidity = 0.5f;
            point.mDamping = 0.95f;
            point.mbRootDirection = p == 0;
            point.mRootDirection = ClVector3d(0.0f, 0.0f, -1.0f);
            w.point(point);
            // The first point has no predecessor, so each strand gets three segments: 12 per
            // simulation and 96 for all eight.
            if (p > 0)
            {
                w.segment(SimulationWriter::id(s, p - 1), SimulationWriter::id(s, p), 0.4f);
            }
        }
        w.anchor(SimulationWriter::id(s, 0), root);
    }
    return w.write();
}

void BM_SimulationTickEightCharactersFullPools(benchmark::State& state)
{
    QzBenchOSInit();
    ClMemory::initialize();
    // This is half of the 1/59.94 second step that the timed loop passes to tick, and it is set
    // before the manager is initialized.
    ClDisplay::smHalfInverseRefreshRate = 0.5f / 59.94f;
    ClSimulationManager::initialize();
    ClRuvoActor actor;
    for (int i = 0; i < 8; ++i)
    {
        ClConstraintSphere* sphere =
            ClConstraintSphere::add(1, ClVector3d(1.5f * float(i), 0.2f, 1.0f), 0.5f, 0, nullptr);
        sphere->mLocation.mMatrix.loadIdentity();
        // All simulations are given this one actor, so they share the same eight spheres, placed
        // at x = 0 to 10.5.
        actor.maConstraintSphereTable[actor.mNumConstraintSpheres++] = sphere;
    }
    // Pushing onto a deque leaves earlier elements in place, and the deque lives until the
    // function returns, so the header pointers handed to addSimulation stay valid throughout the
    // timed loop.
    std::deque<std::vector<uint8_t>> records;
    for (int i = 0; i < ClSimulationManager::scCharacterSimulationCount; ++i)
    {
        records.push_back(record(i));
        const int id = ClSimulationManager::addSimulation(
            ClSimulationManager::eCharacter, reinterpret_cast<const ClSimulationHeader*>(records.back().data()),
            static_cast<uint32_t>(records.back().size()), &actor);
        // The sign is tested first, so a refused simulation's negative id is never used for the
        // lookup.
        if (id < 0 || !ClSimulationManager::getSimulationById(id)->isInitialized())
        {
            state.SkipWithError("a benchmark simulation was refused");
            return;
        }
    }
    if (ClControlPointPool::getFreePointsCount() != 0)
    {
        state.SkipWithError("the point pool is not full");
        return;
    }
    for (auto _ : state)
    {
        ClSimulationManager::tick(1.0f / 59.94f);
        // Index 127 is the last point of the pool, which is in use because the free count was just
        // checked to be zero.
        benchmark::DoNotOptimize(ClControlPointPool::maPool[127].mCurrentPosition);
    }
    state.counters["points"] = ClControlPointPool::scPoolSize;
    state.counters["segments"] = ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength);
}
BENCHMARK(BM_SimulationTickEightCharactersFullPools)->Unit(benchmark::kMicrosecond);
} // namespace
