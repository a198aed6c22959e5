#include <array>
#include <cmath>
#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Physics/ClCloth.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Wii/ClWii.h"
#include "WorldFixture.h"
#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"

namespace
{
using Corner = std::array<float, 3>;

// A display list of quads in the world's layout: positions and one texture
// coordinate pair, vertex format 0.
std::vector<uint8_t> quads(const std::vector<std::array<Corner, 4>>& faces)
{
    DisplayListWriter list;
    list.begin(GX_QUADS, GX_VTXFMT0, uint16_t(4 * faces.size()));
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces)
    {
        for (int v = 0; v < 4; ++v)
        {
            list.position(face[size_t(v)][0], face[size_t(v)][1], face[size_t(v)][2]).f32(uv[v][0]).f32(uv[v][1]);
        }
    }
    return list.finish();
}

WorldPassDesc basePass(int texture, std::vector<uint8_t> list)
{
    WorldPassDesc pass;
    pass.mPhaseId = ClShaderConfigWii::eCustom1;
    pass.mRenderId = 0x1008; // the base pass
    pass.maTexture = {texture, -1, -1};
    pass.mDisplayList = std::move(list);
    return pass;
}

// Two rooms side by side (x -5..5 and 5..15) joined by the portal at x = 5.
// Room 0 has a red floor and no wall towards room 1; room 1 a green far wall
// at x = 15. Seen from room 0 down +x, the middle of the screen shows room 1.
WorldWriter twoRooms(uint16_t portalFlags)
{
    WorldWriter writer = WorldWriter::chain(2);
    writer.mPortals[0].mFlags = portalFlags;
    // A portal 4 wide and 4 high, centred on the view.
    writer.mPortals[0].maCorner = {{{5, 2, -1}, {5, -2, -1}, {5, -2, 3}, {5, 2, 3}}};
    writer.mTextures = {
        {0, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFF0000FFu)).write()},
        {1, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0x00FF00FFu)).write()},
        {2, ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0x0000FFFFu)).write()},
    };
    const std::array<Corner, 4> floor = {{{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}};
    const std::array<Corner, 4> farWall = {{{15, 5, -5}, {15, -5, -5}, {15, -5, 10}, {15, 5, 10}}};
    for (int room = 0; room < 2; ++room)
    {
        WorldChunkDesc chunk;
        WorldDrawDataDesc data{worldNodeId(room, 0), {}};
        data.maInstances = {{room == 0 ? basePass(0, quads({floor})) : basePass(1, quads({farWall}))}};
        chunk.mDrawData = {data};
        writer.mSectors[size_t(room)].mChunks = {room};
        writer.mChunks.push_back(chunk);
    }
    return writer;
}

class ClWorldDrawTest : public WorldTest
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
        startRenderQueue();
        mCamera.projection(1.0f, 4.0f, 3.0f, 0.5f, 500.0f);
        mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        mCamera.setDrawContext(ClCamera::eDrawContextMain);
        look({-4.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 1.0f});
    }
    void TearDown() override
    {
        ClShaderSystem::hostReset();
        WorldTest::TearDown();
    }

    bool loadResident(const WorldWriter& writer)
    {
        if (!load(writer) || !ClWorldStreamingManager::setSectorActivityMask(0, 0b11, true))
        {
            return false;
        }
        for (int i = 0; i < 100 && !(ClWorld::isSectorLoaded(0) && ClWorld::isSectorLoaded(1)); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        return ClWorld::isSectorLoaded(1) && ClCameraList::initialize();
    }
    void look(const ClVector3d& eye, const ClVector3d& target)
    {
        mCamera.lookAt(eye, target);
        mCamera.tick();
    }
    // One frame of the world from room 0, as the level draws it.
    void frame(int sector = 0)
    {
        GXHostClearFrame();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(mCamera, true);
        ClCameraList::reset();
        ClWorld::draw(sector, &mCamera, false);
        ClShaderSystem::EndFrame();
        GXDrawDone();
    }
    static uint32_t pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        GXHostReadPixels(uint16_t(x), uint16_t(y), 1, 1, rgba);
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8;
    }

    ClCamera mCamera;
};

