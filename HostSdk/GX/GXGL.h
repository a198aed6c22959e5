#pragma once
// The GL back end's own header, shared by its files and by no one else:
// GXGLContext.cpp (the context, GL's state as last set, the objects made at
// set-up), GXShader.cpp (the shaders generated from the state), GXTexture.cpp
// (textures decoded from console memory), GXDraw.cpp (pixel state, uniforms,
// vertex upload, the draws and their capture) and GXCopy.cpp (copies out of
// the frame buffer, kept on the GPU until read; reads and clears).
#include "HostSdk/GX/GXInternal.h"
#include "HostSdk/OS/OSMemory.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The GL back end. The embedded frame buffer is a framebuffer object (RGBA8,
// 24-bit depth) of the largest console size; rows are kept bottom-up as GL
// has them and flipped on every read. Depth follows the console: clip-space z
// runs from -w (near) to 0 (far), so the vertex shader hands GL z + w with a
// zero-to-one clip range, and the viewport's near and far become the depth range.

namespace GXGL
{
constexpr int scEfbWidth = 640;
constexpr int scEfbHeight = 528;

extern GXHostStats sStats;

struct GLObjects
{
    bool mReady = false;
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepth = 0;
    GLuint mVao = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLuint mUniformBuffer = 0;
    GLuint mSamplers[GX_MAX_TEXMAP] = {};
};
extern GLObjects sGL;

// ---------------------------------------------------------------- GL state

// The GL state the back end last set, so that a run of draws with equal state
// sets it once. Every state change here goes through these setters; GL work
// on the context from outside the library is followed by GXHostForgetGLState,
// which forgets it all (every byte 0xFF: no name, enum or flag GL hands out,
// and NaN for the floats), so the next draw sets everything again.
struct SamplerState
{
    GLint maInts[4];   // wrap s and t, min and mag filters
    float maFloats[3]; // min and max level of detail, bias
};
enum GLCap : uint8_t
{
    eCapBlend,
    eCapLogicOp,
    eCapDepthTest,
    eCapCullFace,
    eCapScissorTest,
    eCapCount
};
struct GLState
{
    uint8_t mOwnBound; // our framebuffer, vertex array and uniform buffer
    uint8_t maEnabled[eCapCount];
    uint8_t mFrontFace;
    GLuint mProgram;
    GLenum mBlendEquation, maBlendFactors[2], mLogicOp;
    GLboolean maColorMask[4];
    GLenum mDepthFunc;
    GLboolean mDepthMask;
    GLenum mCullFace;
    GLint maScissor[4];
    float maViewport[4];
    float maDepthRange[2];
    float mCurrentMtx;
    GLuint maTextures[GX_MAX_TEXMAP];
    SamplerState maSamplers[GX_MAX_TEXMAP];
};
extern GLState sState;

void forgetGLState();
// Sets `*cached` to `value` and reports whether it changed (a state call is due).
template <typename T> bool changed(T* cached, const T* value, size_t count = 1)
{
    if (std::memcmp(cached, value, sizeof(T) * count) == 0)
    {
        return false;
    }
    std::memcpy(cached, value, sizeof(T) * count);
    ++sStats.mStateChanges;
    return true;
}
void setEnabled(GLCap cap, bool on);
void useProgram(GLuint program);
void setColorMask(bool colour, bool alpha);
void setDepthMask(bool on);
void setDepthFunc(GLenum function);
void setScissor(GLint left, GLint bottom, GLsizei width, GLsizei height);
void bindTextureUnit(GLuint unit, GLuint texture);
void deleteTexture(GLuint& texture);
void setUpObjects();
// Binds the library's frame buffer and objects, once a shown frame's copy
// left waiting (settleDisplayCopy) has been issued.
void bindOwnObjects();
// glFlush, noted for flushWhenDue.
void flushGL();
// Around a draw's GL work: the processor work between draws since the last
// flush is counted, and a flush follows a draw once it is enough.
void noteDrawBegins();
void flushWhenDue();
// Issues the display copy left waiting, if any: anything that touches the
// frame buffer or a copy's texture, or hands the context on, calls it first.
void settleDisplayCopy();

// Everything that shapes the generated GLSL. Parts that the state leaves
// unused are zero, so equal drawing gives equal keys.
struct ShaderKey
{
    uint8_t mProjectionType;
    uint8_t mNumChans;
    GXChannelCtrl mChans[4];
    uint8_t mNumTexGens;
    GXTexGen mTexGens[GX_MAX_TEXCOORD];
    uint8_t mNumStages;
    GXTevStage mStages[GX_MAX_TEVSTAGE];
    uint8_t mSwapTables[4][4];
    uint8_t mAlphaCompare[3]; // comp0, op, comp1; all zero without a test
    uint8_t mFogType;
    uint8_t mDstAlpha;
    uint8_t mTexturedMaps; // bits: maps that stages sample
    uint8_t mNumIndStages;
    GXIndStage mInd[GX_MAX_INDTEXSTAGE]; // unreadable ones all GX_TEXMAP_NULL
    uint8_t mDepthOnly;                  // the depth pass: the position alone, no colour
};

struct Program
{
    ShaderKey mKey;
    GLuint mProgram;
};

uint64_t hashBytes(const void* data, size_t size, uint64_t hash = 1469598103934665603ull);
bool alphaTestCanFail(const GXState& s);
ShaderKey makeDepthKey(const GXState& s);
ShaderKey makeKey(const GXState& s, bool withAlphaTest);
GLuint compile(GLenum type, const std::string& source);
// Lets Mesa free its compiler's built-in library (some 6 MiB) once shaders
// were compiled: new states are rare after a level's first frames, and the
// next compile builds the library again.
void releaseCompiler();
const Program* programFor(const ShaderKey& key);

// The uniform block of the generated shaders (std140).
struct UniformBlock
{
    float mPosMtx[30][4];
    float mNrmMtx[30][4];
    float mTexMtx[33][4]; // ten matrices and the identity
    float mPostMtx[63][4];
    float mProj[2][4];
    float mAmb[2][4];
    float mMat[2][4];
    float mLightPos[8][4];
    float mLightDir[8][4];
    float mLightColor[8][4];
    float mLightA[8][4];
    float mLightK[8][4];
    int32_t mReg[4][4];
    int32_t mKonst[4][4];
    int32_t mAlphaRef[4];
    float mFog[4];
    float mFogColor[4];
    float mIndMtx[6][4]; // three matrices of two rows
};

uint64_t bytesAvailable(const void* p);
GLuint textureFor(const GXTexObjData& t);
void bindTextures(uint8_t maps);
void bindUnit(int i, GLuint texture, const GXTexObjData& t);
void forgetTextures(const uint8_t* begin, const uint8_t* end);

// A copy to a texture that stays on the GPU: the texture holds exactly what
// decoding the copy's console bytes would give, and the bytes are written only
// when flushed (GXHostFlushCopies, or a bind that needs them). Kept by the
// copy's destination address.
struct CopyRecord
{
    GLuint mTexture = 0;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mBytes = 0;
    uint8_t mFormat = 0;
    bool mPending = false;                    // the bytes in memory are not the copy's yet
    uint64_t mGeneration = OS_HOST_UNTRACKED; // of the pages wholly inside it, at the copy
};
extern std::map<uintptr_t, CopyRecord> sCopies;
GLuint copyTextureFor(const GXTexObjData& t, uint32_t levels, uint32_t bytes);

void applyRectangles(const GXState& s);
void applyPixelState(const GXState& s);

// Vertices and indices stream through one persistently mapped buffer kept for
// the run: each draw writes its packed vertices and indices behind the last
// and points the vertex binding and the index offset at them. The ring is cut
// into segments; a fence marks each one left, and a segment is written again
// only once the GPU has passed its fence. A draw larger than a segment uploads
// into a buffer of its own.
struct StreamRing
{
    static constexpr size_t scSegments = 4;
    static constexpr size_t scSegmentSize = 1u << 18;
    GLuint mBuffer = 0;
    uint8_t* mpMapped = nullptr;
    size_t mSegment = 0;
    size_t mHead = 0; // offset in the current segment
    GLsync maFences[scSegments] = {};
};
extern StreamRing sRing;

// The GL work of the draws and copies made while capturing, to be issued again
// without the library's own work (GXHostReplayDraws).
struct CapturedEvent
{
    enum Kind : uint8_t
    {
        eDraw,
        eBlit,
        eConvert, // a copy converted on the GPU into mTarget
        eRead,
        eClear,
    } mKind = eDraw;
    GLuint mProgram = 0;
    GLuint mDepthProgram = 0; // the depth pass of a draw with depth before texturing
    GLenum mMode = GL_TRIANGLES;
    uint32_t mAttributes = 0;
    uint32_t mCurrentMtx = 0;
    std::vector<uint8_t> mVertices;
    std::vector<uint32_t> mIndices;
    UniformBlock mUniforms = {};
    size_t mState = 0; // into sCapturedStates
    GLuint maTextures[GX_MAX_TEXMAP] = {};
    uint8_t mMaps = 0;
    int maRect[4] = {};
    GLuint mTarget = 0;
    GXColor mClearColor = {};
    uint32_t mClearDepth = 0;
    uint32_t mCopyFormat = 0; // of a converted copy, with its halving and size
    bool mbCopyHalved = false;
    uint32_t maCopySize[2] = {};
};
void captureRect(CapturedEvent::Kind kind, int left, int top, int width, int height, GLuint target = 0);
void captureConvert(GLuint target, uint32_t format, bool halve, int left, int top, int width, int height,
                    uint32_t outWidth, uint32_t outHeight);

extern std::vector<uint8_t> sCopyPixels;
void readColour(int left, int top, int width, int height, uint8_t* rgba);
void blitFrame(GLuint texture, int left, int top, int width, int height);
void convertCopy(GLuint target, uint32_t format, bool halve, int left, int top, int width, int height,
                 uint32_t outWidth, uint32_t outHeight);
} // namespace GXGL
