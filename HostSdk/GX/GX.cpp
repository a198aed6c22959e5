/*
 * Keeps the graphics library's state on the host as plain values and passes the frame-level work
 * on to GL code elsewhere. Setters note their name for the recorder, then store into one or both
 * of two globals: sState, which tests read and display copies take their rectangle and clear
 * values from, and sGX, the drawing state shared through GXHostStateData. GXInit and GXHostReset
 * both rebuild sGX through setDefaults, so settings made before either are lost. Display copies
 * use what is stored when GXCopyDisp runs, so sizes and clear values must be set first.
 */
#include "HostSdk/GX/GX.h"

#include "HostSdk/GX/GXInternal.h"
#include "HostSdk/GX/GXTexel.h"

#include <cmath>
#include <cstring>
#include <vector>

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
    // Both rows sum to 64, so neither filter changes overall brightness: 21 + 22 + 21 spreads a
    // line over its neighbours, a lone 64 keeps it sharp.
    const uint8_t soft[7] = {0, 0, 21, 22, 21, 0, 0};
    const uint8_t sharp[7] = {0, 0, 0, 64, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
    {
        m.vfilter[i] = softFilter ? soft[i] : sharp[i];
    }
    return m;
}

GXHostState sState;
GXState sGX;

struct Recorder
{
    std::vector<const char*> mCalls;
};
// A function-local static is built on first use, so recording works even from another global's
// constructor.
Recorder& recorder()
{
    static Recorder sRecorder;
    return sRecorder;
}
} // namespace

bool sbGXHostRecording = false;

// Stores the pointer, not the text: `name` must outlive the recording, as `__func__` does.
void GXHostRecordCallSlow(const char* name)
{
    recorder().mCalls.push_back(name);
}

