// Navigation headings for 1,000 random pairs, read from the in-place exit
// tables, against A* over the same adjacency in a plain implementation (the
// triangles found by nearest centre, then the route searched), on a mesh of
// 2,048 triangles and on the four-room sample level; and the set-up of a
// 1 MB file against one read pass over its bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "support/NavMeshWriter.h"

namespace
{
using W = NavMeshWriter;

// The fixed seed makes each Level draw the same pairs in every run, so the timings of two runs
// cover the same routes.
struct Random
{
    uint32_t mSeed = 2024;
    float next(float lo, float hi)
    {
        mSeed = mSeed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction stays
        // below 1.
        return lo + (hi - lo) * float(mSeed >> 8) / float(1u << 24);
    }
};

// The plain side: every triangle of every mesh's first variant as one graph,
// neighbours within a mesh and both ends of each enabled link.
struct PlainGraph
{
    struct Node
    {
        float mX, mY;
        std::vector<int> mNext;
    };
    std::vector<Node> mNodes;

    explicit PlainGraph(const W& writer)
    {
        std::vector<int> base;
        for (const W::Mesh& mesh : writer.mMeshes)
        {
            // Taken before the mesh's own triangles are pushed, so it is the index of its first
            // node. With meshes of 10 and 6 triangles the bases are 0 and 10, and triangle 2 of
            // the second mesh is node 12.
            base.push_back(int(mNodes.size()));
            const W::Variant& v = mesh.mVariants[0];
            for (size_t t = 0; t < v.mTris.size(); ++t)
            {
                Node n{0.0f, 0.0f, {}};
                for (const auto& p : v.mTris[t].mPoints)
                {
                    // Adding a third of each corner gives the centre: corners (0,0), (3,0) and
                    // (0,3) give (1,1).
                    n.mX += p[0] / 3.0f;
                    n.mY += p[1] / 3.0f;
                }
                for (int32_t a : v.mAdj[t])
                {
                    // A negative entry names no neighbour and adds no edge.
                    if (a >= 0)
                    {
                        n.mNext.push_back(base.back() + a);
                    }
                }
                mNodes.push_back(n);
            }
        }
        // Links wait until every mesh has its base, since either end may lie in any mesh. Mesh IDs
        // count from 1 here, hence the subtraction. The edge added runs from the mFrom triangle to
        // the mTo triangle.
        for (const W::Link& link : writer.mLinks)
        {
            if (link.mEnabled && link.mFromTri >= 0 && link.mToTri >= 0)
            {
                mNodes[size_t(base[size_t(link.mFromID - 1)] + link.mFromTri)].mNext.push_back(
                    base[size_t(link.mToID - 1)] + link.mToTri);
            }
        }
    }

    // A linear scan on squared distance; on a tie the lower index wins. An empty graph gives -1,
    // which heading() would use as an index unchecked, so the graph needs at least one node.
    int nearest(float x, float y) const
    {
        int best = -1;
        float bestD = 0.0f;
        for (size_t i = 0; i < mNodes.size(); ++i)
        {
            const float dx = mNodes[i].mX - x, dy = mNodes[i].mY - y;
            const float d = dx * dx + dy * dy;
            if (best < 0 || d < bestD)
            {
                best = int(i);
                bestD = d;
            }
        }
        return best;
    }
    // Serves as both the edge cost and the estimate to the goal. A straight line is never longer
    // than a route made of such lines, which is what lets A* stop at the goal.
    float dist(int a, int b) const
    {
        return std::hypot(mNodes[size_t(a)].mX - mNodes[size_t(b)].mX, mNodes[size_t(a)].mY - mNodes[size_t(b)].mY);
    }

