#pragma once
#include "HostSdk/GX/GX.h"

#include <cstdint>
#include <cstring>

// The library's state, shared by the state calls (GX.cpp), the vertex reader
// (GXVertex.cpp) and the GL back end (GXGL.h). Not for callers.

struct GXTexObjData
{
    uint64_t mTexels; // host address of the texels
    float mLodBias;
    uint16_t mWidth;
    uint16_t mHeight;
    uint8_t mFormat;
    uint8_t mWrapS;
    uint8_t mWrapT;
    uint8_t mMipmap;
    uint8_t mMinFilter;
    uint8_t mMagFilter;
    uint8_t mMinLod16; // LODs in sixteenths
    uint8_t mMaxLod16;
    uint8_t mTlut; // palette slot of the colour-index formats
    uint8_t mAniso;
    uint8_t mValid;
};
static_assert(sizeof(GXTexObjData) <= sizeof(GXTexObj));

struct GXLightData
{
    float mPos[3];
    float mDir[3];
    float mAttnA[3];
    float mAttnK[3];
    GXColor mColor;
};
static_assert(sizeof(GXLightData) <= sizeof(GXLightObj));

struct GXTlutData
{
    uint64_t mEntries;
    uint16_t mCount;
    uint8_t mFormat;
};
static_assert(sizeof(GXTlutData) <= sizeof(GXTlutObj));

struct GXVtxAttrFormat
{
    uint8_t mCount; // GXCompCnt
    uint8_t mType;  // GXCompType
    uint8_t mFrac;
};

struct GXArrayData
{
    const uint8_t* mpBase;
    uint32_t mSize;
    uint8_t mStride;
};

struct GXTexGen
{
    uint8_t mType;
    uint8_t mSource;
    uint8_t mMtx;
    uint8_t mNormalize;
    uint8_t mPostMtx;
};

struct GXTevStage
{
    uint8_t mCoord;
    uint16_t mMap;
    uint8_t mChannel;
    uint8_t mColorIn[4];
    uint8_t mAlphaIn[4];
    // op, bias, scale, clamp, out
    uint8_t mColorOp[5];
    uint8_t mAlphaOp[5];
    uint8_t mKColorSel;
    uint8_t mKAlphaSel;
    uint8_t mRasSwap;
    uint8_t mTexSwap;
    // Indirect set-up: all zero for a direct stage.
    uint8_t mIndStage;
    uint8_t mIndFormat;
    uint8_t mIndBias;
    uint8_t mIndMtx;
    uint8_t mIndWrapS;
    uint8_t mIndWrapT;
    uint8_t mIndAddPrev;
    uint8_t mIndAlphaSel;
};

struct GXIndStage
{
    uint8_t mCoord;
    uint8_t mMap;
    uint8_t mScaleS;
    uint8_t mScaleT;
};

struct GXChannelCtrl
{
    uint8_t mLighting;
    uint8_t mAmbientSource;
    uint8_t mMaterialSource;
    uint8_t mLights;
    uint8_t mDiffuse;
    uint8_t mAttenuation;
};

struct GXState
{
    // Transform.
    float mProjection[6];
    uint8_t mProjectionType;
    float mPosMtx[10][3][4];
    float mNrmMtx[10][3][3];
    float mTexMtx[10][3][4];
    float mPostMtx[20][3][4];
    uint8_t mCurrentMtx; // slot index (id / 3)
    float mViewport[6];
    uint32_t mScissor[4];

    // Vertices.
    uint8_t mVtxDesc[GX_VA_MAX_ATTR];
    GXVtxAttrFormat mVtxFmt[GX_MAX_VTXFMT][GX_VA_MAX_ATTR];
    GXArrayData mArrays[GX_VA_MAX_ATTR];

    // Textures and coordinates.
    GXTexObjData mTexMaps[GX_MAX_TEXMAP];
    GXTlutData mTluts[GX_MAX_TLUT];
    uint8_t mNumTexGens;
    GXTexGen mTexGens[GX_MAX_TEXCOORD];

