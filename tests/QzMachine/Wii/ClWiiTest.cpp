/*
 * Starts the console layer on a host SDK and checks the video mode, the buffers and the graphics
 * state that ClWii::initialize leaves behind, then the waiting disc read. The host SDK keeps its
 * state in globals, so the fixture resets it around each test and the tests inspect it through the
 * host state calls. A manual time base lets the waits for a retrace finish without real delay. The
 * disc test has no fixture and removes its own hooks and trap at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/TestDisc.h"

namespace
{
class ClWiiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSHostSetManualTime(true); // retrace waits move the time base instead of sleeping
        OSInit();
        VIHostReset();
        GXHostReset();
    }
    void TearDown() override
    {
        VIHostReset();
        OSHostSetManualTime(false);
    }
};

// True when every pixel of a frame is opaque black.
bool allBlack(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        // Colours up to 2 still count as black, which leaves room for rounding in the conversion
        // to the frame buffer format and back. Alpha has to be exactly 255.
        if (rgba[i] > 2 || rgba[i + 1] > 2 || rgba[i + 2] > 2 || rgba[i + 3] != 255)
        {
            return false;
        }
    }
    // An empty frame is not black, so a read that delivers no pixels cannot pass.
    return !rgba.empty();
}
} // namespace

TEST_F(ClWiiTest, RenderModeFollowsTheTelevisionFormat)
{
    struct Case
    {
        uint32_t format, scan;
        const GXRenderModeObj* mode;
        bool pal, nonInterlaced;
    };
    // The PAL formats, EURGB60 among them, get the interlaced 528-line mode even when the scan
    // mode is progressive, and then smIsNonInterlaced stays false. The unknown format 9 falls back
    // to the interlaced NTSC mode, while its flag still follows the progressive scan mode.
    const Case cases[] = {
        {VI_TVFORMAT_NTSC, VI_SCAN_INTERLACED, &GXNtsc480IntDf, false, false},
        {VI_TVFORMAT_NTSC, VI_SCAN_PROGRESSIVE, &GXNtsc480ProgSoft, false, true},
        {VI_TVFORMAT_DEBUG, VI_SCAN_PROGRESSIVE, &GXNtsc480ProgSoft, false, true},
        {VI_TVFORMAT_PAL, VI_SCAN_PROGRESSIVE, &GXPal528IntDf, true, false},
        {VI_TVFORMAT_MPAL, VI_SCAN_INTERLACED, &GXMpal480IntDf, false, false},
        {VI_TVFORMAT_MPAL, VI_SCAN_PROGRESSIVE, &GXMpal480ProgSoft, false, true},
        {VI_TVFORMAT_DEBUG_PAL, VI_SCAN_INTERLACED, &GXPal528IntDf, true, false},
        {VI_TVFORMAT_EURGB60, VI_SCAN_PROGRESSIVE, &GXPal528IntDf, true, false},
        {9, VI_SCAN_PROGRESSIVE, &GXNtsc480IntDf, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " scan " << c.scan);
        // Initialize takes its buffers off the arenas each time it runs, so each round begins with
        // OSInit.
        OSInit();
        VIHostSetTvFormat(c.format);
        VIHostSetScanMode(c.scan);
        ASSERT_TRUE(ClWii::initialize());
        EXPECT_EQ(ClWii::smRenderMode.viTVmode, c.mode->viTVmode);
        EXPECT_EQ(ClWii::smIsPal, c.pal);
        EXPECT_EQ(ClWii::smIsNonInterlaced, c.nonInterlaced);
        EXPECT_EQ(ClWii::smHeight, c.mode->efbHeight);
        // The video interface gets origin 20 and width 680; the frame buffer stays 640 wide.
        EXPECT_EQ(VIHostGetState().mMode.viXOrigin, 20);
        EXPECT_EQ(VIHostGetState().mMode.viWidth, 680);
        EXPECT_EQ(ClWii::smWidth, 640u);
    }
}

TEST_F(ClWiiTest, BuffersComeOffTheArenasAndThePictureStartsBlack)
{
    // The lower arena ends are noted before initialize moves them; the differences below are what
    // it has taken.
    void* const mem1Lo = OSGetMEM1ArenaLo();
    void* const mem2Lo = OSGetMEM2ArenaLo();
    ASSERT_TRUE(ClWii::initialize());

    // Two bytes per pixel make 614400 bytes for a frame buffer, so the pair takes 1228800 bytes of
    // MEM2.
    const uint32_t frameBufferSize = 640 * 480 * 2;
    EXPECT_GE(QzToAddress(ClWii::smpFifoBuffer[0]), QzToAddress(mem1Lo));
    EXPECT_GE(QzToAddress(OSGetMEM1ArenaLo()), QzToAddress(ClWii::smpInitFifoBuffer) + ClWii::scInitFifoSize);
    // An exact match: the two FIFOs and the initial one take up MEM1 without gaps.
    EXPECT_EQ(QzToAddress(OSGetMEM1ArenaLo()) - QzToAddress(mem1Lo), 2 * ClWii::scFifoSize + ClWii::scInitFifoSize);
    EXPECT_EQ(QzToAddress(OSGetMEM2ArenaLo()) - QzToAddress(mem2Lo), 2 * frameBufferSize);
    EXPECT_EQ(QzToAddress(ClWii::smpFrameBuffer0) % 32, 0u);

    // Both frame buffers hold the cleared (black) picture, and one of them is shown.
    const VIHostState& vi = VIHostGetState();
    EXPECT_EQ(vi.mpFrameBuffer, ClWii::smpFrameBuffer0);
    EXPECT_FALSE(vi.mBlack);
    std::vector<uint8_t> frame;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(frame, &width, &height);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    EXPECT_TRUE(allBlack(frame));
    // The reader sees the buffer being displayed, so the second one has to be shown before it can
    // be checked. The first is put back afterwards.
    VISetNextFrameBuffer(ClWii::smpFrameBuffer1);
    VIFlush();
    VIHostReadFrame(frame, &width, &height);
    EXPECT_TRUE(allBlack(frame));
    VISetNextFrameBuffer(ClWii::smpFrameBuffer0);
    VIFlush();
    const GXHostState& gx = GXHostGetState();
    // One copy for each frame buffer, which is how both became black.
    EXPECT_EQ(gx.mCopyCount, 2u);
    EXPECT_EQ(gx.mCopyDst[1], 480);
    EXPECT_EQ(gx.mPixelFormat, GX_PF_RGB8_Z24);
    EXPECT_EQ(gx.mClearColor.a, 255);
    // The largest 24-bit depth, so anything drawn after the clear lies in front of it.
    EXPECT_EQ(gx.mClearDepth, 0xFFFFFFu);

    // Each frame the graphics processor takes the FIFO just written.
    EXPECT_EQ(GXGetCPUFifo(), &ClWii::smFifo[0]);
    EXPECT_EQ(GXGetGPFifo(), &ClWii::smFifo[1]);
    // Pretends that 64 bytes of commands are in the FIFO the graphics processor holds. When the
    // swap hands it back to the CPU, the write pointer has to return to the base, or new commands
    // would follow the old ones.
    ClWii::smFifo[1].mpWritePtr = static_cast<uint8_t*>(ClWii::smFifo[1].mpBase) + 64;
    ClWii::swapFifo();
    EXPECT_EQ(GXGetCPUFifo(), &ClWii::smFifo[1]);
    EXPECT_EQ(GXGetGPFifo(), &ClWii::smFifo[0]);
    EXPECT_EQ(ClWii::smFifo[1].mpWritePtr, ClWii::smFifo[1].mpBase);
}

TEST(QzDVDRead, WaitsThroughDriveConditionsCallingTheTrap)
{
    TestDisc disc(testing::TempDir());
    disc.addPatternFile("movie.thp", 64);
    DVDHostResetHooks();
    DVDHostSetRoot(disc.root().c_str());
    DVDFileInfo info;
    ASSERT_TRUE(DVDFastOpen(DVDConvertPathToEntrynum("movie.thp"), &info));
    // Disc reads need a buffer on a 32-byte boundary and lengths in multiples of 32.
    alignas(32) uint8_t buffer[64];

    // Without a trap the read simply completes.
    QzDVDReadSetTrapCallback(nullptr);
    EXPECT_EQ(QzDVDRead(&info, buffer, 64, 0), 64);

    // The trap is a plain function pointer, so the lambda cannot capture and the counter has to be
    // static. It is set to zero apart from its definition because a static keeps its value when
    // the test is repeated.
    static int sTrapCalls;
    sTrapCalls = 0;
    QzDVDReadSetTrapCallback(
        []
        {
            // The third call makes the drive ready, so the read must call the trap exactly three
            // times before it succeeds.
            if (++sTrapCalls == 3)
            {
                DVDHostSetDriveStatus(DVD_STATE_IDLE);
            }
        });
    DVDHostSetDriveStatus(DVD_STATE_WRONG_DISC);
    EXPECT_EQ(QzDVDRead(&info, buffer, 32, 32), 32);
    EXPECT_EQ(sTrapCalls, 3);
    EXPECT_EQ(buffer[0], TestDisc::patternByte(32));

    // A read that can never succeed ends instead of waiting forever.
    DVDHostFailNextReads(1);
    EXPECT_EQ(QzDVDRead(&info, buffer, 32, 0), -1);
    // 96 bytes are more than the 64 in the file, so waiting could not help.
    EXPECT_EQ(QzDVDRead(&info, buffer, 96, 0), -1);
    // The trap is kept outside this test and would go on being called by later reads.
    QzDVDReadSetTrapCallback(nullptr);
    DVDClose(&info);
    DVDHostResetHooks();
}
