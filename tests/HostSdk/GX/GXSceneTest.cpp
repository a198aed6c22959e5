#include "HostSdk/GX/GX.h"

#include <gtest/gtest.h>

namespace
{
class GXScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GXHostReset();
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        ASSERT_TRUE(GXHostHasContext());
        Mtx44 p;
        C_MTXOrtho(p, 0, 480, 0, 640, 0, -16777215.0f);
        GXSetProjection(p, GX_ORTHOGRAPHIC);
        Mtx m;
        PSMTXIdentity(m);
        GXLoadPosMtxImm(m, GX_PNMTX0);
        GXSetViewport(0, 0, 640, 480, 0, 1);
        GXSetScissor(0, 0, 640, 480);
        GXSetNumChans(1);
        GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
        GXSetNumTexGens(0);
        GXSetNumTevStages(1);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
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
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], z);
            GXColor1u32(rgba);
        }
        GXEnd();
    }

    static uint32_t pixel(uint16_t x, uint16_t y)
    {
        uint8_t p[4] = {};
        EXPECT_TRUE(GXHostReadPixels(x, y, 1, 1, p));
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};
} // namespace

TEST_F(GXScene, AScreenQuadFillsItsPixels)
{
    quad(10, 20, 15, 25, 1.0f, 0xFF8000FF);
    EXPECT_EQ(pixel(10, 20), 0xFF8000FFu);
    EXPECT_EQ(pixel(14, 24), 0xFF8000FFu);
    EXPECT_EQ(pixel(15, 24), 0x00000000u);
    EXPECT_EQ(pixel(14, 25), 0x00000000u);
    EXPECT_EQ(pixel(9, 20), 0x00000000u);
}
