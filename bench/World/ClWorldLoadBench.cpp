// The static load of a world of about 8 MB (read or inflated, checked and
// fixed up) against reading, and inflating, the same bytes raw through the
// file layer: the ratio is the cost of checking and fixing up in place.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>
#include <zlib.h>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"
#include "support/WorldWriter.h"

namespace
{
// Frame opened at the end of Setup. worldLoad rolls the heap back to it, so whatever a load
// allocates goes away while the buffer and disc state allocated before it stay.
constexpr unsigned int scFrame = 1;

// 32 sectors with deep trees, thousands of instances and materials, and
// chunks of triangles.
WorldWriter bigWorld()
{
    WorldWriter writer = WorldWriter::chain(32);
    for (int s = 0; s < 32; ++s)
    {
        WorldSectorDesc& sector = writer.mSectors[size_t(s)];
        // Heap numbering with eight children a node: nodes 1 to 8 hang from node 0, node 9 from
        // node 1, and node 199 from 24, then 2, then 0. A parent's index is always below its
        // child's.
        for (int n = 1; n < 200; ++n)
        {
            sector.mDrawNodes.push_back({worldNodeId(s, n), (n - 1) / 8});
            sector.mCollisionNodes.push_back({worldNodeId(s, n), (n - 1) / 8});
        }
        sector.mCollisionMaterials = 400;
        if (s < 24)
        {
            // The sector names chunk s and the same pass pushes one chunk, so the sector order and
            // the push order must stay in step.
            sector.mChunks = {s};
            WorldChunkDesc chunk;
            WorldCollisionDesc collision{worldNodeId(s, 0), {}};
            // A grid 40 triangles wide and 60 rows high: t = 41 lands at x 1, y 1, and t = 2399 at
            // x 39, y 59.
            for (int t = 0; t < 2400; ++t)
            {
                const float x = float(t % 40);
                const float y = float(t / 40);
                collision.mTriangles.push_back({{{{x, y, 0}, {x + 1, y, 0}, {x, y + 1, 0}}}, 1, -1});
            }
            chunk.mCollision = {collision};
            writer.mChunks.push_back(chunk);
        }
    }
    for (int i = 0; i < 6000; ++i)
    {
        writer.mInstances.push_back({"Prop" + std::to_string(i), i, 0, i % 32});
    }
    writer.mDefinitions = {{0, {"Idle"}}};
    writer.mCollisionMaterials = 8000;
    return writer;
}

struct Setup
{
    std::unique_ptr<TestDisc> mpDisc;
    std::vector<uint8_t> mPlain;
    std::vector<uint8_t> mCompressed;
    uint8_t* mpBuffer = nullptr;

    Setup()
    {
        const WorldWriter writer = bigWorld();
        mPlain = writer.write();
        mCompressed = writer.writeCompressed();
        const char* tmp = std::getenv("TMPDIR");
        mpDisc = std::make_unique<TestDisc>(tmp ? tmp : "/tmp");
        mpDisc->addFile("ww/Plain.wiiw", mPlain);
        mpDisc->addFile("ww/Packed.wiiw", mCompressed);
        ClDevConsole::setMirrorToStderr(false);
        QzBenchOSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        mpDisc->startFileLayer();
        QzAssetRepository::setLocales("ww");
        // Allocated before setFrame, so the rollbacks in worldLoad leave it alone. Both raw reads
        // and the inflated output share it, which is why its size comes from the plain image.
        mpBuffer = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(mPlain.size()) + 32, 32));
        ClMemory::setFrame(scFrame);
    }
};

Setup& setup()
{
    // Built on the first call. compare makes that call ahead of its timed loop, so writing and
    // compressing the world is not measured.
    static Setup sSetup;
    return sSetup;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Polls without sleeping, so no scheduler delay is added to the measured time. The final status is
// taken before the handle is closed, and anything but eStatusDone counts as failure.
bool rawRead(Setup& s, const char* path)
{
    int handle = 0;
    ClFile::load(path, int(s.mPlain.size()), s.mpBuffer, true, handle);
    int status = ClFile::getStatus(handle);
    while (status == ClFile::eStatusQueued || status == ClFile::eStatusInProgress)
    {
        status = ClFile::getStatus(handle);
    }
    ClFile::close(handle);
    return status == ClFile::eStatusDone;
}

bool rawReadAndInflate(Setup& s)
{
    if (!rawRead(s, "ww/Packed.wiiw"))
    {
        return false;
    }
    // uncompress takes the room in the output through size and writes the real length back. Its
    // source is the copy in mCompressed, past the first 12 bytes, not the bytes just read: those
    // lie in mpBuffer, which the output overwrites.
    uLongf size = uLongf(s.mPlain.size());
    return uncompress(s.mpBuffer, &size, s.mCompressed.data() + 12, uLong(s.mCompressed.size() - 12)) == Z_OK;
}

bool worldLoad(const char* name)
{
    // Rolled back before and after, so each load starts from the same heap. The result is kept
    // until terminate has run, so a failed load is torn down like a good one, and terminate comes
    // first because the rollback takes the memory away.
    ClMemory::rollbackFrame(scFrame);
    ClWorld::initialize(1024.0f);
    const bool loaded = ClWorld::load(name);
    ClWorld::terminate();
    ClMemory::rollbackFrame(scFrame);
    return loaded;
}

template <typename Raw> void compare(benchmark::State& state, const char* name, Raw raw)
{
    Setup& s = setup();
    double world = 0.0;
    double baseline = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        if (!worldLoad(name))
        {
            state.SkipWithError("world load failed");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        if (!raw(s))
        {
            state.SkipWithError("raw read failed");
            break;
        }
        const auto t2 = std::chrono::steady_clock::now();
        // Added only once both halves have succeeded, so a failed pass changes neither sum and the
        // ratio compares equal numbers of runs.
        world += seconds(t1 - t0);
        baseline += seconds(t2 - t1);
    }
    // The baseline stays zero when the first pass fails, and the division below is then skipped.
    if (baseline > 0.0)
    {
        state.counters["ratio"] = world / baseline;
        state.counters["MiB"] = double(s.mPlain.size()) / (1024.0 * 1024.0);
        // The sums are in seconds over the whole run: 0.5 s over 10 iterations gives 50 ms.
        state.counters["world_ms"] = 1000.0 * world / double(state.iterations());
        state.counters["raw_ms"] = 1000.0 * baseline / double(state.iterations());
    }
}

void BM_WorldStaticLoadPlainVsRead(benchmark::State& state)
{
    compare(state, "Plain.wiiw", [](Setup& s) { return rawRead(s, "ww/Plain.wiiw"); });
}
BENCHMARK(BM_WorldStaticLoadPlainVsRead)->Unit(benchmark::kMillisecond);

void BM_WorldStaticLoadCompressedVsReadAndInflate(benchmark::State& state)
{
    compare(state, "Packed.wiiw", rawReadAndInflate);
}
BENCHMARK(BM_WorldStaticLoadCompressedVsReadAndInflate)->Unit(benchmark::kMillisecond);
} // namespace
