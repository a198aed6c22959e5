/*
 * Draws small scenes through the host's GX library and checks the pixels, depths, copied bytes and
 * counters that come out. A test sets state, sends vertices with the fixture's quad helpers and
 * reads the frame buffer back with pixel, which packs a pixel as 0xRRGGBBAA. Besides the picture,
 * many tests compare GXHostGetStats before and after a draw to prove that a program, texture or
 * display list was reused or rebuilt. GX state and the GL context are global and belong to one
 * thread at a time, so SetUp resets them before each test. Caches and counters are therefore
 * compared as differences.
 */
#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/VI/VI.h"
#include "support/DisplayListWriter.h"
#include "support/GXScreen.h"
#include "support/TextureWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// The common starting point: screen coordinates in pixels, a direct position and colour per
// vertex, and no depth test, so later draws simply cover earlier ones. A test that changes the
// vertex format must send vertices to match, because the helpers write a fixed sequence of
// attributes.
class GXScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GXHostReset();
        // Static, because the library is handed the address of this memory and the tests go on
        // drawing after SetUp has returned.
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        // Without a context no draw would reach the frame buffer, so the test stops here instead
        // of failing at every pixel.
        ASSERT_TRUE(GXHostHasContext());
        GXTestScreenState();
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetZMode(false, GX_ALWAYS, false);
    }

    // A screen rectangle as a four-vertex strip, clockwise on screen.
    static void quad(float x0, float y0, float x1, float y1, float z, uint32_t rgba)
    {
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
        // The strip order is top left, top right, bottom left, bottom right, giving two triangles
        // that share the diagonal. The right and bottom edges are exclusive: x from 10 to 15 fills
        // pixels 10 to 14.
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], z);
            GXColor1u32(rgba);
        }
        GXEnd();
    }

    // Position, colour and one texture coordinate, all direct.
    static void texturedFormat()
    {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        // GX_REPLACE outputs the texel itself, so the vertex colour, which still has to be sent,
        // does not affect the result.
        GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    }

    // Stretches the whole texture of map 0 over the rectangle, with s and t running from 0 to 1.
    // Needs texturedFormat first, as each vertex carries a texture coordinate that the plain
    // format does not expect. Corners go round the edge, as GX_QUADS wants, not in the zigzag of a
    // strip.
    static void texturedQuad(float x0, float y0, float x1, float y1)
    {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 1.0f);
            GXColor1u32(0xFFFFFFFF);
            GXTexCoord2f32(c[2], c[3]);
        }
        GXEnd();
    }

    // The 640 x 480 frame VI shows from `xfb`, RGBA.
    static std::vector<uint8_t> shownFrame(void* xfb)
    {
        // VI starts over on each call, so nothing configured for an earlier frame remains.
        VIHostReset();
        VIInit();
        VIConfigure(&GXNtsc480IntDf);
        VISetNextFrameBuffer(xfb);
        VISetBlack(false);
        // The settings above are only prepared until VIFlush hands them over, so it comes last
        // before the read.
        VIFlush();
        std::vector<uint8_t> frame;
        uint32_t width = 0, height = 0;
        VIHostReadFrame(frame, &width, &height);
        // The size is not returned; callers index the result as 640 x 480 with four bytes a pixel.
        return frame;
    }

    // Reads one frame buffer pixel as 0xRRGGBBAA. Hence `>> 24` in the tests is red, `>> 8` the
    // colour without alpha and `& 0xFF` the alpha. A failed read is reported but does not stop the
    // test; the bytes start as zero, so the value is defined even then.
    static uint32_t pixel(uint16_t x, uint16_t y)
    {
        uint8_t p[4] = {};
        EXPECT_TRUE(GXHostReadPixels(x, y, 1, 1, p));
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};
} // namespace

// Checks the edge rule every other test relies on: five pixels a side starting at (10, 20), so
// (14, 24) is the last one inside, and its neighbours to the right and below stay clear.
TEST_F(GXScene, AScreenQuadFillsItsPixels)
{
    quad(10, 20, 15, 25, 1.0f, 0xFF8000FF);
    EXPECT_EQ(pixel(10, 20), 0xFF8000FFu);
    EXPECT_EQ(pixel(14, 24), 0xFF8000FFu);
    EXPECT_EQ(pixel(15, 24), 0x00000000u);
    EXPECT_EQ(pixel(14, 25), 0x00000000u);
    EXPECT_EQ(pixel(9, 20), 0x00000000u);
}

// Takes one picture through the encoder, the texture object and the decoder for each format, and
// expects the same picture on screen. Black and white survive intensity, RGB565, palette and block
// compression exactly, so one set of expectations serves every format.
TEST_F(GXScene, EveryTexelFormatDrawsItsPattern)
{
    // A 4 x 4 pattern with one distinct texel per quadrant, drawn 64 x 64.
    std::vector<uint8_t> picture(4 * 4 * 4);
    const uint32_t quadrants[4] = {0xFFFFFFFF, 0x000000FF, 0x000000FF, 0xFFFFFFFF};
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            // The quadrant number is row half times two plus column half: x = 3, y = 0 gives 1, a
            // black texel.
            const uint32_t c = quadrants[(y / 2) * 2 + x / 2];
            for (int k = 0; k < 4; ++k)
            {
                picture[(y * 4 + x) * 4 + k] = uint8_t(c >> (24 - 8 * k));
            }
        }
    }
    const GXTexFmt formats[] = {GX_TF_I4,    GX_TF_I8,   GX_TF_IA4, GX_TF_IA8, GX_TF_RGB565, GX_TF_RGB5A3,
                                GX_TF_RGBA8, GX_TF_CMPR, GX_TF_C4,  GX_TF_C8,  GX_TF_C14X2};
    texturedFormat();
    for (GXTexFmt format : formats)
    {
        SCOPED_TRACE(format);
        const EncodedTexture t = TextureWriter::encode(picture, 4, 4, format, GX_TL_RGB565);
        ASSERT_FALSE(t.mTexels.empty());
        GXTlutObj tlut;
        GXInitTlutObj(&tlut, t.mPalette.data(), GX_TL_RGB565, t.mPaletteEntries);
        GXLoadTlut(&tlut, GX_TLUT0);
        GXTexObj obj;
        GXInitTexObjCI(&obj, t.mTexels.data(), 4, 4, format, GX_CLAMP, GX_CLAMP, false, GX_TLUT0);
        // Nearest filtering keeps texels from mixing at the quadrant borders.
        GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
        GXLoadTexObj(&obj, GX_TEXMAP0);
        texturedQuad(0, 0, 64, 64);
        // Each texel covers 16 x 16 pixels, so pixel 8 is in texel 0 and pixel 40 in texel 2, the
        // other half. The shift drops alpha, which differs between formats: an intensity format
        // gives black an alpha of 0.
        EXPECT_EQ(pixel(8, 8) >> 8, 0xFFFFFFu);
        EXPECT_EQ(pixel(40, 8) >> 8, 0u);
        EXPECT_EQ(pixel(8, 40) >> 8, 0u);
        EXPECT_EQ(pixel(40, 40) >> 8, 0xFFFFFFu);
    }
}

// Runs one combiner stage over known inputs and checks the red result. The ordinary operations
// compute (d plus or minus the mix of a and b by c, plus bias) times scale; a compare adds c to d
// when it holds and otherwise leaves d.
TEST_F(GXScene, TheCombinerBiasesScalesClampsAndCompares)
{
    struct Case
    {
        const char* mWhat;
        GXTevOp mOp;
        GXTevBias mBias;
        GXTevScale mScale;
        bool mClamp;
        GXColor mA, mB, mC, mD; // a and b from registers, c from konst, d from register 2
        uint8_t mRed;
    };
    // Further cases by their numbers: (10 + 50) * 2 = 120; (100 + 128) / 2 = 114; 100 * 4 = 400
    // clamps to 255; 50 - 200 = -150 clamps to 0. The passing compares give 5 + 60 = 65, and 100 >
    // 100 fails, leaving 5.
    const Case cases[] = {
        // c counts 255 as all of b, so 128 weighs 129/256.
        {"lerp halfway",
         GX_TEV_ADD,
         GX_TB_ZERO,
         GX_CS_SCALE_1,
         true,
         {0, 0, 0, 0},
         {200, 0, 0, 0},
         {128, 0, 0, 0},
         {0, 0, 0, 0},
         101},
        {"plus d, scale 2",
         GX_TEV_ADD,
         GX_TB_ZERO,
         GX_CS_SCALE_2,
         true,
         {0, 0, 0, 0},
         {50, 0, 0, 0},
         {255, 0, 0, 0},
         {10, 0, 0, 0},
         120},
        {"bias half, halved",
         GX_TEV_ADD,
         GX_TB_ADDHALF,
         GX_CS_DIVIDE_2,
         true,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {100, 0, 0, 0},
         114},
        {"clamped high",
         GX_TEV_ADD,
         GX_TB_ZERO,
         GX_CS_SCALE_4,
         true,
         {0, 0, 0, 0},
         {100, 0, 0, 0},
         {255, 0, 0, 0},
         {0, 0, 0, 0},
         255},
        {"subtract clamps at 0",
         GX_TEV_SUB,
         GX_TB_ZERO,
         GX_CS_SCALE_1,
         true,
         {0, 0, 0, 0},
         {200, 0, 0, 0},
         {255, 0, 0, 0},
         {50, 0, 0, 0},
         0},
        {"compare R8 greater passes c",
         GX_TEV_COMP_R8_GT,
         GX_TB_ZERO,
         GX_CS_SCALE_1,
         true,
         {200, 0, 0, 0},
         {100, 0, 0, 0},
         {60, 0, 0, 0},
         {5, 0, 0, 0},
         65},
        {"compare R8 greater fails",
         GX_TEV_COMP_R8_GT,
         GX_TB_ZERO,
         GX_CS_SCALE_1,
         true,
         {100, 0, 0, 0},
         {100, 0, 0, 0},
         {60, 0, 0, 0},
         {5, 0, 0, 0},
         5},
        {"compare R8 equal",
         GX_TEV_COMP_R8_EQ,
         GX_TB_ZERO,
         GX_CS_SCALE_1,
         true,
         {100, 0, 0, 0},
         {100, 0, 0, 0},
         {60, 0, 0, 0},
         {5, 0, 0, 0},
         65},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        GXSetTevColor(GX_TEVREG0, c.mA);
        GXSetTevColor(GX_TEVREG1, c.mB);
        GXSetTevColor(GX_TEVREG2, c.mD);
        GXSetTevKColor(GX_KCOLOR0, c.mC);
        GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
        // The inputs in order a, b, c, d are register 0, register 1, konst and register 2,
        // matching where the case's colours were just loaded.
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_C0, GX_CC_C1, GX_CC_KONST, GX_CC_C2);
        GXSetTevColorOp(GX_TEVSTAGE0, c.mOp, c.mBias, c.mScale, c.mClamp, GX_TEVPREV);
        quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
        EXPECT_EQ(pixel(4, 4) >> 24, c.mRed);
    }
    // A second stage reads the first one's result from the previous register.
    GXSetNumTevStages(2);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevColorIn(GX_TEVSTAGE1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevColorOp(GX_TEVSTAGE1, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2, true, GX_TEVPREV);
    quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
    // Stage 0 still holds the last case, the equal compare that gives 65, and stage 1 doubles it
    // to 130. Reordering the cases changes this number.
    EXPECT_EQ(pixel(4, 4) >> 24, 130u);
}

