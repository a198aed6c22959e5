// 64 goblins through a frame's start and the tick phases (frame init, then
// the tick manager's phases: the characters run 2 to 5), once more with their
// walking steering stepped after them, and against 64 figure
// props of the same figure under the same tick manager. The counter is the
// CPU time of one object per frame; "heap_bytes" is what the frames took from
// the console heap (0 when the frame allocates nothing).
#include <benchmark/benchmark.h>

#include "../CharacterBenchStage.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "support/CharacterWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/TestDisc.h"

namespace
{
constexpr int scObjects = 64;
constexpr float scDt = 1.0f / 60.0f;

// The goblin's figure over the common stage.
class Stage : public CharacterBenchStage
{
public:
    Stage() : CharacterBenchStage("Goblin", characterFigureWad("Goblin", QzSampleGoblinColour), scObjects) {}

    template <typename Body> void run(benchmark::State& state, Body frame)
    {
        if (!mbReady)
        {
            state.SkipWithError("the tables or the figure did not load");
            return;
        }
        frame(); // the first action tick opens the later phases
        const int before = ClMemory::getFreeSize();
        for (auto _ : state)
        {
            frame();
        }
        state.counters["heap_bytes"] = double(before - ClMemory::getFreeSize());
        state.counters["per_object"] =
            benchmark::Counter(double(state.iterations()) * scObjects, benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
    }

};

// With `steer`, each goblin's walking steering steps once after the tick
// phases, as a navigation that asks for it would.
void runCharacters(benchmark::State& state, bool steer)
{
    Stage stage;
    std::vector<std::unique_ptr<ClCharacterObj>> characters;
    for (int i = 0; i < scObjects; ++i)
    {
        characters.push_back(std::make_unique<ClCharacterObj>());
        ClCharacterObj& c = *characters.back();
        c.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Goblin"), "Goblin");
        c.setPosition(ClVector3d(float(i % 8) * 3.0f, float(i / 8) * 3.0f, 0.0f));
        c.activate();
        c.mSteering.reset();
    }
    if (steer && !characters.front()->mSteering.mInitialized)
    {
        state.SkipWithError("the goblins' steering found no actor");
        return;
    }
    stage.run(state,
              [&]
              {
                  ClFrameInitManager::smManager.process(scDt);
                  ClTickManager::smManager.process(scDt);
                  for (int i = 0; steer && i < scObjects; ++i)
                  {
                      characters[size_t(i)]->mSteering.tick(scDt);
                  }
              });
    for (auto& c : characters)
    {
        c->deactivate();
        c->removeAllAttributesAndServices();
        c->releaseActor();
    }
}

void BM_Characters(benchmark::State& state)
{
    runCharacters(state, false);
}
BENCHMARK(BM_Characters);

// Against BM_Characters: at most 1.3 times its time.
void BM_CharactersSteering(benchmark::State& state)
{
    runCharacters(state, true);
}
BENCHMARK(BM_CharactersSteering);

void BM_FigureProps(benchmark::State& state)
{
    Stage stage;
    std::vector<std::unique_ptr<ClRuvoPropObj>> props;
    for (int i = 0; i < scObjects; ++i)
    {
        props.push_back(std::make_unique<ClRuvoPropObj>());
        ClRuvoPropObj& p = *props.back();
        p.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Goblin"), 0);
        p.setPosition(ClVector3d(float(i % 8) * 3.0f, float(i / 8) * 3.0f, 0.0f));
        p.setAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu);
        p.activate();
    }
    stage.run(state,
              []
              {
                  ClFrameInitManager::smManager.process(scDt);
                  ClTickManager::smManager.process(scDt);
              });
    for (auto& p : props)
    {
        p->deactivate();
        p->releaseActor();
    }
}
BENCHMARK(BM_FigureProps);

// The perception tick of 64 AI characters standing 3 apart: with the scans
// and probes spread by their random timers, against the same with a scan
// and a probe every frame (both timers run out before each tick).
void perceptionFrames(benchmark::State& state, bool everyFrame)
{
    Stage stage;
    QzSetRandomSeed(1);
    std::vector<std::unique_ptr<ClCharacterObj>> characters;
    for (int i = 0; i < scObjects; ++i)
    {
        characters.push_back(std::make_unique<ClCharacterObj>());
        ClCharacterObj& c = *characters.back();
        c.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Goblin"), "Goblin");
        c.setPosition(ClVector3d(float(i % 8) * 3.0f, float(i / 8) * 3.0f, 0.0f));
        c.activate();
    }
    ClCollisionManager::smManager.initAll();
    stage.run(state,
              [&characters, everyFrame]
              {
                  for (auto& c : characters)
                  {
                      if (everyFrame)
                      {
                          c->mPerceptions.mfCharProximityTimer = 0.0f;
                          c->mPerceptions.mfLookAheadTimer = 0.0f;
                      }
                      c->mPerceptions.tick(scDt);
                  }
              });
    for (auto& c : characters)
    {
        c->deactivate();
        c->removeAllAttributesAndServices();
        c->releaseActor();
    }
}

void BM_PerceptionsSpread(benchmark::State& state)
{
    perceptionFrames(state, false);
}
BENCHMARK(BM_PerceptionsSpread);

void BM_PerceptionsEveryFrame(benchmark::State& state)
{
    perceptionFrames(state, true);
}
BENCHMARK(BM_PerceptionsEveryFrame);
} // namespace
