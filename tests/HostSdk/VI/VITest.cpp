#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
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

// With one keeper, a following thread draws exactly one frame per keeper field
// and its own waits move no time, however the host schedules the two.
TEST(VI, OnConsoleTimeAFollowerDrawsOneFramePerKeeperField)
{
    VIHostReset();
    OSHostSetManualTime(true);
    OSHostSetTime(0);
    VIInit();
    VIHostKeepTimeOnThisThread();
    EXPECT_TRUE(VIHostIsTimeKeeper());
    constexpr int scFrames = 5;
    std::atomic<int> frames{0};
    std::atomic<bool> followerKeeps{true};
    std::vector<OSTime> seen(scFrames); // the time as each follower frame began
    VIHostFollowTime(true);
    std::thread follower(
        [&]
        {
            followerKeeps = VIHostIsTimeKeeper();
            for (int i = 0; i < scFrames; ++i)
            {
                seen[i] = OSGetTime();
                ++frames;
                VIWaitForRetrace();
            }
            VIHostFollowTime(false);
        });
    const OSTime field = OSTime(OS_TIMER_CLOCK) * 1001 / 60000;
    // Nothing moves while the keeper does not wait, however long the host takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LE(frames.load(), 1);
    const uint32_t retraces = VIGetRetraceCount();
    for (int wait = 1; wait < scFrames; ++wait)
    {
        VIWaitForRetrace();
        EXPECT_EQ(frames.load(), wait + 1) << wait;
        EXPECT_EQ(OSGetTime(), wait * field) << wait;
    }
    VIWaitForRetrace(); // the follower's last frame ends and it stops following
    follower.join();
    EXPECT_FALSE(followerKeeps.load());
    for (int i = 0; i < scFrames; ++i)
    {
        EXPECT_EQ(seen[i], i * field) << i;
    }
    // One retrace per field, however many threads waited for it.
    EXPECT_EQ(VIGetRetraceCount() - retraces, uint32_t(scFrames));
    VIWaitForRetrace(); // no follower: the keeper's wait alone
    EXPECT_EQ(OSGetTime(), (scFrames + 1) * field);
    VIHostReset();
    EXPECT_FALSE(VIHostIsTimeKeeper());
    OSHostSetManualTime(false);
}