// Checks the lighting sum per channel: ambient plus each light's colour times its clamped cosine,
// and then a specular highlight formed by the angle attenuation. The material is white, so the
// light sum appears unchanged in the pixel.
TEST_F(GXScene, TwoLightsGiveClampedDiffuseAndSpecular)
{
    // A quad facing the viewer (normal +z), lit in view space.
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetChanCtrl(GX_COLOR0, true, GX_SRC_REG, GX_SRC_REG, GX_LIGHT0 | GX_LIGHT1, GX_DF_CLAMP, GX_AF_NONE);
    // Alpha is not lit; it comes straight from the material register.
    GXSetChanCtrl(GX_ALPHA0, false, GX_SRC_REG, GX_SRC_REG, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{20, 20, 20, 255});
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    // Draws the same 8 x 8 square with a chosen normal in the x-z plane. The colour is still sent
    // because the vertex format contains it, though the channel takes its material from the
    // register.
    auto draw = [](float nx, float nz)
    {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 1.0f);
            GXNormal3f32(nx, 0, nz);
            GXColor1u32(0xFFFFFFFF);
        }
        GXEnd();
    };
    // Light 0 straight ahead (full), light 1 behind the surface (clamped to nothing).
    GXLightObj front, behind;
    // Clearing the objects first gives the fields that are not set below a known value.
    std::memset(&front, 0, sizeof(front));
    std::memset(&behind, 0, sizeof(behind));
    // Light 0 is so far away, 1000 units against a square 8 wide, that its direction is
    // practically the same at every corner.
    GXInitLightPos(&front, 4, 4, 1000);
    GXInitLightColor(&front, GXColor{100, 50, 0, 255});
    GXInitLightPos(&behind, 4, 4, -1000);
    GXInitLightColor(&behind, GXColor{0, 0, 200, 255});
    GXLoadLightObjImm(&front, GX_LIGHT0);
    GXLoadLightObjImm(&behind, GX_LIGHT1);
    draw(0, 1);
    // By channel: red 20 + 100 = 120 (0x78), green 20 + 50 = 70 (0x46), blue 20 (0x14). If light 1
    // were not clamped, it would pull blue below the ambient 20.
    EXPECT_EQ(pixel(4, 4) >> 8, 0x784614u); // ambient 20 + (100, 50, 0), blue only ambient

    // A normal at 60 degrees halves light 0.
    draw(std::sqrt(3.0f) / 2, 0.5f);
    // The normal's z of 0.5 is the cosine to light 0: 20 + 100 * 0.5 = 70.
    EXPECT_EQ(pixel(4, 4) >> 24, 70u);

    // Specular: light along the view axis with its half angle on the normal; a
    // tilted normal gives cos^2 through the angle attenuation.
    GXLightObj highlight;
    std::memset(&highlight, 0, sizeof(highlight));
    GXInitSpecularDirHA(&highlight, 0, 0, -1, 0, 0, 1);
    GXInitLightColor(&highlight, GXColor{200, 200, 200, 255});
    // The first three numbers are the angle polynomial 0 + 0x + 1x², the last three the distance
    // polynomial, constant 1. The attenuation is therefore the square of the cosine between normal
    // and half angle.
    GXInitLightAttn(&highlight, 0, 0, 1, 1, 0, 0);
    GXLoadLightObjImm(&highlight, GX_LIGHT2);
    GXSetChanCtrl(GX_COLOR0, true, GX_SRC_REG, GX_SRC_REG, GX_LIGHT2, GX_DF_NONE, GX_AF_SPEC);
    // With black ambient the pixel shows the highlight alone.
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 255});
    draw(0, 1);
    EXPECT_EQ(pixel(4, 4) >> 24, 200u);
    draw(std::sqrt(0.5f), std::sqrt(0.5f));
    // The cosine is the root of 0.5 and its square 0.5, so 200 becomes 100.
    EXPECT_EQ(pixel(4, 4) >> 24, 100u);
    draw(0, -1); // facing away: no highlight
    EXPECT_EQ(pixel(4, 4) >> 24, 0u);
}

// Draws a known source over a known destination in each blend mode and compares all four channels.
TEST_F(GXScene, BlendModesKeepTheConsoleMeanings)
{
    struct Case
    {
        const char* mWhat;
        GXBlendMode mMode;
        GXBlendFactor mSource, mDestination;
        GXLogicOp mLogic;
        uint32_t mExpected; // over a destination of 0x80808080 with source 0x40C00080
    };
    // Worked by channel for subtract: 0x80 - 0x40 = 0x40, 0x80 - 0xC0 stops at 0, 0x80 - 0 = 0x80,
    // 0x80 - 0x80 = 0. The case passes zero factors and still gets this result, so subtract
    // ignores the factors. For add, 0xC0 + 0x80 saturates to 0xFF.
    const Case cases[] = {
        {"none writes the source", GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR, 0x40C00080},
        {"add", GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR, 0xC0FF80FF},
        {"source alpha over", GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR, 0x60A04080},
        {"subtract is destination minus source", GX_BM_SUBTRACT, GX_BL_ZERO, GX_BL_ZERO, GX_LO_CLEAR, 0x40008000},
        {"logic xor", GX_BM_LOGIC, GX_BL_ZERO, GX_BL_ZERO, GX_LO_XOR, 0xC0408000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The destination is laid down with blending off; otherwise the previous case's mode would
        // mix into it.
        GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);
        quad(0, 0, 8, 8, 1.0f, 0x80808080);
        GXSetBlendMode(c.mMode, c.mSource, c.mDestination, c.mLogic);
        quad(0, 0, 8, 8, 1.0f, 0x40C00080);
        const uint32_t got = pixel(4, 4);
        for (int k = 0; k < 4; ++k)
        {
            const int g = int(got >> (24 - 8 * k)) & 255, e = int(c.mExpected >> (24 - 8 * k)) & 255;
            // One step of tolerance covers rounding, as an alpha of 0x80 is 128/255 and not
            // exactly a half.
            EXPECT_NEAR(g, e, 1) << "channel " << k;
        }
    }
}

// Uses destination alpha as a counter around a middle value of 127, so that more faces behind than
// in front can still be represented.
TEST_F(GXScene, ShadowCountingInDestinationAlpha)
{
    // Clear alpha to 127 with colour writes off, then count faces by +-4.
    GXSetColorUpdate(false);
    GXSetAlphaUpdate(true);
    quad(0, 0, 16, 16, 1.0f, 0x0000007F);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    quad(0, 0, 8, 16, 1.0f, 0xFFFFFF04); // two faces in front on the left
    quad(0, 0, 8, 16, 1.0f, 0xFFFFFF04);
    GXSetBlendMode(GX_BM_SUBTRACT, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    quad(0, 0, 16, 16, 1.0f, 0xFFFFFF04); // one face behind everywhere
    // On the left 127 + 4 + 4 - 4 = 131; on the right, where no front face was drawn, 127 - 4 =
    // 123.
    EXPECT_EQ(pixel(4, 4) & 0xFF, 131u);
    EXPECT_EQ(pixel(12, 4) & 0xFF, 123u);
    EXPECT_EQ(pixel(4, 4) >> 8, 0u); // colour untouched
}

// The place of the depth test decides what a fragment dropped by the alpha test leaves behind.
// Tested before texturing it has already written its depth; tested after, it leaves nothing.
TEST_F(GXScene, AlphaCompareDropsFragmentsAndDepthBeforeTexturingStillWrites)
{
    GXSetZMode(true, GX_GEQUAL, true);
    for (bool before : {true, false})
    {
        SCOPED_TRACE(before);
        GXSetCopyClear(GXColor{0, 0, 0, 0}, 0);
        static uint8_t sXfb[640 * 2 * 16];
        // A 16 x 16 source covers the quads drawn here, so the copy clears the pixels this test
        // reads.
        GXSetDispCopySrc(0, 0, 16, 16);
        GXSetDispCopyDst(16, 16);
        GXCopyDisp(sXfb, true); // clears colour and depth 0
        GXSetZCompLoc(before);
        // Passes alpha above 128. The first quad's 0x40 is 64 and is dropped, while the later
        // quads have 255.
        GXSetAlphaCompare(GX_GREATER, 128, GX_AOP_AND, GX_ALWAYS, 0);
        quad(0, 0, 8, 8, 1000.0f, 0xFF000040); // dropped by the alpha test
        EXPECT_EQ(pixel(4, 4), 0u);
        EXPECT_EQ(GXHostReadDepth(4, 4), before ? 1000u : 0u);
        quad(0, 0, 8, 8, 10.0f, 0x00FF00FF); // passes alpha, behind the dropped one's depth
        // With the early test, depth 1000 is already stored and 10 fails GX_GEQUAL, so the pixel
        // stays clear. With the late test the stored depth is still 0 and green is drawn.
        EXPECT_EQ(pixel(4, 4), before ? 0u : 0x00FF00FFu);
        // Passing fragments in front draw their colour: the depth pass and
        // the colour pass place them at exactly the same depth.
        quad(0, 0, 8, 8, 2000.0f, 0x0000FFFF);
        EXPECT_EQ(pixel(4, 4), 0x0000FFFFu);
        EXPECT_EQ(GXHostReadDepth(4, 4), 2000u);
        GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    }
}

// An early depth test combined with an alpha test needs a depth pass and a colour pass. The
// program counter shows that the depth pass is shared between combiners, and the pixels show that
// both passes agree on depth.
TEST_F(GXScene, TheDepthPassBeforeTexturingIsOneProgramForEveryCombiner)
{
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetZCompLoc(true);
    GXSetAlphaCompare(GX_GREATER, 128, GX_AOP_AND, GX_ALWAYS, 0);
    // Combiners no earlier run built (programs live as long as the context):
    // the rasterised white through a swap table picked by the run.
    static uint32_t sRun = 0;
    // Turns a number into a swap table, two bits for each of red, green and blue: 6 is binary 00
    // 01 10, so red reads blue, green reads green and blue reads red. White looks the same through
    // any of them. Six bits are used, so numbers 64 apart give the same table.
    const auto swapFor = [](uint32_t n)
    {
        GXSetTevSwapModeTable(GX_TEV_SWAP1, GXTevColorChan(n & 3), GXTevColorChan(n >> 2 & 3),
                              GXTevColorChan(n >> 4 & 3), GX_CH_ALPHA);
    };
    // Counting up gives each run the numbers 2n and 2n + 1, so repeating the test in one process
    // still meets tables that have not been built: 2 and 3, then 4 and 5.
    ++sRun;
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP1, GX_TEV_SWAP0);
    swapFor(2 * sRun);
    quad(0, 0, 8, 8, 100.0f, 0xFFFFFFFF);
    const uint32_t built = GXHostGetStats().mProgramsBuilt;
    // The count was taken after the first draw, which already includes the depth program. Only
    // what the second table adds is measured.
    swapFor(2 * sRun + 1);
    quad(8, 0, 16, 8, 100.0f, 0xFFFFFFFF);
    // The second combiner's colour program; its depth pass is the first's.
    EXPECT_EQ(GXHostGetStats().mProgramsBuilt, built + 1);
    EXPECT_EQ(pixel(4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(12, 4), 0xFFFFFFFFu);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);

    // In perspective too the colour pass lands on the depth laid down.
    Mtx44 p = {};
    p[0][0] = 1.0f;
    p[1][1] = 1.0f;
    p[2][2] = 0.1f;
    p[2][3] = 0.3f;
    p[3][2] = -1.0f;
    // Depth now comes from a division by w, here 7.7, and does not land on a round value. If the
    // colour pass computed a slightly smaller depth than the depth pass, GX_GEQUAL would reject
    // its pixels.
    GXSetProjection(p, GX_PERSPECTIVE);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const auto& c : corners)
    {
        GXPosition3f32(c[0] * 7.3f, c[1] * 5.1f, -7.7f);
        GXColor1u32(0x00FF00FF);
    }
    GXEnd();
    EXPECT_EQ(pixel(320, 240), 0x00FF00FFu);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
}

