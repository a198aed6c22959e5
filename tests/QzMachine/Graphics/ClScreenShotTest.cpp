/*
 * Takes screen shots of frames with known boxes and reads the BMP files back, then checks the
 * cycle arithmetic of ClPerfBars and the version record that QzVersion logs. The fixture clears
 * the picture to a known colour, opens a frame and makes a folder for the test, which TearDown
 * removes. Tests that change the display width or the working directory put it back themselves,
 * because both outlive the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClPerfBars.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Graphics/ClScreenShot.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineConfiguration/QzVersion.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/BmpFile.h"
#include "support/LogLines.h"

namespace
{
ClColor rgba(uint8_t r, uint8_t g, uint8_t b)
{
    ClColor colour;
    colour.maRgba[0] = r;
    colour.maRgba[1] = g;
    colour.maRgba[2] = b;
    colour.maRgba[3] = 255;
    return colour;
}

class ClScreenShotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        ClDevConsole::reset();
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClDisplay::initialize();
        ClFrameTextures::initialize();
        ClGraphics::setSystemDefaults();
        GXSetCopyClear(GXColor{10, 20, 30, 255}, 0);
        // A copy with clearing on leaves the frame at (10, 20, 30), which the tests expect as
        // 0x0A141E wherever no box was drawn.
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        // Opens the frame that the tests draw into; the test of a requested shot closes it with
        // its first end().
        ClDisplay::begin();
        // One folder per process: several test runs may share the machine.
        mDir = testing::TempDir() + "shots-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        mPrefix = mDir + "/shot";
    }
    void TearDown() override
    {
        ClFrameTextures::hostReset();
        std::filesystem::remove_all(mDir);
    }

    std::string mDir;
    std::string mPrefix;
};

TEST_F(ClScreenShotTest, WritesTheFrameBottomUpAsBlueGreenRed)
{
    ClDraw2D::box(0, 0, 8, 4, rgba(255, 0, 0));
    ClDraw2D::box(636, 476, 4, 4, rgba(0, 0, 255));
    ClDraw2D::box(100, 203, 3, 2, rgba(0, 255, 0));
    // Two shots exist: the next free number is used.
    std::ofstream(mPrefix + "0000.bmp") << "x";
    std::ofstream(mPrefix + "0001.bmp") << "x";
    ASSERT_TRUE(QzScreenShot(mPrefix.c_str(), -1));
    const BmpFile bmp = BmpFile::read(mPrefix + "0002.bmp");
    ASSERT_TRUE(bmp.mValid) << bmp.mError;
    // 54 header bytes and 640 x 480 x 3 bytes of pixels make 921654. A row of 1920 bytes is a
    // multiple of 4, so BMP needs no padding.
    EXPECT_EQ(bmp.mBytes.size(), 921654u);
    EXPECT_EQ(bmp.mWidth, 640);
    EXPECT_EQ(bmp.mHeight, 480);
    // Most points lie just inside or just outside a box, so that a shift by one pixel shows: the 3
    // x 2 box at (100, 203) ends at (102, 204).
    const struct
    {
        int mX, mY;
        uint32_t mRgb;
    } cases[] = {
        {0, 0, 0xFF0000},     {7, 3, 0xFF0000},     {8, 0, 0x0A141E},     {0, 4, 0x0A141E},
        {639, 479, 0x0000FF}, {636, 476, 0x0000FF}, {635, 479, 0x0A141E}, {100, 203, 0x00FF00},
        {102, 204, 0x00FF00}, {103, 204, 0x0A141E}, {100, 205, 0x0A141E}, {320, 240, 0x0A141E},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(bmp.rgb(c.mX, c.mY), c.mRgb) << c.mX << ", " << c.mY;
    }
    // The file's first pixel row is the frame's bottom one.
    EXPECT_EQ(bmp.mBytes[54 + 639 * 3], 0xFF);
    // Within a pixel, byte 0 is blue and byte 2 is red; the blue box in the bottom right corner
    // tells them apart.
    EXPECT_EQ(bmp.mBytes[54 + 639 * 3 + 2], 0x00);

    // A given index is used as it stands, even over an existing file.
    ASSERT_TRUE(QzScreenShot(mPrefix.c_str(), 1));
    EXPECT_TRUE(BmpFile::read(mPrefix + "0001.bmp").mValid);
}

TEST_F(ClScreenShotTest, AFrameWiderThanTheRowBufferOrAnUnwritablePlaceWritesNothing)
{
    const int width = ClDisplay::smWidthInt;
    ClDisplay::smWidthInt = 704;
    EXPECT_FALSE(QzScreenShot(mPrefix.c_str(), 0));
    // Put back before the checks, since the width is static and later shots would be refused as
    // well.
    ClDisplay::smWidthInt = width;
    EXPECT_FALSE(std::filesystem::exists(mPrefix + "0000.bmp"));
    EXPECT_EQ(logCount("cannot write a 704 x 480 frame"), 1);
    EXPECT_FALSE(QzScreenShot((mDir + "/missing/shot").c_str(), 0));
}

TEST_F(ClScreenShotTest, ARequestedShotIsTakenOnceAtTheFramesEnd)
{
    const auto cwd = std::filesystem::current_path();
    // The requested shot is written under a relative name, so the test's folder becomes the
    // working directory. It has to be left again before TearDown deletes it.
    std::filesystem::current_path(mDir);
    ClScreenShot::msbTakeScreenShot = true;
    // This end() takes the shot and clears the flag. The frame after it shows that no second file
    // follows.
    ClDisplay::end();
    ClDisplay::begin();
    ClDisplay::end();
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(ClScreenShot::msbTakeScreenShot);
    EXPECT_TRUE(BmpFile::read(mDir + "/shot0000.bmp").mValid);
    EXPECT_FALSE(std::filesystem::exists(mDir + "/shot0001.bmp"));
}

TEST(ClPerfBarsTest, ElapsedCyclesCountAcrossTheWrap)
{
    const struct
    {
        // Unsigned 32-bit subtraction wraps, so now minus start stays right when the counter
        // overflows in between: 0x10 - 0xFFFFFFF0 = 0x20. The last row is the longest span that
        // can be measured, 0xFFFFFFFF cycles.
        uint32_t mStart, mNow, mElapsed;
    } cases[] = {
        {100, 250, 150},
        {0, 0, 0},
        {0xFFFFFFF0u, 0x10, 0x20},
        {0xFFFFFFFFu, 0, 1},
        {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ClPerfBars::elapsedCycles(c.mStart, c.mNow), c.mElapsed) << c.mStart << " " << c.mNow;
    }
    EXPECT_STREQ(ClPerfBars::getRecord(ClPerfBars::eThreadGPU).maName, "GPU");
    EXPECT_EQ(ClPerfBars::getRecord(ClPerfBars::eThreadCPU).mBarColor, 0x00FF00FFu);
}

TEST(QzVersionTest, TheRecordIsFilledAndLogged)
{
    OSInit();
    ASSERT_TRUE(ClWii::initialize());
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    // Emptied just before initialize(), so that the counts below cover only what it logs.
    ClDevConsole::reset();
    QzVersion::initialize();
    EXPECT_STREQ(QzVersion::getVersionLabel(), "TQV");
    EXPECT_STREQ(QzVersion::getRecord().mpBuildMode, "RELEASE");
    EXPECT_EQ(logCount("Version label:\t{gTQV}"), 1);
    EXPECT_EQ(logCount("Display mode:\t{gNTSC}"), 1);
    EXPECT_EQ(logCount("File media:\t\t{gDVD}"), 1);
    EXPECT_EQ(logCount("Build mode:\t\t{gRELEASE}"), 1);
    EXPECT_EQ(logCount(std::string(79, '-')), 2);
}
} // namespace
