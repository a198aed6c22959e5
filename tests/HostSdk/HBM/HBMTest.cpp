#include <gtest/gtest.h>

#include "HostSdk/HBM/HBM.h"
#include "HostSdk/PAD/WPAD.h"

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
