#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace
{
std::vector<uint32_t> sCalls;
void pre(uint32_t count)
{
    sCalls.push_back(count * 10 + 1);
}
void post(uint32_t count)
{
    sCalls.push_back(count * 10 + 2);
}
} // namespace

TEST(VI, RetraceCallbacksRunAroundEachRetraceAndFieldsAlternate)
{
    VIHostReset();
    OSHostSetManualTime(true);
    VIInit();
    sCalls.clear();
    EXPECT_EQ(VISetPreRetraceCallback(pre), nullptr);
    EXPECT_EQ(VISetPostRetraceCallback(post), nullptr);
    const uint32_t field = VIGetNextField();
    VIWaitForRetrace();
    EXPECT_NE(VIGetNextField(), field);
    VIWaitForRetrace();
    EXPECT_EQ(sCalls, (std::vector<uint32_t>{1, 12, 11, 22}));
    EXPECT_EQ(VISetPreRetraceCallback(nullptr), pre);
    EXPECT_TRUE(VIEnableDimming(false));
    EXPECT_FALSE(VIEnableDimming(true));
    VIHostReset();
    OSHostSetManualTime(false);
}

TEST(VI, TheShownFrameIsTheFlushedBufferOrBlack)
{
    VIHostReset();
    VIInit();
    GXRenderModeObj mode = GXNtsc480IntDf;
    mode.fbWidth = 20; // rows of 32 pixels in the buffer
    mode.xfbHeight = 2;
    VIConfigure(&mode);
    std::vector<uint8_t> picture(20 * 2 * 4, 0);
    for (size_t i = 0; i < picture.size(); i += 4)
    {
        picture[i] = 200; // red
        picture[i + 3] = 255;
    }
    std::vector<uint8_t> xfb(GXHostXfbStride(20) * 2 * 2);
    ASSERT_EQ(xfb.size(), 32u * 2 * 2);
    GXHostEncodeXfb(picture.data(), 20, 2, xfb.data());
    VISetNextFrameBuffer(xfb.data());
    std::vector<uint8_t> frame;
    uint32_t width = 0, height = 0;
    VIFlush(); // still black: VIInit starts black
    VIHostReadFrame(frame, &width, &height);
    EXPECT_EQ(width, 20u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(frame[0], 0);
    VISetBlack(false);
    VIFlush();
    VIHostReadFrame(frame, &width, &height);
    EXPECT_NEAR(frame[(20 + 19) * 4], 200, 3);
    EXPECT_NEAR(frame[(20 + 19) * 4 + 1], 0, 3);
    EXPECT_EQ(frame[(20 + 19) * 4 + 3], 255);
    EXPECT_TRUE(VIHostWriteFrame((testing::TempDir() + "vi-frame-" + std::to_string(getpid()) + ".png").c_str()));
    EXPECT_FALSE(VIHostWriteFrame("/nonexistent-folder/frame.png"));
    VIHostReset();
}
