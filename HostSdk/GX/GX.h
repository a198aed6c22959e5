#pragma once
#include <cstdint>

// The graphics library, as far as the console set-up needs it: render-mode
// records, command FIFOs and the copy set-up. Headless, it records what it is
// told (GXHostGetState) so tests can check the choices; drawing comes later.

// A render mode: what the video interface shows and how the embedded frame
// buffer is copied out. A TV-mode value is odd for interlaced modes.
struct GXRenderModeObj
{
    uint32_t viTVmode;
    uint16_t fbWidth;   // frame-buffer width in pixels
    uint16_t efbHeight; // embedded frame-buffer height in lines
    uint16_t xfbHeight; // external frame-buffer height in lines
    uint16_t viXOrigin;
    uint16_t viYOrigin;
    uint16_t viWidth;
    uint16_t viHeight;
    uint32_t xfbMode;
    uint8_t field_rendering;
    uint8_t aa;
    uint8_t sample_pattern[12][2];
    uint8_t vfilter[7];
};

// The television formats and the kind of scan in a TV-mode value.
constexpr uint32_t GX_TV_NTSC = 0;
constexpr uint32_t GX_TV_PAL = 1;
constexpr uint32_t GX_TV_MPAL = 2;
constexpr uint32_t GX_TV_INTERLACED = 1;
constexpr uint32_t GX_TV_PROGRESSIVE = 2;
constexpr uint32_t GXTvMode(uint32_t format, uint32_t scan)
{
    return format * 4 + scan;
}

extern GXRenderModeObj GXNtsc480IntDf;
extern GXRenderModeObj GXNtsc480ProgSoft;
extern GXRenderModeObj GXPal528IntDf;
extern GXRenderModeObj GXMpal480IntDf;
extern GXRenderModeObj GXMpal480ProgSoft;

struct GXFifoObj
{
    void* mpBase;
    uint32_t mSize;
    void* mpReadPtr;
    void* mpWritePtr;
};

struct GXColor
{
    uint8_t r, g, b, a;
};

enum GXPixelFmt
{
    GX_PF_RGB8_Z24 = 0,
    GX_PF_RGBA6_Z24 = 1,
    GX_PF_RGB565_Z16 = 2,
};

enum GXZFmt16
{
    GX_ZC_LINEAR = 0,
    GX_ZC_NEAR = 1,
    GX_ZC_MID = 2,
    GX_ZC_FAR = 3,
};

// Hands `buffer` (`size` bytes) to the library as its first FIFO and returns that FIFO.
GXFifoObj* GXInit(void* buffer, uint32_t size);
void GXInitFifoBase(GXFifoObj* fifo, void* base, uint32_t size);
void GXInitFifoPtrs(GXFifoObj* fifo, void* readPtr, void* writePtr);
void GXSetCPUFifo(GXFifoObj* fifo);
void GXSetGPFifo(GXFifoObj* fifo);
GXFifoObj* GXGetCPUFifo();
GXFifoObj* GXGetGPFifo();
void GXFlush();
void GXDrawDone();

void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ);
void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height);
// The vertical scale that turns `efbHeight` lines into `xfbHeight`.
float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight);
// Returns the number of lines the copy produces from the last rectangle set
// (scissor or copy source).
uint32_t GXSetDispCopyYScale(float scale);
void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
void GXSetDispCopyDst(uint16_t width, uint16_t height);
void GXSetCopyFilter(bool antiAlias, const uint8_t samplePattern[12][2], bool verticalFilter, const uint8_t filter[7]);
void GXSetDispCopyGamma(float gamma);
void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat);
void GXSetDither(bool dither);
void GXSetCopyClear(GXColor color, uint32_t depth);
// Copies the embedded frame buffer to `destination`, then clears it when asked.
void GXCopyDisp(void* destination, bool clear);

// What the library was told, for tests.
struct GXHostState
{
    GXFifoObj mInitFifo;
    GXFifoObj* mpCPUFifo;
    GXFifoObj* mpGPFifo;
    float mViewport[6];
    uint32_t mScissor[4];
    float mYScale;
    uint16_t mCopySrc[4];
    uint16_t mCopyDst[2];
    uint32_t mRectangleHeight;
    bool mCopyAntiAlias;
    bool mCopyVerticalFilter;
    float mGamma;
    GXPixelFmt mPixelFormat;
    GXZFmt16 mDepthFormat;
    bool mDither;
    GXColor mClearColor;
    uint32_t mClearDepth;
    void* mpLastCopyDestination;
    uint32_t mCopyCount;
    uint32_t mDrawDoneCount;
    uint32_t mFlushCount;
};
const GXHostState& GXHostGetState();
void GXHostReset();