constexpr uint32_t scRed = 0xFF000000u;
constexpr uint32_t scGreen = 0x00FF0000u;
constexpr uint32_t scBlue = 0x0000FF00u;
constexpr uint32_t scNothing = 0;

// The screen columns of row y that show `colour`: their first and their number.
std::pair<int, int> span(int y, uint32_t colour, uint32_t (*pixel)(int, int))
{
    int first = -1;
    int count = 0;
    for (int x = 0; x < 640; ++x)
    {
        if (pixel(x, y) == colour)
        {
            first = first < 0 ? x : first;
            ++count;
        }
    }
    return {first, count};
}

TEST_F(ClWorldDrawTest, ThePortalShowsTheNextRoomUnlessItIsHiddenOrClosed)
{
    const struct
    {
        const char* mCase;
        uint16_t mFlags;
        bool mHide;
        bool mClose;
        uint32_t mMiddle;
    } cases[] = {
        {"direct view", 0, false, false, scGreen},
        {"clipped to the portal", ClWorld::ClPortal::scFlagCameraProximity, false, false, scGreen},
        {"room 1 hidden", 0, true, false, scNothing},
        {"portal closed", ClWorld::ClPortal::scFlagCameraProximity, false, true, scNothing},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(loadResident(twoRooms(c.mFlags))) << c.mCase;
        ClWorld::hideSectorByIndex(c.mHide, 1);
        ClWorld::setPortalActive(0, !c.mClose);
        frame();
        EXPECT_EQ(pixel(320, 240), c.mMiddle) << c.mCase;
        EXPECT_EQ(pixel(320, 470), scRed) << c.mCase << ": the floor of room 0";
        EXPECT_EQ(ClWorld::wasSectorDrawn(1, nullptr), c.mMiddle == scGreen) << c.mCase;
        ClWorld::terminate();
        ClWorld::initialize(1024.0f);
    }
}

