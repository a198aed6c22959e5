// Swept-ellipsoid queries against one collision record of 20,000 triangles
// (a rolling 100 x 100 terrain), counted in queries per second, with the
// moving-point queries over the same record as the baseline: the ratio is what
// the sweep's plane, edge and vertex work costs over the plain segment test.
// Both make the same 10,000 queries a run over the same record and skip the
// triangles whose boxes their reach misses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "../BenchMemory.h"
#include "../BenchQuick.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr int scGrid = 100;
constexpr int scQueries = 10000;

struct Terrain
{
    // Stays null when an allocation fails. The benchmark tests for that, and no queries are made
    // in that case.
    ClWorldCollisionData* mpData = nullptr;
    std::vector<ClCollisionArg> maQuery;

    Terrain()
    {
        QzBenchOSInit();
        ClMemory::initialize();
        const int count = scGrid * scGrid * 2;
        auto* triangles =
            static_cast<ClCollisionTriangle*>(ClMemory::allocate(unsigned(count) * sizeof(ClCollisionTriangle), 32));
        mpData = static_cast<ClWorldCollisionData*>(ClMemory::allocate(sizeof(ClWorldCollisionData), 16));
        if (!triangles || !mpData)
        {
            mpData = nullptr;
            return;
        }
        // Depends on x and y alone, so cells that share a corner get the same height there and the
        // surface has no gaps. The height stays within -0.5 and 0.5.
        const auto height = [](float x, float y) { return 0.5f * std::sin(x * 0.3f) * std::cos(y * 0.2f); };
        int n = 0;
        for (int y = 0; y < scGrid; ++y)
        {
            for (int x = 0; x < scGrid; ++x)
            {
                const float fx = float(x);
                const float fy = float(y);
                const ClVector3d c[4] = {ClVector3d(fx, fy, height(fx, fy)), ClVector3d(fx + 1, fy, height(fx + 1, fy)),
                                         ClVector3d(fx + 1, fy + 1, height(fx + 1, fy + 1)),
                                         ClVector3d(fx, fy + 1, height(fx, fy + 1))};
                // Splits the cell along the diagonal from corner 0 to corner 2, with both
                // triangles wound the same way.
                const int faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
                for (const auto& f : faces)
                {
                    ClCollisionTriangle& t = triangles[n++];
                    t = ClCollisionTriangle{};
                    t.mXyz1.set(c[f[0]]);
                    t.mXyz2.set(c[f[1]]);
                    t.mXyz3.set(c[f[2]]);
                    // The length of the cross product of two edges, which is twice the triangle's
                    // area. Its z part is 1 for both faces of a unit cell, so the length is at
                    // least 1 and the division below can't meet zero. A flat cell gives exactly 1.
                    const float area = crossProduct3d(c[f[1]] - c[f[0]], c[f[2]] - c[f[1]]).magnitude3d();
                    t.mInverseFaceNormalMagnitude = 1.0f / area;
                    t.mCollisionFlags = 1;
                }
            }
        }
        *mpData = ClWorldCollisionData{};
        mpData->mCollisionTriangleCount = count;
        // Matches the flag given to each triangle above; the two have to change together.
        mpData->mRepresentedCollisionFlags = 1;
        mpData->mpCollisionTriangle.set(triangles);
        // Characters stepping and falling across the terrain.
        std::mt19937 random(7);
        // Starts lie between 2 and 98 and a step moves at most 1 sideways, so every path ends
        // between 1 and 99, clear of the terrain's border even with the 0.5 radius.
        std::uniform_real_distribution<float> along(2.0f, float(scGrid) - 2.0f);
        std::uniform_real_distribution<float> step(-1.0f, 1.0f);
        for (int64_t q = 0; q < QzBenchCount(scQueries, 500); ++q)
        {
            ClCollisionArg arg;
            // The start is 0.5 to 2.5 high, never below the ground's peak, and the end is 2 lower
            // give or take 1's worth of start height: -1.5 to 0.5. Some paths therefore cross the
            // surface and others may end above it.
            const ClVector3d start(along(random), along(random), 1.5f + step(random));
            arg.setSegment(start, start + ClVector3d(step(random), step(random), -2.0f));
            arg.mRadius = 0.9f;
            arg.mRadiusXY = 0.5f;
            arg.mRadiusZ = 0.9f;
            maQuery.push_back(arg);
        }
    }
};

Terrain& terrain()
{
    static Terrain t;
    return t;
}

template <typename Query> double seconds(Query query, int& hits)
{
    const auto begin = std::chrono::steady_clock::now();
    hits = 0;
    // Each query gets its own copy, since it writes its outcome into the argument; the stored
    // queries stay the same for both kinds and for every iteration.
    for (ClCollisionArg arg : terrain().maQuery)
    {
        // Called before every query and timed with it, so both sides carry the same fixed cost.
        ClWorldCollisionNode::beginCollision(arg, 0);
        hits += query(arg) ? 1 : 0;
        benchmark::DoNotOptimize(arg.mDeltaRatio);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_SweptEllipsoidQueriesVsPointQueries(benchmark::State& state)
{
    const ClWorldCollisionData* data = terrain().mpData;
    if (!data)
    {
        state.SkipWithError("no memory for the terrain");
        return;
    }
    double swept = 0.0;
    double point = 0.0;
    int sweptHits = 0;
    int pointHits = 0;
    for (auto _ : state)
    {
        // Both kinds run in every iteration, so a slow spell of the machine tends to fall on both.
        // The time the library prints covers the two together; the counters tell them apart.
        swept += seconds([&](ClCollisionArg& arg) { return data->isSweptEllipsoidCollision(arg, nullptr); }, sweptHits);
        point += seconds([&](ClCollisionArg& arg) { return data->isPointCollision(arg, 0); }, pointHits);
    }
    // Taken from the list's real size, because QzBenchCount decides how many queries were made.
    // Three iterations of 10,000 are 30,000 queries; at 0.5 s that is 60,000 per second.
    const double runs = double(state.iterations()) * double(terrain().maQuery.size());
    state.counters["swept_per_s"] = runs / swept;
    state.counters["point_per_s"] = runs / point;
    state.counters["ratio"] = swept / point;
    // seconds() starts its count at zero on each call, so the hits are those of the last
    // iteration, not a sum.
    state.counters["swept_hits"] = sweptHits;
    state.counters["point_hits"] = pointHits;
}
BENCHMARK(BM_SweptEllipsoidQueriesVsPointQueries)->Unit(benchmark::kMillisecond)->Iterations(QzBenchCount(3, 1));
} // namespace
