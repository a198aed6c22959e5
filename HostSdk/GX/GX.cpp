#include "HostSdk/GX/GX.h"

#include <cstring>

namespace
{
constexpr uint8_t scCentre = 6; // sample position at the pixel's centre, in twelfths

// A render mode; the vertical filter softens alternate lines against flicker.
constexpr GXRenderModeObj mode(uint32_t tvMode, uint16_t height, bool softFilter)
{
    GXRenderModeObj m{};
    m.viTVmode = tvMode;
    m.fbWidth = 640;
    m.efbHeight = height;
    m.xfbHeight = height;
    m.viXOrigin = 40;
    m.viYOrigin = 0;
    m.viWidth = 640;
    m.viHeight = height;
    m.xfbMode = 1;
    m.field_rendering = 0;
    m.aa = 0;
    for (auto& sample : m.sample_pattern)
    {
        sample[0] = scCentre;
        sample[1] = scCentre;
    }
    const uint8_t soft[7] = {0, 0, 21, 22, 21, 0, 0};
    const uint8_t sharp[7] = {0, 0, 0, 64, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
    {
        m.vfilter[i] = softFilter ? soft[i] : sharp[i];
    }
    return m;
}

GXHostState sState;
} // namespace

GXRenderModeObj GXNtsc480IntDf = mode(GXTvMode(GX_TV_NTSC, GX_TV_INTERLACED), 480, true);
GXRenderModeObj GXNtsc480ProgSoft = mode(GXTvMode(GX_TV_NTSC, GX_TV_PROGRESSIVE), 480, true);
GXRenderModeObj GXPal528IntDf = mode(GXTvMode(GX_TV_PAL, GX_TV_INTERLACED), 528, true);
GXRenderModeObj GXMpal480IntDf = mode(GXTvMode(GX_TV_MPAL, GX_TV_INTERLACED), 480, true);
GXRenderModeObj GXMpal480ProgSoft = mode(GXTvMode(GX_TV_MPAL, GX_TV_PROGRESSIVE), 480, true);

GXFifoObj* GXInit(void* buffer, uint32_t size)
{
    GXInitFifoBase(&sState.mInitFifo, buffer, size);
    sState.mpCPUFifo = &sState.mInitFifo;
    sState.mpGPFifo = &sState.mInitFifo;
    return &sState.mInitFifo;
}

void GXInitFifoBase(GXFifoObj* fifo, void* base, uint32_t size)
{
    fifo->mpBase = base;
    fifo->mSize = size;
    GXInitFifoPtrs(fifo, base, base);
}

void GXInitFifoPtrs(GXFifoObj* fifo, void* readPtr, void* writePtr)
{
    fifo->mpReadPtr = readPtr;
    fifo->mpWritePtr = writePtr;
}

void GXSetCPUFifo(GXFifoObj* fifo)
{
    sState.mpCPUFifo = fifo;
}
void GXSetGPFifo(GXFifoObj* fifo)
{
    sState.mpGPFifo = fifo;
}
GXFifoObj* GXGetCPUFifo()
{
    return sState.mpCPUFifo;
}
GXFifoObj* GXGetGPFifo()
{
    return sState.mpGPFifo;
}
void GXFlush()
{
    ++sState.mFlushCount;
}
void GXDrawDone()
{
    ++sState.mDrawDoneCount;
}

void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ)
{
    const float viewport[6] = {left, top, width, height, nearZ, farZ};
    std::memcpy(sState.mViewport, viewport, sizeof(viewport));
}

void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    const uint32_t scissor[4] = {left, top, width, height};
    std::memcpy(sState.mScissor, scissor, sizeof(scissor));
    sState.mRectangleHeight = height;
}

float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight)
{
    return efbHeight ? float(xfbHeight) / float(efbHeight) : 1.0f;
}

uint32_t GXSetDispCopyYScale(float scale)
{
    sState.mYScale = scale;
    return uint32_t(float(sState.mRectangleHeight) * scale + 0.5f);
}

void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height)
{
    const uint16_t source[4] = {left, top, width, height};
    std::memcpy(sState.mCopySrc, source, sizeof(source));
    sState.mRectangleHeight = height;
}

void GXSetDispCopyDst(uint16_t width, uint16_t height)
{
    sState.mCopyDst[0] = width;
    sState.mCopyDst[1] = height;
}

void GXSetCopyFilter(bool antiAlias, const uint8_t samplePattern[12][2], bool verticalFilter, const uint8_t filter[7])
{
    (void)samplePattern;
    (void)filter;
    sState.mCopyAntiAlias = antiAlias;
    sState.mCopyVerticalFilter = verticalFilter;
}

void GXSetDispCopyGamma(float gamma)
{
    sState.mGamma = gamma;
}

void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat)
{
    sState.mPixelFormat = pixelFormat;
    sState.mDepthFormat = depthFormat;
}

void GXSetDither(bool dither)
{
    sState.mDither = dither;
}

void GXSetCopyClear(GXColor color, uint32_t depth)
{
    sState.mClearColor = color;
    sState.mClearDepth = depth;
}

void GXCopyDisp(void* destination, bool clear)
{
    (void)clear;
    sState.mpLastCopyDestination = destination;
    ++sState.mCopyCount;
}

const GXHostState& GXHostGetState()
{
    return sState;
}
void GXHostReset()
{
    sState = GXHostState{};
}