// The sector's fog record reaches the fog when the sector is drawn: its
// curve, switch and values, its colours unpacked red first from the low byte.
TEST_F(ClWorldDrawTest, TheDrawnSectorsFogRecordSetsTheFog)
{
    WorldWriter writer = twoRooms(0);
    auto bits = [](float f)
    {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    };
    writer.maFogRecords = {{ClFog::FOG_RAMP | 1u << 16, bits(0.5f), bits(3.0f), 10u | 20u << 8 | 30u << 16,
                            40u | 50u << 8 | 60u << 16, bits(9.0f), 0, 0}};
    writer.mSectors[0].mFog = 0;
    ClFog::initialize();
    ASSERT_TRUE(loadResident(writer));
    frame();
    // A first fog in the level applies at the next tick.
    ClFog::tick(0.0f, ClFog::isEnabled());
    EXPECT_TRUE(ClFog::isEnabled());
    EXPECT_EQ(ClFog::getDensity(), 0.5f);
    EXPECT_EQ(ClFog::getStart(), 3.0f);
    int near[3], far[3];
    ClFog::getColors(near, far);
    EXPECT_EQ((std::array<int, 3>{near[0], near[1], near[2]}), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ((std::array<int, 3>{far[0], far[1], far[2]}), (std::array<int, 3>{40, 50, 60}));
    ClFog::initialize();
}

TEST_F(ClWorldDrawTest, TheWorldDrawTestsTheClothSheetsAgainstItsCamera)
{
    ASSERT_TRUE(loadResident(twoRooms(0)));
    // Two 2 x 2 sheets, one ahead of the camera (along +x) and one behind it.
    ClCloth::ClParticle particles[2][4];
    ClCloth::ClSim sheets[2];
    for (int s = 0; s < 2; ++s)
    {
        const float x = s == 0 ? 5.0f : -20.0f;
        for (int i = 0; i < 4; ++i)
        {
            particles[s][i].mPosition = ClVector3d(x + float(i & 1), 0.0f, 1.0f + float(i >> 1));
        }
        sheets[s].mpParticles = particles[s];
        sheets[s].mWidth = 2;
        sheets[s].mHeight = 2;
        sheets[s].tick(0.0f, ClVector3d(0, 0, 0));
    }
    ClCloth::smData = {sheets, 2};
    frame();
    EXPECT_EQ(sheets[0].mbVisible, 1);
    EXPECT_EQ(sheets[1].mbVisible, 0);
    look({-4.0f, 0.0f, 1.0f}, {-30.0f, 0.0f, 1.0f});
    frame();
    EXPECT_EQ(sheets[0].mbVisible, 0);
    EXPECT_EQ(sheets[1].mbVisible, 1);
    ClCloth::smData = {};
}

TEST_F(ClWorldDrawTest, AClippedPortalOutOfViewDrawsNothingBehindIt)
{
    ASSERT_TRUE(loadResident(twoRooms(ClWorld::ClPortal::scFlagCameraProximity)));
    look({-4.0f, 0.0f, 1.0f}, {-10.0f, 0.0f, 1.0f});
    frame();
    EXPECT_TRUE(ClWorld::wasSectorDrawn(0, nullptr));
    EXPECT_FALSE(ClWorld::wasSectorDrawn(1, nullptr));
}

// An instance in slot 0 of room 0's root node: a blue patch 1 wide (y -0.5 to
// 0.5) and 2 high standing at its own origin, placed by `matrix`.
WorldNodeInstanceDesc bluePatch(const WorldMatrix& matrix)
{
    WorldNodeInstanceDesc patch(worldNodeId(0, 0), 0, matrix);
    patch.maInstances = {{basePass(2, quads({{{{0, 0.5f, 0}, {0, -0.5f, 0}, {0, -0.5f, 2}, {0, 0.5f, 2}}}}))}};
    return patch;
}

TEST_F(ClWorldDrawTest, AGeometryInstanceDrawsWhereItsMatrixPlacesIt)
{
    // A blue patch 1 wide about its own origin, placed 2 ahead and half its
    // width to one side: one edge on the middle column.
    WorldWriter writer = twoRooms(0);
    writer.mSectors[0].mDrawNodes[0].mGeometrySlots = 1;
    writer.mChunks[0].mGeometryInstances = {bluePatch(worldTranslation(-2.0f, 0.5f, 0.0f))};
    ASSERT_TRUE(loadResident(writer));
    ASSERT_NE(ClWorld::getRootNode(0)->mpGeometrySlots.get()[0].raw(), 0u);
    frame();
    const auto [first, width] = span(240, scBlue, &pixel);
    EXPECT_GT(width, 40);
    EXPECT_TRUE(std::abs(first - 320) <= 2 || std::abs(first + width - 320) <= 2) << first << " " << width;
}

TEST_F(ClWorldDrawTest, AGrassPatchInItsNodeSlotDrawsWithTheWindsShear)
{
    // A blue patch 1 wide and 2 high standing across the view 2 ahead, in the
    // grass slot of room 0's root node; sheared sideways by its height.
    WorldWriter writer = twoRooms(0);
    writer.mSectors[0].mDrawNodes[0].mGrassSlots = 1;
    writer.mChunks[0].mGrassInstances = {bluePatch(worldTranslation(-2.0f, 0.0f, 0.0f))};
    ASSERT_TRUE(loadResident(writer));
    ASSERT_NE(ClWorld::getRootNode(0)->mpGrassSlots.get()[0].raw(), 0u);
    ClWorldGrassInstance::sDistanceScale = 0.0f; // no character bends it
    ClWorldGrassInstance::sSkewX = 0.0f;
    ClWorldGrassInstance::sSkewY = 0.0f;
    frame();
    EXPECT_EQ(pixel(320, 240), scBlue);
    const auto [still, width] = span(240, scBlue, &pixel);
    EXPECT_GT(width, 40);
    // Half a unit across per unit up: at eye height the patch stands half
    // its width to one side, its foot where it was.
    ClWorldGrassInstance::sSkewY = 0.5f;
    frame();
    const auto [swayed, swayedWidth] = span(240, scBlue, &pixel);
    EXPECT_NEAR(swayedWidth, width, 2);
    EXPECT_NEAR(std::abs(swayed - still), width / 2, 3);
    ClWorldGrassInstance::sSkewY = 0.0f;

    // Once its chunk goes, the slot is empty and nothing draws there.
    ClWorldStreamingManager::setSectorActivityMask(0, 0b10, true);
    for (int i = 0; i < 100 && ClWorld::isSectorLoaded(0); ++i)
    {
        ClWorldStreamingManager::tick(0.1f);
    }
    EXPECT_EQ(ClWorld::getRootNode(0)->mpGrassSlots.get()[0].raw(), 0u);
}
} // namespace

