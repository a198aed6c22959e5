// A blade of 10 samples swept through a figure of 8 collision boxes by the
// character's sampleWeaponCollision, against the 10 plain box sweeps of the
// same segments straight on the actor, in one run. The counter is the CPU
// time of one sweep of the whole blade.
#include <benchmark/benchmark.h>

#include "../CharacterBenchStage.h"

#include <filesystem>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/CharacterWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/TestDisc.h"

namespace
{
// Both benchmarks take this many samples, so their times compare like for like. It must be at
// least 2, as the sample spacing divides by scSamples - 1.
constexpr int scSamples = 10;
constexpr uint32_t scBoxes = 8;

// One goblin of a figure of eight stacked boxes, posed by one frame.
class Stage : public CharacterBenchStage
{
public:
    Stage() : CharacterBenchStage("Blocky", boxedCharacterFigureWad("Blocky", QzSampleGoblinColour, scBoxes), 4)
    {
        // The base class sets mbReady first; the character is built only on top of a stage that
        // loaded.
        if (mbReady)
        {
            mCharacter.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Blocky"), "Goblin");
            mCharacter.activate();
            // Frame init runs before the tick manager, the same order as a game frame. This is the
            // only frame the figure gets, so its pose stays fixed while the sweeps are timed.
            ClFrameInitManager::smManager.process(1.0f / 60.0f);
            ClTickManager::smManager.process(1.0f / 60.0f);
            mpActor = mCharacter.getRuvoActor();
            // Readiness now also needs an actor with exactly scBoxes boxes. run() checks it before
            // calling a body, which is why the bodies use mpActor without a null test.
            mbReady = mpActor && mpActor->getNumOBBs() == int(scBoxes);
        }
        // The blade upright from the first box to past the last, swept along x.
        mBefore.loadIdentity();
        // The matrices differ only in x translation, -2 against 2, so each blade point travels 4
        // units along x.
        mBefore._41 = -2.0f;
        mAfter = mBefore;
        mAfter._41 = 2.0f;
    }
    ~Stage()
    {
        mCharacter.deactivate();
        mCharacter.removeAllAttributesAndServices();
        mCharacter.releaseActor();
    }

    // One call of sweep must cover the whole blade, since the inverted rate gives the time per
    // iteration.
    template <typename Body> void run(benchmark::State& state, Body sweep)
    {
        if (!mbReady)
        {
            state.SkipWithError("the figure or its boxes did not load");
            return;
        }
        for (auto _ : state)
        {
            sweep();
        }
        state.counters["per_blade"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    ClCharacterObj mCharacter;
    ClRuvoActor* mpActor = nullptr;
    ClMatrix mBefore;
    ClMatrix mAfter;
    // Blade ends in its own space: z runs from 1.5 to 9.5 with 8 boxes.
    const ClVector3d mMin{0.0f, 0.0f, 1.5f};
    const ClVector3d mMax{0.0f, 0.0f, 1.5f + float(scBoxes)};
};

void BM_SampleWeaponCollision(benchmark::State& state)
{
    Stage stage;
    int hits = 0;
    stage.run(state,
              [&]
              {
                  ClVector3d at(0.0f, 0.0f, 0.0f);
                  // The later placement goes in before the earlier one. A result of 0 or above
                  // counts as a hit.
                  hits += stage.mCharacter.sampleWeaponCollision(stage.mAfter, stage.mBefore, stage.mMin, stage.mMax,
                                                                 scSamples, at) >= 0;
                  benchmark::DoNotOptimize(at);
              });
    // Reports 1 if at least one sweep hit and 0 if all missed, so a run that timed only misses
    // shows.
    state.counters["hit"] = double(hits > 0);
}
BENCHMARK(BM_SampleWeaponCollision);

void BM_TenBoxSweeps(benchmark::State& state)
{
    Stage stage;
    int hits = 0;
    stage.run(state,
              [&]
              {
                  for (int i = 0; i < scSamples; ++i)
                  {
                      // Runs from the mMax end to the mMin end: i = 0 gives z 9.5, i = 3 gives
                      // about 6.83, i = 9 gives 1.5.
                      const float t = float(i) / float(scSamples - 1);
                      const ClVector3d point = stage.mMax * (1.0f - t) + stage.mMin * t;
                      const ClVector3d before = stage.mBefore.transform4x3(point);
                      const ClVector3d delta = stage.mAfter.transform4x3(point) - before;
                      ClVector3d normal(0.0f, 0.0f, 0.0f);
                      // Reset for each sample, so no sweep starts from values the previous one
                      // left. A hit does not end the loop: all ten are always made.
                      float ratio = 1.0f;
                      float radius = 0.0f;
                      hits += stage.mpActor->handleOBBCollision(before, delta, normal, ratio, radius) >= 0;
                      benchmark::DoNotOptimize(ratio);
                  }
              });
    state.counters["hit"] = double(hits > 0);
}
BENCHMARK(BM_TenBoxSweeps);
} // namespace
