// 2D strips as the strap and notice screens draw them: 200 small gradient
// strips of eight vertices a frame through ClDraw2D, against the same GL work
// replayed without the library (the plain-GL floor).
#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/GXScreen.h"

#include "../PlainGLFloor.h"

namespace
{
// Also the divisor that turns the time of one strips() call into time per strip.
constexpr int scStrips = 200;

// Lays the strips out in 20 columns and 10 rows; strip 199 starts at x 570, y 360. Each is 24 wide
// and 30 high in cells of 30 by 40, so none overlap.
void strips()
{
    for (int i = 0; i < scStrips; ++i)
    {
        const float x = float(i % 20) * 30.0f;
        const float y = float(i / 20) * 40.0f;
        // The count must match the vertices sent before endStrip().
        ClDraw2D::beginStrip(8);
        for (int v = 0; v < 8; ++v)
        {
            ClColor colour;
            // The last vertex, v = 7, gives 252 here and 3 in blue, so neither leaves the byte
            // range.
            colour.maRgba[0] = uint8_t(v * 36);
            colour.maRgba[1] = 128;
            colour.maRgba[2] = uint8_t(255 - v * 36);
            colour.maRgba[3] = 192;
            // The vertices zigzag: v / 2 picks the column and v % 2 the top or bottom edge, as a
            // triangle strip needs.
            ClDraw2D::stripVertex(ClVector2d(x + float(v / 2) * 8.0f, y + float(v % 2) * 30.0f), colour);
        }
        ClDraw2D::endStrip();
    }
}

void BM_Draw2DStrips(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClWii::initialize() || !ClMemory::initialize() || !GXHostHasContext())
    {
        state.SkipWithError("no console memory or GL context");
        return;
    }
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    GXTestScreenState();
    for (auto _ : state)
    {
        strips();
        GXDrawDone();
    }
    // Measured outside the timed loop, on the same strips() function, so both counters describe
    // identical drawing.
    const PlainGLFloor measured = measurePlainGLFloor(strips, 50);
    state.counters["us_per_strip"] = measured.mStandUs / scStrips;
    state.counters["plain_gl_us_per_strip"] = measured.mPlainUs / scStrips;
    state.counters["over_plain_gl"] = measured.ratio();
}
BENCHMARK(BM_Draw2DStrips)->Unit(benchmark::kMillisecond);
} // namespace
