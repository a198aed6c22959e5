#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/WorldWriter.h"
#include "support/TextureWriter.h"
#include "support/ImageWriter.h"
#include "support/DisplayListWriter.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"

// One room with a red floor of 10 by 10 at z = 0 (white as ground colour);
// the world draws in the custom phase.
inline WorldWriter redFloorRoom()
{
    WorldWriter writer = WorldWriter::chain(1);
    writer.mTextures = {{0, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFF0000FFu)).write()}};
    DisplayListWriter list;
    list.begin(GX_QUADS, GX_VTXFMT0, 4);
    const std::array<float, 3> floor[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int v = 0; v < 4; ++v)
    {
        list.position(floor[v][0], floor[v][1], floor[v][2]).f32(uv[v][0]).f32(uv[v][1]);
    }
    WorldPassDesc pass;
    pass.mPhaseId = ClShaderConfigWii::eCustom1;
    pass.mRenderId = 0x1008;
    pass.maTexture = {0, -1, -1};
    pass.mDisplayList = list.finish();
    WorldChunkDesc chunk;
    // White ground, so the figure takes no tint from it.
    WorldCollisionDesc collision{worldNodeId(0, 0), {}};
    collision.mTriangles.push_back({{floor[0], floor[1], floor[2]}});
    collision.mTriangles.push_back({{floor[0], floor[2], floor[3]}});
    chunk.mCollision = {collision};
    WorldDrawDataDesc data{worldNodeId(0, 0), {}};
    data.maInstances = {{pass}};
    chunk.mDrawData = {data};
    writer.mSectors[0].mChunks = {0};
    writer.mChunks.push_back(chunk);
    return writer;
}

// One room with a collision floor of 10 by 10 at z = 0 whose vertex colour
// is a pale green (the ground colour objects on it take); nothing drawn.
inline WorldWriter paleGreenFloorRoom()
{
    WorldWriter world = WorldWriter::chain(1);
    WorldChunkDesc chunk;
    WorldCollisionDesc floor{worldNodeId(0, 0), {}};
    const uint32_t green = 0xFF80FF80u;
    floor.mTriangles.push_back({{{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}}}, 1, -1, {green, green, green}});
    floor.mTriangles.push_back({{{{-5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}}, 1, -1, {green, green, green}});
    chunk.mCollision = {floor};
    world.mSectors[0].mChunks = {0};
    world.mChunks = {chunk};
    return world;
}

// Game objects drawn headless over a world: the graphics, the render queue,
// the dynamic lights, pools of four tick and draw attributes and a camera for
// the main view. A test loads its room with `startRoom`, then its wads with
// `addWad` (unloaded again at the end). Skipped without a GL context.
class ObjectDrawTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(ClWii::initialize());
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        // The graphics set-up takes its memory from the arena the heap already
        // holds (the program runs it before the heap): the node list made by
        // the world fixture lies there, so it is made again.
        ASSERT_TRUE(ClNodeObjectList::initialize());
        startRenderQueue();
        ClDynamicLightManager::initialize();
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(4);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(4);
        // Ground colours unscaled, as before any level sets its multipliers.
        std::fill_n(ClCollisionTriangle::smfColorModulationMultiplier, 3, 1.0f);
        mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        mCamera.setDrawContext(ClCamera::eDrawContextMain);
    }
    void TearDown() override
    {
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        for (const std::string& wad : mWads)
        {
            QzAssetRepository::unloadWad(wad.c_str());
        }
        ClShaderSystem::hostReset();
        WorldTest::TearDown();
    }

    // The world's sector 0 loaded and streamed in, with the camera list. The
    // world brings its own sun and ambient: a test sets its lights after this.
    void startRoom(const WorldWriter& world)
    {
        ASSERT_TRUE(load(world));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        ASSERT_TRUE(ClCameraList::initialize());
    }
    // Figures over the red-floored room: the figure renderer, the room, the
    // figure's wad, a white ambient light and the camera 4 back at height 1.5.
    void startFigureRoom(const std::string& wadName, const std::vector<uint8_t>& wad,
                         const WorldWriter& room = redFloorRoom())
    {
        ClRuvoFigureWii::initialize();
        startRoom(room);
        addWad(wadName, wad);
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(1, 1, 1);
        ClDynamicLightManager::setAmbientProperties(&ambient);
        look(1.0f, ClVector3d(0, -4, 1.5f), ClVector3d(0, 0, 1.5f));
    }
    // The pale green room under a white ambient light, the camera 3 back from
    // (1, 0, 0.5) looking down +x at it.
    void startPaleGreenRoom()
    {
        startRoom(paleGreenFloorRoom());
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(1.0f, 1.0f, 1.0f);
        ClDynamicLightManager::setAmbientProperties(ambient);
        look(0.7853982f, ClVector3d(-2.0f, 0.0f, 0.5f), ClVector3d(1.0f, 0.0f, 0.5f));
    }
    static std::vector<uint8_t> whiteImage()
    {
        return ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
    }
    void addWad(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        mpDisc->addFile("ww/Wads/" + name + ".wad", bytes);
        ASSERT_TRUE(QzAssetRepository::loadWad(name.c_str()));
        mWads.push_back(name);
    }
    void look(float fov, const ClVector3d& eye, const ClVector3d& target)
    {
        mCamera.projection(fov, 4.0f, 3.0f, 0.5f, 500.0f);
        mCamera.lookAt(eye, target);
        mCamera.tick();
    }

    // One frame as the level runs it: the ticks, then the world and its objects.
    void frame(float dt = 0.0f)
    {
        ClTickManager::smManager.process(dt);
        GXHostClearFrame();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(mCamera, true);
        ClCameraList::reset();
        ClWorld::draw(0, &mCamera, false);
        ClDrawManager::smpCurCamera = &mCamera;
        ClDrawManager::smManager.process();
        ClShaderSystem::EndFrame();
        GXDrawDone();
    }
    static std::array<int, 3> pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        GXHostReadPixels(uint16_t(x), uint16_t(y), 1, 1, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // The same as 0xRRGGBB.
    static uint32_t rgb(int x, int y)
    {
        const std::array<int, 3> p = pixel(x, y);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }

    ClCamera mCamera;
    std::vector<std::string> mWads;
};