// A selection that no combiner input reads must not enter the key a program is looked up by. The
// counter proves the sharing, and the pixels prove that leaving the selection out changes nothing.
TEST_F(GXScene, SelectionsNoInputReadsShareAProgramAndDrawTheSame)
{
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR); // reads the rasterised colour only
    quad(0, 0, 8, 8, 1.0f, 0x3366CCFF);
    const uint32_t built = GXHostGetStats().mProgramsBuilt;
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K1);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K2_A);
    GXSetTevSwapModeTable(GX_TEV_SWAP3, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE, GX_CH_BLUE);
    quad(8, 0, 16, 8, 1.0f, 0x3366CCFF);
    // The konst selections and swap table 3 were changed, but GX_PASSCLR reads neither konst nor
    // that table, so the first program serves again.
    EXPECT_EQ(GXHostGetStats().mProgramsBuilt, built);
    EXPECT_EQ(pixel(4, 4), 0x3366CCFFu);
    EXPECT_EQ(pixel(12, 4), 0x3366CCFFu);

    // A stage reading konst alone leaves the channel out; the konst it reads counts.
    GXSetTevKColor(GX_KCOLOR1, GXColor{10, 20, 30, 40});
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K1_A);
    quad(0, 8, 8, 16, 1.0f, 0x3366CCFF);
    const uint32_t withKonst = GXHostGetStats().mProgramsBuilt;
    // The stage now reads konst for both colour and alpha, so another rasterised channel makes no
    // difference to it.
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR1A1);
    quad(8, 8, 16, 16, 1.0f, 0x3366CCFF);
    EXPECT_EQ(GXHostGetStats().mProgramsBuilt, withKonst);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_4_8);
    quad(16, 8, 24, 16, 1.0f, 0x3366CCFF);
    // Konst 1 is (10, 20, 30, 40), or 0x0A141E28. The colour selection still dates from above,
    // where it was set while nothing read it.
    EXPECT_EQ(pixel(4, 12), 0x0A141E28u);
    EXPECT_EQ(pixel(12, 12), 0x0A141E28u);
    // The constant 4/8 gives 128 in each colour channel; the alpha selection is unchanged and
    // stays 40 (0x28).
    EXPECT_EQ(pixel(20, 12), 0x80808028u);
}

// Draws one shape of each winding in every cull mode. Clockwise on screen is the front face:
// culling the back leaves the quad, culling the front leaves the triangle.
TEST_F(GXScene, CullingFollowsTheConsoleWinding)
{
    struct Case
    {
        GXCullMode mMode;
        bool mClockwiseDrawn, mCounterDrawn;
    };
    const Case cases[] = {{GX_CULL_NONE, true, true},
                          {GX_CULL_BACK, true, false},
                          {GX_CULL_FRONT, false, true},
                          {GX_CULL_ALL, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        // The frame is cleared per case, since a culled shape would otherwise still show the
        // previous case's pixels.
        GXHostClearFrame();
        GXSetCullMode(c.mMode);
        quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF); // clockwise on screen
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
        // Top left, bottom left, top right: counter-clockwise on screen, where y grows downwards.
        GXPosition3f32(20, 0, 1);
        GXColor1u32(0xFFFFFFFF);
        GXPosition3f32(20, 8, 1);
        GXColor1u32(0xFFFFFFFF);
        GXPosition3f32(28, 0, 1);
        GXColor1u32(0xFFFFFFFF);
        GXEnd();
        EXPECT_EQ(pixel(2, 2) != 0, c.mClockwiseDrawn);
        EXPECT_EQ(pixel(21, 2) != 0, c.mCounterDrawn);
    }
}

// A primitive sent again with the same bytes is drawn again from its first
// decode only while what it is read with stays: the format, the current
// matrix, and no array (whose bytes may have changed since).
TEST_F(GXScene, AnImmediatePrimitiveSentAgainReadsTheStateItIsSentWith)
{
    const uint32_t drawsBefore = GXHostGetStats().mDraws;
    quad(0, 0, 8, 8, 1.0f, 0xFF000080);
    quad(0, 0, 8, 8, 1.0f, 0xFF000080);
    // Both sends count as draws, even where the second one reuses the first one's decoded
    // vertices.
    EXPECT_EQ(GXHostGetStats().mDraws - drawsBefore, 2u);
    EXPECT_EQ(pixel(2, 2), 0xFF000080u);

    // The same bytes read as RGBX8: the alpha is full.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBX8, 0);
    quad(0, 0, 8, 8, 1.0f, 0xFF000080);
    EXPECT_EQ(pixel(2, 2), 0xFF0000FFu);
    // Back to RGBA8, so that the following steps differ from the first draw in just one thing
    // each.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);

    // The same bytes through another matrix slot: the square moves.
    Mtx moved;
    PSMTXIdentity(moved);
    // A shift of 20 in x puts the square on pixels 20 to 27.
    moved[0][3] = 20.0f;
    GXLoadPosMtxImm(moved, GX_PNMTX1);
    GXHostClearFrame();
    // Sent first through slot 0, so the second send has identical bytes right before it and
    // differs in the matrix slot alone.
    quad(0, 0, 8, 8, 1.0f, 0xFF000080);
    GXSetCurrentMtx(GX_PNMTX1);
    quad(0, 0, 8, 8, 1.0f, 0xFF000080);
    GXSetCurrentMtx(GX_PNMTX0);
    EXPECT_EQ(pixel(22, 2), 0xFF000080u);

    // Colours by index: the array's new bytes show though the stream is the same.
    uint8_t colours[] = {0x00, 0xFF, 0x00, 0xFF};
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX8);
    // One colour of four bytes; the size lets the library check an index against the array's end.
    GXHostSetArraySized(GX_VA_CLR0, colours, sizeof(colours), 4);
    // Sends the same corners and index 0 each time, so two calls produce identical streams and the
    // array alone can change the picture.
    const auto indexed = []
    {
        GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
        const float corners[4][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 1.0f);
            GXColor1x8(0);
        }
        GXEnd();
    };
    indexed();
    EXPECT_EQ(pixel(2, 2), 0x00FF00FFu);
    // Green becomes blue in place. The address, size and indices stay as they were, so comparing
    // the stream would not reveal the change.
    colours[0] = 0x00;
    colours[1] = 0x00;
    colours[2] = 0xFF;
    indexed();
    EXPECT_EQ(pixel(2, 2), 0x0000FFFFu);
}

// Fixes the direction and scale of depth: larger is nearer, in the perspective form and in an
// orthographic one where z is the stored number itself.
TEST_F(GXScene, NearerIsGreaterWithTheEngineProjectionAndOrthoFarDepthLandsOnTheValue)
{
    // The engine's perspective: the library's, with depth reversed (0 at near, -1 at far).
    const float n = 1.0f, f = 1000.0f, cot = 1.0f;
    Mtx44 p = {};
    // At distance n the third row gives 0 and at distance f it gives -f, which becomes -1 after
    // the division by w = -z.
    p[0][0] = cot * 0.75f;
    p[1][1] = cot;
    p[2][2] = f / (f - n);
    p[2][3] = f * n / (f - n);
    p[3][2] = -1.0f;
    GXSetProjection(p, GX_PERSPECTIVE);
    GXSetZMode(true, GX_GEQUAL, true);
    GXSetCopyClear(GXColor{0, 0, 0, 0}, 0);
    static uint8_t sXfb[640 * 2 * 480];
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    // The copy's clear sets the whole frame's depth to 0, the farthest value, so the first square
    // passes.
    GXCopyDisp(sXfb, true);
    // Scales the square with its distance, so it covers the same part of the screen at any z, and
    // the centre pixel belongs to all three squares.
    auto square = [](float z, uint32_t rgba)
    {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0] * -z, c[1] * -z, z);
            GXColor1u32(rgba);
        }
        GXEnd();
    };
    square(-100, 0x00FF00FF); // far
    const uint32_t farDepth = GXHostReadDepth(320, 240);
    square(-10, 0xFF0000FF); // near: greater, passes
    const uint32_t nearDepth = GXHostReadDepth(320, 240);
    square(-100, 0x0000FFFF); // far again: hidden
    EXPECT_EQ(pixel(320, 240), 0xFF0000FFu);
    // With n = 1 and f = 1000 the stored depth is about 151146 at distance 100 and about 1662607
    // at distance 10.
    EXPECT_GT(nearDepth, farDepth);
    // Depth after the division: 1 - f (d - n) / ((f - n) d) at distance d.
    EXPECT_NEAR(double(nearDepth), 16777215.0 * (1.0 - f * (10.0 - n) / ((f - n) * 10.0)), 2.0);

    // Orthographic with far -16777215: a vertex z is the stored 24-bit depth.
    Mtx44 o;
    C_MTXOrtho(o, 0, 480, 0, 640, 0, -16777215.0f);
    GXSetProjection(o, GX_ORTHOGRAPHIC);
    GXSetZMode(true, GX_ALWAYS, true);
    // 16777215 is the largest 24-bit value and a float still holds it exactly. GX_ALWAYS lets the
    // values be written whatever depth is already there.
    for (float z : {1.0f, 4096.0f, 16777215.0f})
    {
        quad(0, 0, 8, 8, z, 0xFFFFFFFF);
        EXPECT_EQ(GXHostReadDepth(4, 4), uint32_t(z));
    }
}

