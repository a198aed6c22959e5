#pragma once
#include "HostSdk/GX/GXEnum.h"
#include "HostSdk/GX/GXMtx.h"

#include <cstdint>

struct OSThread;

// The graphics library: a state machine in front of the graphics processor,
// drawn with OpenGL (see docs/graphics.md). Every call sets state that stays
// until set again. Vertex data, display lists and texels are read in the
// console's layouts and byte order, bounded by the sizes the caller passes.
// Without a GL context (none could be made) the calls only record state.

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

// A signed 10-bit colour of the texture environment's registers (-1024..1023).
struct GXColorS10
{
    int16_t r, g, b, a;
};

// Library objects that callers keep in their own memory (texture objects live
// inside image records, 32 bytes each). Their contents are the library's own.
struct GXTexObj
{
    uint32_t mData[8];
};
struct GXTlutObj
{
    uint32_t mData[4];
};
struct GXLightObj
{
    uint32_t mData[16];
};
static_assert(sizeof(GXTexObj) == 32 && sizeof(GXTlutObj) == 16 && sizeof(GXLightObj) == 64);

// Lists ended by an entry whose attribute is GX_VA_NULL.
struct GXVtxDescList
{
    GXAttr attr;
    GXAttrType type;
};
struct GXVtxAttrFmtList
{
    GXAttr attr;
    GXCompCnt cnt;
    GXCompType type;
    uint8_t frac;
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

// Matrices. Position matrices are 3x4 (rows by columns, points as columns).
void GXSetProjection(const Mtx44 mtx, GXProjectionType type);
void GXLoadPosMtxImm(const Mtx mtx, uint32_t id);
// The normal matrix of a slot stays identity until one is loaded.
void GXLoadNrmMtxImm(const Mtx mtx, uint32_t id);
void GXLoadTexMtxImm(const Mtx mtx, uint32_t id, GXTexMtxType type);
void GXSetCurrentMtx(uint32_t id);
void GXSetViewportJitter(float left, float top, float width, float height, float nearZ, float farZ, uint32_t field);

// Vertex descriptors, formats and arrays.
void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attr, GXAttrType type);
void GXSetVtxDescv(const GXVtxDescList* list);
void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attr, GXCompCnt count, GXCompType type, uint8_t frac);
void GXSetVtxAttrFmtv(GXVtxFmt format, const GXVtxAttrFmtList* list);
// An array of big-endian elements `stride` bytes apart. Host extension: the
// array's size in bytes bounds its indices (an index past it draws nothing for
// that vertex and logs once); GXSetArray alone trusts 64 KiB elements.
void GXSetArray(GXAttr attr, const void* base, uint8_t stride);
void GXHostSetArraySized(GXAttr attr, const void* base, uint32_t size, uint8_t stride);
void GXInvalidateVtxCache();

// Immediate mode: GXBegin, then exactly `count` vertices of the current
// descriptor, each attribute in order, then GXEnd.
void GXBegin(GXPrimitive primitive, GXVtxFmt format, uint16_t count);
void GXEnd();
void GXPosition3f32(float x, float y, float z);
void GXPosition2f32(float x, float y);
void GXPosition3s16(int16_t x, int16_t y, int16_t z);
void GXPosition2s16(int16_t x, int16_t y);
void GXPosition3u8(uint8_t x, uint8_t y, uint8_t z);
void GXPosition1x8(uint8_t index);
void GXPosition1x16(uint16_t index);
void GXNormal3f32(float x, float y, float z);
void GXNormal3s16(int16_t x, int16_t y, int16_t z);
void GXNormal3s8(int8_t x, int8_t y, int8_t z);
void GXNormal1x8(uint8_t index);
void GXNormal1x16(uint16_t index);
void GXColor4u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void GXColor3u8(uint8_t r, uint8_t g, uint8_t b);
void GXColor1u32(uint32_t rgba);
void GXColor1x8(uint8_t index);
void GXColor1x16(uint16_t index);
void GXTexCoord2f32(float s, float t);
void GXTexCoord2s16(int16_t s, int16_t t);
void GXTexCoord2u16(uint16_t s, uint16_t t);
void GXTexCoord1x8(uint8_t index);
void GXTexCoord1x16(uint16_t index);
void GXMatrixIndex1x8(uint8_t index);

// Display lists: big-endian command streams (docs/graphics.md lists the
// commands). A list is never read past `size`.
void GXCallDisplayList(const void* list, uint32_t size);

// Textures.
void GXInitTexObj(GXTexObj* obj, const void* texels, uint16_t width, uint16_t height, GXTexFmt format,
                  GXTexWrapMode wrapS, GXTexWrapMode wrapT, bool mipmap);
void GXInitTexObjCI(GXTexObj* obj, const void* texels, uint16_t width, uint16_t height, GXTexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, bool mipmap, uint32_t tlut);
void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod,
                     float lodBias, bool biasClamp, bool edgeLod, GXAnisotropy maxAniso);
