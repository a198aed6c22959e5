// The fog table of a frame (256 entries of the exponential curve by its
// polynomial) against 256 evaluations of std::exp for the same depths.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
void BM_FogTableOf256(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClMemory::initialize())
    {
        state.SkipWithError("no memory");
        return;
    }
    ClFog::initialize();
    ClCamera camera;
    camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
    ClFog::setFunction(ClFog::FOG_EXPONENTIAL);
    ClFog::setState(camera);
    ClFog::updateParams(5.0f, 1.5f, 200, 150, 100, 10, 20, 30, 0.0f);
    ClFog::tick(0.0f, true);
    unsigned char table[ClFog::scTableSize * 4];
    for (auto _ : state)
    {
        ClFog::computeTable(table, 255, 3, 2, 1, 0);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FogTableOf256);

// The baseline: the same depths through std::exp, with the same colour
// bytes written beside each.
void BM_StdExpOf256(benchmark::State& state)
{
    unsigned char table[ClFog::scTableSize * 4];
    const float density = 1.5f;
    for (auto _ : state)
    {
        for (int i = 0; i < ClFog::scTableSize; ++i)
        {
            const float u = float(i) / 256.0f;
            const float d = float(65535 - (256 * i + 255)) * 1.5259022e-5f;
            table[4 * i + 0] = static_cast<unsigned char>(100.0f * u + 30.0f * (1.0f - u));
            table[4 * i + 1] = static_cast<unsigned char>(150.0f * u + 20.0f * (1.0f - u));
            table[4 * i + 2] = static_cast<unsigned char>(200.0f * u + 10.0f * (1.0f - u));
            table[4 * i + 3] = static_cast<unsigned char>(std::exp(-density * d) * 255.0f);
        }
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdExpOf256);
} // namespace
