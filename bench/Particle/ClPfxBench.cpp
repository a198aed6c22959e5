// Ticking a full pool of 2,560 fountain particles (tickGravity, killAge)
// against a plain position += velocity x dt loop over 2,560 records; and the
// billboard radix sort with its vertices against std::sort of the same keys
// with the same writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Particle/ClPfxRender.h"
#include "QzEngine/Graphics/Particle/ClPfxSystem.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClHashedString.h"
#include "support/ImageWriter.h"
#include "support/ParticleWriter.h"

namespace
{
constexpr int scParticles = 2560;
constexpr float scDt = 1.0f / 60.0f;

// A system whose one fountain keeps 2,560 particles alive.
bool startFountain(ClPfxSystem& system)
{
    // Memory comes up first, since the particle file, the machine and the pattern pool set up
    // below all depend on it. A false return means some step failed, and whatever was already set
    // up is left as it is.
    QzBenchOSInit();
    if (!ClMemory::initialize() || !ClMemoryArena1::initialize())
    {
        return false;
    }
    ParticleWriter writer;
    ParticleWriter::Pattern p;
    p.mEmit = ParticleWriter::fountain({-1, -1, 2}, {1, 1, 4}, {-0.1f, -0.1f, 0}, {0.1f, 0.1f, 0.2f});
    p.mTick1 = ParticleWriter::gravity({0, 0, -9.8f}, {0, 0, -9.8f}, -0.1f, 0.0f);
    p.mKill = ParticleWriter::killTest(3000, 1e9f);
    // The range is collapsed to the single value 1e9, so age does not thin the pool during a run:
    // 100,000 ticks of 1/60 add up to only about 1,667.
    p.mMinLifespan = p.mMaxLifespan = 1e9f;
    p.mMaxSpawned = scParticles;
    writer.maSystem.push_back(ParticleWriter::system(1, "Bench", {p}));
    // A 4 by 4 RGBA8 image takes 4 x 4 x 4 = 64 bytes, which is why the frame is 64 bytes of 0xff.
    writer.mImage = ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0xff)).write();
    const std::vector<uint8_t> file = writer.write();
    // The bytes move from the local vector, which ends with this function, to a 32-byte aligned
    // block that is not freed here and so is still there while the system ticks.
    auto* data = static_cast<unsigned char*>(ClMemory::allocate(static_cast<unsigned int>(file.size()), 32));
    std::memcpy(data, file.data(), file.size());
    std::vector<uint8_t> scratch(8192);
    // The order matters: the file is checked before the machine is set up on it, and the system is
    // looked up by the name "Bench" only once machine and pattern pool exist. The first step that
    // returns false stops the rest.
    if (!ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"), scratch.data(),
                                 static_cast<uint32_t>(scratch.size())) ||
        !ClPfxMachine::initialize(data, scParticles, false) || !ClPfxPatternPool::initialize(4) ||
        !ClPfxMachine::initializeSystem(&system, "Bench"))
    {
        return false;
    }
    ClMatrix identity;
    identity.loadIdentity();
    system.startSystem(ClVector3d(0, 0, 0), identity);
    system.tick(scDt, 1.0f);
    // One tick has to fill the pattern. The count is compared with 2,560 after that single tick,
    // so a slower fountain counts as a failed start and the benchmark never times a part-filled
    // pool.
    return system.getPattern(0)->mNumParticles == scParticles;
}

void BM_TickFountainOf2560(benchmark::State& state)
{
    ClPfxSystem system;
    if (!startFountain(system))
    {
        state.SkipWithError("the fountain did not start");
        return;
    }
    // Nothing is reset between iterations, so each one continues from the particle state the last
    // one left. ClobberMemory makes the compiler treat the particle writes as observed, so it
    // cannot drop them.
    for (auto _ : state)
    {
        system.tick(scDt, 1.0f);
        benchmark::ClobberMemory();
    }
    // Counting 2,560 items per iteration gives a rate per particle, directly comparable with the
    // plain loop's rate.
    state.SetItemsProcessed(state.iterations() * scParticles);
    // Teardown comes after the loop has ended, so it is not part of the measured time.
    system.hardKill();
    system.release();
}
BENCHMARK(BM_TickFountainOf2560);

