#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"

// 2D drawing headless into the embedded frame buffer: console memory, the
// frame buffers (before the heap, which takes the rest of the arena), the
// heap, the display with its defaults and an open frame of grey with
// destination alpha 64 (`scClear`) under every draw. Skipped without a GL context.
class DisplayTest : public testing::Test
{
public:
    using Pixel = std::array<uint8_t, 4>;
    static constexpr Pixel scClear{100, 100, 100, 64};

protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClDisplay::initialize();
        ClGraphics::setSystemDefaults();
        GXSetCopyClear(GXColor{scClear[0], scClear[1], scClear[2], scClear[3]}, 0);
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        ClDisplay::begin();
    }

    static Pixel probe(int x, int y)
    {
        Pixel pixel{};
        EXPECT_TRUE(GXHostReadPixels(uint16_t(x), uint16_t(y), 1, 1, pixel.data()));
        return pixel;
    }
};
