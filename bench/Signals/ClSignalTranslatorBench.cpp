// One frame's translation of the largest control map: every control of a
// controller is evaluated once per frame, without allocating.
#include <benchmark/benchmark.h>

#include <cstring>

#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/ClSignalSource.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/InSignalSink.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"
#include "QzMath/ClQuaternion.h"
#include "support/ControlMaps.h"

namespace
{
// Every button down on odd frames, every axis at a moving value.
class FrameSource : public ClSignalSource
{
public:
    // The remainder runs from 0 to 199, so the value runs from -1.0 to 0.99 and moves by 0.01 a
    // frame. With frame, channel and name adding up to 50 it is -0.5; after 199 it drops back to
    // -1.0.
    float getFloatValue(unsigned int channel, SYMBOL name) const override
    {
        return static_cast<float>((mFrame + channel + name) % 200) / 100.0f - 1.0f;
    }
    bool getBooleanValue(unsigned int, SYMBOL) const override { return (mFrame & 1) != 0; }
    void getQuaternionValue(unsigned int, SYMBOL, ClQuaternion& orientation) const override
    {
        orientation = ClQuaternion::scmIdentity;
    }
    unsigned int mFrame = 0;
};

// Folds every translated value into one sum, a true boolean counting as 1. The loop hands that sum
// to DoNotOptimize, so the translation has a result the compiler must produce.
class SumSink : public InSignalSink
{
public:
    void clearValues() override { mSum = 0.0f; }
    void updateValue(SYMBOL, bool value) override { mSum += value ? 1.0f : 0.0f; }
    void updateValue(SYMBOL, float value) override { mSum += value; }
    float mSum = 0.0f;
};

void translateLargestMap(benchmark::State& state)
{
    // Declared first and so destroyed last: the factory, translator and parser below all hold its
    // address.
    ClLinearAllocator<8192> allocator;
    ClAdapterFactory factory;
    factory.mpAllocator = &allocator;
    QzFilterFactory::setAllocator(&allocator);
    ClSignalTranslator translator(&allocator);
    ClMemoryDataStream stream(scLargestControlMap, static_cast<unsigned int>(std::strlen(scLargestControlMap)));
    ClSignalParser parser(&stream, &factory, &allocator, &translator);
    // A map that parses to no nodes is refused too, since the loop would then time an empty
    // translation.
    if (parser.exec() != 0 || translator.getNodeCount() == 0)
    {
        state.SkipWithError("map did not compile");
        return;
    }
    // Parsing is over and the allocator is a local, so the static pointer to it is dropped before
    // the loop.
    QzFilterFactory::setAllocator(nullptr);

    FrameSource source;
    SumSink sink;
    for (auto _ : state)
    {
        // Stepping the frame flips every button each time, so no iteration repeats the inputs of
        // the one before.
        ++source.mFrame;
        translator.translate(&source, &sink);
        benchmark::DoNotOptimize(sink.mSum);
    }
    // Items are nodes, so the reported rate is nodes translated per second.
    state.SetItemsProcessed(state.iterations() * translator.getNodeCount());
}
BENCHMARK(translateLargestMap);
} // namespace