// The baseline: the same count of 128-byte records moved by their velocity.
void BM_PlainMoveOf2560(benchmark::State& state)
{
    struct Record
    {
        // 12 + 12 + 104 bytes make up the 128. The loop never touches mRest; it only sets the
        // distance from one record to the next.
        float mPosition[3];
        float mVelocity[3];
        uint8_t mRest[104];
    };
    // The vector zero-fills its records, so the positions and the y velocities start at 0 and only
    // x and z are set below.
    std::vector<Record> records(scParticles);
    for (int i = 0; i < scParticles; ++i)
    {
        records[i].mVelocity[0] = 0.001f * i;
        records[i].mVelocity[2] = 1.0f;
    }
    for (auto _ : state)
    {
        for (Record& r : records)
        {
            for (int a = 0; a < 3; ++a)
            {
                r.mPosition[a] += r.mVelocity[a] * scDt;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * scParticles);
}
BENCHMARK(BM_PlainMoveOf2560);

// 44-byte sort records with keys spread like a scene's depths.
std::vector<uint8_t> sortRecords()
{
    // The records start as zeros and only the key, the last two of the 44 bytes, is filled in. The
    // positions that writeVertices later reads at byte 16 are therefore all zero.
    std::vector<uint8_t> records(44 * scParticles);
    // The fixed seed gives the same key sequence on every call, so the radix sort and std::sort
    // work on identical input. The multiplication wraps modulo 2^32, which is well defined for
    // uint32_t.
    uint32_t seed = 12345;
    for (int i = 0; i < scParticles; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly; dividing by 2^24 gives [0, 1) and
        // the factor spreads it over [0, 100). The first seed becomes 87,628,868, shifted 342,300,
        // so the first depth is about 2.04.
        const uint16_t key = ClPfxRender::depthKey(static_cast<float>(seed >> 8) / 16777216.0f * 100.0f);
        std::memcpy(&records[44 * i + 42], &key, 2);
    }
    return records;
}

// The vertices written for each sorted record, far first.
void writeVertices(const uint8_t* records, std::vector<ClPfxVertex>& verts)
{
    // The records arrive in ascending key order, so the loop walks from 2,559 down to 0. The test
    // compares before the decrement takes effect in the body, so index 0 is still handled and i
    // never indexes below it.
    for (int i = scParticles; i-- > 0;)
    {
        float position[3];
        std::memcpy(position, records + 44 * i + 16, 12);
        for (int c = 0; c < 6; ++c)
        {
            // Record i owns vertices 6i to 6i + 5, so record 2,559 ends at 15,359, the last slot
            // of the array. Adding c to x makes the six vertices differ.
            verts[6 * i + c] = {position[0] + c, position[1], position[2], 0xFFFFFFFFu, 0.0f, 1.0f};
        }
    }
}

void BM_RadixSortBillboards(benchmark::State& state)
{
    const std::vector<uint8_t> source = sortRecords();
    std::vector<uint8_t> a(source.size());
    // radixSort takes a second buffer as large as the first. The sorted records are read through
    // the pointer it returns, so nothing here depends on which of the two buffers holds them.
    std::vector<uint8_t> b(source.size());
    std::vector<ClPfxVertex> verts(6 * scParticles);
    for (auto _ : state)
    {
        // The unsorted order is restored each time, otherwise later iterations would sort sorted
        // input. The copy is timed, as it also is in the std::sort benchmark.
        std::memcpy(a.data(), source.data(), source.size());
        writeVertices(ClPfxRender::radixSort(a.data(), b.data(), scParticles), verts);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadixSortBillboards);

void BM_StdSortBillboards(benchmark::State& state)
{
    struct Record
    {
        // A plain byte array keeps the struct at exactly 44 bytes with no padding, which the block
        // copy from the source records and the 44-byte steps of writeVertices both need.
        uint8_t mBytes[44];
        uint16_t key() const
        {
            uint16_t k;
            std::memcpy(&k, mBytes + 42, 2);
            return k;
        }
    };
    const std::vector<uint8_t> source = sortRecords();
    std::vector<Record> records(scParticles);
    std::vector<ClPfxVertex> verts(6 * scParticles);
    for (auto _ : state)
    {
        std::memcpy(records.data(), source.data(), source.size());
        // Whole 44-byte records are moved, not indices. std::sort is not stable, so records with
        // equal keys may end up in any order among themselves.
        std::sort(records.begin(), records.end(), [](const Record& x, const Record& y) { return x.key() < y.key(); });
        writeVertices(records.data()->mBytes, verts);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdSortBillboards);

// A flame's spine of 128 points along a wavy rising line, and its resampling
// by reSplineTheSpine against linear resampling of the same points.
constexpr int scSpine = ClPfxMachineFuncs::scSpinePoints;

struct Spine
{
    // Element 0 is the chain's head and elements 1 to scSpine are its samples, hence the extra
    // element. The links point into this same array, so a copied Spine would still be linked to
    // the original's elements.
    ClPfxBasicParticle maElements[scSpine + 1] = {};

    Spine()
    {
        ClPfxBasicParticle& head = maElements[0];
        for (int i = 1; i <= scSpine; ++i)
        {
            // The outer links are null at both ends; walking mpNextSample from the first sample
            // stops on that null.
            maElements[i].mSample.mpPrevSample = i > 1 ? &maElements[i - 1] : nullptr;
            maElements[i].mSample.mpNextSample = i < scSpine ? &maElements[i + 1] : nullptr;
        }
        head.mChain.mpFirstSample = &maElements[1];
        head.mChain.mpLastSample = &maElements[scSpine];
        head.mChain.mNumSamples = scSpine;
    }
    // Only positions are rewritten; links and count stay as constructed. The points are unevenly
    // spaced, because z = t(1 + 0.1t) grows faster towards the tip: sample 100 has t = 1 and z =
    // 1.1.
    void reset()
    {
        for (int i = 1; i <= scSpine; ++i)
        {
            const float t = 0.01f * float(i);
            maElements[i].mPosition = {0.05f * std::sin(7.0f * t), 0.03f * std::cos(5.0f * t), t * (1.0f + 0.1f * t)};
        }
    }
};

void BM_ReSplineTheSpineOf128(benchmark::State& state)
{
    Spine spine;
    const std::vector<uint8_t> params =
        ParticleWriter::bytes(ParticleWriter::flameTick({0, 0, 0}, 1, 0, 0.001f, 1.0f, 0.5f));
    for (auto _ : state)
    {
        // Resampling moves the points in place, so each iteration has to begin from the uneven
        // line again. The baseline makes the same call inside its loop, so both times include it.
        spine.reset();
        ClPfxMachineFuncs::reSplineTheSpine(&spine.maElements[0], params.data(), 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReSplineTheSpineOf128);

// The baseline: the same points copied out, measured, and placed again at
// even spacing by straight interpolation within each segment.
void BM_LinearResampleOf128(benchmark::State& state)
{
    Spine spine;
    ClVector3d points[scSpine];
    float lengths[scSpine];
    for (auto _ : state)
    {
        spine.reset();
        int n = 0;
        for (ClPfxBasicParticle* s = spine.maElements[0].mChain.mpFirstSample; s; s = s->mSample.mpNextSample)
        {
            // The originals are copied because the samples are overwritten in place below while
            // later samples still interpolate between the old positions.
            points[n++] = ClVector3d(s->mPosition.x, s->mPosition.y, s->mPosition.z);
        }
        float total = 0.0f;
        for (int k = 0; k + 1 < n; ++k)
        {
            lengths[k] = (points[k + 1] - points[k]).magnitude3d();
            total += lengths[k];
        }
        // The spacing is the length divided by n, so with 128 points the last one lands at 127/128
        // of the arc length. The first sample is not moved.
        const float spacing = total / float(n);
        int segment = 0;
        float segmentStart = 0.0f;
        ClPfxBasicParticle* s = spine.maElements[0].mChain.mpFirstSample->mSample.mpNextSample;
        for (int placed = 1; placed < n && s; ++placed, s = s->mSample.mpNextSample)
        {
            const float arc = float(placed) * spacing;
            // The arc only grows, so segment never goes back and the whole pass is linear. The
            // bound n - 2 keeps segment + 1 inside the points. With lengths 1 and 3, n = 3 and
            // spacing 4/3, the first arc of 1.33 passes segment 0 and lands in segment 1 at u =
            // 0.33 / 3 = 0.11.
            while (segment < n - 2 && segmentStart + lengths[segment] < arc)
            {
                segmentStart += lengths[segment++];
            }
            // A segment of zero length takes u = 1 instead of dividing by zero, and the clamp on
            // the next line keeps rounding from pushing a point past the segment's end.
            const float u = lengths[segment] > 0.0f ? (arc - segmentStart) / lengths[segment] : 1.0f;
            const ClVector3d p = points[segment] + (points[segment + 1] - points[segment]) * (u < 1.0f ? u : 1.0f);
            s->mPosition = {p.x, p.y, p.z};
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LinearResampleOf128);
} // namespace
