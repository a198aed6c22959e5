// The full-screen passes of tint, contrast and motion blur, read back from
// the frame they draw over.
#include <gtest/gtest.h>

#include <array>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Effects/ClContrast.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClLightBloom.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/GXScreen.h"

namespace
{
using Rgb = std::array<int, 3>;

// Fixture for tests that draw a known two-colour frame, run one pass over it and read single
// pixels back. The effects keep their settings in static state, so a test that changes one has to
// set everything its next pass depends on.
class ClScreenEffectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        ClDevConsole::reset();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so none of the
        // display or effect setup below happens without a context. TearDown still runs after a
        // skip, so its reset must cope with textures that were not initialized.
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClDisplay::initialize();
        ClGraphics::setSystemDefaults();
        ClFrameTextures::initialize();
        ClTint::initialize();
        ClContrast::initialize();
        ClMotionBlur::initialize();
        ClLightBloom::initialize();
        ClFog::initialize();
    }
    void TearDown() override { ClFrameTextures::hostReset(); }

    // The left half in one colour, the right in another, each at its 24-bit depth.
    static void scene(const Rgb& left, const Rgb& right, uint32_t leftDepth = 1, uint32_t rightDepth = 1)
    {
        GXTestScreenState();
        // GX_ALWAYS with depth writes on makes the scene replace both colour and depth of whatever
        // an earlier case left, and gives later passes a known depth to test against.
        GXSetZMode(true, GX_ALWAYS, true);
        GXSetCullMode(GX_CULL_NONE);
        GXSetColorUpdate(true);
        GXSetAlphaUpdate(true);
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
        // A pass may leave other vertex attributes switched on. Clearing them first means each
        // vertex consists of exactly the position and colour sent below.
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        for (int half = 0; half < 2; ++half)
        {
            const Rgb& c = half ? right : left;
            const float x0 = half * 320.0f, x1 = x0 + 320.0f;
            // The depth goes in as the vertex z. A float holds every integer up to 2^24 exactly,
            // so 0x800000 or 0xFBFF arrives without rounding.
            const float z = float(half ? rightDepth : leftDepth);
            GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
            // Strip order, top left, top right, bottom left, bottom right, so that the two
            // triangles fill the whole half.
            for (const auto& [x, y] : {std::pair{x0, 0.0f}, {x1, 0.0f}, {x0, 480.0f}, {x1, 480.0f}})
            {
                GXPosition3f32(x, y, z);
                GXColor4u8(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), 255);
            }
            GXEnd();
        }
    }
    // Reads one pixel and drops its alpha. The buffer starts at zero so that a failed read
    // compares as black instead of garbage, and the check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    static Rgb pixel(uint16_t x, uint16_t y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(GXHostReadPixels(x, y, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2]};
    }
    // Allows 2 steps a channel for rounding in the 8-bit passes. Each channel is checked on its
    // own, so one failure does not hide the others.
    static void expectNear(const Rgb& got, const Rgb& want)
    {
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(got[c], want[c], 2) << "channel " << c;
        }
    }
};

// The expected colour is pixel * min(1, 2 * tint / 255). With tint 64, 200 becomes 200 * 128 /
// 255, about 100; with 32, 250 becomes about 63; with 255 the factor is capped at 1, so 40 stays
// 40 instead of doubling.
TEST_F(ClScreenEffectsTest, TintMultipliesEachChannelByTwiceItsValueUpToOne)
{
    struct Case
    {
        bool mOn;
        Rgb mTint, mLeft, mRight;
    };
    const Rgb left = {200, 100, 40}, right = {10, 250, 128};
    // Tint 128 is the neutral value, and 0 removes a channel. The last row pairs a black tint with
    // the switch off: if the pass ran anyway, the picture would turn black.
    const Case cases[] = {
        {true, {128, 128, 128}, left, right},
        {true, {0, 255, 255}, {0, 100, 40}, {0, 250, 128}},
        {true, {64, 32, 255}, {100, 25, 40}, {5, 63, 128}},
        {false, {0, 0, 0}, left, right},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mTint[0] << "," << c.mTint[1] << "," << c.mTint[2] << " " << c.mOn);
        // The pass draws over the frame, so the scene is laid down again for each case; otherwise
        // the tints would multiply up.
        scene(left, right);
        ClTint::setParams(c.mOn, uint8_t(c.mTint[0]), uint8_t(c.mTint[1]), uint8_t(c.mTint[2]));
        ClTint::postPhase();
        expectNear(pixel(100, 200), c.mLeft);
        expectNear(pixel(500, 200), c.mRight);
    }
}

