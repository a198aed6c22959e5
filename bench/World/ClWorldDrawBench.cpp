// The world chunk as the level draws it: one room whose chunk holds a
// textured floor of 40 x 40 quads in one display list, drawn through the
// render queue (the world's draw, the base pass), against the same GL work
// replayed without the library (the plain-GL floor).
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/TestDisc.h"
#include "support/TextureWriter.h"
#include "support/WorldWriter.h"

#include "../PlainGLFloor.h"

namespace
{
constexpr int scSide = 40;

std::vector<uint8_t> floorList()
{
    DisplayListWriter list;
    // The vertex count is 16 bits wide: 40 a side needs 6,400. A side of 127 still fits with
    // 64,516, while 128 would need 65,536 and wrap to 0.
    list.begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * scSide * scSide));
    // 0.25 units, so the floor spans -5 to 5 both ways: the last cell starts at 4.75 and ends at
    // 5.
    const float cell = 10.0f / scSide;
    for (int y = 0; y < scSide; ++y)
    {
        for (int x = 0; x < scSide; ++x)
        {
            const float x0 = -5.0f + float(x) * cell, y0 = -5.0f + float(y) * cell;
            // Each row is x, y and two texture coordinates that run from 0 to 1 in every quad, so
            // the texture repeats per quad instead of stretching over the floor.
            const float corners[4][4] = {
                {x0, y0, 0, 0}, {x0 + cell, y0, 1, 0}, {x0 + cell, y0 + cell, 1, 1}, {x0, y0 + cell, 0, 1}};
            for (const auto& c : corners)
            {
                list.position(c[0], c[1], 0.0f).f32(c[2]).f32(c[3]);
            }
        }
    }
    return list.finish();
}

WorldWriter room()
{
    WorldWriter writer = WorldWriter::chain(1);
    writer.mTextures = {
        {0, ImageWriter(32, 32, GX_TF_RGBA8).addFrame(TextureWriter::solid(32, 32, 0x808080FFu)).write()}};
    WorldPassDesc pass;
    pass.mPhaseId = ClShaderConfigWii::eCustom1;
    pass.mRenderId = 0x1008; // the base pass
    pass.maTexture = {0, -1, -1};
    pass.mDisplayList = floorList();
    WorldChunkDesc chunk;
    WorldDrawDataDesc data{worldNodeId(0, 0), {}};
    // A single instance with a single pass, so the 1,600 quads travel as one display list and the
    // queue's own cost is spread over very little.
    data.maInstances = {{pass}};
    chunk.mDrawData = {data};
    writer.mSectors[0].mChunks = {0};
    writer.mChunks.push_back(chunk);
    return writer;
}

void BM_WorldChunkDraw(benchmark::State& state)
{
    QzBenchOSInit();
    if (!ClMemory::initialize() || !ClMemoryArena1::initialize())
    {
        state.SkipWithError("no console memory");
        return;
    }
    const std::string base = (std::filesystem::temp_directory_path() / "tarvo-bench-world").string();
    std::filesystem::create_directories(base);
    // Declared out here so that the disc outlives the world that is loaded from it; it is
    // destroyed when the function returns, after the teardown at the end.
    auto disc = std::make_unique<TestDisc>(base);
    if (!disc->startFileLayer())
    {
        state.SkipWithError("no file layer");
        return;
    }
    QzAssetRepository::setLocales("ww");
    ClWorld::initialize(1024.0f);
    // From here on a failure only clears ready instead of returning, so that the teardown at the
    // end still runs.
    bool ready = ClNodeObjectList::initialize() && ClWii::initialize() && GXHostHasContext();
    ClCamera camera;
    if (ready)
    {
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        ClRenderFuncWii::Initialize();
        ClUcodeInterfaceWii::Initialize();
        // The file has to be on the disc before ClWorld::load asks for it by name.
        disc->addFile("ww/World.wiiw", room().write());
        ready = ClWorld::load("World.wiiw") && ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true);
        // Loading goes on over several ticks. The loop stops as soon as the sector is in, and
        // gives up after 100 ticks, 10 seconds of world time, so a failed load ends in a skip and
        // not in a hang.
        for (int i = 0; ready && i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ready = ready && ClWorld::isSectorLoaded(0) && ClCameraList::initialize();
        camera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
        camera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        camera.setDrawContext(ClCamera::eDrawContextMain);
        // The eye is 3 above the floor and looks down at a point on it, so the floor is in front
        // of the camera.
        camera.lookAt(ClVector3d(-4.0f, 0.0f, 3.0f), ClVector3d(2.0f, 0.0f, 0.0f));
        camera.tick();
    }
    // One whole frame, used both by the timed loop and by the plain-GL measurement so that the two
    // cover the same work. It holds the camera by reference, and that camera is not ticked again.
    const auto frame = [&camera]
    {
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(camera, true);
        ClCameraList::reset();
        // Draws into the open frame, so it must stand between BeginFrame and EndFrame, after the
        // camera is set.
        ClWorld::draw(0, &camera, false);
        ClShaderSystem::EndFrame();
    };
    if (!ready)
    {
        // No return here: the world and the file layer are up by now and still have to be taken
        // down below.
        state.SkipWithError("the world did not load");
    }
    else
    {
        for (auto _ : state)
        {
            frame();
            GXDrawDone();
        }
        // Runs after the timed loop, so its 50 does not enter the library's own time for the
        // benchmark.
        const PlainGLFloor measured = measurePlainGLFloor(frame, 50);
        state.counters["us_per_frame"] = measured.mStandUs;
        state.counters["plain_gl_us_per_frame"] = measured.mPlainUs;
        state.counters["gl_draws"] = measured.mDraws;
        state.counters["over_plain_gl"] = measured.ratio();
    }
    ClShaderSystem::hostReset();
    // The world goes before the file state and the file layer it was loaded through.
    ClWorld::terminate();
    ClFile::reset();
    TestDisc::stopFileLayer();
}
BENCHMARK(BM_WorldChunkDraw)->Unit(benchmark::kMillisecond);
} // namespace
