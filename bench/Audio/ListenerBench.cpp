// Moving the listener with every cue positional: 74 cues of a loaded bank get
// their 3D update (distance stage, gain, priority, pan, the machine's cue
// settings), against a plain loop of 74 distance-and-log10 computations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "../BenchMemory.h"
#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClMatrix.h"
#include "support/BankWriter.h"
#include "support/DspAdpcmWriter.h"
#include "support/TestDisc.h"

namespace
{
constexpr int scCues = ClAudioData::scCues;

// Spreads the cues over rows of nine at three heights: index 40 is column 4, row 4, at (-2, 4, 1).
// Both benchmarks use these positions, so they measure the same distances.
ClVector3d cuePosition(int i)
{
    return ClVector3d(float(i % 9) * 7.0f - 30.0f, float(i / 9) * 6.0f - 20.0f, float(i % 3));
}

void BM_SetListener74Cues(benchmark::State& state)
{
    QzBenchOSInit();
    ClMemory::initialize();
    ClMemoryArena1::initialize();
    TestDisc disc(std::filesystem::temp_directory_path().string());
    BankOptions bank = bankWithTone(1, 1, 10, 440.0f, 1400);
    bank.mCues[0].mFlags = ClCueType::scSpatialised;
    disc.addFile("ww/listener.bnk", writeBank(bank));
    disc.startFileLayer();
    ClFile::hostSetLoadsSettle(true);
    AXHostReset();
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    ClAudioVirtualMachine::initialize(ClAudioData::resultHandler());
    ClAudioData::initializeBanks();
    ClAudioData::resetBanks();
    ClAudioData::resetCues();
    ClAudioData::allocateBank(1, 0);
    ClAudioData::loadBank(1, "listener.bnk");
    // Bounded, so a load that never finishes cannot hang the run. Nothing checks the bank directly
    // afterwards; the cue count below is the test that stops a bad set-up from being timed.
    for (int i = 0; i < 10 && ClAudioData::isBankLoading(1); ++i)
    {
        ClAudioData::tickBanks();
    }
    // The same cue of the same bank is requested every time, and only the position differs.
    for (int i = 0; i < scCues; ++i)
    {
        ClAudioData::ClCueRequest request;
        request.mBankId = 1;
        request.mCueId = 1;
        request.mb3D = true;
        request.mPosition = cuePosition(i);
        ClAudioData::allocateCueHandle(request, false, false);
    }
    if (ClAudioData::getCueCount() != scCues)
    {
        state.SkipWithError("the cues were not allocated");
        return;
    }
    ClMatrix orientation;
    orientation.loadIdentity();
    float x = 0.0f;
    for (auto _ : state)
    {
        // Steps the listener 0.1 along x and jumps back to -10 once past 10, so every call brings
        // a new position and the distances have to be worked out again.
        x = x > 10.0f ? -10.0f : x + 0.1f;
        ClAudio::setListener(ClVector3d(x, 0.0f, 1.0f), orientation);
    }
    // Cues go before the banks they were requested from, and both before the virtual machine ends.
    // The host switches are global to the process, so they are put back for the benchmarks that
    // follow.
    ClAudioData::resetCues();
    ClAudioData::resetBanks();
    ClAudioVirtualMachine::terminate();
    AXHostReset();
    OSHostSetManualTime(false);
    ClFile::hostSetLoadsSettle(false);
    TestDisc::stopFileLayer();
}
BENCHMARK(BM_SetListener74Cues);

// The baseline: each cue's distance to the listener and a decibel from it.
void BM_PlainDistanceLog74(benchmark::State& state)
{
    ClVector3d positions[scCues];
    for (int i = 0; i < scCues; ++i)
    {
        positions[i] = cuePosition(i);
    }
    float gains[scCues];
    float x = 0.0f;
    for (auto _ : state)
    {
        x = x > 10.0f ? -10.0f : x + 0.1f;
        for (int i = 0; i < scCues; ++i)
        {
            const float dx = positions[i].x - x;
            const float dy = positions[i].y;
            // The listener stands at (x, 0, 1) as in the benchmark above, hence the 1 taken from z
            // and nothing from y.
            const float dz = positions[i].z - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Distances up to 1 give 0 dB, which also keeps a zero distance out of the division. A
            // distance of 10 gives -20 dB.
            gains[i] = 20.0f * std::log10(d > 1.0f ? 1.0f / d : 1.0f);
        }
        benchmark::DoNotOptimize(gains);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainDistanceLog74);
} // namespace