// The expected colour is pixel + colour * green / 255, with the pixel's own green as the weight
// for all three channels.
TEST_F(ClScreenEffectsTest, ContrastAddsItsColourByEachPixelsGreen)
{
    struct Case
    {
        bool mOn;
        Rgb mColour, mLeft, mRight;
    };
    // Green 0 on the left takes nothing; green 128 on the right half the colour.
    const Rgb left = {200, 0, 40}, right = {10, 128, 20};
    // In the second row the right half gains 100 * 128 / 255, about 50, in red (10 to 60) and
    // about 100 in blue (20 to 120), while its green gains nothing. The first row shows that a
    // black colour changes nothing even with the pass on.
    const Case cases[] = {
        {true, {0, 0, 0}, left, right},
        {true, {100, 0, 200}, left, {60, 128, 120}},
        {false, {100, 0, 200}, left, right},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mColour[0] << "," << c.mColour[2] << " " << c.mOn);
        scene(left, right);
        ClContrast::enable(c.mOn);
        ClContrast::setColor(uint8_t(c.mColour[0]), uint8_t(c.mColour[1]), uint8_t(c.mColour[2]));
        ClContrast::postPhase();
        expectNear(pixel(100, 200), c.mLeft);
        expectNear(pixel(500, 200), c.mRight);
    }
}

// With blur b the result is new * (1 - b) + stored * b, and that result becomes the stored frame.
// This runs one sequence of frames, so each step depends on the draws before it.
TEST_F(ClScreenEffectsTest, MotionBlurSkipsItsFirstFrameThenKeepsItsShareOfTheStoredOne)
{
    const Rgb black = {0, 0, 0}, white = {200, 200, 200};
    // No blur stores nothing; the first frame with blur is drawn as it is and stored.
    ClMotionBlur::setBlur(0.0f);
    // This frame must not be stored. If it were, the black frame drawn next with blur 0.5 would
    // read back as 100 instead of 0.
    scene(white, white);
    ClMotionBlur::draw();
    ClMotionBlur::setBlur(0.5f);
    scene(black, black);
    ClMotionBlur::draw();
    expectNear(pixel(100, 200), black);
    // The next frame keeps half of the stored one.
    scene(white, white);
    ClMotionBlur::draw();
    expectNear(pixel(100, 200), {100, 100, 100});
    // And that blend is what is stored next.
    scene(white, white);
    // 200 * 0.5 + 100 * 0.5 gives 150. Had the unblended 200 been stored instead of the blend,
    // this would read 200.
    ClMotionBlur::draw();
    expectNear(pixel(100, 200), {150, 150, 150});
    // Back to no blur: the frame stays as drawn and nothing is kept.
    ClMotionBlur::setBlur(0.0f);
    // A stored frame that survived the zero blur would show in the final read: the old 150 would
    // give 175 and this black one 100, where 200 is expected.
    scene(black, black);
    ClMotionBlur::draw();
    ClMotionBlur::setBlur(0.5f);
    scene(white, white);
    ClMotionBlur::draw();
    expectNear(pixel(100, 200), white);
}
TEST_F(ClScreenEffectsTest, BloomAddsABlurredGlowAroundWhatIsBrighterThanItsCutoff)
{
    int sum = 0;
    for (int i = 0; i < ClLightBloom::scTaps; ++i)
    {
        sum += ClLightBloom::getTapWeights()[i];
    }
    EXPECT_EQ(sum, 250) << "each blur pass darkens a little, as stated";

    // Bright on the left, dark on the right.
    const Rgb bright = {250, 250, 250}, dark = {10, 40, 10};
    struct Case
    {
        bool mOn;
        unsigned char mCutoff;
        bool mGlows;
    };
    // The bright half is 250, so a cutoff of 255 leaves nothing to glow, while 128 lies between it
    // and the dark half's highest channel, 40. The middle case has the bloom switched off.
    for (const Case& c : {Case{true, 255, false}, Case{false, 128, false}, Case{true, 128, true}})
    {
        SCOPED_TRACE(testing::Message() << int(c.mCutoff) << " " << c.mOn);
        scene(bright, dark);
        ClLightBloom::setParams(255, 200, 100, c.mOn, c.mCutoff, false, 0, 0, 0, 0);
        ClLightBloom::postPhase();
        // The corner the passes work in is put back (and glows with the rest).
        const Rgb corner = pixel(10, 10);
        if (c.mGlows)
        {
            // Exact, since 250 plus the glow runs into the 255 limit in all three channels.
            EXPECT_EQ(corner, (Rgb{255, 255, 255}));
        }
        else
        {
            expectNear(corner, bright);
            expectNear(pixel(100, 300), bright);
        }
        // The halves meet at x 320, so the first sample is 10 pixels into the dark half and the
        // second 280 pixels, beyond the reach of the blur.
        const Rgb near = pixel(330, 240), far = pixel(600, 240);
        expectNear(far, dark);
        if (c.mGlows)
        {
            EXPECT_GT(near[0], far[0] + 40) << "just outside the bright half";
            // The dark colour has equal red and blue, so a difference here can only come from the
            // bloom's colour, 255 red against 100 blue.
            EXPECT_GT(near[0], near[2]) << "in the bloom's colour";
        }
        else
        {
            expectNear(near, dark);
        }
    }
}