void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT);
void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter);
void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map);
uint16_t GXGetTexObjWidth(const GXTexObj* obj);
uint16_t GXGetTexObjHeight(const GXTexObj* obj);
GXTexFmt GXGetTexObjFmt(const GXTexObj* obj);
const void* GXGetTexObjData(const GXTexObj* obj);
bool GXGetTexObjMipMap(const GXTexObj* obj);
float GXGetTexObjLODBias(const GXTexObj* obj);
float GXGetTexObjMinLOD(const GXTexObj* obj);
float GXGetTexObjMaxLOD(const GXTexObj* obj);
// Bytes of texel memory that an image of this size and format takes, with
// `maxLod` further mip levels when `mipmap` is set.
uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, bool mipmap, uint8_t maxLod);
// `entries` big-endian 16-bit palette entries.
void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, uint16_t entries);
void GXLoadTlut(const GXTlutObj* obj, uint32_t tlut);
void GXInvalidateTexAll();

// Texture-coordinate generation.
void GXSetNumTexGens(uint8_t count);
void GXSetTexCoordGen2(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t mtx, bool normalize,
                       uint32_t postMtx);
void GXSetTexCoordGen(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t mtx);

// Texture environment.
void GXSetNumTevStages(uint8_t count);
void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, uint32_t map, GXChannelID color);
void GXSetTevOp(GXTevStageID stage, GXTevMode mode);
void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);
void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, bool clamp, GXTevRegID out);
void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, bool clamp, GXTevRegID out);
void GXSetTevColor(GXTevRegID reg, GXColor color);
void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color);
void GXSetTevKColor(GXTevKColorID id, GXColor color);
void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel);
void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel);
void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel);
void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b, GXTevColorChan a);
void GXSetTevDirect(GXTevStageID stage);
// Indirect texturing. The indirect stage `indStage` reads `map` at `coord`
// divided by its coordinate scale; a stage set indirect takes the texel's
// (alpha, blue, green) as (s, t, u), biased as asked, through matrix
// `matrix` (rows times 2^scaleExp) as an offset in texels to its own lookup,
// after wrapping its own coordinate (GX_ITW_0: to 0).
void GXSetNumIndStages(uint8_t count);
void GXSetIndTexOrder(GXIndTexStageID indStage, GXTexCoordID coord, GXTexMapID map);
void GXSetIndTexCoordScale(GXIndTexStageID indStage, GXIndTexScale scaleS, GXIndTexScale scaleT);
void GXSetIndTexMtx(GXIndTexMtxID matrix, const float offset[2][3], int8_t scaleExp);
void GXSetTevIndirect(GXTevStageID stage, GXIndTexStageID indStage, GXIndTexFormat format, GXIndTexBiasSel bias,
                      GXIndTexMtxID matrix, GXIndTexWrap wrapS, GXIndTexWrap wrapT, bool addPrev, bool utcLod,
                      GXIndTexAlphaSel alphaSel);

// Colour channels and lights.
void GXSetNumChans(uint8_t count);
void GXSetChanCtrl(GXChannelID channel, bool lighting, GXColorSrc ambientSource, GXColorSrc materialSource,
                   uint32_t lights, GXDiffuseFn diffuse, GXAttnFn attenuation);
void GXSetChanAmbColor(GXChannelID channel, GXColor color);
void GXSetChanMatColor(GXChannelID channel, GXColor color);
void GXInitLightPos(GXLightObj* light, float x, float y, float z);
void GXInitLightDir(GXLightObj* light, float x, float y, float z);
void GXInitLightColor(GXLightObj* light, GXColor color);
void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2);
void GXInitLightAttnA(GXLightObj* light, float a0, float a1, float a2);
void GXInitLightAttnK(GXLightObj* light, float k0, float k1, float k2);
// A specular light in direction (x, y, z): its half-angle vector is
// (x, y, z) + (hx, hy, hz), normalised.
void GXInitSpecularDirHA(GXLightObj* light, float x, float y, float z, float hx, float hy, float hz);
void GXInitSpecularDir(GXLightObj* light, float x, float y, float z);
void GXLoadLightObjImm(const GXLightObj* light, uint32_t lightId);

// Pixel state.
void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, GXLogicOp op);
void GXSetAlphaCompare(GXCompare comp0, uint8_t ref0, GXAlphaOp op, GXCompare comp1, uint8_t ref1);
void GXSetZMode(bool compare, GXCompare function, bool update);
void GXSetZCompLoc(bool beforeTexturing);
void GXSetCullMode(GXCullMode mode);
void GXSetColorUpdate(bool update);
void GXSetAlphaUpdate(bool update);
void GXSetDstAlpha(bool enable, uint8_t alpha);
void GXSetClipMode(GXClipMode mode);
void GXSetFog(GXFogType type, float startZ, float endZ, float nearZ, float farZ, GXColor color);
void GXSetLineWidth(uint8_t sixths, uint32_t texOffsets);
void GXSetPointSize(uint8_t sixths, uint32_t texOffsets);