// Builds display lists by hand and checks four things: indexed reading, sharing of repeated
// vertices, an index outside its array and a list that ends too early.
TEST_F(GXScene, DisplayListsReadIndexedAttributesWithinTheirBounds)
{
    // Positions and colours from arrays (big-endian), 8- and 16-bit indices.
    std::vector<uint8_t> positions;
    // Appends x, y and z = 1 as big-endian floats, highest byte first whatever the host's own
    // order: 12 bytes, which is the stride given below.
    auto addPosition = [&positions](float x, float y)
    {
        for (float v : {x, y, 1.0f})
        {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            for (int k = 3; k >= 0; --k)
            {
                positions.push_back(uint8_t(bits >> (8 * k)));
            }
        }
    };
    addPosition(0, 0);
    addPosition(8, 0);
    addPosition(0, 8);
    addPosition(8, 8);
    // Entry 0 is green and entry 1 red.
    const uint8_t colours[] = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF};
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXHostSetArraySized(GX_VA_POS, positions.data(), uint32_t(positions.size()), 12);
    GXHostSetArraySized(GX_VA_CLR0, colours, sizeof(colours), 4);

    DisplayListWriter list;
    list.begin(GX_TRIANGLESTRIP, GX_VTXFMT1, 4);
    for (uint8_t i : {0, 1, 2, 3})
    {
        // A vertex takes three bytes, one for the position index and two for the colour index, in
        // the order of the attributes.
        list.index8(i).index16(i == 3 ? 1 : 0);
    }
    const std::vector<uint8_t> bytes = list.finish();
    // Lists are padded to 32-byte units: 3 header bytes and 4 * 3 vertex bytes make 15, which
    // become 32.
    ASSERT_EQ(bytes.size() % 32, 0u);
    GXCallDisplayList(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(pixel(1, 1), 0x00FF00FFu);
    // The pixel centre (7.5, 7.5) has 7/8 of the red corner's weight, about 223 of 255, so the
    // bound is 200 and not 255.
    EXPECT_GT(pixel(7, 7) >> 24, 200u); // the last vertex's colour through index 1

    // Triangles that name the same indices share one vertex each: a quad as
    // two triangles draws both and transforms four vertices.
    GXHostClearFrame();
    DisplayListWriter shared;
    shared.begin(GX_TRIANGLES, GX_VTXFMT1, 6);
    for (uint8_t i : {0, 1, 2, 2, 1, 3})
    {
        shared.index8(i).index16(0);
    }
    const std::vector<uint8_t> sharedBytes = shared.finish();
    const uint32_t verticesBefore = GXHostGetStats().mVertices;
    GXCallDisplayList(sharedBytes.data(), uint32_t(sharedBytes.size()));
    // Six indices name four different vertices, and each is transformed once.
    EXPECT_EQ(GXHostGetStats().mVertices, verticesBefore + 4);
    EXPECT_EQ(pixel(1, 1), 0x00FF00FFu);
    EXPECT_EQ(pixel(7, 7), 0x00FF00FFu);

    // An index past its array drops the faces that use it; the others draw.
    GXHostClearFrame();
    DisplayListWriter bad;
    bad.begin(GX_TRIANGLES, GX_VTXFMT1, 6);
    // The first face uses positions 0, 1 and 2. The second names 9 in an array of four, so it must
    // vanish while the first is still drawn.
    for (uint8_t i : {0, 1, 2, 1, 9, 2})
    {
        bad.index8(i).index16(0);
    }
    const uint32_t badBefore = GXHostGetStats().mBadIndices;
    const std::vector<uint8_t> badBytes = bad.finish();
    GXCallDisplayList(badBytes.data(), uint32_t(badBytes.size()));
    EXPECT_EQ(GXHostGetStats().mBadIndices, badBefore + 1);
    EXPECT_EQ(pixel(1, 1), 0x00FF00FFu);
    // This pixel lies in the half of the square that the second face would have covered.
    EXPECT_EQ(pixel(7, 7), 0u);

    // A list cut inside a primitive draws nothing of it and is counted.
    GXHostClearFrame();
    const uint32_t listsBefore = GXHostGetStats().mBadLists;
    // Three header bytes, three whole vertices and one byte of the fourth: 13 bytes, where the
    // header announces four vertices and so 15.
    GXCallDisplayList(bytes.data(), 3 + 3 * 3 + 1);
    EXPECT_EQ(GXHostGetStats().mBadLists, listsBefore + 1);
    EXPECT_EQ(pixel(1, 1), 0u);
}

// A list in console memory is decoded, decoded and kept, then drawn from its
// buffers; what it reads changing (a write noted) makes it decode again.
TEST_F(GXScene, AListInConsoleMemoryIsKeptUntilWhatItReadsChanges)
{
    // Sets up the MEM2 arena that the allocations below come from.
    OSInit();
    auto* positions = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(4096, 4096));
    auto* colours = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(4096, 4096));
    auto* list = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(4096, 4096));
    ASSERT_TRUE(positions && colours && list);
    DisplayListWriter corners;
    for (float v : {0.f, 0.f, 1.f, 8.f, 0.f, 1.f, 0.f, 8.f, 1.f, 8.f, 8.f, 1.f})
    {
        corners.f32(v);
    }
    std::memcpy(positions, corners.bytes().data(), corners.bytes().size());
    const uint8_t rgba[] = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
    std::memcpy(colours, rgba, sizeof(rgba));
    // The flush is how a write to console memory is noted. Data changed without one could leave a
    // kept list in use.
    DCFlushRange(positions, 4096);
    DCFlushRange(colours, 4096);
    // A quad of vertices 0-3 in colour `c`, and a face naming a position past the array.
    uint32_t size = 0;
    // Writes a list of three triangles and flushes it. All vertices use colour index `c`, and
    // index 200 lies beyond the four positions. `size` is captured by reference, so later calls
    // draw the length that was last written.
    const auto writeList = [list, &size](uint16_t c)
    {
        DisplayListWriter w;
        w.begin(GX_TRIANGLES, GX_VTXFMT1, 9);
        for (uint8_t i : {0, 1, 2, 2, 1, 3, 0, 1, 200})
        {
            w.index8(i).index16(c);
        }
        const std::vector<uint8_t> bytes = w.finish();
        std::memcpy(list, bytes.data(), bytes.size());
        DCFlushRange(list, uint32_t(bytes.size()));
        size = uint32_t(bytes.size());
    };
    writeList(0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
    GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXHostSetArraySized(GX_VA_POS, positions, 48, 12);
    GXHostSetArraySized(GX_VA_CLR0, colours, sizeof(rgba), 4);

    // Every call draws and counts the same; how many came from kept buffers.
    const auto call = [&]
    {
        GXHostClearFrame();
        const GXHostStats before = GXHostGetStats();
        GXCallDisplayList(list, size);
        const GXHostStats& after = GXHostGetStats();
        EXPECT_EQ(after.mVertices - before.mVertices, 5u); // the bad one too
        EXPECT_EQ(after.mBadIndices - before.mBadIndices, 1u);
        return after.mKeptListDraws - before.mKeptListDraws;
    };
    // The first call decodes and the second decodes and keeps, so neither counts; the third is the
    // first one drawn from buffers.
    EXPECT_EQ(call() + call(), 0u);
    EXPECT_EQ(call(), 1u);
    EXPECT_EQ(pixel(7, 7), 0x00FF00FFu);

    // A kept list captured and replayed draws the same.
    GXHostCaptureDraws(true);
    EXPECT_EQ(call(), 1u);
    GXHostCaptureDraws(false);
    // Cleared after the capture ends, so the pixel below can only come from the replay.
    GXHostClearFrame();
    GXHostReplayDraws();
    EXPECT_EQ(pixel(7, 7), 0x00FF00FFu);

    // What the list reads changes: decoded again, and kept again at the next call.
    struct Change
    {
        // The changes run in order and build on one another: the format change is seen through
        // colour index 2, which the rewritten list selected.
        const char* mWhat;
        std::function<void()> mApply;
        uint32_t mColour;
    } changes[] = {
        {"the colour array rewritten",
         [colours]
         {
             // Three bytes of entry 0 change and its alpha stays 0xFF, hence 0x808080FF.
             std::memset(colours, 0x80, 3);
             DCFlushRange(colours, 4);
         },
         0x808080FFu},
        {"the list rewritten", [&writeList] { writeList(2); }, 0x0000FFFFu},
        {"the colour format changed", [] { GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_CLR0, GX_CLR_RGB, GX_RGB565, 0); },
         0x000000FFu},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.mWhat);
        c.mApply();
        EXPECT_EQ(call(), 0u);
        EXPECT_EQ(pixel(7, 7), c.mColour);
        // Of these two calls the first decodes and keeps the list again, and the second draws from
        // the buffers, so the sum is 1.
        EXPECT_EQ(call() + call(), 1u);
        EXPECT_EQ(pixel(7, 7), c.mColour);
    }

    // A list in host memory has no write generation: it is decoded at every call.
    const std::vector<uint8_t> host(list, list + size);
    const uint32_t kept = GXHostGetStats().mKeptListDraws;
    for (int i = 0; i < 3; ++i)
    {
        GXCallDisplayList(host.data(), size);
    }
    EXPECT_EQ(GXHostGetStats().mKeptListDraws, kept);
    OSInit();
}

