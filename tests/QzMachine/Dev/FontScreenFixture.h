#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMachine/Wii/ClWii.h"

// Fonts drawn headless over a black screen. SetUp brings up console memory, the
// frame buffers, the heaps and the display metrics; a font test loads its font
// and then opens the screen. Without a GL context the screen stays shut and
// only the tests that measure text run.
class FontScreenTest : public testing::Test
{
public:
    using Pixel = std::array<uint8_t, 4>;

protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ClDevConsole::reset();
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    }

    static void openScreen()
    {
        if (!GXHostHasContext())
        {
            return;
        }
        ClDisplay::initialize();
        ClGraphics::setSystemDefaults();
        GXSetCopyClear(GXColor{0, 0, 0, 255}, 0);
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        ClDisplay::begin();
    }

    // The strongest ink (by its brightest channel) in a rectangle.
    static Pixel ink(int x, int y, int width, int height)
    {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        EXPECT_TRUE(GXHostReadPixels(uint16_t(x), uint16_t(y), uint16_t(width), uint16_t(height), pixels.data()));
        Pixel best{};
        int bestLevel = -1;
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            const int level = std::max({pixels[i], pixels[i + 1], pixels[i + 2]});
            if (level > bestLevel)
            {
                bestLevel = level;
                best = Pixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
            }
        }
        return best;
    }

    // Its brightest channel.
    static int inkLevel(int x, int y, int width, int height)
    {
        const Pixel found = ink(x, y, width, height);
        return std::max({found[0], found[1], found[2]});
    }
};
