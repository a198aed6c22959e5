/*
 * Draws strands into a headless GX screen and judges them by reading single pixels back. A test
 * builds a simulation record, registers it, draws one frame through the shader system, and
 * projects world points to the screen to see what colour landed there. The last tests bypass the
 * frame and feed the renderer's queue directly, to check camera contexts and full lists.
 * Simulations, lights, textures and draw lists are shared static state, so the tests reset what
 * they depend on before each case.
 */
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/GXScreen.h"
#include "support/ImageWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/SceneLights.h"
#include "support/SimulationWriter.h"

namespace
{
using Pixel = std::array<uint8_t, 4>;

// Strands drawn through the render queue headless, seen by a camera at the
// origin looking along +y; the picture is cleared black before each frame.
class StrandDrawTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        GXHostReset();
        // Static because GX goes on using the buffer after SetUp has returned.
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        // Can only be asked once GX is initialised; the steps after it need a context to draw
        // with.
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        ClDynamicLightManager::initialize();
        ClSimulationManager::initialize();
        // No sun and full white ambient: an untextured strand comes out white, so a pixel that is
        // not black means the strand covers it.
        lights(ClVector3d(0, 0, 0), ClVector3d(1, 1, 1));
        mCamera.init();
        mCamera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
        mCamera.initViewport(640, 480, 0, 0, ClViewport::eCamera);
        mCamera.setDrawContext(ClCamera::eDrawContextMain);
        mCamera.tick();
    }
    void TearDown() override { ClSimulationManager::initialize(); }

    static void lights(const ClVector3d& sun, const ClVector3d& ambient) { setSunAndAmbient(sun, ambient); }

    // A generic simulation drawn as one string through the points.
    ClSimulationBase* strand(const std::vector<ClVector3d>& points, float width, float repeat = 0.0f,
                             uint32_t texture = 0)
    {
        SimulationWriter w;
        std::vector<int> ids;
        for (size_t i = 0; i < points.size(); ++i)
        {
            ids.push_back(SimulationWriter::id(0, int(i)));
            w.point({ids.back(), points[i]});
        }
        w.gravity(0.0f).drawString(texture, repeat, width, ids);
        // The simulation is created from a raw pointer into this record, so the fixture keeps the
        // bytes for the whole test. Adding further records moves the inner vectors but leaves
        // their data where it is.
        mRecords.push_back(w.write(false));
        const std::vector<uint8_t>& record = mRecords.back();
        const int id = ClSimulationManager::addSimulation(ClSimulationManager::eGeneric,
                                                          reinterpret_cast<const ClSimulationHeader*>(record.data()),
                                                          uint32_t(record.size()), nullptr);
        return ClSimulationManager::getSimulationById(id);
    }

    // One frame: the simulation drawn for the camera with the light mask.
    void frame(ClSimulationBase* simulation, int lightMask = 0)
    {
        // Screen state and clearing come before the frame opens, and the camera is set before the
        // draw. Pixels are read only after EndFrame has closed the frame.
        GXTestScreenState();
        GXHostClearFrame();
        ClShaderSystem::BeginFrame();
        ClShaderSystem::SetCamera(mCamera, false);
        simulation->draw(mCamera, 0, lightMask, ClVector3d(1, 1, 1));
        ClShaderSystem::EndFrame();
    }

    Pixel at(const ClVector3d& world) const
    {
        // The projection overwrites its argument, so it works on a copy. If the read fails, the
        // pixel stays zero and the expectation reports it, so a black result is not taken for an
        // empty screen unnoticed.
        ClVector3d p = world;
        mCamera.xformGlobalToScreen(p);
        Pixel rgba{};
        EXPECT_TRUE(GXHostReadPixels(uint16_t(p.x), uint16_t(p.y), 1, 1, rgba.data()));
        return rgba;
    }
    static bool black(const Pixel& p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

    ClCamera mCamera;
    std::vector<std::vector<uint8_t>> mRecords;
};