// Copies to textures. The copy writes texels in `format` into memory at
// `destination` (GXGetTexBufferSize bytes). Host: an RGBA8 copy stays on the
// GPU, and a texture loaded from `destination` as copied draws it directly;
// its bytes are written by GXHostFlushCopies, which the CPU calls before it
// reads them (a bind that needs them flushes too).
void GXSetTexCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
void GXSetTexCopyDst(uint16_t width, uint16_t height, GXTexFmt format, bool mipmap);
void GXCopyTex(void* destination, bool clear);
void GXHostFlushCopies(const void* begin, uint32_t size);

// Sync.
void GXSetDrawDone();
void GXWaitDrawDone();
void GXAbortFrame();
// Bits: 0 overflow, 1 underflow, 2 read idle, 3 command idle, 4 breakpoint.
void GXGetGPStatus(bool* overHigh, bool* underLow, bool* readIdle, bool* commandIdle, bool* breakpoint);

// The thread that draws. The GL context follows it: a thread takes the context
// with GXSetCurrentGXThread once the drawing thread has let it go with
// GXHostReleaseContext (the call waits for that). Returns the previous owner.
OSThread* GXSetCurrentGXThread();
OSThread* GXGetCurrentGXThread();
void GXHostReleaseContext();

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

// Host hooks for tests and the shot writer.
// True once a GL context exists (made at GXInit; headless needs no display).
bool GXHostHasContext();
// Reads the embedded frame buffer: RGBA8, rows from the top, `width * height * 4`
// bytes. False without a context or outside the 640 x 528 buffer.
bool GXHostReadPixels(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t* rgba);
// Clears the embedded frame buffer to transparent black and depth 0.
void GXHostClearFrame();
// The 24-bit depth stored at one pixel (0 without a context).
uint32_t GXHostReadDepth(uint16_t x, uint16_t y);
// Depth copies in other formats than RGBA8 sample the frame buffer's depth on
// the GPU where the driver's sampler gives its bits back (llvmpipe), else read
// it out first; false reads it out everywhere (tests compare the two).
void GXHostSampleDepthForCopies(bool sample);

// A picture of `width` x `height` RGBA8 pixels (rows from the bottom) copied
// into the frame buffer's rectangle at (`left`, `top`), `drawWidth` x
// `drawHeight` pixels, filtered when the sizes differ: what a textured quad
// in REPLACE mode draws over a viewport covering the frame, without the
// shading. Only the scissor applies (no blending or depth). `changed`: the
// pixels differ from the last call's (else a scaled copy reuses its upload).
// False (nothing drawn) without the context or pixels, for an empty
// rectangle, or with colour or alpha writes off.
bool GXHostBlitPicture(const uint8_t* rgba, uint16_t width, uint16_t height, int32_t left, int32_t top,
                       int32_t drawWidth, int32_t drawHeight, bool changed);

// Counters of the drawing work.
struct GXHostStats
{
    uint32_t mProgramsBuilt; // distinct states turned into shaders
    uint32_t mDraws;
    uint32_t mVertices;
    uint32_t mTextureDecodes;
    uint32_t mStateChanges;       // GL state calls made (equal state is set once)
    uint32_t mBadIndices;         // vertices dropped for an index past its array
    uint32_t mBadLists;           // display lists refused or cut short
    uint32_t mUnnotedTexelWrites; // debug builds: console texels changed with no write noted
    uint32_t mKeptListDraws;      // display lists drawn from their kept GL buffers
    uint32_t mUnnotedListWrites;  // debug builds: a kept list's bytes changed with no write noted
    uint32_t mFlushes;            // GL flushes the library issued (shown frames, GXDrawDone, between draws)
};
const GXHostStats& GXHostGetStats();

// GL work on the library's context from outside it (a benchmark's own
// drawing) is followed by this: the library forgets the GL state it set and
// sets all of it again at the next draw.
void GXHostForgetGLState();

// Host benchmark hooks: while capturing, the GL work of the draws and copies
// is kept (programs, packed vertices and indices, uniforms, pixel state,
// textures, copy blits, read-backs and clears); a replay issues that GL work
// again without the library's own (state, vertex reading, shader keys, the
// texture cache, texel and frame-buffer conversions): a frame's plain-GL floor.
void GXHostCaptureDraws(bool on);
uint32_t GXHostCapturedDraws();
void GXHostReplayDraws();

// The recorder: while on, every call's name is kept in order.
void GXHostRecord(bool on);
uint32_t GXHostRecordedCount();
const char* GXHostRecordedCall(uint32_t index);
