// The shadow pass as the level draws it each frame: the screen's destination
// alpha laid to 127, the frame captured into the colour frame texture (an
// RGBA8 copy that stays on the GPU) and drawn back as a darkening quad;
// against the same GL work replayed without the library (the plain-GL floor).
#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/GXScreen.h"

#include "../PlainGLFloor.h"

namespace
{
void shadowPass()
{
    QzPrePhaseOp_ShadowBegin();
    QzPrePhaseOp_ShadowEnd();
}

void BM_ShadowPass(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClWii::initialize() || !ClMemory::initialize() || !ClMemoryArena1::initialize() || !GXHostHasContext())
    {
        state.SkipWithError("no console memory or GL context");
        return;
    }
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    ClFrameTextures::hostReset();
    ClFrameTextures::initialize();
    GXTestScreenState();
    const uint32_t decodes = GXHostGetStats().mTextureDecodes;
    for (auto _ : state)
    {
        shadowPass();
        GXDrawDone();
    }
    state.counters["decodes"] = double(GXHostGetStats().mTextureDecodes - decodes);
    const PlainGLFloor measured = measurePlainGLFloor(shadowPass, 50);
    state.counters["us"] = measured.mStandUs;
    state.counters["plain_gl_us"] = measured.mPlainUs;
    state.counters["over_plain_gl"] = measured.ratio();
    ClFrameTextures::hostReset();
}
BENCHMARK(BM_ShadowPass)->Unit(benchmark::kMicrosecond);
} // namespace