    // The heading to the first step of the shortest route, or 0 when none.
    float heading(float x0, float y0, float x1, float y1, std::vector<float>& g, std::vector<int>& from) const
    {
        const int src = nearest(x0, y0), dst = nearest(x1, y1);
        // 1e30 marks a node not reached yet. The caller owns both vectors, so their storage is
        // reused from one query to the next.
        g.assign(mNodes.size(), 1e30f);
        from.assign(mNodes.size(), -1);
        using Item = std::pair<float, int>;
        // std::greater puts the smallest estimated total on top; the default order would give the
        // largest.
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        g[size_t(src)] = 0.0f;
        open.push({dist(src, dst), src});
        while (!open.empty())
        {
            const int at = open.top().second;
            open.pop();
            if (at == dst)
            {
                break;
            }
            for (int n : mNodes[size_t(at)].mNext)
            {
                const float cost = g[size_t(at)] + dist(at, n);
                // A cheaper way pushes the node again and leaves its old entry queued. When that
                // entry surfaces, the strict test finds nothing to improve, so it does no harm.
                if (cost < g[size_t(n)])
                {
                    g[size_t(n)] = cost;
                    from[size_t(n)] = at;
                    open.push({cost + dist(n, dst), n});
                }
            }
        }
        // Walks back from the goal to the node whose parent is the source. For the route 4, 7, 9
        // it starts at 9, moves to 7 and stops there, because the parent of 7 is 4.
        int step = dst;
        while (from[size_t(step)] >= 0 && from[size_t(step)] != src)
        {
            step = from[size_t(step)];
        }
        // True when the goal was never reached, and also when both points fall in one triangle,
        // since the source keeps -1 as its parent.
        if (from[size_t(step)] < 0)
        {
            return 0.0f;
        }
        // Angle 0 points along -Y and a quarter turn along +X, measured from the given start and
        // not from its triangle's centre.
        return std::atan2(mNodes[size_t(step)].mX - x0, -(mNodes[size_t(step)].mY - y0));
    }
};

struct Pair
{
    ClVector3d mFrom, mTo;
};

struct Level
{
    // mGraph is built from the mWriter member, so mWriter must stay declared before it; the
    // argument has been moved from by then.
    explicit Level(W writer) : mWriter(std::move(writer)), mGraph(mWriter)
    {
        // Shared by all Levels, so the heaps are set up once per process, by whichever Level is
        // built first.
        static bool heaps = false;
        if (!heaps)
        {
            QzBenchOSInit();
            ClMemory::initialize();
            ClMemoryArena1::initialize();
            heaps = true;
        }
        mBytes = mWriter.write();
        Random random;
        for (int i = 0; i < 1000; ++i)
        {
            // Both ends are triangle centres, so nearest() has an exact match to find for each.
            const PlainGraph::Node& a = mGraph.mNodes[size_t(random.next(0.0f, float(mGraph.mNodes.size() - 1)))];
            const PlainGraph::Node& b = mGraph.mNodes[size_t(random.next(0.0f, float(mGraph.mNodes.size() - 1)))];
            mPairs.push_back({ClVector3d(a.mX, a.mY, 0.0f), ClVector3d(b.mX, b.mY, 0.0f)});
        }
    }
    void load()
    {
        mAsset = std::make_unique<ClNavMeshAsset>(mBytes.data(), uint32_t(mBytes.size()));
        ClNavManager::initialize();
        ClNavManager::setup(mAsset.get());
    }

    W mWriter;
    PlainGraph mGraph;
    std::vector<uint8_t> mBytes;
    std::unique_ptr<ClNavMeshAsset> mAsset;
    std::vector<Pair> mPairs;
};

Level& bigMesh()
{
    // Built on the first call, which comes before the timed loop, and then shared, so both sides
    // answer the same pairs.
    static Level level(W::single(32, 32));
    return level;
}

Level& sampleLevel()
{
    static Level level(W::sampleLevel());
    return level;
}

void navHeadings(benchmark::State& state, Level& level)
{
    level.load();
    if (!ClNavManager::isLoaded())
    {
        state.SkipWithError("the mesh did not load");
        return;
    }
    // One iteration covers all 1,000 pairs, so a reported microsecond equals a nanosecond per
    // heading.
    for (auto _ : state)
    {
        for (const Pair& p : level.mPairs)
        {
            float heading = 0.0f, wall = 0.0f;
            ClVector3d next;
            benchmark::DoNotOptimize(ClNavManager::getNavHeading(p.mFrom, p.mTo, 0.0f, heading, next, wall));
            benchmark::DoNotOptimize(heading);
        }
    }
    ClNavManager::initialize();
}

void plainAStar(benchmark::State& state, Level& level)
{
    // Kept outside the loop so that later queries do not pay for allocation.
    std::vector<float> g;
    std::vector<int> from;
    for (auto _ : state)
    {
        for (const Pair& p : level.mPairs)
        {
            benchmark::DoNotOptimize(level.mGraph.heading(p.mFrom.x, p.mFrom.y, p.mTo.x, p.mTo.y, g, from));
        }
    }
}

void BM_NavHeading2048Triangles(benchmark::State& state)
{
    navHeadings(state, bigMesh());
}
void BM_NavHeading2048TrianglesPlainAStar(benchmark::State& state)
{
    plainAStar(state, bigMesh());
}
void BM_NavHeadingSampleLevel(benchmark::State& state)
{
    navHeadings(state, sampleLevel());
}
void BM_NavHeadingSampleLevelPlainAStar(benchmark::State& state)
{
    plainAStar(state, sampleLevel());
}
BENCHMARK(BM_NavHeading2048Triangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavHeading2048TrianglesPlainAStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavHeadingSampleLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavHeadingSampleLevelPlainAStar)->Unit(benchmark::kMicrosecond);

// A 22 by 22 grid: 968 triangles, 72T + T² a little over 1 MB.
Level& megabyte()
{
    // Two triangles per cell give 968, and the formula gives 69,696 + 937,024 = 1,006,720 bytes.
    static Level level(W::single(22, 22));
    return level;
}

void BM_NavSetup1MB(benchmark::State& state)
{
    Level& level = megabyte();
    for (auto _ : state)
    {
        // Each iteration repeats the whole load, including building a new asset and freeing the
        // previous one.
        level.load();
        benchmark::DoNotOptimize(ClNavManager::isLoaded());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.mBytes.size()));
    ClNavManager::initialize();
}

void BM_NavSetup1MBReadPass(benchmark::State& state)
{
    Level& level = megabyte();
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (uint8_t b : level.mBytes)
        {
            sum += b;
        }
        // Using the sum keeps the compiler from dropping the read loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.mBytes.size()));
}
BENCHMARK(BM_NavSetup1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavSetup1MBReadPass)->Unit(benchmark::kMicrosecond);
} // namespace
