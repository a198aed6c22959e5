// 100 sprites flying round their places through a frame's start and the tick
// phases: both flight layers (the AI position and the visible body) and the
// sub-object's walk on the figure, nothing drawn; against 100 figure props of
// the sub-object's figure under the same tick manager. The counter is the CPU
// time of one object per frame; "heap_bytes" is what the frames took from the
// console heap.
#include <benchmark/benchmark.h>

#include "../CharacterBenchStage.h"

#include <memory>
#include <vector>

#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"

namespace
{
constexpr int scObjects = 100;
constexpr float scDt = 1.0f / 60.0f;

ClVector3d placeOf(int i)
{
    return ClVector3d(float(i % 10) * 4.0f, float(i / 10) * 4.0f, 0.0f);
}

// The sprite body's figure over the common stage; room for a sprite and its
// sub-object each.
class Stage : public CharacterBenchStage
{
public:
    Stage() : CharacterBenchStage("SpriteBody", characterFigureWad("SpriteBody", 0xE0E040FFu), 2 * scObjects) {}

    template <typename Body> void run(benchmark::State& state, Body frame)
    {
        if (!mbReady)
        {
            state.SkipWithError("the tables or the figure did not load");
            return;
        }
        frame();
        const int before = ClMemory::getFreeSize();
        for (auto _ : state)
        {
            frame();
        }
        state.counters["heap_bytes"] = double(before - ClMemory::getFreeSize());
        state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * scObjects,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
};

void frame()
{
    ClFrameInitManager::smManager.process(scDt);
    ClTickManager::smManager.process(scDt);
}

void BM_FlyingSprites(benchmark::State& state)
{
    Stage stage;
    SpriteMotionRow hover;
    hover.mName = "Hover";
    hover.mMinDeltaTheta = 0.5f;
    hover.mMaxDeltaTheta = 1.0f;
    // A table another benchmark of the run left loaded gives way.
    ClDB::unload(QzMakeSymbol("SpriteMotionDB"));
    if (!loadDbImage("SpriteMotionDB", writeSpriteMotionRows({hover})))
    {
        state.SkipWithError("the motion table did not load");
        return;
    }
    const ClSpriteMotionRecord* const motion = ClSpriteMotionDB::instance().getRecordByName("Hover");
    QzSetRandomSeed(1);
    std::vector<std::unique_ptr<ClSpriteObj>> sprites;
    for (int i = 0; i < scObjects; ++i)
    {
        sprites.push_back(std::make_unique<ClSpriteObj>());
        ClSpriteObj& s = *sprites.back();
        s.mpLeisurelyConvictionRecord = s.mpAggressiveConvictionRecord = motion;
        s.mpFlyAwayConvictionRecord = s.mpConfinedConvictionRecord = motion;
        s.setPosition(placeOf(i));
        s.initSubObj("Actor", "SpriteBody");
        s.activate();
    }
    if (!sprites.front()->mpSubObj || !sprites.front()->mpSubObj->mpRuvoActor)
    {
        state.SkipWithError("the sprites' bodies found no figure");
        return;
    }
    stage.run(state, frame);
    // The transform nodes go back too: the next run of the benchmark starts
    // from the same pools instead of finding them used up.
    for (auto& s : sprites)
    {
        s->deactivate();
        s->removeAllAttributesAndServices();
        if (s->mpSubObj)
        {
            s->mpSubObj->destroy();
        }
        s->destroy();
    }
    ClDB::unload(QzMakeSymbol("SpriteMotionDB"));
}
BENCHMARK(BM_FlyingSprites);

// Against BM_FlyingSprites: the sprites take at most 1.2 times its time.
void BM_SpriteFigureProps(benchmark::State& state)
{
    Stage stage;
    std::vector<std::unique_ptr<ClRuvoPropObj>> props;
    for (int i = 0; i < scObjects; ++i)
    {
        props.push_back(std::make_unique<ClRuvoPropObj>());
        ClRuvoPropObj& p = *props.back();
        p.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("SpriteBody"), 0);
        p.setPosition(placeOf(i) + ClVector3d(0.0f, 0.0f, 5.0f));
        p.setAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu);
        p.activate();
    }
    stage.run(state, frame);
    for (auto& p : props)
    {
        p->deactivate();
        p->releaseActor();
        p->destroy();
    }
}
BENCHMARK(BM_SpriteFigureProps);
} // namespace
