#pragma once
#include "HostSdk/GX/GX.h"

#include <cstdint>
#include <vector>

// The video interface, headless: it keeps the configured mode and frame buffer
// and paces retraces at the mode's field rate (59.94 Hz, or 50 Hz for PAL).
// With the OS stand-in's manual time on, a retrace wait moves the time base on
// by one field instead, so waits never hang a test.

constexpr uint32_t VI_TVFORMAT_NTSC = 0;
constexpr uint32_t VI_TVFORMAT_PAL = 1;
constexpr uint32_t VI_TVFORMAT_MPAL = 2;
constexpr uint32_t VI_TVFORMAT_DEBUG = 3;
constexpr uint32_t VI_TVFORMAT_DEBUG_PAL = 4;
constexpr uint32_t VI_TVFORMAT_EURGB60 = 5;

constexpr uint32_t VI_SCAN_INTERLACED = 0;
constexpr uint32_t VI_SCAN_NON_INTERLACED = 1;
constexpr uint32_t VI_SCAN_PROGRESSIVE = 2;

void VIInit();
uint32_t VIGetTvFormat();
uint32_t VIGetScanMode();
void VIConfigure(const GXRenderModeObj* mode);
void VISetNextFrameBuffer(void* frameBuffer);
void VISetBlack(bool black);
void VIFlush();
void VIWaitForRetrace();
uint32_t VIGetRetraceCount();
// Whether the console may dim the screen after a while without input.
bool VIEnableDimming(bool enable);
// Called on the waiting thread at each retrace, before and after the count moves on.
typedef void (*VIRetraceCallback)(uint32_t retraceCount);
VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback);
VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback);

// Host settings: the console's television format and scan mode (defaults NTSC,
// interlaced), read by the next VIInit.
void VIHostSetTvFormat(uint32_t format);
void VIHostSetScanMode(uint32_t scanMode);
// Console time for a whole run: with manual time on, only the calling
// thread's retrace waits move time on, by one field each. Another thread's
// wait (the loading screen's) ends only at the keeper's next field, and the
// keeper's wait returns once each follower (VIHostFollowTime) has drawn its
// frame for that field and waits again: the two take turns, so what the
// other thread draws, and when, repeats however fast the host runs it. Off
// (every thread's wait moves time on) until called; VIHostReset turns it off.
void VIHostKeepTimeOnThisThread();
// Whether console time is kept and the caller keeps it: a thread that waits
// for a follower then waits for retraces, since fields pass only at its waits.
bool VIHostIsTimeKeeper();
// A thread that draws between the keeper's fields, counted from before it
// starts (true, by its starter) until it has drawn its last frame (false).
void VIHostFollowTime(bool follow);
// Console time kept at the console's pace: each field of the keeper's waits
// also lasts at least a field of the host clock, so a window shows the game
// at its own speed while game time still moves one field a wait however slow
// the host draws. Off until called; VIHostReset turns it off.
void VIHostPaceConsoleTime(bool paced);

// What the interface was told, for tests.
struct VIHostState
{
    bool mInitialized;
    bool mConfigured;
    GXRenderModeObj mMode;
    void* mpNextFrameBuffer; // set, not yet flushed
    void* mpFrameBuffer;     // shown since the last flush
    bool mBlack;             // as last flushed
    bool mNextBlack;
    uint32_t mFlushCount;
    bool mDimming;
};
const VIHostState& VIHostGetState();

// The frame shown since the last flush, decoded from its external frame
// buffer (RGBA8, rows from the top, the render mode's width and lines). Black
// while the interface is black or before a frame buffer is shown.
void VIHostReadFrame(std::vector<uint8_t>& rgba, uint32_t* width, uint32_t* height);
// Writes the shown frame as a PNG file; false with a log line when it cannot.
bool VIHostWriteFrame(const char* path);
// A 64-bit FNV-1a hash of the shown frame: its size, then its frame buffer's
// bytes as shown (or nothing more while black), cheap enough for every frame.
uint64_t VIHostHashFrame();
void VIHostReset();

// The picture's gamma level, 1 to 30 (10 is neutral); kept for the shown
// picture and for tests (VIHostGetGamma), 10 until set.
void VISetGamma(int level);
int VIHostGetGamma();
// The field the next retrace starts: 0 or 1.
uint32_t VIGetNextField();