// Follows a texture copy from the frame buffer through its stages: waiting on the GPU, drawn as a
// texture, written to memory on a flush, and read in a different shape. The display copy and its
// clear come last.
TEST_F(GXScene, CopiesWriteTexelsAndTheShownFrame)
{
    quad(0, 0, 8, 8, 1.0f, 0x3366CCFF);
    quad(8, 0, 16, 8, 1.0f, 0xFFFFFF80);
    // The copies that follow pass false for clearing, so this blue should not appear anywhere.
    GXSetCopyClear(GXColor{0, 0, 255, 255}, 0);

    // An RGBA8 copy stays on the GPU: drawn back from its address without a
    // decode, its bytes untouched until flushed.
    std::vector<uint8_t> texels(GXGetTexBufferSize(16, 8, GX_TF_RGBA8, false, 0), 0xEE);
    GXSetTexCopySrc(0, 0, 16, 8);
    GXSetTexCopyDst(16, 8, GX_TF_RGBA8, false);
    GXCopyTex(texels.data(), false);
    // The filler is still there, so the copy has not written to memory yet.
    EXPECT_EQ(texels[0], 0xEE);
    texturedFormat();
    GXTexObj obj;
    GXInitTexObj(&obj, texels.data(), 16, 8, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    const uint32_t decodes = GXHostGetStats().mTextureDecodes;
    for (int frame = 0; frame < 3; ++frame)
    {
        // Invalidating normally makes textures be checked against memory. The memory still holds
        // filler, so a check that led to a decode would draw the wrong picture.
        GXInvalidateTexAll();
        texturedQuad(100, 100, 116, 108);
    }
    EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes);
    EXPECT_EQ(pixel(101, 101), 0x3366CCFFu);

    // Flushed, the bytes are the console's RGBA8 tiles, and so are those of a
    // copy into another format, which also waits for its flush.
    GXHostFlushCopies(texels.data(), uint32_t(texels.size()));
    std::vector<uint8_t> decoded(16 * 8 * 4);
    ASSERT_TRUE(
        GXHostDecodeTexels(texels.data(), uint32_t(texels.size()), 16, 8, GX_TF_RGBA8, nullptr, decoded.data()));
    EXPECT_EQ((std::vector<uint8_t>(decoded.begin(), decoded.begin() + 4)),
              (std::vector<uint8_t>{0x33, 0x66, 0xCC, 0xFF}));
    // Texel (12, 2) lies in the second quad, whose alpha is 0x80.
    EXPECT_EQ(decoded[(2 * 16 + 12) * 4 + 3], 0x80);
    // Encoding the decoded picture must give back the same bytes, which proves the tile layout and
    // not just single texels.
    EXPECT_EQ(texels, TextureWriter::encode(decoded, 16, 8, GX_TF_RGBA8).mTexels);
    std::vector<uint8_t> intensity(GXGetTexBufferSize(16, 8, GX_TF_I8, false, 0));
    GXSetTexCopyDst(16, 8, GX_TF_I8, false);
    GXCopyTex(intensity.data(), false);
    EXPECT_EQ(intensity[0], 0);
    GXHostFlushCopies(intensity.data(), uint32_t(intensity.size()));
    // Intensity is computed from the copied colour; the buffer held 0 until the flush.
    EXPECT_EQ(intensity[0], GXHostLuma(0x33, 0x66, 0xCC));

    // A texture that names the copy's bytes otherwise (here its first tile
    // as 4 x 4) makes the copy write them first and reads them.
    std::fill(texels.begin(), texels.end(), 0);
    GXSetTexCopyDst(16, 8, GX_TF_RGBA8, false);
    GXCopyTex(texels.data(), false);
    // The same address as before, but 4 x 4 instead of 16 x 8, so the picture kept on the GPU does
    // not fit this texture.
    GXInitTexObj(&obj, texels.data(), 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    texturedQuad(100, 100, 104, 104);
    EXPECT_EQ(pixel(101, 101), 0x3366CCFFu);
    // An RGBA8 tile starts with alpha and red in pairs, so the first two bytes are 0xFF and 0x33.
    EXPECT_EQ(texels[0], 0xFF);
    EXPECT_EQ(texels[1], 0x33);

    // A copy with clear clears only then, to the clear colour set before it.
    GXSetCopyClear(GXColor{10, 20, 30, 255}, 0);
    // Setting a clear colour touches no pixel; the clear happens with the copy below.
    EXPECT_EQ(pixel(1, 1), 0x3366CCFFu);
    static uint8_t sXfb[640 * 2 * 480];
    std::memset(sXfb, 0, sizeof(sXfb));
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    GXCopyDisp(sXfb, true);
    // The clear colour 10, 20, 30 in hexadecimal is 0x0A141E.
    EXPECT_EQ(pixel(1, 1), 0x0A141EFFu);
    EXPECT_EQ(sXfb[0], 0) << "the shown frame waits on the GPU until something reads it";

    // VI shows the copied frame: the quad's colour within the frame buffer's precision.
    const std::vector<uint8_t> frame = shownFrame(sXfb);
    ASSERT_EQ(frame.size(), size_t(640) * 480 * 4);
    const uint8_t expected[3] = {0x33, 0x66, 0xCC};
    for (int k = 0; k < 3; ++k)
    {
        // Pixel (2, 2) lies inside the first quad. The shown frame has two bytes a pixel in a luma
        // and chroma form, so colours return with small errors.
        EXPECT_NEAR(frame[(2 * 640 + 2) * 4 + k], expected[k], 3);
    }
    EXPECT_NEAR(frame[(300 * 640 + 300) * 4], 0, 3);
}

// The shown frame's copy is issued at the frame buffer's next use, so the
// frame's last draws rasterize meanwhile: what follows the copy, a draw, a
// read, a texture copy or handing the context on, still finds the copy and
// its clear done first, and the shown frame holds only what came before.
TEST_F(GXScene, TheShownFramesCopyIsDoneBeforeWhatFollowsIt)
{
    static uint8_t sXfb[640 * 2 * 480];
    // Shows the frame through a restarted VI and returns the colour at x, y without alpha.
    const auto shown = [](int x, int y)
    {
        const std::vector<uint8_t> frame = shownFrame(sXfb);
        const uint8_t* p = &frame[(size_t(y) * 640 + size_t(x)) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Equal within 3 a channel, the error the two-byte frame format may add.
    const auto near = [](const std::vector<int>& got, const std::vector<int>& want)
    {
        for (size_t k = 0; k < 3; ++k)
        {
            if (std::abs(got[k] - want[k]) > 3)
            {
                return false;
            }
        }
        return true;
    };
    GXSetDispCopySrc(0, 0, 640, 480);
    GXSetDispCopyDst(640, 480);
    const std::vector<int> red{0xFF, 0, 0}, green{0, 0xFF, 0}, clearColour{10, 20, 30};
    // One action for each way to follow a copy: a draw, a read, a texture copy, and giving the
    // context away and taking it back. The main loop expects the same result after each.
    const std::function<void()> afterCopy[] = {
        [] { quad(0, 0, 8, 8, 1.0f, 0x00FF00FF); },
        [] { GXHostReadPixels(0, 0, 1, 1, std::vector<uint8_t>(4).data()); },
        []
        {
            // Static, because a texture copy can still be waiting to be written when the lambda
            // returns.
            static uint8_t sTexels[32 * 4 * 8 * 8];
            GXSetTexCopySrc(0, 0, 8, 8);
            GXSetTexCopyDst(8, 8, GX_TF_RGBA8, false);
            GXCopyTex(sTexels, false);
        },
        []
        {
            GXHostReleaseContext();
            GXSetCurrentGXThread();
        },
    };
    for (size_t i = 0; i < std::size(afterCopy); ++i)
    {
        SCOPED_TRACE(i);
        GXSetCopyClear(GXColor{0, 0, 0, 255}, 0);
        GXHostClearFrame();
        quad(0, 0, 16, 16, 1.0f, 0xFF0000FF);
        GXSetCopyClear(GXColor{10, 20, 30, 255}, 0);
        GXCopyDisp(sXfb, true);
        // The clear colour set after the copy is not the one it clears to.
        GXSetCopyClear(GXColor{200, 200, 200, 255}, 0);
        afterCopy[i]();
        // This pixel is outside the 8 x 8 square that the first action draws, so the clear colour
        // is expected after any action.
        EXPECT_EQ(pixel(12, 12), 0x0A141EFFu) << "cleared once copied";
        // Action 0 draws green after the clear; had the clear come late, it would have wiped the
        // square.
        EXPECT_EQ(pixel(4, 4), i == 0 ? 0x00FF00FFu : 0x0A141EFFu);
        // Still red, so neither the green draw nor the clear got into the frame that was copied
        // before them.
        EXPECT_TRUE(near(shown(4, 4), red));
        EXPECT_TRUE(near(shown(12, 12), red));
        EXPECT_TRUE(near(shown(300, 300), std::vector<int>{0, 0, 0}));
    }
    // A read of the shown frame alone issues the copy too.
    quad(0, 0, 16, 16, 1.0f, 0x00FF00FF);
    GXCopyDisp(sXfb, false);
    // No GX call comes between the copy and this read, so VI's read itself must bring the copy
    // about.
    EXPECT_TRUE(near(shown(4, 4), green));
    EXPECT_FALSE(near(shown(4, 4), clearColour));
}

// A captured frame's GL work replays without the library: the same pixels.
TEST_F(GXScene, ACapturedFrameReplaysItsDrawsAndCopies)
{
    GXHostCaptureDraws(true);
    // The capture takes in draws and copies in order. The textured quad further down depends on
    // this square having been copied first.
    quad(0, 0, 8, 8, 1.0f, 0x3366CCFF);
    std::vector<uint8_t> texels(GXGetTexBufferSize(8, 8, GX_TF_RGBA8, false, 0));
    GXSetTexCopySrc(0, 0, 8, 8);
    GXSetTexCopyDst(8, 8, GX_TF_RGBA8, false);
    GXCopyTex(texels.data(), false);
    texturedFormat();
    GXTexObj obj;
    GXInitTexObj(&obj, texels.data(), 8, 8, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    texturedQuad(20, 20, 28, 28);
    // A copy the GPU converts (to intensity) replays as that conversion, not as a blit of the colour.
    std::vector<uint8_t> intensity(GXGetTexBufferSize(8, 8, GX_TF_I8, false, 0));
    GXSetTexCopyDst(8, 8, GX_TF_I8, false);
    GXCopyTex(intensity.data(), false);
    GXTexObj grey;
    GXInitTexObj(&grey, intensity.data(), 8, 8, GX_TF_I8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&grey, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&grey, GX_TEXMAP0);
    texturedQuad(40, 40, 48, 48);
    const uint32_t greyPixel = pixel(44, 44);
    // Red equal to green shows that the texture is intensity, not the copied colour.
    EXPECT_EQ(greyPixel >> 24, (greyPixel >> 16) & 0xFF);
    EXPECT_NE(greyPixel, 0x3366CCFFu);
    GXHostCaptureDraws(false);
    // Three quads are counted; the two copies between them are replayed but are not draws.
    EXPECT_EQ(GXHostCapturedDraws(), 3u);
    GXHostClearFrame();
    GXHostReplayDraws();
    // The frame was cleared, so these pixels come from the replay. The second and third also need
    // the replayed copies.
    EXPECT_EQ(pixel(4, 4), 0x3366CCFFu);
    EXPECT_EQ(pixel(24, 24), 0x3366CCFFu);
    EXPECT_EQ(pixel(44, 44), greyPixel);
    GXHostCaptureDraws(true); // forgets the capture
    GXHostCaptureDraws(false);
    EXPECT_EQ(GXHostCapturedDraws(), 0u);
}

// Checks that returning to an earlier state builds no program, and that the call recorder lists
// calls in the order they were made.
TEST_F(GXScene, StatesCompileOnceAndTheRecorderKeepsTheCallOrder)
{
    quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumTevStages(2);
    quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
    // By now stage counts 1 and 2 have both been drawn, which are the two the loop alternates
    // between.
    const uint32_t built = GXHostGetStats().mProgramsBuilt;
    GXHostRecord(true);
    for (int i = 0; i < 10; ++i)
    {
        GXSetNumTevStages(uint8_t(1 + i % 2));
        quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
    }
    EXPECT_EQ(GXHostGetStats().mProgramsBuilt, built);
    ASSERT_GE(GXHostRecordedCount(), 3u);
    EXPECT_STREQ(GXHostRecordedCall(0), "GXSetNumTevStages");
    EXPECT_STREQ(GXHostRecordedCall(1), "GXBegin");
    // GXEnd directly follows GXBegin in the record, so the vertex calls between them are not
    // listed.
    EXPECT_STREQ(GXHostRecordedCall(2), "GXEnd");
    GXHostRecord(false);
}

// A GL context is current on one thread at a time, so its holder must release it before another
// thread can take it.
TEST_F(GXScene, TheContextIsHandedToAnotherThreadAndBack)
{
    GXHostReleaseContext();
    EXPECT_FALSE(GXHostHasContext());
    std::thread drawer(
        []
        {
            GXSetCurrentGXThread();
            EXPECT_TRUE(GXHostHasContext());
            quad(0, 0, 8, 8, 1.0f, 0x11223344);
            // Released before the thread ends; otherwise the main thread could not take it back
            // after the join.
            GXHostReleaseContext();
        });
    drawer.join();
    GXSetCurrentGXThread();
    ASSERT_TRUE(GXHostHasContext());
    EXPECT_EQ(pixel(4, 4), 0x11223344u);

    // A thread without the context draws nothing.
    std::thread outsider([] { quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF); });
    outsider.join();
    // The white quad sent without the context left the earlier colour in place.
    EXPECT_EQ(pixel(4, 4), 0x11223344u);
}

// Counts decodes across invalidations: an unchanged texture is only compared, a rewritten one is
// decoded again, and one left undrawn long enough is dropped.
TEST_F(GXScene, TexturesAreDecodedOnceAndAgainOnlyWhenTheirTexelsChanged)
{
    texturedFormat();
    EncodedTexture t = TextureWriter::encode(TextureWriter::solid(4, 4, 0xFF0000FF), 4, 4, GX_TF_RGBA8);
    GXTexObj obj;
    GXInitTexObj(&obj, t.mTexels.data(), 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    const uint32_t decodes = GXHostGetStats().mTextureDecodes;
    texturedQuad(0, 0, 8, 8);
    GXInvalidateTexAll();
    texturedQuad(0, 0, 8, 8); // unchanged texels: checked, not decoded
    EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 1);
    EXPECT_EQ(pixel(4, 4), 0xFF0000FFu);

    // Rewritten in place: seen after the next invalidation, as the texture cache would.
    const EncodedTexture green = TextureWriter::encode(TextureWriter::solid(4, 4, 0x00FF00FF), 4, 4, GX_TF_RGBA8);
    // The new texels have the same size, so the assignment writes into the storage whose address
    // `obj` holds. A texture at a new address would not test rewriting in place.
    t.mTexels = green.mTexels;
    GXInvalidateTexAll();
    texturedQuad(0, 0, 8, 8);
    EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 2);
    EXPECT_EQ(pixel(4, 4), 0x00FF00FFu);

    // A texture not drawn for many frames is let go and decoded again when drawn.
    for (int frame = 0; frame < 400; ++frame)
    {
        // Each invalidation counts as a frame passing for the texture cache, so nothing has to be
        // drawn to age it.
        GXInvalidateTexAll();
    }
    texturedQuad(0, 0, 8, 8);
    // The texels did not change this time; the third decode is due to the texture having been let
    // go.
    EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 3);
    EXPECT_EQ(pixel(4, 4), 0x00FF00FFu);
}

// Covers three steps of the colour path: channels swapped on input, constants as combiner inputs,
// and fog mixed in by distance.
TEST_F(GXScene, SwapTablesKonstSelectionsAndFogShapeTheColour)
{
    // The rasterised colour through swap table 1 (red spread over red, green, blue).
    GXSetTevSwapModeTable(GX_TEV_SWAP1, GX_CH_RED, GX_CH_RED, GX_CH_RED, GX_CH_ALPHA);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP1, GX_TEV_SWAP0);
    quad(0, 0, 8, 8, 1.0f, 0x40C0FFFF);
    // Red 0x40 is copied to green and blue, and alpha passes through.
    EXPECT_EQ(pixel(4, 4), 0x404040FFu);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);

    // Alpha from a konst channel and a konst fraction for colour.
    GXSetTevKColor(GX_KCOLOR2, GXColor{0, 0, 90, 0});
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K2_B);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_1_8);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_KONST);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    quad(0, 0, 8, 8, 1.0f, 0xFFFFFFFF);
    // 1/8 of full colour rounds to 32 (0x20), and alpha takes the blue of konst 2, 90 (0x5A).
    EXPECT_EQ(pixel(4, 4), 0x2020205Au);

    // Linear fog from 10 to 20 units away: half way at 15.
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    Mtx44 p = {};
    p[0][0] = 1.0f;
    p[1][1] = 1.0f;
    p[2][2] = 1.0f;
    p[2][3] = 0.1f;
    p[3][2] = -1.0f;
    GXSetProjection(p, GX_PERSPECTIVE);
    // Fog has to recover the distance from the stored depth, so it is given the near plane 0.1
    // that the projection uses.
    GXSetFog(GX_FOG_PERSP_LIN, 10, 20, 0.1f, 100, GXColor{0, 0, 255, 255});
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    const float corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const auto& c : corners)
    {
        // At distance 15 the corners divide to -1 and 1 and fill the view, and the whole quad lies
        // at one fog distance.
        GXPosition3f32(c[0] * 15, c[1] * 15, -15);
        GXColor1u32(0xFF0000FF);
    }
    GXEnd();
    const uint32_t fogged = pixel(320, 240);
    // (15 - 10) / (20 - 10) is a half: red falls from 255 to about 128 and blue rises to about
    // 128.
    EXPECT_NEAR(int(fogged >> 24), 128, 2);
    EXPECT_NEAR(int(fogged >> 8 & 255), 128, 2);
}