TEST_F(StrandDrawTest, EachSegmentIsATubeFromItsPointToTheNext)
{
    // The turn toward the segment: level, upward, downward (no turning axis) and slanted.
    const ClVector3d p(0, 10, 0);
    const struct
    {
        const char* name;
        // Unit length in each row (0.36 + 0.64 = 1 for the slant), so the factors below are
        // distances in world units.
        ClVector3d d;
    } cases[] = {
        {"+x", {1, 0, 0}}, {"-x", {-1, 0, 0}}, {"+z", {0, 0, 1}}, {"-z", {0, 0, -1}}, {"slant", {0.6f, 0, 0.8f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the strand of the previous case, so that cases start alike.
        ClSimulationManager::initialize();
        frame(strand({p, p + c.d * 3.0f}, 0.3f));
        // Both probes lie on the centre line, near either end of the 3 unit segment.
        EXPECT_FALSE(black(at(p + c.d * 0.5f)));
        EXPECT_FALSE(black(at(p + c.d * 2.5f)));
        // 0.6 past the end is twice the radius, so even a rounded or slightly long end would not
        // reach this probe.
        EXPECT_TRUE(black(at(p + c.d * 3.6f))) << "the tube ends at the next point";
        EXPECT_TRUE(black(at(p - c.d * 1.5f))) << "and starts at its own";
        // The width is the tube's radius.
        const ClVector3d side = c.d.z == 0.0f ? ClVector3d(0, 0, 1) : ClVector3d(c.d.z, 0, -c.d.x);
        // The side vector is perpendicular to the segment and to the view: for the slant it is
        // (0.8, 0, -0.6), and 0.48 - 0.48 = 0. With radius 0.3, an offset of 0.2 is inside the
        // tube and 0.45 outside.
        EXPECT_FALSE(black(at(p + c.d * 1.5f + side * 0.2f)));
        EXPECT_TRUE(black(at(p + c.d * 1.5f + side * 0.45f)));
    }
}

TEST_F(StrandDrawTest, TheSunAmbientAndUpToTwoMaskLightsLightTheTube)
{
    ClEngineLightProperties point;
    point.mType = ClEngineLightProperties::eTypePoint;
    point.mMinRadius = 2.0f;
    point.mMinColor = ClVector3d(0, 0, 1);
    // One unit in front of the tube's axis, near its right end, so the left end gets clearly less
    // light.
    point.mPosition = ClVector3d(1.8f, 9, 0);
    const int blue = ClDynamicLightManager::createLightObject(&point);
    point.mMinColor = ClVector3d(0, 0, 0);
    point.mMinRadius = 0.0f; // reaches nothing
    const int none = ClDynamicLightManager::createLightObject(&point);
    ASSERT_GE(blue, 0);
    ASSERT_GE(none, 0);

    // The middle line faces the camera between two of the six sides, whose
    // normals are 30 degrees off it: full sun gives 255 cos 30 = 221.
    const struct
    {
        const char* name;
        ClVector3d sun, ambient;
        int mask;
        // Expected red and green. Ambient has no angle: 0.5 x 255 gives 127. Half the sun gives
        // half of 221, about 110. Red carries the ambient and green the sun, so the two can be
        // told apart.
        int r, g;
    } cases[] = {
        {"ambient", {0, 0, 0}, {0.5f, 0, 0}, 0, 127, 0},
        {"sun", {0, 1, 0}, {0, 0, 0}, 0, 0, 221},
        {"both", {0, 0.5f, 0}, {0.5f, 0, 0}, 0, 127, 110},
        {"a light without reach", {0, 0, 0}, {0, 0, 0}, 1 << none, 0, 0},
    };
    const ClVector3d nearLight(1.8f, 10, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClSimulationManager::initialize();
        lights(c.sun, c.ambient);
        frame(strand({ClVector3d(-2, 10, 0), ClVector3d(2, 10, 0)}, 0.5f), c.mask);
        const Pixel p = at(nearLight);
        EXPECT_NEAR(p[0], c.r, 2);
        EXPECT_NEAR(p[1], c.g, 2);
        // The blue light exists during all of these cases but its bit is not in the mask, so none
        // of it may show.
        EXPECT_EQ(p[2], 0);
    }
    // A mask light lights the tube near it, falling off with distance.
    ClSimulationManager::initialize();
    lights(ClVector3d(0, 0, 0), ClVector3d(0, 0, 0));
    // Each light is picked by the bit of its id; the one without reach must not disturb the other.
    frame(strand({ClVector3d(-2, 10, 0), ClVector3d(2, 10, 0)}, 0.5f), 1 << blue | 1 << none);
    const Pixel lit = at(nearLight);
    EXPECT_EQ(lit[0], 0);
    EXPECT_GT(lit[2], 100);
    // This probe is 3.6 units further along the tube than the lit one.
    EXPECT_LT(at(ClVector3d(-1.8f, 10, 0))[2], lit[2] / 2);

    // At most two lights, in id order; one without a radius gives none.
    for (int i = 0; i < 3; ++i)
    {
        // Radii 1, 2 and 3, added behind the two lights already there.
        point.mMinRadius = 1.0f + float(i);
        ClDynamicLightManager::createLightObject(&point);
    }
    // All bits set, so every light is a candidate. The blue one with radius 2 gives 1 / 4 = 0.25,
    // the one with radius 0 is passed over, and the first new one gives 1 / 1. The two places are
    // then taken.
    ClSimulationRenderer::setDynamicLightState(-1);
    ASSERT_EQ(ClSimulationRenderer::getLightCount(), 2);
    EXPECT_FLOAT_EQ(ClSimulationRenderer::getLight(0).mAttenuation, 0.25f);
    EXPECT_FLOAT_EQ(ClSimulationRenderer::getLight(1).mAttenuation, 1.0f);
}

TEST_F(StrandDrawTest, TheTextureRunsAlongTheStringByItsCoordinates)
{
    // Left half red, right half blue; a string of two segments of 3 with
    // repeat 1/6 runs u 0, 0.5, 1: the first segment red, the second blue.
    std::vector<uint8_t> texels;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            texels.insert(texels.end(), {uint8_t(x < 4 ? 255 : 0), 0, uint8_t(x < 4 ? 0 : 255), 255});
        }
    }
    const std::vector<uint8_t> bytes = ImageWriter(8, 8, GX_TF_RGBA8).addFrame(texels).write();
    // The image is used in place: the file's bytes are copied into aligned memory and initialize
    // then prepares them there, so it must succeed before the texture asset wraps the image.
    auto* image = static_cast<ClImageWii*>(ClMemory::allocate(uint32_t(bytes.size()), 32));
    std::memcpy(image, bytes.data(), bytes.size());
    ASSERT_TRUE(image->initialize(uint32_t(bytes.size())));
    ClTextureAssetWii texture(image);
    // The count itself is the first index past the table and must be refused.
    EXPECT_FALSE(ClSimulationRenderer::setTextureAsset(ClSimulationRenderer::scTextureCount, &texture));

    const ClVector3d a(-3, 10, 0), b(0, 10, 0), c(3, 10, 0);
    const struct
    {
        const char* name;
        // Only slot 5 is filled. Slot 4 is a valid index with nothing in it, and 40 lies outside
        // the table; both fall back to an untextured strand.
        uint32_t index;
        bool textured;
    } cases[] = {{"textured", 5, true}, {"no texture at the index", 4, false}, {"index past the table", 40, false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        ClSimulationManager::initialize();
        // Set again for each row, so no row relies on the texture surviving the initialize above.
        ASSERT_TRUE(ClSimulationRenderer::setTextureAsset(5, &texture));
        frame(strand({a, b, c}, 0.4f, 1.0f / 6.0f, row.index));
        // The probes sit at u 0.125, 0.375 and 0.625, well away from the colour change at 0.5, so
        // filtering between texels cannot blur the expected colours.
        for (const ClVector3d& probe : {a + (b - a) * 0.25f, a + (b - a) * 0.75f, b + (c - b) * 0.25f})
        {
            const Pixel p = at(probe);
            const bool red = probe.x < 0.0f;
            if (row.textured)
            {
                EXPECT_EQ(p[0], red ? 255 : 0) << probe.x;
                EXPECT_EQ(p[2], red ? 0 : 255) << probe.x;
            }
            else
            {
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[2], 255) << "lit white";
            }
        }
    }
    // The string has two segments, yet the bad index is reported once.
    EXPECT_EQ(logCount("texture index 40 past the 16 textures"), 1);
}

