#include <gtest/gtest.h>

#include "HostSdk/GX/GX.h"
#include "HostSdk/HBM/HBM.h"
#include "HostSdk/PAD/WPAD.h"
#include "support/GXScreen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// One remote pointing at `y` (-1 top to 1 bottom; the rows at -0.4, 0, 0.4)
// with `pressed` just pressed.
int32_t calc(float y, uint32_t pressed = 0)
{
    KPADStatus status{};
    status.mPointerValid = 2;
    status.mTrigger = pressed;
    HBMControllerData data{};
    data.maWiiCon[0] = {&status, 0.0f, y, 0};
    return HBMCalc(&data);
}
} // namespace

// A mouse left over the window points at one row for good: up and down still
// move the highlight, and the pointer takes it back only once it moves.
TEST(HBM, APointerAtRestLeavesTheHighlightToUpAndDown)
{
    HBMCreate(nullptr);
    HBMInit();
    ASSERT_TRUE(HBMHostIsOpen());
    EXPECT_EQ(calc(0.0f), HBM_SELECT_NULL);
    EXPECT_EQ(HBMHostGetHighlight(), HBM_SELECT_BACK) << "the pointer at rest over the middle row";
    calc(0.0f, WPAD_BUTTON_DOWN);
    calc(0.0f, WPAD_BUTTON_DOWN);
    EXPECT_EQ(HBMHostGetHighlight(), HBM_SELECT_RESET);
    calc(0.0f, WPAD_BUTTON_UP);
    calc(0.0f, WPAD_BUTTON_UP);
    EXPECT_EQ(HBMHostGetHighlight(), HBM_SELECT_BACK);
    // Moved onto the last row, it takes the highlight; A takes that choice.
    calc(0.45f);
    EXPECT_EQ(HBMHostGetHighlight(), HBM_SELECT_RESET);
    EXPECT_EQ(calc(0.45f, WPAD_BUTTON_A), HBM_SELECT_RESET);
    EXPECT_FALSE(HBMHostIsOpen());
    // Opened again, the pointer where it was is at rest again.
    HBMInit();
    calc(0.45f);
    EXPECT_EQ(HBMHostGetHighlight(), HBM_SELECT_BACK);
    HBMDelete();
}

// Each bar carries its label: light text inside the bar, centred, the
// longest ("Back to the game") widest and the shortest ("Reset") narrowest.
TEST(HBM, EachChoiceIsLabelled)
{
    GXHostReset();
    static uint8_t sFifo[4096];
    GXInit(sFifo, sizeof(sFifo));
    ASSERT_TRUE(GXHostHasContext());
    GXTestScreenState();
    // The driver's projection: 608 x 456 units round the centre, y up.
    Mtx44 projection;
    C_MTXOrtho(projection, 228.0f, -228.0f, -304.0f, 304.0f, 0.0f, 500.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetZMode(false, GX_ALWAYS, false);
    HBMCreate(nullptr);
    HBMInit();
    HBMDraw();

    const uint8_t colours[3][3] = {{40, 150, 70}, {50, 90, 170}, {170, 50, 50}};
    int widths[3] = {};
    for (int bar = 0; bar < 3; ++bar)
    {
        SCOPED_TRACE(bar);
        // The bar's inside, in pixels of the 640 x 480 screen.
        const int left = 136, right = 504, top = 128 + 84 * bar, bottom = top + 55;
        std::vector<uint8_t> rgba(size_t(right - left) * size_t(bottom - top) * 4);
        ASSERT_TRUE(GXHostReadPixels(uint16_t(left), uint16_t(top), uint16_t(right - left), uint16_t(bottom - top),
                                     rgba.data()));
        int plain = 0, light = 0, first = right, last = left;
        for (size_t i = 0; i < rgba.size(); i += 4)
        {
            const uint8_t* p = &rgba[i];
            const int x = left + int(i / 4) % (right - left);
            if (std::abs(p[0] - colours[bar][0]) < 8 && std::abs(p[1] - colours[bar][1]) < 8 &&
                std::abs(p[2] - colours[bar][2]) < 8)
            {
                ++plain;
            }
            else if (p[0] > 200 && p[1] > 200 && p[2] > 200)
            {
                ++light;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        EXPECT_GT(plain, int(rgba.size() / 4) * 3 / 4) << "the bar keeps its colour round its label";
        EXPECT_GT(light, 100) << "no label";
        EXPECT_NEAR((first + last) / 2, 320, 12) << "the label is centred";
        widths[bar] = last - first;
    }
    EXPECT_GT(widths[0], widths[1]);
    EXPECT_GT(widths[1], widths[2]);
    HBMDelete();
}
