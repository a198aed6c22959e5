/*
 * Puts an animated figure prop into a small world, draws it through the host GX layer and reads
 * pixels back, then checks when the prop starts or holds back an animation request. The room and
 * the "Turner" archive are built in memory, and SetUp loads both after starting the render queue,
 * the figure code and the managers. A test then steps the prop either through frame(), which ticks
 * before it draws, or by calling its tick methods directly. The tick and draw managers are static
 * and shared between tests, so they are reset on both sides of each one.
 */
#include "Tarvo/GameObjs/ClRuvoPropObj.h"

#include <gtest/gtest.h>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzEngine/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/AnimWriter.h"
#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
using Corner = std::array<float, 3>;

// One room with a red floor at z = 0 (white as ground colour); the world draws
// in the custom phase.
WorldWriter room()
{
    WorldWriter writer = WorldWriter::chain(1);
    writer.mTextures = {{0, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFF0000FFu)).write()}};
    DisplayListWriter list;
    // The count of four has to match the vertices the loop writes, each as three position floats
    // followed by two texture coordinates.
    list.begin(GX_QUADS, GX_VTXFMT0, 4);
    const Corner floor[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int v = 0; v < 4; ++v)
    {
        list.position(floor[v][0], floor[v][1], floor[v][2]).f32(uv[v][0]).f32(uv[v][1]);
    }
    WorldPassDesc pass;
    pass.mPhaseId = ClShaderConfigWii::eCustom1;
    pass.mRenderId = 0x1008;
    // Index 0 is the red image set on the writer above; the other two slots stay unused at -1.
    pass.maTexture = {0, -1, -1};
    pass.mDisplayList = list.finish();
    WorldChunkDesc chunk;
    // White ground, so the figure takes no tint from it.
    WorldCollisionDesc collision{worldNodeId(0, 0), {}};
    // The quad is split along its diagonal from corner 0 to corner 2, so the ground covers the
    // same area as the drawn floor.
    collision.mTriangles.push_back({{floor[0], floor[1], floor[2]}});
    collision.mTriangles.push_back({{floor[0], floor[2], floor[3]}});
    chunk.mCollision = {collision};
    WorldDrawDataDesc data{worldNodeId(0, 0), {}};
    data.maInstances = {{pass}};
    chunk.mDrawData = {data};
    // Refers by index to the chunk pushed on the next line, the only one in this world.
    writer.mSectors[0].mChunks = {0};
    writer.mChunks.push_back(chunk);
    return writer;
}

// "Turner": one bone and one animation turning it a quarter about z in 500 ms;
// the model is the standard square (upright, facing -y) in blue.
std::vector<uint8_t> turnerWad()
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0.0f).bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim turn;
    turn.mEndTime = 500;
    ClQuaternion quarter;
    quarter.set(1.5707964f, ClVector3d(0, 0, 1));
    turn.mKeys[0] = {{{0, ClQuaternion::scmIdentity}, {500, quarter}}, {}};
    // Has to equal the collection name added to the map below, through which the animation leads
    // to the "turn" entry.
    turn.mCollection = "TurnerTurn";
    anim.addAnim(turn);
    ModelWriter model = ModelWriter::square();
    AssetMapWriter map;
    map.addCollection("TurnerTurn", "Animation", {{"anim", "turn"}});
    // The values are names of entries added to the archive below; renaming an entry there means
    // renaming it here too.
    map.addCollection("Turner", "Character", {{"anim", "list"}, {"mesh", "mesh"}, {"texture", "blue"}});
    return WadWriter()
        .add("turn", "Animation", AnimWriter::keyData(turn, 1), 32)
        .add("list", "AnimationList", anim.write(false), 32)
        .add("mesh", "Mesh", model.write(), 32)
        .add("blue", "Image", ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0x2040FFFFu)).write(),
             32)
        .add("map", "AssetMap", map.write())
        .writeInline();
}

class ClRuvoPropObjTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(ClWii::initialize());
        // GTEST_SKIP leaves SetUp and keeps the test body from running, but TearDown still runs,
        // so its calls must also cope with a fixture that stopped here.
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        // The graphics set-up takes its memory from the arena the heap already
        // holds (the program runs it before the heap): the node list made by
        // the world fixture lies there, so it is made again.
        ASSERT_TRUE(ClNodeObjectList::initialize());
        startRenderQueue();
        ClRuvoFigureWii::initialize();
        ClDynamicLightManager::initialize();
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(4);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(4);

        ASSERT_TRUE(load(room()));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // Loading is spread over streaming ticks. The loop allows at most 100 steps of 0.1, and
        // the assertion after it turns a stalled load into a failure instead of an endless wait.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        ASSERT_TRUE(ClCameraList::initialize());
        mpDisc->addFile("ww/Wads/Turner.wad", turnerWad());
        ASSERT_TRUE(QzAssetRepository::loadWad("Turner"));
        // After the world, which brings its own.
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(1, 1, 1);
        ClDynamicLightManager::setAmbientProperties(&ambient);

        // The 4:3 shape matches the 640x480 viewport. With 1.0 as the vertical angle in radians,
        // half the view at distance 4 is 4 * tan(0.5) = 2.19 units for 240 pixels, or about 110
        // pixels per unit. The pixel positions in the tests depend on these numbers.
        mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
        mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        mCamera.setDrawContext(ClCamera::eDrawContextMain);
        // Eye and target share the prop's height of 1.5, which puts the prop's origin at the
        // centre pixel (320, 240).
        mCamera.lookAt(ClVector3d(0, -4, 1.5f), ClVector3d(0, 0, 1.5f));
        mCamera.tick();
    }
    void TearDown() override
    {
        // The props are locals of the test bodies and already gone here. The managers are emptied
        // before the archive is unloaded, and the base fixture, set up first, goes last.
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        QzAssetRepository::unloadWad("Turner");
        ClShaderSystem::hostReset();
        WorldTest::TearDown();
    }

    // One frame as the level runs it: the ticks, then the world and its objects.
    void frame(float dt)
    {
        // Ticking comes first so that the frame shows the pose reached by this step.
        ClTickManager::smManager.process(dt);
        GXHostClearFrame();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(mCamera, true);
        ClCameraList::reset();
        ClWorld::draw(0, &mCamera, false);
        // process() takes no camera, so it is handed over in this static, which still points at
        // the fixture's camera after the frame.
        ClDrawManager::smpCurCamera = &mCamera;
        ClDrawManager::smManager.process();
        ClShaderSystem::EndFrame();
        // Waits until the queued drawing is finished; pixels read earlier could miss part of the
        // frame.
        GXDrawDone();
    }
    // Packs a pixel as 0xRRGGBB and drops alpha, so pure red reads 0xFF0000.
    static uint32_t pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        GXHostReadPixels(uint16_t(x), uint16_t(y), 1, 1, rgba);
        return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]);
    }

    ClCamera mCamera;
};