TEST_F(ClScreenEffectsTest, TheBloomSpreadsAlikeOnEverySideOfABrightSquare)
{
    const Rgb dark = {10, 40, 10};
    scene(dark, dark);
    // A bright square in the middle of the picture.
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    // The square runs from 280 to 360 across and 200 to 280 down, centred on the 640 by 480 frame.
    // It relies on the vertex format and render state that scene() has just set.
    for (const auto& [x, y] : {std::pair{280.0f, 200.0f}, {360.0f, 200.0f}, {280.0f, 280.0f}, {360.0f, 280.0f}})
    {
        GXPosition3f32(x, y, 1.0f);
        GXColor4u8(250, 250, 250, 255);
    }
    GXEnd();
    ClLightBloom::setParams(255, 255, 255, true, 128, false, 0, 0, 0, 0);
    ClLightBloom::postPhase();
    // Pixels x and 639 - x mirror each other, and 268 + 371 is 639; likewise 191 + 288 is 479 down
    // the frame. A texel is 10 pixels wide and 7.5 high, so 11.5 pixels out across and 8.5 pixels
    // out down are both about 1.1 texels.
    const int left = pixel(268, 240)[0], right = pixel(371, 240)[0];
    // The same distance in work-texture texels: 64 across 640, 64 down 480.
    const int above = pixel(320, 191)[0], below = pixel(320, 288)[0];
    // Without these lower bounds a frame with no glow at all would pass the symmetry checks.
    EXPECT_GT(left, dark[0] + 40);
    EXPECT_GT(above, dark[0] + 40);
    EXPECT_NEAR(right, left, 6) << "no shift across";
    EXPECT_NEAR(below, above, 6) << "no shift down";
    // The settings are static and would outlive this test, so the bloom is switched off again.
    ClLightBloom::setParams(0, 0, 0, false, 128, false, 0, 0, 0, 0);
}

