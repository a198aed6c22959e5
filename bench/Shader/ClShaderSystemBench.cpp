// The render queue's frame: 8,192 items queued across the world's phases and
// rendered by EndFrame through the graphics stand-in, each item a small
// display list. Reported as CPU time per item; the same lists drawn straight
// through the draw interface are the baseline, so the ratio is what queueing,
// grouping and the phase walk cost over the draws themselves.
#include <benchmark/benchmark.h>

#include <cstring>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/DisplayListWriter.h"

namespace
{
constexpr int scInstances = 2048; // four passes each: 8,192 items
// Pass p of each instance takes scaPhases[p], so all four phases get the same load: 2,048 items
// each.
constexpr ClShaderConfigWii::eShaderPhase scaPhases[4] = {ClShaderConfigWii::eCustom1, ClShaderConfigWii::eCustom2,
                                                          ClShaderConfigWii::eCustom3, ClShaderConfigWii::eCustom4};

// Built once and shared by both benchmarks. Instances and passes point at each other and at one
// render data block, so these allocations must stay where they are for as long as anything is
// queued. mbReady turns true only at the end of the constructor; any early return leaves it false
// and the benchmarks skip.
struct Scene
{
    ClShaderInstance* mpInstances = nullptr;
    ClRenderData* mpRenderData = nullptr;
    ClCamera mCamera;
    bool mbReady = false;

    Scene()
    {
        QzBenchOSInit();
        if (!ClWii::initialize() || !ClMemory::initialize() || !GXHostHasContext())
        {
            return;
        }
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        ClRenderFuncWii::Initialize();
        ClUcodeInterfaceWii::Initialize();
        DisplayListWriter writer;
        // One triangle. Each vertex is three position floats followed by two more floats, and the
        // vertex layout in force at draw time has to agree with that order.
        writer.begin(GX_TRIANGLES, GX_VTXFMT0, 3);
        writer.position(0, 5, 0).f32(0).f32(0).position(1, 5, 0).f32(1).f32(0).position(0, 5, 1).f32(0).f32(1);
        const std::vector<uint8_t> list = writer.finish();
        // GX display lists must start on a 32-byte boundary, hence the alignment. The bytes are
        // copied out of the vector because the render data keeps an address, and the vector dies
        // with this constructor.
        auto* bytes = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(list.size()), 32));
        mpRenderData = static_cast<ClRenderData*>(ClMemory::allocate(sizeof(ClRenderData), 32));
        mpInstances = static_cast<ClShaderInstance*>(ClMemory::allocate(sizeof(ClShaderInstance) * scInstances, 16));
        auto* passes = static_cast<ClShaderPass*>(ClMemory::allocate(sizeof(ClShaderPass) * scInstances * 4, 16));
        if (!bytes || !mpRenderData || !mpInstances || !passes)
        {
            return;
        }
        std::memcpy(bytes, list.data(), list.size());
        // ClMemory::allocate hands back raw storage and no constructor runs on it, so each block
        // is zeroed before the few fields that matter are set.
        std::memset(static_cast<void*>(mpRenderData), 0, sizeof(ClRenderData));
        mpRenderData->mDisplayListSize = uint32_t(list.size());
        mpRenderData->mDisplayList = QzToAddress(bytes);
        std::memset(static_cast<void*>(passes), 0, sizeof(ClShaderPass) * scInstances * 4);
        for (int i = 0; i < scInstances; ++i)
        {
            ClShaderInstance& instance = mpInstances[i];
            std::memset(static_cast<void*>(&instance), 0, sizeof(instance));
            instance.mInstType = ClShaderInstance::eWorldGeometry;
            instance.mNumPasses = 4;
            // The passes lie in one array, four in a row per instance: instance 3 owns passes 12
            // to 15, the last instance 8,188 to 8,191.
            instance.mpPasses.set(&passes[4 * i]);
            for (int p = 0; p < 4; ++p)
            {
                ClShaderPass& pass = passes[4 * i + p];
                pass.mpInst.set(&instance);
                pass.mTexture.mIndex = -1;
                pass.mPhaseId = uint16_t(scaPhases[p]);
                // All four passes of an instance share the id, while neighbouring instances
                // differ. Instances 0, 16, 32 and so on have the same one, which makes 128 items
                // per id in a phase, never adjacent in queueing order, so grouping has real work
                // to do.
                pass.mUCodeId = uint16_t(i % 16); // 16 pass infos a phase
                pass.mFnRender = 0x1008;
                pass.mFnPrePass = ClShaderConfigWii::slotOf(ClShaderConfigWii::SetSingleTextureModulatePreOp);
                // Every pass draws the same triangle, which keeps the drawing cheap and equal to
                // what the baseline submits.
                pass.mpRenderData.set(mpRenderData);
            }
            // Registered only once its four passes are filled in and linked back to it.
            ClShaderSystem::RegisterShader(&instance, nullptr);
        }
        mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
        mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        mCamera.setDrawContext(ClCamera::eDrawContextMain);
        // The camera is ticked once here, after projection, viewport and draw context are set; the
        // frames reuse it as it stands.
        mCamera.tick();
        mbReady = true;
    }
};

// The scene is built on the first call, by whichever benchmark runs first. Both call this before
// their timed loop, so the setup is not measured.
Scene& scene()
{
    static Scene sScene;
    return sScene;
}

void BM_EndFrameFullQueue(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.mbReady)
    {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state)
    {
        // The queue is filled anew in every iteration, so the timing covers queueing as well as
        // the walk in EndFrame.
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(s.mCamera, true);
        for (int i = 0; i < scInstances; ++i)
        {
            ClShaderSystem::QueueShader(&s.mpInstances[i], 0, nullptr, 0);
        }
        ClShaderSystem::EndFrame();
        // Both benchmarks end an iteration with this call, so its cost weighs on each side alike.
        GXDrawDone();
    }
    state.counters["items"] = double(ClShaderSystem::getItemCount());
    // A rate divides the count by the CPU time and the invert flag turns it over, giving seconds
    // per item. Ten iterations are 81,920 items; at 0.08192 s that reads as one microsecond.
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * scInstances * 4,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EndFrameFullQueue)->Unit(benchmark::kMillisecond);

// The same 8,192 lists straight through the draw interface, with the state
// the world's pass sets once.
void BM_EndFrameBaselineDirectDraws(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.mbReady)
    {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state)
    {
        // Set once per iteration and not once per draw, so the loop below is little more than the
        // draws themselves.
        ClShaderConfigWii::SetSingleTextureModulatePreOp(nullptr);
        ClUcodeInterfaceWii::SetIdentityTransform(&s.mCamera);
        for (int i = 0; i < scInstances * 4; ++i)
        {
            ClUcodeInterfaceWii::Draw(0, s.mpRenderData, 28, 0);
        }
        GXDrawDone();
    }
    state.counters["per_item"] = benchmark::Counter(double(state.iterations()) * scInstances * 4,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EndFrameBaselineDirectDraws)->Unit(benchmark::kMillisecond);
} // namespace