TEST_F(ClRuvoPropObjTest, TheFigureIsDrawnInTheWorldAndTurnsWithItsAnimation)
{
    ClRuvoPropObj prop;
    prop.setSectorIndex(0);
    prop.setPosition(ClVector3d(0, 0, 1.5f));
    prop.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Turner"), 0);
    ASSERT_NE(prop.mpRuvoActor, nullptr);
    ASSERT_TRUE(prop.mpRuvoActor->hasFigure());
    ASSERT_EQ(prop.mpRuvoActor->mNumShaderInstances, 1);
    prop.activate();
    ASSERT_NE(prop.mpDrawAttrib, nullptr);

    // Steps of zero leave the figure at rest for the first readings.
    frame(0.0f);
    frame(0.0f);
    const uint32_t figure = pixel(320, 240);
    // The texture is 0x20 red and 0xFF blue; the bounds leave room for shading instead of asking
    // for the exact colour.
    EXPECT_GT(figure & 0xFF, 0xC0u) << std::hex << figure << ": the blue square faces the camera";
    EXPECT_LT(figure >> 16, 0x40u) << std::hex << figure;
    // 230 pixels below the centre is a slope of about 0.52, so the ray from height 1.5 meets z = 0
    // some 2.9 units ahead, near y = -1.1 and well inside the floor.
    EXPECT_EQ(pixel(320, 470), 0xFF0000u) << "the floor below it";
    EXPECT_NE(prop.mpRuvoActor->mpCamera, nullptr) << "the sector's view";

    // Outside the action and build ticks the request takes effect at once, unlike in the next
    // test.
    prop.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_TRUE(prop.mIsPlayingAnim);
    // 0.7 units right of the turning axis: covered at rest, bare at 72 degrees.
    EXPECT_EQ(pixel(397, 240), figure);
    // 400 of 500 ms is 0.8 of the quarter turn, or 72 degrees. The cosine is about 0.31, so the
    // square appears less than a third as wide.
    frame(0.4f);
    frame(0.0f);
    EXPECT_EQ(pixel(320, 240), figure) << "the axis stays covered";
    EXPECT_NE(pixel(397, 240), figure) << "the square has turned away there";
    prop.deactivate();
    EXPECT_EQ(prop.mpDrawAttrib, nullptr);
}

TEST_F(ClRuvoPropObjTest, AnimationRequestsWhilePosingWaitForTheNextActionTick)
{
    ClRuvoPropObj bare;
    // An unknown collection still yields an actor, only one without a figure, so a null check on
    // the actor is not enough.
    bare.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Missing"), 0);
    ASSERT_NE(bare.mpRuvoActor, nullptr);
    bare.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(bare.mIsPlayingAnim) << "no figure";

    ClRuvoPropObj prop;
    prop.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Turner"), 0);
    prop.setAnim(-1, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(prop.mIsPlayingAnim) << "a negative id";

    // From here until tickBuild the prop counts as being posed, and a request is stored instead of
    // started.
    prop.tickAction(0.0f);
    prop.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(prop.mIsPlayingAnim) << "kept while the skeleton is posed";
    EXPECT_TRUE(prop.mDeferredAnimParams.mAnimRequested);
    prop.tickBuild(0.0f);
    EXPECT_FALSE(prop.mIsPlayingAnim);
    // The stored request starts first and then takes this step, which gives 100 ms; started after
    // the step, the time would still be 0.
    prop.tickAction(0.1f);
    EXPECT_TRUE(prop.mIsPlayingAnim);
    EXPECT_FALSE(prop.mDeferredAnimParams.mAnimRequested);
    EXPECT_EQ(prop.mpRuvoActor->animTime(0), 100u) << "started before the step";

    // Only 100 of the 500 ms have been stepped, so it is the message that ends the playing state,
    // not the clock.
    ClMsgRuvoClient end;
    end.mTrigType = IRuvoTriggerCallback::eEndOfAnimation;
    EXPECT_TRUE(prop.handleMessage(&end));
    EXPECT_FALSE(prop.mIsPlayingAnim);
}
} // namespace
