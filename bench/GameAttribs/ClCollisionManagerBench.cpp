// The collision manager's four find queries over 120 registered volumes,
// against the same shape tests called directly in a loop over the same
// volumes, in the same run: the ratio is what the manager's walk (mask union,
// list, ignore and mask tests, the 32-owner list) costs over the bare tests.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"

namespace
{
constexpr int scVolumes = 120;
constexpr int scQueries = 2000;

// Fills the global collision manager with a 12 by 10 grid of spheres, 2 units apart. The owners
// sit behind unique_ptr because the manager is given raw pointers to them, which must survive the
// vector's growth.
struct Volumes
{
    std::vector<std::unique_ptr<ClAttributeObj>> maOwners;
    std::vector<ClCollisionAttrib*> maAttribs;

    // If the pool runs out it returns early with maAttribs short. The benchmark compares its size
    // with scVolumes to notice that.
    Volumes()
    {
        // Console memory has to be set up before ClMemory, and ClMemory before the manager makes
        // its pool.
        QzBenchOSInit();
        ClMemory::initialize();
        ClCollisionManager& m = ClCollisionManager::smManager;
        m.reset();
        m.removeAll();
        m.initializePool(scVolumes);
        for (int i = 0; i < scVolumes; ++i)
        {
            maOwners.push_back(std::make_unique<ClAttributeObj>());
            maOwners.back()->setPosition(ClVector3d(float(i % 12) * 2.0f, float(i / 12) * 2.0f, 0.0f));
            ClCollisionAttrib* a = m.allocateFromPool();
            if (!a)
            {
                return;
            }
            a->setSphere(0.5f);
            // The four mask bits take turns along the grid. The benchmark's mask 0x5 holds bits 0
            // and 2, so it accepts the even indices, 60 of the 120 volumes, and the mask test
            // turns away the other half.
            a->mMask = 1u << (i % 4);
            m.addAttribute(a, maOwners.back().get(), false);
            // Comes after addAttribute, when the attribute has its owner, whose position was set
            // above.
            a->updateData();
            maAttribs.push_back(a);
        }
        // No world: initialising only sets the mask union.
        m.initAll();
    }
};

// Steps through 24 by 20 whole-unit points, half the grid's spacing, so queries fall both on and
// between volumes. Query 25 lies at (1, 1). The 480 points repeat, so 2000 queries visit each at
// least four times.
ClVector3d queryPoint(int q)
{
    return ClVector3d(float(q % 24), float((q / 24) % 20), 0.0f);
}

// The bare loop: the same mask test and shape test per volume, newest first.
template <typename Test> int directFind(const std::vector<ClCollisionAttrib*>& attribs, uint32_t mask, Test test)
{
    int found = 0;
    // Stopping at scMaxObjects caps the count as the manager's object list does, which keeps the
    // two totals comparable. The count is the smaller of hits and cap in either direction; the
    // direction decides which volumes are left unvisited.
    for (auto it = attribs.rbegin(); it != attribs.rend() && found < ClFindArg::scMaxObjects; ++it)
    {
        if (((*it)->mMask & mask) && test(**it))
        {
            ++found;
        }
    }
    return found;
}

void BM_FindQueriesVsDirectShapeTests(benchmark::State& state)
{
    // Built at the first run and kept, so setting up the volumes is outside the timing.
    static Volumes volumes;
    if (int(volumes.maAttribs.size()) != scVolumes)
    {
        state.SkipWithError("no memory for the volumes");
        return;
    }
    ClCollisionManager& m = ClCollisionManager::smManager;
    const uint32_t mask = 0x5;
    double managed = 0.0, direct = 0.0;
    long managedHits = 0, directHits = 0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        for (int q = 0; q < scQueries; ++q)
        {
            const ClVector3d p = queryPoint(q);
            // The find arguments are constructed and filled inside the timed part, so that work
            // counts towards the manager's side.
            ClSphereFindArg sphere;
            sphere.mPosition = p;
            sphere.mRadius = 3.0f;
            sphere.mMask = mask;
            m.findObjectsSphere(sphere);
            ClCylinderFindArg cylinder;
            cylinder.mPosition = p;
            cylinder.mRadius = 3.0f;
            cylinder.mHeight = 2.0f;
            cylinder.mMask = mask;
            m.findObjectsCylinder(cylinder);
            ClBoxFindArg box;
            box.mPosition = p;
            box.mExtents = ClVector3d(3.0f, 1.0f, 1.0f);
            box.mRotZ = 0.5f;
            box.mMask = mask;
            m.findObjectsBox(box);
            ClWedgeFindArg wedge;
            wedge.mPosition = p;
            wedge.mHeading = 1.0f;
            wedge.mRadius = 5.0f;
            wedge.mMinHeight = -1.0f;
            wedge.mMaxHeight = 2.0f;
            wedge.mFOV = 1.2f;
            wedge.mMask = mask;
            m.findObjectsWedge(wedge);
            // Sums the hits of all four shapes, so the direct loop below must use the same points
            // and dimensions for the totals to agree.
            managedHits += sphere.mNumObjects + cylinder.mNumObjects + box.mNumObjects + wedge.mNumObjects;
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int q = 0; q < scQueries; ++q)
        {
            const ClVector3d p = queryPoint(q);
            directHits +=
                directFind(volumes.maAttribs, mask, [&](const ClCollisionAttrib& c) { return c.isInSphere(p, 3.0f); });
            directHits += directFind(volumes.maAttribs, mask,
                                     [&](const ClCollisionAttrib& c) { return c.isInCylinder(p, 3.0f, 2.0f); });
            // World-to-box transform: the inverse of the box's placement, with the same 0.5 about
            // z and the same point as the managed query. It is built once per query inside the
            // timed part, not once per volume.
            ClMatrix worldToBox;
            worldToBox.loadIdentity();
            worldToBox.rotateZ(0.5f);
            worldToBox.translate(p);
            worldToBox.inverse();
            directHits += directFind(volumes.maAttribs, mask,
                                     [&](const ClCollisionAttrib& c)
                                     { return c.isInBox(worldToBox, ClVector3d(3.0f, 1.0f, 1.0f)); });
            directHits +=
                directFind(volumes.maAttribs, mask,
                           [&](const ClCollisionAttrib& c) { return c.isInWedge(p, 1.0f, 5.0f, -1.0f, 2.0f, 1.2f); });
        }
        auto t2 = std::chrono::steady_clock::now();
        managed += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    // Four queries are made per point, so five iterations make 5 * 2000 * 4 = 40,000 on each side.
    state.counters["managed_per_s"] = double(state.iterations()) * scQueries * 4 / managed;
    state.counters["direct_per_s"] = double(state.iterations()) * scQueries * 4 / direct;
    // 0.3 s managed against 0.2 s direct gives 1.5.
    state.counters["ratio"] = managed / direct;
    // The ratio compares like with like only when this is 1, meaning both sides found the same
    // number of volumes.
    state.counters["hits_equal"] = managedHits == directHits ? 1 : 0;
}
BENCHMARK(BM_FindQueriesVsDirectShapeTests)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