namespace
{
TEST_F(ClWorldDrawTest, AnInstanceDrawsEachSubObjectsOwnDataAtItsOwnMatrix)
{
    // Sub-object 0 a blue patch, sub-object 1 a green one, each 1 wide about
    // its origin, in room 0's chunk; drawn 2 ahead, the blue to the left of
    // the middle, the green to the right.
    WorldWriter writer = twoRooms(0);
    WorldInstanceDesc pair{"Pair", 0, 0, 0, 1};
    pair.mSubObjects = 2;
    writer.mInstances = {pair};
    WorldDefinitionDesc definition{0, {}, 1};
    definition.mSubObjects = 2;
    writer.mDefinitions = {definition};
    WorldInstanceDataDesc data{0, 2, {}, {}};
    const std::array<Corner, 4> patch = {{{0, 0.5f, 0}, {0, -0.5f, 0}, {0, -0.5f, 2}, {0, 0.5f, 2}}};
    for (int texture : {2, 1})
    {
        WorldDrawDataDesc subObject(0xFFFF0000u);
        subObject.maInstances = {{basePass(texture, quads({patch}))}};
        data.maDrawData.push_back(subObject);
    }
    writer.mChunks[0].mInstanceData = {data};
    writer.mChunks[0].mDefinitionData = {{0, 2, 0, 0, 0}};
    ASSERT_TRUE(loadResident(writer));
    const ClWorld::ClInstance* instance = ClWorld::getInstance(0);
    ASSERT_NE(instance->getStreamedData(), nullptr);
    ClMatrix matrices[2];
    matrices[0].loadIdentity();
    matrices[0].translate(-2.0f, 0.5f, 0.0f);
    matrices[1].loadIdentity();
    matrices[1].translate(-2.0f, -0.5f, 0.0f);

    GXHostClearFrame();
    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mCamera, true);
    instance->draw(mCamera, 0, 0, matrices, 2);
    ClShaderSystem::EndFrame();
    GXDrawDone();
    const auto [blue, blueWidth] = span(240, scBlue, &pixel);
    const auto [green, greenWidth] = span(240, scGreen, &pixel);
    EXPECT_GT(blueWidth, 40);
    EXPECT_GT(greenWidth, 40);
    EXPECT_NEAR(blue + blueWidth, 320, 2) << "blue ends on the middle";
    EXPECT_NEAR(green, 320, 2) << "green starts there";

    // Fewer matrices than sub-objects: only those drawn.
    GXHostClearFrame();
    ClShaderSystem::BeginFrame();
    ClShaderSystem::SetCamera(mCamera, true);
    instance->draw(mCamera, 0, 0, matrices, 1);
    ClShaderSystem::EndFrame();
    GXDrawDone();
    EXPECT_GT(span(240, scBlue, &pixel).second, 40);
    EXPECT_EQ(span(240, scGreen, &pixel).second, 0);
}
} // namespace