// Guards the cache of GL state. The steps change one setting after another and each must show in
// the picture; the whole run is then repeated with the cache forgotten before every draw and has
// to look the same.
TEST_F(GXScene, EqualStateIsSetOnceAndEveryChangeReachesGL)
{
    // A 2 x 2 texture (red, green over blue, white) across a 32 x 32 quad with
    // s running 0..2, sampled nearest: the wrap mode decides the right half.
    std::vector<uint8_t> picture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const EncodedTexture t = TextureWriter::encode(picture, 2, 2, GX_TF_RGBA8);
    texturedFormat();
    // Draws the 32 x 32 square with its left edge at x, so one pixel is 1/16 in s and 1/32 in t.
    const auto draw = [](float x)
    {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][4] = {{x, 0, 0, 0}, {x + 32, 0, 2, 0}, {x + 32, 32, 2, 1}, {x, 32, 0, 1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 1.0f);
            GXColor1u32(0xFFFFFFFF);
            GXTexCoord2f32(c[2], c[3]);
        }
        GXEnd();
    };
    struct Step
    {
        const char* mWhat;
        GXTexWrapMode mWrap;
        GXBlendMode mBlend;
        GXLogicOp mLogic;
        GXCullMode mCull;
        bool mColourUpdate;
        bool mScissored;               // the scissor leaves the quad out
        // The samples tell the wrap modes apart. Pixel 20 has s = 1.28: repeat reads 0.28, red;
        // clamp stays at the edge, green; mirror reads 0.72, green. Pixel 28 has s = 1.78, where
        // repeat gives green and mirror red.
        uint32_t mAt20, mAt28, mBelow; // pixels 20 and 28 across 4 down, and 4 across 20 down
    };
    constexpr uint32_t red = 0xFF0000FF, green = 0x00FF00FF, blue = 0x0000FFFF, white = 0xFFFFFFFF;
    constexpr uint32_t alphaOnly = 0x000000FF;
    const Step steps[] = {
        {"repeat", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, true, false, red, green, blue},
        {"clamp", GX_CLAMP, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, true, false, green, green, blue},
        {"repeat again", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, true, false, red, green, blue},
        {"mirror", GX_MIRROR, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, true, false, green, red, blue},
        {"front faces culled", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_FRONT, true, false, 0, 0, 0},
        {"colour writes off", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, false, false, alphaOnly, alphaOnly,
         alphaOnly},
        {"scissored out", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_NONE, true, true, 0, 0, 0},
        {"blend keeps the destination", GX_REPEAT, GX_BM_BLEND, GX_LO_COPY, GX_CULL_NONE, true, false, 0, 0, 0},
        {"logic set", GX_REPEAT, GX_BM_LOGIC, GX_LO_SET, GX_CULL_NONE, true, false, white, white, white},
        {"all back to the first", GX_REPEAT, GX_BM_NONE, GX_LO_COPY, GX_CULL_BACK, true, false, red, green, blue},
    };
    const auto run = [&](bool forgetEach)
    {
        GXHostClearFrame();
        for (size_t i = 0; i < std::size(steps); ++i)
        {
            const Step& s = steps[i];
            SCOPED_TRACE(s.mWhat);
            GXTexObj obj;
            GXInitTexObj(&obj, const_cast<uint8_t*>(t.mTexels.data()), 2, 2, GX_TF_RGBA8, s.mWrap, GX_CLAMP, false);
            GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
            GXLoadTexObj(&obj, GX_TEXMAP0);
            // The factors are zero for the source and one for the destination, so the blend step
            // leaves the cleared frame as it is. The other modes do not use them.
            GXSetBlendMode(s.mBlend, GX_BL_ZERO, GX_BL_ONE, s.mLogic);
            GXSetCullMode(s.mCull);
            GXSetColorUpdate(s.mColourUpdate);
            // Each step gets a column of its own, 40 pixels wide, so ten steps fill the 400 x 32
            // frame compared at the end.
            const uint16_t x = uint16_t(40 * i);
            if (s.mScissored)
            {
                GXSetScissor(x + 100, 100, 8, 8);
            }
            if (forgetEach)
            {
                // Forgetting makes the next draw set everything anew; a change the cache missed
                // would then show as a difference between the two runs.
                GXHostForgetGLState();
            }
            draw(float(x));
            // Restored right after the draw, so the scissored step does not cut off the next one.
            GXSetScissor(0, 0, 640, 480);
            EXPECT_EQ(pixel(x + 20, 4), s.mAt20);
            EXPECT_EQ(pixel(x + 28, 4), s.mAt28);
            EXPECT_EQ(pixel(x + 4, 20), s.mBelow);
        }
        std::vector<uint8_t> frame(400 * 32 * 4);
        EXPECT_TRUE(GXHostReadPixels(0, 0, 400, 32, frame.data()));
        return frame;
    };
    const std::vector<uint8_t> cached = run(false);
    EXPECT_EQ(cached, run(true)) << "the frame differs when every draw sets all of its state";

    // Drawing again with equal state makes no state call.
    const uint32_t before = GXHostGetStats().mStateChanges;
    draw(0);
    // The last step's texture, blend and cull settings are still in force, so there is nothing to
    // send to GL.
    EXPECT_EQ(GXHostGetStats().mStateChanges, before);

    // The texture let go and another made: the unit binds the new one.
    for (int frame = 0; frame < 400; ++frame)
    {
        GXInvalidateTexAll();
    }
    const EncodedTexture solidBlue = TextureWriter::encode(TextureWriter::solid(2, 2, blue), 2, 2, GX_TF_RGBA8);
    GXTexObj obj;
    GXInitTexObj(&obj, const_cast<uint8_t*>(solidBlue.mTexels.data()), 2, 2, GX_TF_RGBA8, GX_REPEAT, GX_CLAMP, false);
    GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    // GL may give a new texture the name of a deleted one. A remembered binding that went by the
    // name alone would skip the bind, and the old picture or none would be drawn.
    draw(0);
    EXPECT_EQ(pixel(20, 4), blue);
}