TEST_F(StrandDrawTest, StrandsDrawOnlyInTheirCamerasContext)
{
    ClSimulationBase* s = strand({ClVector3d(-2, 10, 0), ClVector3d(2, 10, 0)}, 0.5f);
    const ClVector3d middle(0, 10, 0);
    // Outside the queue's two passes the current context is the teleportal one.
    for (const bool teleportal : {false, true})
    {
        SCOPED_TRACE(teleportal);
        // The strand is queued under the camera's context, and only the teleportal one matches the
        // context current here.
        mCamera.setDrawContext(teleportal ? ClCamera::eDrawContext0 : ClCamera::eDrawContextMain);
        GXTestScreenState();
        GXHostClearFrame();
        ClSimulationRenderer::reset();
        // Queuing succeeds in both cases; a camera of the other context is left out when
        // rendering.
        ASSERT_TRUE(ClSimulationRenderer::queueSimulation(s->mSimulationID, mCamera, 0));
        ClSimulationRenderer::render();
        EXPECT_EQ(black(at(middle)), !teleportal);
    }
    // Each frame starts with empty lists.
    mCamera.setDrawContext(ClCamera::eDrawContextMain);
    frame(s);
    EXPECT_FALSE(black(at(middle)));
    GXTestScreenState();
    GXHostClearFrame();
    // A frame with nothing queued must stay black, or the strand from the frame before was drawn
    // again.
    ClShaderSystem::BeginFrame();
    ClShaderSystem::EndFrame();
    EXPECT_TRUE(black(at(middle)));
}