    // Texture environment.
    uint8_t mNumTevStages;
    GXTevStage mTev[GX_MAX_TEVSTAGE];
    GXColorS10 mTevRegs[4];
    GXColor mKColors[4];
    uint8_t mSwapTables[4][4];
    uint8_t mNumIndStages;
    GXIndStage mInd[GX_MAX_INDTEXSTAGE];
    // The static indirect matrices, rows times 2^scale: xyz per row.
    float mIndMtx[3][2][3];

    // Channels and lights.
    uint8_t mNumChans;
    GXChannelCtrl mChans[4]; // COLOR0, COLOR1, ALPHA0, ALPHA1
    GXColor mAmbient[2];
    GXColor mMaterial[2];
    GXLightData mLights[8];

    // Pixels.
    uint8_t mBlend[4]; // mode, source, destination, logic op
    uint8_t mAlphaCompare[5];
    uint8_t mZCompare;
    uint8_t mZFunction;
    uint8_t mZUpdate;
    uint8_t mZBeforeTexturing;
    uint8_t mCull;
    uint8_t mColorUpdate;
    uint8_t mAlphaUpdate;
    uint8_t mDstAlphaEnable;
    uint8_t mDstAlpha;
    uint8_t mFogType;
    float mFog[4]; // start, end, near, far
    GXColor mFogColor;

    // Copies.
    uint16_t mTexCopySrc[4];
    uint16_t mTexCopyDst[2];
    uint8_t mTexCopyFormat;
    uint8_t mTexCopyMipmap;
    bool mClearPending; // the cleared buffer waits for its copy
};

GXState& GXHostStateData();

// The values the draws hand GL as uniforms fall in three parts, each with a
// generation that moves when one of its values changes (and at every reset),
// so a draw rebuilds and uploads only the parts that did. Every write of
// those fields (matrices and projection; colours and lights; registers,
// alpha references and fog) goes through GXHostSetValue.
enum GXValuePart
{
    eGXValueMatrices,
    eGXValueLighting,
    eGXValuePixel,
    eGXValueParts
};
uint64_t* GXHostValueGenerations();
inline void GXHostSetValue(GXValuePart part, void* field, const void* value, size_t size)
{
    if (std::memcmp(field, value, size) != 0)
    {
        std::memcpy(field, value, size);
        ++GXHostValueGenerations()[part];
    }
}
// The recorder: most calls check one flag and return.
extern bool sbGXHostRecording;
void GXHostRecordCallSlow(const char* name);
inline void GXHostRecordCall(const char* name)
{
    if (sbGXHostRecording)
    {
        GXHostRecordCallSlow(name);
    }
}

// A vertex as read from the stream, before the transform.
struct GXHostVertex
{
    float mPos[3];
    float mNrm[3];
    uint8_t mColor[2][4];
    float mTex[8][2];
    float mPosMtx; // slot of the position matrix
};
// Which attributes the vertices carry (bits by GXAttr).
constexpr uint32_t GXHostHas(GXAttr attr)
{
    return 1u << attr;
}

// The back end (GXGL.h names its files).
bool GXHostContextReady(); // a context exists and is current on this thread
bool GXHostInitContext();  // makes the context, current here unless another thread holds it

// Draws triangles, lines or points (`primitive`) through `indices`.
void GXHostDrawVertices(GXPrimitive primitive, const GXHostVertex* vertices, uint32_t vertexCount,
                        const uint32_t* indices, uint32_t indexCount, uint32_t attributes);
// Draws kept on the GPU: between GXHostBeginKeep and GXHostEndKeep every
// draw's packed vertices and indices are gathered too; the end puts them in
// one GL buffer and hands back a handle (0 when they cannot be kept), which
// GXHostDrawKept draws again with the state of the moment.
void GXHostBeginKeep();
uint32_t GXHostEndKeep();
void GXHostDrawKept(uint32_t handle);
void GXHostForgetKept(uint32_t handle);
void GXHostCopyToTexture(void* destination, bool clear);
void GXHostCopyToDisplay(void* destination, bool clear);
void GXHostFinish();
void GXHostInvalidateTextures();
void GXHostForgetTextures(); // drops every cached texture
GXHostStats& GXHostStatsData();
void GXHostLogOnce(const char* key, const char* message);
