#pragma once
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMutex.h"

#include <cstdint>

// The console's video hardware, brought up before anything else: the render
// mode for the television standard, two command FIFOs (the processor fills one
// while the graphics processor runs the other), two external frame buffers and
// a black picture. The FIFOs and frame buffers come off the arenas' low ends,
// so this runs before the heaps read the arenas.
class ClWii
{
public:
    static bool initialize();
    // Called at the start of every display frame: the graphics processor takes
    // the commands just written, the processor starts on the other FIFO.
    static void swapFifo();
    static void lockCacheMutex();
    static void unlockCacheMutex();

    static GXRenderModeObj smRenderMode;
    static GXFifoObj smFifo[2]; // 0 first used by the processor, 1 by the graphics processor
    static void* smpFifoBuffer[2];
    static void* smpInitFifoBuffer;
    static GXFifoObj* smpInitFifo;
    static void* smpFrameBuffer0;
    static void* smpFrameBuffer1;
    static uint32_t smWidth;  // frame-buffer width
    static uint32_t smHeight; // embedded frame-buffer height
    static bool smIsPal;
    static bool smIsNonInterlaced;
    static OSMutex sCacheMutex;

    static constexpr uint32_t scFifoSize = 0x200000;
    static constexpr uint32_t scInitFifoSize = 0x10000;
};

// The disc-read trap: called over and over while a synchronous read is pending,
// so the disc-error screens can run.
void QzDVDReadSetTrapCallback(void (*callback)());
// Reads synchronously through the asynchronous call, calling the trap while the
// read is pending. Returns the bytes transferred, or -1 when the read failed.
int32_t QzDVDRead(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset);