TEST_F(StrandDrawTest, FullDrawListsDropTheSimulationWithOneLogLine)
{
    ClSimulationBase* s = strand({ClVector3d(-2, 10, 0), ClVector3d(2, 10, 0)}, 0.5f);
    ClSimulationRenderer::reset();
    // Nothing to draw: queued as nothing.
    EXPECT_TRUE(ClSimulationRenderer::queueSimulation(0x10005, mCamera, 0));
    // One camera more than the list can hold.
    std::array<ClCamera, ClSimulationRenderer::scCameraCount + 1> cameras;
    for (int i = 0; i < ClSimulationRenderer::scCameraCount; ++i)
    {
        // Each new camera takes a camera place and also one draw entry.
        EXPECT_TRUE(ClSimulationRenderer::queueSimulation(s->mSimulationID, cameras[i], 0));
    }
    EXPECT_FALSE(ClSimulationRenderer::queueSimulation(s->mSimulationID, cameras.back(), 0));
    // Starts at the camera count because that many entries are already used. Repeating a known
    // camera needs no new camera place, so this fills the entries alone.
    for (int i = ClSimulationRenderer::scCameraCount; i < ClSimulationRenderer::scByTextureEntryCount; ++i)
    {
        EXPECT_TRUE(ClSimulationRenderer::queueSimulation(s->mSimulationID, cameras[0], 0));
    }
    // Now the entries are full, although the camera is known.
    EXPECT_FALSE(ClSimulationRenderer::queueSimulation(s->mSimulationID, cameras[0], 0));
    // Two refusals with different causes, but a single line in the log.
    EXPECT_EQ(logCount("strand draw lists full"), 1);
    ClSimulationRenderer::reset();
    // The camera refused earlier is accepted, which shows that reset frees the camera places too.
    EXPECT_TRUE(ClSimulationRenderer::queueSimulation(s->mSimulationID, cameras.back(), 0));
}
} // namespace