TEST_F(ClScreenEffectsTest, FogBlendsEachPixelWithTheTableEntryOfItsDepth)
{
    ClCamera camera;
    camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
    camera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
    const Rgb frame = {40, 160, 240};
    struct Case
    {
        const char* mWhat;
        float mDensity;
        uint32_t mDepth; // of the right half; the left half is near, past the pass's depth
        bool mFogged;
    };
    // The table index is bits 8 to 15 of the depth: 0x4000 gives 0x40, and 0xC0FF gives 0xC0 with
    // the low byte dropped. Larger depths are nearer, so 0xFD00 lies in front of the pass and
    // keeps its colour, as does the left half at 0x800000.
    const Case cases[] = {
        {"density 0 leaves the image", 0.0f, 0x4000, true},
        {"index 0x40", 1.0f, 0x4000, true},
        {"index 0xC0, thinner", 1.0f, 0xC0FF, true},
        {"index 0x02, nearly solid", 1.0f, 0x0280, true},
        {"index 0xFB, the pass's own depth", 1.0f, 0xFBFF, true},
        {"just nearer than the pass", 1.0f, 0xFD00, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        GXHostClearFrame();
        scene(frame, frame, 0x800000, c.mDepth);
        ClFog::setFunction(ClFog::FOG_LINEAR);
        ClFog::setEnable(true);
        ClFog::setState(camera);
        ClFog::updateParams(1.0f, c.mDensity, 200, 150, 100, 10, 20, 30, 0.0f);
        ClFog::tick(0.0f, true);
        // The table's texels have changed since the last draw. Dropping the cached textures makes
        // the draw sample the new ones.
        GXInvalidateTexAll();
        ClFog::draw(true);
        expectNear(pixel(100, 240), frame);
        // Four bytes an entry, read here as blue, green, red, alpha. It is fetched after tick so
        // that it reflects this case's parameters.
        const unsigned char* entry = ClFog::getTable() + 4 * ((c.mDepth >> 8) & 255);
        const int alpha = entry[3];
        const Rgb fog = {entry[2], entry[1], entry[0]};
        Rgb want;
        for (int k = 0; k < 3; ++k)
        {
            // Alpha is the frame's share, so 255 leaves the picture alone and 0 is solid fog. With
            // fog 200, frame 40 and alpha 128 this gives 30520 / 255, or 119; the truncation is
            // within expectNear's tolerance.
            want[k] = (fog[k] * (255 - alpha) + frame[k] * alpha) / 255;
        }
        if (c.mDensity == 0.0f)
        {
            EXPECT_EQ(alpha, 255);
        }
        else
        {
            // An alpha of 255 would make fog and frame look the same. Ruling it out means the
            // fogged cases prove that fog was drawn, and the last case that depth alone held it
            // back.
            EXPECT_LT(alpha, 255);
        }
        expectNear(pixel(500, 240), c.mFogged ? want : frame);
    }
    // The two textures alternate, so a second frame's table lands too.
    ClFog::updateParams(1.0f, 1.0f, 255, 0, 0, 255, 0, 0, 0.0f);
    ClFog::tick(0.0f, true);
    GXHostClearFrame();
    scene(frame, frame, 0x800000, 0x0280);
    GXInvalidateTexAll();
    ClFog::draw(true);
    // The frame's own red is only 40, so a value above 200 has to come from the new red table, at
    // index 0x02 where fog is nearly solid.
    EXPECT_GT(pixel(500, 240)[0], 200);
    ClFog::setEnable(false);
}

TEST_F(ClScreenEffectsTest, TheBackgroundGlowsInTheGeometryColourWherePastTheFarQuad)
{
    // Near scene on the left, background (depth 0) on the right.
    const Rgb dark = {10, 40, 10};
    struct Case
    {
        bool mBackground;
        int mGreenGain; // on the background, well away from the edge
    };
    // The intensity of 200 loses a little in each of two blurs: 200 * (250 / 255)^2 is about 192.
    // The ordinary bloom is off, so the gain can come only from the background glow.
    for (const Case& c : {Case{false, 0}, Case{true, 192}})
    {
        SCOPED_TRACE(c.mBackground);
        GXHostClearFrame();
        scene(dark, dark, 0x800000, 0);
        ClLightBloom::setParams(0, 0, 0, false, 128, c.mBackground, 200, 0, 255, 0);
        // Nothing is drawn between the two calls, so the depth that scene() wrote is what
        // separates background from near scene.
        ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles();
        ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles();
        expectNear(pixel(40, 240), dark);
        const Rgb background = pixel(600, 240);
        EXPECT_NEAR(background[1], dark[1] + c.mGreenGain, 6) << "the intensity blurred twice, in green";
        EXPECT_NEAR(background[0], dark[0], 2);
        if (!c.mBackground)
        {
            // Nothing to glow: not even the mask's clear ran.
            uint8_t rgba[4] = {};
            ASSERT_TRUE(GXHostReadPixels(600, 240, 1, 1, rgba));
            // scene() wrote alpha 255 everywhere, so any write to alpha by the passes would show
            // here.
            EXPECT_EQ(rgba[3], 255);
        }
        else
        {
            // This pixel is 10 pixels inside the background half, where the blur mixes in the
            // unlit near scene, so its glow is present but weaker than at x 600.
            const Rgb edge = pixel(330, 240);
            EXPECT_GT(edge[1], dark[1] + 10) << "the glow spreads past the edge";
            EXPECT_LT(edge[1], background[1]);
        }
    }
    ClLightBloom::setParams(0, 0, 0, false, 128, false, 0, 0, 0, 0);
}
} // namespace