// An indirect stage reads offset texels, multiplies them by a matrix and adds the result to the
// stage's texture coordinate. The looked-up table shows its own index as a colour, so each pixel
// tells exactly which entry was read.
TEST_F(GXScene, IndirectStagesOffsetTheLookupByTheirTexels)
{
    // A table of 256 entries (row 0 of a 256 x 4 picture), entry i = (i, 255 - i, i ^ 0x55).
    std::vector<uint8_t> table(256 * 4 * 4);
    for (int y = 0; y < 4; ++y)
    {
        // The four rows are equal, so only the offset in s can change what is seen.
        for (int i = 0; i < 256; ++i)
        {
            uint8_t* t = &table[(y * 256 + i) * 4];
            t[0] = uint8_t(i);
            t[1] = uint8_t(255 - i);
            t[2] = uint8_t(i ^ 0x55);
            t[3] = 255;
        }
    }
    // Four offset texels across; red is never read.
    const uint8_t offsets[4][4] = {{9, 200, 3, 130}, {9, 17, 99, 140}, {9, 0, 250, 128}, {9, 255, 7, 200}};
    std::vector<uint8_t> offsetPicture(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            std::memcpy(&offsetPicture[(y * 4 + x) * 4], offsets[x], 4);
        }
    }
    const EncodedTexture tableTexels = TextureWriter::encode(table, 256, 4, GX_TF_RGBA8, GX_TL_RGB565);
    const EncodedTexture offsetTexels = TextureWriter::encode(offsetPicture, 4, 4, GX_TF_RGBA8, GX_TL_RGB565);
    GXTexObj tableObj, offsetObj;
    GXInitTexObj(&tableObj, tableTexels.mTexels.data(), 256, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&tableObj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXInitTexObj(&offsetObj, offsetTexels.mTexels.data(), 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&offsetObj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&tableObj, GX_TEXMAP0);
    GXLoadTexObj(&offsetObj, GX_TEXMAP1);
    texturedFormat();
    GXSetNumIndStages(1);
    // The offsets are read with the same coordinate as the table, so each offset texel rules 64 of
    // the 256 pixels.
    GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD0, GX_TEXMAP1);

    struct Case
    {
        const char* mWhat;
        float mRows[2][3];
        int8_t mScaleExp;
        GXIndTexBiasSel mBias;
        GXIndTexMtxID mMatrix;
        GXIndTexWrap mWrap;
        GXIndTexScale mCoordScale;
        int mEntry[4]; // the table entry each quarter of the strip shows
    };
    // Matrix columns multiply alpha, blue and green in that order, and the result is scaled by two
    // to the exponent. In the biased case (130 - 128) * 0.5 * 8 = 8, while 200 gives 288 and
    // clamps to the last entry, 255. An element of 1 is held as 1023/1024, so 130 becomes 129.87,
    // cut to 129.
    const Case cases[] = {
        {"green halved, exponent 1: the green byte",
         {{0, 0, 0.5f}, {0, 0, 0}},
         1,
         GX_ITB_NONE,
         GX_ITM_0,
         GX_ITW_0,
         GX_ITS_1,
         {200, 17, 0, 255}},
        {"alpha through matrix 2",
         {{0.5f, 0, 0}, {0, 0, 0}},
         1,
         GX_ITB_NONE,
         GX_ITM_2,
         GX_ITW_0,
         GX_ITS_1,
         {130, 140, 128, 200}},
        {"an element of 1 keeps 10 bits of fraction: 1023 / 1024",
         {{1, 0, 0}, {0, 0, 0}},
         0,
         GX_ITB_NONE,
         GX_ITM_2,
         GX_ITW_0,
         GX_ITS_1,
         {129, 139, 127, 199}},
        {"alpha biased by -128, times 4",
         {{0.5f, 0, 0}, {0, 0, 0}},
         3,
         GX_ITB_S,
         GX_ITM_1,
         GX_ITW_0,
         GX_ITS_1,
         {8, 48, 0, 255}},
        {"blue, the coordinates at half scale",
         {{0, 0.5f, 0}, {0, 0, 0}},
         1,
         GX_ITB_NONE,
         GX_ITM_0,
         GX_ITW_0,
         GX_ITS_2,
         {3, 3, 99, 99}},
        {"no matrix: the own coordinate wrapped at 16",
         {{0, 0, 0}, {0, 0, 0}},
         0,
         GX_ITB_NONE,
         GX_ITM_OFF,
         GX_ITW_16,
         GX_ITS_1,
         {8, 8, 8, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // GX_ITM_OFF names no matrix slot, so its rows are loaded into slot 0, which the stage
        // then does not use.
        GXSetIndTexMtx(c.mMatrix == GX_ITM_OFF ? GX_ITM_0 : c.mMatrix, c.mRows, c.mScaleExp);
        GXSetIndTexCoordScale(GX_INDTEXSTAGE0, c.mCoordScale, GX_ITS_1);
        // GX_ITW_0 reduces the own s coordinate to zero, so in the matrix cases the offset alone
        // selects the entry.
        GXSetTevIndirect(GX_TEVSTAGE0, GX_INDTEXSTAGE0, GX_ITF_8, c.mBias, c.mMatrix, c.mWrap, GX_ITW_0, false, false,
                         GX_ITBA_OFF);
        texturedQuad(0, 0, 256, 4);
        for (int q = 0; q < 4; ++q)
        {
            const int e = c.mEntry[q];
            // All three channels are derived from the entry, so a match in red by chance would
            // fail in green or blue.
            EXPECT_EQ(pixel(uint16_t(64 * q + 8), 1),
                      uint32_t(e) << 24 | uint32_t(255 - e) << 16 | uint32_t(e ^ 0x55) << 8 | 0xFFu)
                << "quarter " << q;
        }
    }
    // A direct stage again reads its own coordinate.
    GXSetTevDirect(GX_TEVSTAGE0);
    texturedQuad(0, 0, 256, 4);
    EXPECT_EQ(pixel(100, 1) >> 24, 100u);
    GXSetNumIndStages(0);
}

// For each copy format, at full and at half size, compares the GPU's conversion with the CPU
// encoder in two ways: drawn back as a texture and flushed to memory.
TEST_F(GXScene, CopiesInEveryFormatStayOnTheGPUAndFlushTheEncodersBytes)
{
    // A 32 x 16 picture of varied colours, alpha and depth.
    GXSetZMode(true, GX_ALWAYS, true);
    for (int y = 0; y < 16; y += 2)
    {
        for (int x = 0; x < 32; x += 2)
        {
            const uint32_t rgba = uint32_t(x * 8 + 3) << 24 | uint32_t(y * 16 + 5) << 16 |
                                  uint32_t((x * y * 5) & 255) << 8 | uint32_t((x * 37 + y * 11) & 255);
            quad(float(x), float(y), float(x + 2), float(y + 2), float(0x10203 * (x + 32 * y) + 17 * x), rgba);
        }
    }
    // One pixel apart inside each two by two, so halving averages.
    quad(1, 1, 2, 2, 5.0f, 0xFFFFFFFF);
    // The expected values start from what the frame buffer really holds, so its own rounding does
    // not count as an error of the copy.
    std::vector<uint8_t> source(32 * 16 * 4);
    ASSERT_TRUE(GXHostReadPixels(0, 0, 32, 16, source.data()));
    std::vector<uint32_t> depth(32 * 16);
    for (uint16_t y = 0; y < 16; ++y)
    {
        for (uint16_t x = 0; x < 32; ++x)
        {
            depth[y * 32u + x] = GXHostReadDepth(x, y);
        }
    }
    const GXTexFmt formats[] = {GX_TF_I4,     GX_TF_I8,    GX_TF_IA4, GX_TF_IA8, GX_TF_RGB565,
                                GX_TF_RGB5A3, GX_TF_RGBA8, GX_TF_Z8,  GX_TF_Z16, GX_TF_Z24X8};
    texturedFormat();
    for (const GXTexFmt format : formats)
    {
        for (const bool halve : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << (halve ? " halved" : ""));
            const uint16_t w = halve ? 16 : 32, h = halve ? 8 : 16;
            // What the CPU would write: the halved picture (a box filter of
            // colours, the top-left depth), encoded.
            std::vector<uint8_t> pixels(size_t(w) * h * 4);
            std::vector<uint32_t> depths(size_t(w) * h);
            for (int y = 0; y < h; ++y)
            {
                for (int x = 0; x < w; ++x)
                {
                    const int sx = halve ? 2 * x : x, sy = halve ? 2 * y : y;
                    depths[size_t(y) * w + x] = depth[size_t(sy) * 32 + sx];
                    for (int k = 0; k < 4; ++k)
                    {
                        const auto at = [&](int dx, int dy)
                        { return source[(size_t(sy + dy) * 32 + sx + dx) * 4 + k]; };
                        // The added 2 rounds the average to the nearest: 255, 0, 0, 0 gives 257 /
                        // 4 = 64, where plain division would give 63.
                        pixels[(size_t(y) * w + x) * 4 + k] =
                            halve ? uint8_t((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4) : at(0, 0);
                    }
                }
            }
            const uint32_t size = GXGetTexBufferSize(w, h, format, false, 0);
            std::vector<uint8_t> want(size);
            const bool isDepth = format == GX_TF_Z8 || format == GX_TF_Z16 || format == GX_TF_Z24X8;
            // Depth formats are encoded from the depth buffer, the others from colour.
            ASSERT_TRUE(isDepth ? GXHostEncodeDepth(depths.data(), w, h, format, want.data(), size)
                                : GXHostEncodeTexels(pixels.data(), w, h, format, want.data(), size));
            std::vector<uint8_t> texels(size, 0xEE);
            const uint32_t decodes = GXHostGetStats().mTextureDecodes;
            GXSetTexCopySrc(0, 0, 32, 16);
            GXSetTexCopyDst(w, h, format, halve);
            GXCopyTex(texels.data(), false);
            EXPECT_EQ(texels[0], 0xEE) << "nothing written before a flush";
            // Drawn back from its address: what decoding those bytes shows.
            GXTexObj obj;
            GXInitTexObj(&obj, texels.data(), w, h, format, GX_CLAMP, GX_CLAMP, false);
            GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
            GXLoadTexObj(&obj, GX_TEXMAP0);
            GXInvalidateTexAll();
            GXSetZMode(false, GX_ALWAYS, false);
            texturedQuad(100, 100, float(100 + w), float(100 + h));
            GXSetZMode(true, GX_ALWAYS, true);
            // No decode took place, so the quad was drawn from the copy kept on the GPU.
            EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes);
            std::vector<uint8_t> shown(size_t(w) * h * 4), decoded(size_t(w) * h * 4);
            ASSERT_TRUE(GXHostReadPixels(100, 100, w, h, shown.data()));
            ASSERT_TRUE(GXHostDecodeTexels(want.data(), size, w, h, format, nullptr, decoded.data()));
            // The frame buffer keeps the drawn alpha; compare colour.
            for (size_t i = 0; i < shown.size(); i += 4)
            {
                ASSERT_EQ(
                    std::vector<uint8_t>(shown.begin() + std::ptrdiff_t(i), shown.begin() + std::ptrdiff_t(i) + 3),
                    std::vector<uint8_t>(decoded.begin() + std::ptrdiff_t(i), decoded.begin() + std::ptrdiff_t(i) + 3))
                    << "texel " << i / 4;
            }
            GXHostFlushCopies(texels.data(), size);
            // Every byte counts here, including alpha, which the comparison of drawn colours left
            // out.
            EXPECT_EQ(texels, want);
        }
    }
}