namespace
{
void record(const char* name)
{
    GXHostRecordCall(name);
}

void identity34(float m[3][4])
{
    // `m` is a pointer here, so sizeof(m) would be the pointer's size; the twelve floats are
    // counted out instead.
    std::memset(m, 0, sizeof(float) * 12);
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

// The state GXInit leaves: what the engine relies on before it sets its own.
void setDefaults()
{
    sGX = GXState{};
    for (int part = 0; part < eGXValueParts; ++part)
    {
        // The counters live outside sGX and go up instead of back to zero, so a reset never
        // repeats a count that was seen before it.
        ++GXHostValueGenerations()[part];
    }
    sGX.mProjection[0] = 1.0f;
    sGX.mProjection[2] = 1.0f;
    sGX.mProjection[4] = 1.0f;
    sGX.mProjectionType = GX_ORTHOGRAPHIC;
    for (int i = 0; i < 10; ++i)
    {
        identity34(sGX.mPosMtx[i]);
        identity34(sGX.mTexMtx[i]);
        std::memset(sGX.mNrmMtx[i], 0, sizeof(sGX.mNrmMtx[i]));
        sGX.mNrmMtx[i][0][0] = sGX.mNrmMtx[i][1][1] = sGX.mNrmMtx[i][2][2] = 1.0f;
    }
    for (auto& m : sGX.mPostMtx)
    {
        identity34(m);
    }
    const float viewport[6] = {0, 0, 640, 480, 0, 1};
    std::memcpy(sGX.mViewport, viewport, sizeof(viewport));
    const uint32_t scissor[4] = {0, 0, 640, 480};
    std::memcpy(sGX.mScissor, scissor, sizeof(scissor));
    sGX.mNumTexGens = 1;
    for (int i = 0; i < GX_MAX_TEXCOORD; ++i)
    {
        sGX.mTexGens[i] = {GX_TG_MTX2x4, uint8_t(GX_TG_TEX0 + i), GX_IDENTITY, 0, GX_PTIDENTITY};
    }
    sGX.mNumTevStages = 1;
    for (int i = 0; i < GX_MAX_TEVSTAGE; ++i)
    {
        GXTevStage& stage = sGX.mTev[i];
        // The first eight stages pair with the coordinate and map of their own number (stage 3
        // reads map 3 at coordinate 3); from stage 8 on there is no texture.
        stage.mCoord = uint8_t(i < 8 ? i : int(GX_TEXCOORD_NULL));
        stage.mMap = uint16_t(i < 8 ? i : int(GX_TEXMAP_NULL));
        stage.mChannel = GX_COLOR0A0;
        stage.mKColorSel = GX_TEV_KCSEL_8_8;
        stage.mKAlphaSel = GX_TEV_KASEL_8_8;
    }
    for (int i = 0; i < 4; ++i)
    {
        // Swap table 0 is the identity; 1, 2, 3 spread red, green, blue.
        for (int c = 0; c < 3; ++c)
        {
            // For example table 0 gives 0, 1, 2 and table 2 gives 1, 1, 1.
            sGX.mSwapTables[i][c] = uint8_t(i == 0 ? c : i - 1);
        }
        sGX.mSwapTables[i][3] = GX_CH_ALPHA;
        sGX.mKColors[i] = GXColor{255, 255, 255, 255};
        sGX.mChans[i] = {0, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE};
    }
    for (int i = 0; i < 2; ++i)
    {
        sGX.mAmbient[i] = GXColor{0, 0, 0, 0};
        sGX.mMaterial[i] = GXColor{255, 255, 255, 255};
    }
    const uint8_t blend[4] = {GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY};
    std::memcpy(sGX.mBlend, blend, 4);
    // Both comparisons pass and are joined by AND, so no pixel is rejected, whatever the
    // references.
    const uint8_t alphaCompare[5] = {GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0};
    std::memcpy(sGX.mAlphaCompare, alphaCompare, 5);
    sGX.mZCompare = 1;
    // Greater depth wins, which fits GXHostClearFrame clearing depth to 0: the first pixel drawn
    // at any depth passes.
    sGX.mZFunction = GX_GEQUAL;
    sGX.mZUpdate = 1;
    sGX.mZBeforeTexturing = 1;
    sGX.mCull = GX_CULL_BACK;
    sGX.mColorUpdate = 1;
    sGX.mAlphaUpdate = 1;
    sGX.mTexCopyFormat = GX_TF_RGBA8;
    for (int i = 0; i < GX_MAX_TEVSTAGE; ++i)
    {
        GXSetTevOp(GXTevStageID(i), GX_PASSCLR);
    }
}
} // namespace

GXState& GXHostStateData()
{
    return sGX;
}

// One counter for each value part; an index must stay below eGXValueParts.
uint64_t* GXHostValueGenerations()
{
    static uint64_t saGenerations[eGXValueParts] = {};
    return saGenerations;
}

// GXTvMode gives format * 4 + scan: 1 here, 2 for NTSC progressive, 5 for PAL interlaced, 9 and 10
// for MPAL.
GXRenderModeObj GXNtsc480IntDf = mode(GXTvMode(GX_TV_NTSC, GX_TV_INTERLACED), 480, true);
GXRenderModeObj GXNtsc480ProgSoft = mode(GXTvMode(GX_TV_NTSC, GX_TV_PROGRESSIVE), 480, true);
GXRenderModeObj GXPal528IntDf = mode(GXTvMode(GX_TV_PAL, GX_TV_INTERLACED), 528, true);
GXRenderModeObj GXMpal480IntDf = mode(GXTvMode(GX_TV_MPAL, GX_TV_INTERLACED), 480, true);
GXRenderModeObj GXMpal480ProgSoft = mode(GXTvMode(GX_TV_MPAL, GX_TV_PROGRESSIVE), 480, true);

// Leaves sState's counters and copy settings as they were; only GXHostReset zeroes them. The
// returned FIFO is a member of sState, so callers must not free it.
GXFifoObj* GXInit(void* buffer, uint32_t size)
{
    record(__func__);
    setDefaults();
    GXHostInitContext();
    GXInitFifoBase(&sState.mInitFifo, buffer, size);
    sState.mpCPUFifo = &sState.mInitFifo;
    sState.mpGPFifo = &sState.mInitFifo;
    return &sState.mInitFifo;
}

void GXInitFifoBase(GXFifoObj* fifo, void* base, uint32_t size)
{
    record(__func__);
    fifo->mpBase = base;
    fifo->mSize = size;
    // Read and write pointers both start at the base, which makes the FIFO empty.
    GXInitFifoPtrs(fifo, base, base);
}

void GXInitFifoPtrs(GXFifoObj* fifo, void* readPtr, void* writePtr)
{
    record(__func__);
    fifo->mpReadPtr = readPtr;
    fifo->mpWritePtr = writePtr;
}

void GXSetCPUFifo(GXFifoObj* fifo)
{
    record(__func__);
    sState.mpCPUFifo = fifo;
}
void GXSetGPFifo(GXFifoObj* fifo)
{
    record(__func__);
    sState.mpGPFifo = fifo;
}
GXFifoObj* GXGetCPUFifo()
{
    record(__func__);
    return sState.mpCPUFifo;
}
GXFifoObj* GXGetGPFifo()
{
    record(__func__);
    return sState.mpGPFifo;
}
// Only counts the call; unlike GXDrawDone it passes nothing on.
void GXFlush()
{
    record(__func__);
    ++sState.mFlushCount;
}
void GXDrawDone()
{
    record(__func__);
    ++sState.mDrawDoneCount;
    GXHostFinish();
}

void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ)
{
    record(__func__);
    const float viewport[6] = {left, top, width, height, nearZ, farZ};
    std::memcpy(sState.mViewport, viewport, sizeof(viewport));
    std::memcpy(sGX.mViewport, viewport, sizeof(viewport));
}

