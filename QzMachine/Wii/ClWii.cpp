/*
 * Brings up the video output and the graphics processor, swaps the command FIFOs each frame and
 * offers a blocking disc read. initialize runs setupVI before setupGX because the frame-buffer
 * size, viewport and copy settings are taken from the render mode chosen there. The mutex is set
 * up last, so the lock calls are usable only after initialize has returned true. swapFifo relies
 * on the two FIFOs that setupGX attaches at its end. The disc read uses none of the video state,
 * just the trap pointer.
 */
#include "QzMachine/Wii/ClWii.h"

#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Dev/ClDevConsole.h"

#include <cstring>

GXRenderModeObj ClWii::smRenderMode;
GXFifoObj ClWii::smFifo[2];
void* ClWii::smpFifoBuffer[2];
void* ClWii::smpInitFifoBuffer;
GXFifoObj* ClWii::smpInitFifo;
void* ClWii::smpFrameBuffer0;
void* ClWii::smpFrameBuffer1;
uint32_t ClWii::smWidth;
uint32_t ClWii::smHeight;
bool ClWii::smIsPal;
bool ClWii::smIsNonInterlaced;
OSMutex ClWii::sCacheMutex;

namespace
{
// Null means that a pending read polls without calling anything.
void (*sTrapCallback)() = nullptr;
}

struct ClWiiData
{
    static void setupVI();
    static bool setupGX();
    static void waitForFields();
};

void ClWiiData::setupVI()
{
    VIInit();
    bool progressive = VIGetScanMode() == VI_SCAN_PROGRESSIVE;
    const GXRenderModeObj* mode = &GXNtsc480IntDf;
    bool pal = false;
    switch (VIGetTvFormat())
    {
    case VI_TVFORMAT_NTSC:
    case VI_TVFORMAT_DEBUG:
        mode = progressive ? &GXNtsc480ProgSoft : &GXNtsc480IntDf;
        break;
    case VI_TVFORMAT_MPAL:
        mode = progressive ? &GXMpal480ProgSoft : &GXMpal480IntDf;
        break;
    case VI_TVFORMAT_PAL:
    case VI_TVFORMAT_DEBUG_PAL:
    case VI_TVFORMAT_EURGB60:
        mode = &GXPal528IntDf;
        pal = true;
        // The mode picked here is interlaced whatever the scan setting says, and smIsNonInterlaced
        // is taken from this flag below.
        progressive = false;
        break;
    default:
        break;
    }
    // A copy, so that the origin and width can be changed without touching the library's own mode
    // table.
    ClWii::smRenderMode = *mode;
    ClWii::smRenderMode.viXOrigin = 20;
    ClWii::smRenderMode.viWidth = 680;
    ClWii::smIsPal = pal;

    VIConfigure(&ClWii::smRenderMode);
    ClWii::smWidth = ClWii::smRenderMode.fbWidth;
    ClWii::smHeight = ClWii::smRenderMode.efbHeight;
    ClWii::smIsNonInterlaced = progressive;
}

// One retrace, or two for interlaced modes so both fields have been shown.
void ClWiiData::waitForFields()
{
    VIWaitForRetrace();
    if (ClWii::smRenderMode.viTVmode & 1)
    {
        VIWaitForRetrace();
    }
}

