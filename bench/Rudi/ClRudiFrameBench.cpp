// A cinematic frame: the player ticking a stream of 8 actors, 16 props and 8
// lights with their tracks (over a recording interface), against ticking the
// same tracks' interpolators directly. Goal: the player at most 2x the
// interpolators.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClBrxInterpolator.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/BrxWriter.h"
#include "support/RudiRecorder.h"

namespace
{
constexpr float scFrameMs = 33.0f;
// Long enough that no track ends while the benchmark runs.
constexpr float scTrackMs = 1.0e8f;

// Builds the stream once for both benchmarks. The static is set only after the bytes pass verify
// and their offsets are corrected, so a refused stream is never handed out and correctOffsets runs
// once per stream.
ClBrx* frameStream()
{
    static ClBrx* sStream = nullptr;
    if (!sStream)
    {
        QzBenchOSInit();
        if (!ClMemory::initialize())
        {
            return nullptr;
        }
        using Key = BrxWriter::Key3d;
        const std::vector<Key> path = {Key{0.0f, {0, 0, 0}}, Key{scTrackMs, {10, 5, 1}}};
        const float at[3] = {1, 2, 0};
        BrxWriter writer;
        writer.lockout(true, true);
        // Ids are 0 to 7 for actors, 100 to 115 for props and 200 to 207 for lights, so no two
        // objects share one.
        for (uint32_t i = 0; i < 8; ++i)
        {
            writer.actorCreate(i, "hero", "Hero", at, "Hall").actorTranslate(i, "Hall", 2, path);
        }
        for (uint32_t i = 0; i < 16; ++i)
        {
            writer.propCreate(100 + i, "crate", "Crate", at, "Hall").propTranslate(100 + i, "Hall", 2, path);
        }
        for (uint32_t i = 0; i < 8; ++i)
        {
            // A light gets two tracks, a colour and a range, which brings the stream to 8 + 16 + 8
            // + 8 = 40 tracks.
            writer.lightCreate(200 + i)
                .lightColor(200 + i, 2, {Key{0.0f, {1, 1, 1}}, Key{scTrackMs, {1, 0, 0}}})
                .lightRange(200 + i, {{0.0f, 10.0f}, {scTrackMs, 4.0f}});
        }
        writer.wait(scTrackMs);
        const std::vector<uint8_t> bytes = writer.write();
        void* memory = ClMemory::allocate(uint32_t(bytes.size()), 16);
        std::memcpy(memory, bytes.data(), bytes.size());
        auto* brx = static_cast<ClBrx*>(memory);
        if (!brx->verify(uint32_t(bytes.size())))
        {
            return nullptr;
        }
        brx->correctOffsets();
        sStream = brx;
    }
    return sStream;
}

void BM_RudiFrame(benchmark::State& state)
{
    ClBrx* brx = frameStream();
    if (!brx)
    {
        state.SkipWithError("no stream");
        return;
    }
    // Static, so the interface pointer set below stays valid after this function returns.
    static RudiRecorder sGame;
    sGame.mMemory = 512 * 1024;
    ClRudiInterface::smpInterface = &sGame;
    ClRudi::initialize(false);
    // The player is given a pointer to this local, so the cinematic has to be stopped and reset
    // before the function ends.
    MessageNoter script;
    ClRudi::ClRudiParams params;
    params.pBrxData = brx;
    params.pScriptObj = &script;
    if (!ClRudi::start(params))
    {
        state.SkipWithError("the cinematic did not start");
        return;
    }
    // This first tick passes no time and stays outside the loop, which keeps its work out of the
    // measured frames.
    ClRudi::tick(0.0f);
    for (auto _ : state)
    {
        // Without this the recorded calls would pile up from frame to frame, and the cost would
        // depend on the iteration count.
        sGame.maCalls.clear();
        ClRudi::tick(scFrameMs);
    }
    ClRudi::stop();
    ClRudi::tick(0.0f);
    ClRudi::reset();
    ClRudiInterface::smpInterface = nullptr;
}
BENCHMARK(BM_RudiFrame);

void BM_RudiFrameInterpolatorsOnly(benchmark::State& state)
{
    const ClBrx* brx = frameStream();
    if (!brx)
    {
        state.SkipWithError("no stream");
        return;
    }
    // The two key layouts need different tick calls, so each track remembers which one it was set
    // with.
    struct Track
    {
        ClBrxInterpolator mInterpolator;
        bool mb1d;
    };
    std::vector<Track> tracks;
    // Steps from record to record up to the end record. Those without keys, such as the creates,
    // are passed over.
    for (const ClBrx::ClInstruction* record = brx->getFirstInstruction(); record->mOpcode != ClBrx::eOpEnd;
         record = record->next())
    {
        ClBrx::ClKeyTrack key;
        if (!ClBrx::getKeyTrack(*record, key))
        {
            continue;
        }
        // The count and the keys are found by byte offsets from the record's start. The count is
        // stored big-endian and converts when it is used.
        const auto& count = record->at<QzBE<int32_t>>(key.mCountOffset);
        const uint8_t* keys = record->bytes() + key.mKeysOffset;
        Track track;
        track.mInterpolator.initialize();
        track.mb1d = key.mKeySize == sizeof(ClBrx::ClKey1d);
        if (track.mb1d)
        {
            track.mInterpolator.set1d(count, reinterpret_cast<const ClBrx::ClKey1d*>(keys));
        }
        else
        {
            track.mInterpolator.set3d(2, count, reinterpret_cast<const ClBrx::ClKey3d*>(keys));
        }
        tracks.push_back(track);
    }
    for (auto _ : state)
    {
        for (Track& track : tracks)
        {
            if (track.mb1d)
            {
                track.mInterpolator.tick1d(scFrameMs);
            }
            else
            {
                track.mInterpolator.tick3d(scFrameMs);
            }
        }
        // Exposes the tracks' memory to the optimizer, so the ticks' writes cannot be dropped as
        // unused.
        benchmark::DoNotOptimize(tracks.data());
    }
}
BENCHMARK(BM_RudiFrameInterpolatorsOnly);
} // namespace
