// Props as the level draws them: 200 lit crates a frame through the prop's
// base-pass render function (the lit state, the display list), against the
// same GL work replayed without the library (the plain-GL floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/ImageWriter.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"

#include "../PlainGLFloor.h"

namespace
{
constexpr int scDraws = 200;

struct PropScene
{
    ClProp* mpProp = nullptr;
    // mItem points at the camera and the instance inside this same object, so a scene must stay
    // where it was filled in.
    ClPropInstance mInstance;
    ClCamera mCamera;
    ClShaderPassItem mItem{};
};

PropScene* propScene()
{
    QzBenchOSInit();
    // The checks run left to right and stop at the first failure. Without a GL context the
    // function returns null and the benchmark is skipped.
    if (!ClWii::initialize() || !ClMemory::initialize() || !ClMemoryArena1::initialize() || !GXHostHasContext())
    {
        return nullptr;
    }
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    ClShaderSystem::hostReset();
    ClShaderSystem::Initialize();
    ClShaderConfigWii::Initialize();
    const std::vector<uint8_t> image =
        ImageWriter(8, 8, GX_TF_RGB565).setName("Crate").addFrame(TextureWriter::solid(8, 8, 0xC08040FFu)).write();
    const std::vector<uint8_t> bytes = PropWriter::crate(0.5f, image).write();
    // The prop is used in place: the file's bytes are copied here and this block itself is treated
    // as the ClProp. It must stay allocated for as long as the scene is drawn, and it is not freed
    // here.
    auto* at = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(bytes.size()), 32));
    void* scratch = ClMemory::allocate(16384, 16);
    if (!at || !scratch)
    {
        return nullptr;
    }
    std::memcpy(at, bytes.data(), bytes.size());
    ClProp* prop = reinterpret_cast<ClProp*>(at);
    // The size has to match the scratch allocation above.
    ClImageSpans spans(scratch, 16384);
    if (!prop->initialize(ClImageView(prop, uint32_t(bytes.size()), "ClProp"), spans))
    {
        return nullptr;
    }
    // Static storage lets the returned pointer, and the item's pointers into the scene, outlive
    // this call. A further call fills the same scene again with a newly loaded prop.
    static PropScene sScene;
    sScene.mpProp = prop;
    sScene.mInstance.initialize(prop);
    sScene.mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
    sScene.mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
    sScene.mCamera.lookAt(ClVector3d(-3.0f, 0.0f, 1.0f), ClVector3d(0.0f, 0.0f, 0.5f));
    sScene.mCamera.tick();
    // The item takes the pass of the first shader instance of sub-object 0, so each draw covers
    // that one pass.
    sScene.mItem = ClShaderPassItem{
        nullptr,          &prop->getSubObject(0)->mppShaderInstances.get()[0].get()->mPass, 0, 4, 0, &sScene.mCamera,
        &sScene.mInstance};
    return &sScene;
}

void BM_PropDraws(benchmark::State& state)
{
    PropScene* scene = propScene();
    if (!scene)
    {
        state.SkipWithError("no console memory, GL context or prop");
        return;
    }
    const auto frame = [scene]
    {
        // The camera is set once per frame, so its cost is spread over the 200 draws.
        ClShaderSystem::SetCamera(scene->mCamera, true);
        for (int i = 0; i < scDraws; ++i)
        {
            ClProp::RenderPropCB(&scene->mItem);
        }
    };
    for (auto _ : state)
    {
        frame();
        // Waiting for the drawing to finish inside the loop puts it in the iteration's time, not
        // just the submission of commands.
        GXDrawDone();
    }
    // This runs after the benchmark loop: the frame is captured once, then drawn and replayed 50
    // times in turn. The counters come from these medians, not from the loop's own time.
    const PlainGLFloor measured = measurePlainGLFloor(frame, 50);
    // The medians are per frame of 200 props, so 1,000 microseconds would be reported as 5 per
    // prop.
    state.counters["us_per_prop"] = measured.mStandUs / scDraws;
    state.counters["plain_gl_us_per_prop"] = measured.mPlainUs / scDraws;
    state.counters["gl_draws_per_prop"] = double(measured.mDraws) / scDraws;
    state.counters["over_plain_gl"] = measured.ratio();
    ClShaderSystem::hostReset();
}
BENCHMARK(BM_PropDraws)->Unit(benchmark::kMillisecond);
} // namespace