// Looks for copies that lose low bits or take the wrong place. The rectangle starts at (40, 24),
// so an offset that is dropped or flipped gives other pixels.
TEST_F(GXScene, ConvertedCopiesOfARectangleAwayFromTheCornerKeepEveryBit)
{
    // Colours and depths over the whole range, a different one in each pixel
    // of a rectangle away from the buffer's corner; the top depth 0xFFFFFE is
    // left out (llvmpipe's sampler gives it as 0xFFFFFF).
    constexpr uint16_t scLeft = 40, scTop = 24, scWidth = 64, scHeight = 8;
    GXSetZMode(true, GX_ALWAYS, true);
    for (int y = 0; y < scHeight; ++y)
    {
        for (int x = 0; x < scWidth; ++x)
        {
            // Steps through the range by a large stride. The product may wrap in 32 bits, which is
            // defined for unsigned numbers, and the modulo keeps the result at 0xFFFFFD or below.
            // Pixel 0 gets 0xC00001.
            const uint32_t z = (uint32_t(x + scWidth * y) * 0x9E3779u + 0xC00001u) % 0xFFFFFEu;
            // The depth's 24 bits are also the colour, so pixel 0 is drawn as 0xC00001FF and the
            // colour copies cover the same range.
            quad(float(scLeft + x), float(scTop + y), float(scLeft + x + 1), float(scTop + y + 1), float(z),
                 z << 8 | 0xFFu);
        }
    }
    std::vector<uint32_t> depth(size_t(scWidth) * scHeight);
    for (uint16_t y = 0; y < scHeight; ++y)
    {
        for (uint16_t x = 0; x < scWidth; ++x)
        {
            depth[size_t(y) * scWidth + x] = GXHostReadDepth(uint16_t(scLeft + x), uint16_t(scTop + y));
        }
    }
    uint32_t topQuarter = 0;
    for (const uint32_t z : depth)
    {
        // 0xC00000 is three quarters of the 24-bit range, so this counts depths in the last
        // quarter.
        topQuarter += z >= 0xC00000u ? 1 : 0;
    }
    ASSERT_GT(topQuarter, 64u) << "the depths a rounding sampler would get wrong are there";
    // The rectangle copied in a format, flushed: its bytes.
    const auto copied = [&](GXTexFmt format, uint16_t w, uint16_t h, bool halve)
    {
        std::vector<uint8_t> texels(GXGetTexBufferSize(w, h, format, false, 0), 0xEE);
        GXSetTexCopySrc(scLeft, scTop, scWidth, scHeight);
        GXSetTexCopyDst(w, h, format, halve);
        GXCopyTex(texels.data(), false);
        GXHostFlushCopies(texels.data(), uint32_t(texels.size()));
        return texels;
    };
    std::vector<uint8_t> colour(size_t(scWidth) * scHeight * 4);
    ASSERT_TRUE(GXHostReadPixels(scLeft, scTop, scWidth, scHeight, colour.data()));
    for (const GXTexFmt format : {GX_TF_RGB565, GX_TF_I8})
    {
        SCOPED_TRACE(testing::Message() << "format " << int(format));
        const uint32_t size = GXGetTexBufferSize(scWidth, scHeight, format, false, 0);
        std::vector<uint8_t> want(size);
        ASSERT_TRUE(GXHostEncodeTexels(colour.data(), scWidth, scHeight, format, want.data(), size));
        EXPECT_EQ(copied(format, scWidth, scHeight, false), want);
    }
    // The depth copies run with sampling on and off, and both must give the same bytes as the
    // encoder.
    for (const bool sample : {true, false})
    {
        GXHostSampleDepthForCopies(sample);
        for (const GXTexFmt format : {GX_TF_Z24X8, GX_TF_Z16, GX_TF_Z8})
        {
            for (const bool halve : {false, true})
            {
                SCOPED_TRACE(testing::Message() << (sample ? "sampled" : "read out") << ", format " << int(format)
                                                << (halve ? " halved" : ""));
                const uint16_t w = halve ? scWidth / 2 : scWidth, h = halve ? scHeight / 2 : scHeight;
                std::vector<uint32_t> depths(size_t(w) * h);
                for (int y = 0; y < h; ++y)
                {
                    for (int x = 0; x < w; ++x)
                    {
                        // Halving depth takes the top-left pixel of each two by two and does not
                        // average: texel (3, 1) comes from pixel (6, 2).
                        depths[size_t(y) * w + x] = depth[size_t(halve ? 2 * y : y) * scWidth + (halve ? 2 * x : x)];
                    }
                }
                const uint32_t size = GXGetTexBufferSize(w, h, format, false, 0);
                std::vector<uint8_t> want(size);
                ASSERT_TRUE(GXHostEncodeDepth(depths.data(), w, h, format, want.data(), size));
                EXPECT_EQ(copied(format, w, h, halve), want);
            }
        }
    }
    // Sampling is left on, so the tests that follow do not inherit the switched-off setting.
    GXHostSampleDepthForCopies(true);
}

// A copy that waits for its flush can outlive the use of its memory. Once the CPU has written
// there, the waiting copy must neither be drawn nor overwrite the new bytes.
TEST_F(GXScene, ACopyTheCPUWroteOverSinceIsNeitherDrawnNorFlushed)
{
    OSInit();
    constexpr uint16_t scSide = 64;
    const uint32_t size = GXGetTexBufferSize(scSide, scSide, GX_TF_RGBA8, false, 0);
    // Console memory is needed here, because writes to it are noted through the cache flush.
    uint8_t* texels = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(size, 4096));
    ASSERT_NE(texels, nullptr);
    quad(0, 0, scSide, scSide, 1.0f, 0xFF0000FF);
    GXSetTexCopySrc(0, 0, scSide, scSide);
    GXSetTexCopyDst(scSide, scSide, GX_TF_RGBA8, false);
    GXCopyTex(texels, false);
    // The memory goes to a new owner, who writes a blue picture into it.
    std::vector<uint8_t> picture(size_t(scSide) * scSide * 4);
    for (size_t i = 0; i < picture.size(); i += 4)
    {
        picture[i + 2] = 255;
        picture[i + 3] = 255;
    }
    const std::vector<uint8_t> bytes = TextureWriter::encode(picture, scSide, scSide, GX_TF_RGBA8).mTexels;
    ASSERT_EQ(bytes.size(), size);
    std::memcpy(texels, bytes.data(), size);
    // This flush announces the new bytes; it is what sets them apart from memory the copy still
    // owns.
    DCFlushRange(texels, size);
    texturedFormat();
    GXTexObj obj;
    GXInitTexObj(&obj, texels, scSide, scSide, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    GXInvalidateTexAll();
    texturedQuad(100, 100, 164, 164);
    EXPECT_EQ(pixel(120, 120), 0x0000FFFFu) << "the new owner's picture, not the old copy";
    GXHostFlushCopies(texels, size);
    // The late flush of the range must leave the blue picture as written; the waiting red copy
    // would have replaced it.
    EXPECT_EQ(std::vector<uint8_t>(texels, texels + size), bytes);
    OSInit();
}

// A picture's rows come from the bottom; the copy keeps to the scissor, at
// its own size or scaled, and refuses writes it cannot mask.
TEST_F(GXScene, APictureCopyLandsRowsFromTheBottomWithinTheScissor)
{
    const uint8_t rows[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    const uint8_t* picture = &rows[0][0][0];
    struct Case
    {
        const char* mWhat;
        // The scissor spans x from 0, so 11 keeps column 10 alone and 12 keeps columns 10 and 11.
        uint32_t mScissorWidth;
        int32_t mScale;
        // Tells the blit whether the picture's bytes differ from the last call. The cut cases
        // reuse the picture of the case before them and pass false, so they must still draw it.
        bool mChanged;
    } cases[] = {
        {"own size", 640, 1, true},
        {"own size, cut by the scissor", 11, 1, false},
        {"twice the size", 640, 2, true},
        {"twice the size again, cut by the scissor", 12, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        GXHostClearFrame();
        GXSetScissor(0, 0, c.mScissorWidth, 480);
        ASSERT_TRUE(GXHostBlitPicture(picture, 2, 2, 10, 20, 2 * c.mScale, 2 * c.mScale, c.mChanged));
        const uint16_t s = uint16_t(c.mScale);
        // The second row, blue and white, lands on top and the first, red and green, below it.
        EXPECT_EQ(pixel(10, 20), 0x0000FFFFu);
        EXPECT_EQ(pixel(10, 20 + 2 * s - 1), 0xFF0000FFu);
        // At twice the size the picture covers columns 10 to 13, so its right column is 13 and a
        // scissor of 12 cuts it off.
        const uint16_t rightColumn = uint16_t(10 + 2 * s - 1);
        EXPECT_EQ(pixel(rightColumn, 20), rightColumn < c.mScissorWidth ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(pixel(rightColumn, 20 + 2 * s - 1), rightColumn < c.mScissorWidth ? 0x00FF00FFu : 0u);
        // The first column past the picture stays clear, so scaling does not spill over.
        EXPECT_EQ(pixel(uint16_t(10 + 2 * s), 20), 0x00000000u);
    }

    GXHostClearFrame();
    GXSetScissor(0, 0, 640, 480);
    GXSetColorUpdate(false);
    // With colour writes off the blit is refused, and its result tells the caller that nothing was
    // drawn.
    EXPECT_FALSE(GXHostBlitPicture(picture, 2, 2, 10, 20, 2, 2, true));
    GXSetColorUpdate(true);
    EXPECT_FALSE(GXHostBlitPicture(picture, 2, 2, 10, 20, 0, 2, true));
    EXPECT_FALSE(GXHostBlitPicture(nullptr, 2, 2, 10, 20, 2, 2, true));
    // None of the three refused calls, for masked colour, zero width and a null picture, left a
    // pixel behind.
    EXPECT_EQ(pixel(10, 20), 0x00000000u);
}