// Field 0 moves the viewport up by half a line, so a top of 10 becomes 9.5; any other field leaves
// it alone.
void GXSetViewportJitter(float left, float top, float width, float height, float nearZ, float farZ, uint32_t field)
{
    // The odd field samples half a line lower.
    GXSetViewport(left, field == 0 ? top - 0.5f : top, width, height, nearZ, farZ);
}

void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    record(__func__);
    const uint32_t scissor[4] = {left, top, width, height};
    std::memcpy(sState.mScissor, scissor, sizeof(scissor));
    std::memcpy(sGX.mScissor, scissor, sizeof(scissor));
    // Shared with GXSetDispCopySrc: whichever ran last decides the height that GXSetDispCopyYScale
    // multiplies.
    sState.mRectangleHeight = height;
}

float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight)
{
    record(__func__);
    // 480 lines to 528 gives 1.1; a zero source height gives 1 instead of dividing by zero.
    return efbHeight ? float(xfbHeight) / float(efbHeight) : 1.0f;
}

uint32_t GXSetDispCopyYScale(float scale)
{
    record(__func__);
    sState.mYScale = scale;
    // Adding 0.5 before truncating rounds to the nearest line: 480 at 1.1 gives 528. A rectangle
    // set later does not alter a count already returned.
    return uint32_t(float(sState.mRectangleHeight) * scale + 0.5f);
}

void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height)
{
    record(__func__);
    const uint16_t source[4] = {left, top, width, height};
    std::memcpy(sState.mCopySrc, source, sizeof(source));
    sState.mRectangleHeight = height;
}

// A zero width or height makes GXHostCopyToDisplay use the clipped source's size. A size equal to
// the source stays on the GPU; any other is read back and scaled on the CPU.
void GXSetDispCopyDst(uint16_t width, uint16_t height)
{
    record(__func__);
    sState.mCopyDst[0] = width;
    sState.mCopyDst[1] = height;
}

// Only the two flags are kept; the sample pattern and filter weights are never read.
void GXSetCopyFilter(bool antiAlias, const uint8_t samplePattern[12][2], bool verticalFilter, const uint8_t filter[7])
{
    record(__func__);
    (void)samplePattern;
    (void)filter;
    sState.mCopyAntiAlias = antiAlias;
    sState.mCopyVerticalFilter = verticalFilter;
}

void GXSetDispCopyGamma(float gamma)
{
    record(__func__);
    sState.mGamma = gamma;
}

void GXSetPixelFmt(GXPixelFmt pixelFormat, GXZFmt16 depthFormat)
{
    record(__func__);
    sState.mPixelFormat = pixelFormat;
    sState.mDepthFormat = depthFormat;
}

void GXSetDither(bool dither)
{
    record(__func__);
    sState.mDither = dither;
}

void GXSetCopyClear(GXColor color, uint32_t depth)
{
    record(__func__);
    sState.mClearColor = color;
    // Keeps the low 24 bits, since clearRectangle divides by 16777215 and a larger value would
    // exceed depth 1.
    sState.mClearDepth = depth & 0xFFFFFF;
}

void GXCopyDisp(void* destination, bool clear)
{
    record(__func__);
    sState.mpLastCopyDestination = destination;
    ++sState.mCopyCount;
    // A null destination is still counted and remembered, but nothing is copied and the clear is
    // skipped too.
    if (destination)
    {
        GXHostCopyToDisplay(destination, clear);
    }
}

// Clears the list when switched off as well as on, so read the recorded calls before stopping.
void GXHostRecord(bool on)
{
    sbGXHostRecording = on;
    recorder().mCalls.clear();
}
uint32_t GXHostRecordedCount()
{
    return uint32_t(recorder().mCalls.size());
}
const char* GXHostRecordedCall(uint32_t index)
{
    return index < recorder().mCalls.size() ? recorder().mCalls[index] : nullptr;
}

// A live reference, not a snapshot: later calls change what it shows.
const GXHostState& GXHostGetState()
{
    return sState;
}
// Leaves both FIFO pointers null until GXInit or the FIFO setters run again. The recorder's switch
// and list are not reset.
void GXHostReset()
{
    sState = GXHostState{};
    setDefaults();
    GXHostStatsData() = GXHostStats{};
    GXHostClearFrame();
    GXHostForgetTextures();
}
