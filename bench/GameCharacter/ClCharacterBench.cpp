// 64 goblins through a frame's start and the tick phases (frame init, then
// the tick manager's phases: the characters run 2 to 5), against 64 figure
// props of the same figure under the same tick manager. The counter is the
// CPU time of one object per frame; "heap_bytes" is what the frames took from
// the console heap (0 when the frame allocates nothing).
#include <benchmark/benchmark.h>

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
#include "support/SampleDisc.h"
#include "support/TestDisc.h"

namespace
{
constexpr int scObjects = 64;
constexpr float scDt = 1.0f / 60.0f;

// The engine over the sample disc's common wad (its goblin row) and the goblin's figure.
class Stage
{
public:
    Stage() : mDisc(std::filesystem::temp_directory_path().string())
    {
        OSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        QzWriteSampleDisc(mDisc.root());
        mDisc.addFile("ww/Wads/Goblin.wad", characterFigureWad("Goblin", QzSampleGoblinColour));
        mDisc.startFileLayer();
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        ClEngine::smpEngine = &mEngine;
        mEngine.initialize({2, 10});
        QzAssetRepository::setLocales("ww");
        mbReady = QzAssetRepository::loadWad("Common") && QzAssetRepository::loadWad("Goblin");
        ClMemory::setFrame(0);
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(scObjects);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(scObjects);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(scObjects);
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClTarget::initializePools();
        ClCharacterManager::reset();
    }
    ~Stage()
    {
        ClTickManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClCollisionManager::smManager.reset();
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClCharacterManager::reset();
        QzAssetRepository::unloadWad("Goblin");
        QzAssetRepository::unloadWad("Common");
        ClEngine::smpEngine = nullptr;
        TestDisc::stopFileLayer();
    }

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

    TestDisc mDisc;
    ClEngineWii mEngine;
    bool mbReady = false;
};

void BM_Characters(benchmark::State& state)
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
    }
    stage.run(state,
              []
              {
                  ClFrameInitManager::smManager.process(scDt);
                  ClTickManager::smManager.process(scDt);
              });
    for (auto& c : characters)
    {
        c->deactivate();
        c->removeAllAttributesAndServices();
        c->releaseActor();
    }
}
BENCHMARK(BM_Characters);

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