bool ClWiiData::setupGX()
{
    const GXRenderModeObj& mode = ClWii::smRenderMode;
    for (int i = 0; i < 2; ++i)
    {
        ClWii::smpFifoBuffer[i] = OSAllocFromMEM1ArenaLo(ClWii::scFifoSize, 32);
    }
    ClWii::smpInitFifoBuffer = OSAllocFromMEM1ArenaLo(ClWii::scInitFifoSize, 32);
    // The width is rounded up to 16 pixels, and a pixel takes 2 bytes: 650 becomes 656, and 640 x
    // 480 needs 614400 bytes.
    const uint32_t frameBufferSize = ((mode.fbWidth + 15u) & ~15u) * mode.xfbHeight * 2u;
    ClWii::smpFrameBuffer0 = OSAllocFromMEM2ArenaLo(frameBufferSize, 32);
    ClWii::smpFrameBuffer1 = OSAllocFromMEM2ArenaLo(frameBufferSize, 32);
    if (!ClWii::smpFifoBuffer[0] || !ClWii::smpFifoBuffer[1] || !ClWii::smpInitFifoBuffer || !ClWii::smpFrameBuffer0 ||
        !ClWii::smpFrameBuffer1)
    {
        ClDevConsole::printf("ClWii: {rERROR}: the arenas cannot hold the FIFOs and frame buffers\n");
        return false;
    }
    for (int i = 0; i < 2; ++i)
    {
        GXInitFifoBase(&ClWii::smFifo[i], ClWii::smpFifoBuffer[i], ClWii::scFifoSize);
        // Equal read and write pointers make the FIFO start out empty.
        GXInitFifoPtrs(&ClWii::smFifo[i], ClWii::smpFifoBuffer[i], ClWii::smpFifoBuffer[i]);
    }
    // GXInit has to precede the state calls below. They run through its own small FIFO; the two
    // large ones take over at the end of this method.
    ClWii::smpInitFifo = GXInit(ClWii::smpInitFifoBuffer, ClWii::scInitFifoSize);

    std::memset(ClWii::smpFrameBuffer0, 0, frameBufferSize);
    std::memset(ClWii::smpFrameBuffer1, 0, frameBufferSize);
    // The zeros may still sit in the processor's data cache, while the video hardware reads main
    // memory.
    DCFlushRange(ClWii::smpFrameBuffer0, frameBufferSize);
    DCFlushRange(ClWii::smpFrameBuffer1, frameBufferSize);

    GXSetViewport(0.0f, 0.0f, float(mode.fbWidth), float(mode.efbHeight), 0.0f, 1.0f);
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);
    const float yScale = GXGetYScaleFactor(mode.efbHeight, mode.xfbHeight);
    const uint32_t lines = GXSetDispCopyYScale(yScale);
    GXSetDispCopySrc(0, 0, mode.fbWidth, mode.efbHeight);
    GXSetDispCopyDst(mode.fbWidth, uint16_t(lines));
    GXSetCopyFilter(mode.aa != 0, mode.sample_pattern, true, mode.vfilter);
    GXSetDispCopyGamma(1.0f);
    // Antialiasing works only with the 16-bit colour and 16-bit depth format, so the mode's flag
    // decides the pixel format.
    GXSetPixelFmt(mode.aa ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    GXSetDither(true);
    GXSetCopyClear(GXColor{0, 0, 0, 255}, 0xFFFFFF);

    // Black picture: show frame buffer 0, then copy the cleared embedded buffer
    // into both.
    VISetNextFrameBuffer(ClWii::smpFrameBuffer0);
    VIFlush();
    waitForFields();
    GXCopyDisp(ClWii::smpFrameBuffer1, true);
    // Blocks until the graphics processor has finished the copy, so the buffer is complete before
    // the next step.
    GXDrawDone();
    VIFlush();
    VIWaitForRetrace();
    GXCopyDisp(ClWii::smpFrameBuffer0, true);
    GXDrawDone();
    VIFlush();
    VIWaitForRetrace();
    // The output is unblanked only after both buffers have been written; the change takes effect
    // at the retrace after the flush.
    VISetBlack(false);
    VIFlush();
    VIWaitForRetrace();

    GXSetCPUFifo(&ClWii::smFifo[0]);
    GXSetGPFifo(&ClWii::smFifo[1]);
    return true;
}

bool ClWii::initialize()
{
    ClWiiData::setupVI();
    if (!ClWiiData::setupGX())
    {
        return false;
    }
    OSInitMutex(&sCacheMutex);
    return true;
}

// The flush first pushes out commands still waiting in the processor's write buffer. Starting with
// the processor on FIFO 0 and the graphics processor on 1, one call leaves them on 1 and 0. The
// graphics processor must be done with its old FIFO before the call, since nothing here waits for
// it.
void ClWii::swapFifo()
{
    GXFlush();
    GXFifoObj* cpu = GXGetCPUFifo();
    GXFifoObj* gp = GXGetGPFifo();
    GXSetGPFifo(cpu);
    // Rewound after the graphics processor has moved to the other FIFO and before the processor
    // writes to this one; it drops the commands already run.
    GXInitFifoPtrs(gp, gp->mpBase, gp->mpBase);
    GXSetCPUFifo(gp);
}

void ClWii::lockCacheMutex()
{
    OSLockMutex(&sCacheMutex);
}
void ClWii::unlockCacheMutex()
{
    OSUnlockMutex(&sCacheMutex);
}

void QzDVDReadSetTrapCallback(void (*callback)())
{
    sTrapCallback = callback;
}

int32_t QzDVDRead(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset)
{
    // No completion callback is given, so the loop below learns of the end by polling. A request
    // that cannot be started returns -1 without calling the trap.
    if (!DVDReadAsyncPrio(fileInfo, buffer, length, offset, nullptr, 2))
    {
        return -1;
    }
    int32_t state;
    while ((state = DVDGetCommandBlockStatus(&fileInfo->mCommandBlock)) != DVD_STATE_IDLE)
    {
        // A failed command never goes idle; waiting on it would never end.
        if (state == DVD_STATE_FATAL_ERROR)
        {
            return -1;
        }
        if (sTrapCallback)
        {
            // Runs on the reading thread between two polls, so a slow trap delays the return of
            // the read.
            sTrapCallback();
        }
    }
    return DVDGetTransferredSize(fileInfo);
}
