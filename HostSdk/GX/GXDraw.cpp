#include "HostSdk/GX/GXInternal.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSThread.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// The GL back end. The embedded frame buffer is a framebuffer object (RGBA8,
// 24-bit depth) of the largest console size; rows are kept bottom-up as GL
// has them and flipped on every read. Depth follows the console: clip-space z
// runs from -w (near) to 0 (far), so the vertex shader hands GL z + w with a
// zero-to-one clip range, and the viewport's near and far become the depth range.

namespace
{
constexpr int scEfbWidth = 640;
constexpr int scEfbHeight = 528;

GXHostStats sStats;

// ---------------------------------------------------------------- context

struct Context
{
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mTried = false;
    EGLDisplay mDisplay = EGL_NO_DISPLAY;
    EGLContext mContext = EGL_NO_CONTEXT;
    bool mOwned = false;
    std::thread::id mOwner;
    OSThread* mpOwnerThread = nullptr;
};
Context& ctx()
{
    static Context sContext;
    return sContext;
}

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
GLObjects sGL;

// ---------------------------------------------------------------- GL state

// The GL state this file last set, so that a run of draws with equal state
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
GLState sState;

void forgetGLState()
{
    std::memset(&sState, 0xFF, sizeof(sState));
}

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

void setEnabled(GLCap cap, bool on)
{
    static const GLenum scCaps[eCapCount] = {GL_BLEND, GL_COLOR_LOGIC_OP, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
    const uint8_t value = on ? 1 : 0;
    if (changed(&sState.maEnabled[cap], &value))
    {
        if (on)
        {
            glEnable(scCaps[cap]);
        }
        else
        {
            glDisable(scCaps[cap]);
        }
    }
}

void useProgram(GLuint program)
{
    if (changed(&sState.mProgram, &program))
    {
        glUseProgram(program);
    }
}

void setColorMask(bool colour, bool alpha)
{
    const GLboolean mask[4] = {colour, colour, colour, alpha};
    if (changed(sState.maColorMask, mask, 4))
    {
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    }
}

void setDepthMask(bool on)
{
    const GLboolean mask = on ? GL_TRUE : GL_FALSE;
    if (changed(&sState.mDepthMask, &mask))
    {
        glDepthMask(mask);
    }
}

void setDepthFunc(GLenum function)
{
    if (changed(&sState.mDepthFunc, &function))
    {
        glDepthFunc(function);
    }
}

// The scissor rectangle in GL's rows from the bottom, with the test on.
void setScissor(GLint left, GLint bottom, GLsizei width, GLsizei height)
{
    setEnabled(eCapScissorTest, true);
    const GLint rect[4] = {left, bottom, width, height};
    if (changed(sState.maScissor, rect, 4))
    {
        glScissor(left, bottom, width, height);
    }
}

void bindTextureUnit(GLuint unit, GLuint texture)
{
    if (changed(&sState.maTextures[unit], &texture))
    {
        glBindTextureUnit(unit, texture);
    }
}

// Deleting a texture unbinds it from the units that hold it; the cache follows.
void deleteTexture(GLuint& texture)
{
    for (GLuint& bound : sState.maTextures)
    {
        if (bound == texture)
        {
            bound = ~0u;
        }
    }
    glDeleteTextures(1, &texture);
    texture = 0;
}

void setUpObjects();

// Makes the one context (once per process); the display is kept until exit.
bool createContext()
{
    Context& c = ctx();
    if (c.mTried)
    {
        return c.mContext != EGL_NO_CONTEXT;
    }
    c.mTried = true;
    c.mDisplay = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (c.mDisplay == EGL_NO_DISPLAY || !eglInitialize(c.mDisplay, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
    {
        std::fprintf(stderr, "GX: no EGL display; drawing is off\n");
        return false;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    c.mContext = eglCreateContext(c.mDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (c.mContext == EGL_NO_CONTEXT)
    {
        std::fprintf(stderr, "GX: no OpenGL 4.5 core context (EGL error 0x%x); drawing is off\n", eglGetError());
        return false;
    }
    return true;
}

// Takes the context on this thread; waits while another thread holds it.
bool takeContext()
{
    Context& c = ctx();
    std::unique_lock<std::mutex> lock(c.mMutex);
    if (!createContext())
    {
        return false;
    }
    const std::thread::id self = std::this_thread::get_id();
    if (c.mOwned && c.mOwner == self)
    {
        return true;
    }
    c.mReleased.wait(lock, [&c] { return !c.mOwned; });
    if (!eglMakeCurrent(c.mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, c.mContext))
    {
        std::fprintf(stderr, "GX: the context cannot be made current (EGL error 0x%x)\n", eglGetError());
        return false;
    }
    c.mOwned = true;
    c.mOwner = self;
    c.mpOwnerThread = OSGetCurrentThread();
    if (!sGL.mReady)
    {
        setUpObjects();
    }
    return true;
}

// ---------------------------------------------------------------- shaders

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
    uint8_t mDepthOnly; // the depth pass: the position alone, no colour
};

struct Program
{
    ShaderKey mKey;
    GLuint mProgram;
};

struct ShaderCache
{
    std::unordered_map<uint64_t, std::vector<Program>> mPrograms;
    const Program* mpLast = nullptr;
};
ShaderCache sShaders;

uint64_t hashBytes(const void* data, size_t size, uint64_t hash = 1469598103934665603ull)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ p[i]) * 1099511628211ull;
    }
    return hash;
}

bool alphaTestCanFail(const GXState& s)
{
    const uint8_t c0 = s.mAlphaCompare[0], op = s.mAlphaCompare[2], c1 = s.mAlphaCompare[3];
    const bool always0 = c0 == GX_ALWAYS, always1 = c1 == GX_ALWAYS;
    if (op == GX_AOP_OR)
    {
        return !(always0 || always1);
    }
    if (op == GX_AOP_AND)
    {
        return !(always0 && always1);
    }
    return true;
}

bool stageIsIndirect(const GXTevStage& stage)
{
    return stage.mIndMtx != GX_ITM_OFF || stage.mIndWrapS != GX_ITW_OFF || stage.mIndWrapT != GX_ITW_OFF ||
           stage.mIndAddPrev;
}

// The depth pass writes no colour and drops no fragment, so one program per
// projection serves every state: the same position code as the colour pass
// (its depth must match exactly for the equal test), nothing else.
ShaderKey makeDepthKey(const GXState& s)
{
    ShaderKey key;
    std::memset(&key, 0, sizeof(key));
    key.mProjectionType = s.mProjectionType;
    key.mDepthOnly = 1;
    return key;
}

ShaderKey makeKey(const GXState& s, bool withAlphaTest)
{
    ShaderKey key;
    std::memset(&key, 0, sizeof(key));
    key.mProjectionType = s.mProjectionType;
    key.mNumChans = s.mNumChans;
    for (int i = 0; i < 4; ++i)
    {
        if (i % 2 < s.mNumChans)
        {
            key.mChans[i] = s.mChans[i];
            if (!key.mChans[i].mLighting)
            {
                key.mChans[i].mAmbientSource = 0;
                key.mChans[i].mLights = 0;
                key.mChans[i].mDiffuse = 0;
                key.mChans[i].mAttenuation = 0;
            }
        }
    }
    key.mNumTexGens = s.mNumTexGens;
    for (int i = 0; i < s.mNumTexGens; ++i)
    {
        key.mTexGens[i] = s.mTexGens[i];
    }
    key.mNumStages = s.mNumTevStages;
    uint32_t swapsRead = 0;
    for (int i = 0; i < s.mNumTevStages; ++i)
    {
        GXTevStage stage = s.mTev[i];
        const bool textured = stage.mMap < GX_MAX_TEXMAP && stage.mCoord < s.mNumTexGens;
        if (!textured)
        {
            stage.mMap = GX_TEXMAP_NULL;
            stage.mCoord = GX_TEXCOORD_NULL;
        }
        else
        {
            key.mTexturedMaps = uint8_t(key.mTexturedMaps | 1u << stage.mMap);
        }
        if (!textured || !stageIsIndirect(stage))
        {
            // The indirect set-up only moves a lookup.
            stage.mIndStage = stage.mIndFormat = stage.mIndBias = stage.mIndMtx = 0;
            stage.mIndWrapS = stage.mIndWrapT = stage.mIndAddPrev = stage.mIndAlphaSel = 0;
        }
        // Selections no input reads change nothing drawn: leaving them out
        // keeps states that differ only there on one program.
        const auto reads = [](const uint8_t* inputs, uint8_t a, uint8_t b)
        { return std::any_of(inputs, inputs + 4, [a, b](uint8_t in) { return in == a || in == b; }); };
        if (!reads(stage.mColorIn, GX_CC_KONST, GX_CC_KONST))
        {
            stage.mKColorSel = 0;
        }
        if (!reads(stage.mAlphaIn, GX_CA_KONST, GX_CA_KONST))
        {
            stage.mKAlphaSel = 0;
        }
        if (!reads(stage.mColorIn, GX_CC_RASC, GX_CC_RASA) && !reads(stage.mAlphaIn, GX_CA_RASA, GX_CA_RASA))
        {
            stage.mChannel = GX_COLOR_NULL;
            stage.mRasSwap = 0;
        }
        else
        {
            swapsRead |= 1u << (stage.mRasSwap & 3);
        }
        if (textured)
        {
            swapsRead |= 1u << (stage.mTexSwap & 3);
        }
        else
        {
            stage.mTexSwap = 0;
        }
        key.mStages[i] = stage;
    }
    key.mNumIndStages = s.mNumIndStages;
    for (int k = 0; k < s.mNumIndStages; ++k)
    {
        GXIndStage ind = s.mInd[k];
        if (ind.mMap < GX_MAX_TEXMAP && ind.mCoord < s.mNumTexGens)
        {
            key.mTexturedMaps = uint8_t(key.mTexturedMaps | 1u << ind.mMap);
        }
        else
        {
            ind = {GX_TEXCOORD_NULL, GX_TEXMAP_NULL, 0, 0};
        }
        key.mInd[k] = ind;
    }
    for (int table = 0; table < 4; ++table)
    {
        if (swapsRead & (1u << table))
        {
            std::memcpy(key.mSwapTables[table], s.mSwapTables[table], sizeof(key.mSwapTables[table]));
        }
    }
    if (withAlphaTest && alphaTestCanFail(s))
    {
        key.mAlphaCompare[0] = uint8_t(s.mAlphaCompare[0] + 1);
        key.mAlphaCompare[1] = s.mAlphaCompare[2];
        key.mAlphaCompare[2] = uint8_t(s.mAlphaCompare[3] + 1);
    }
    key.mFogType = s.mFogType;
    key.mDstAlpha = s.mDstAlphaEnable;
    return key;
}

const char* scVertexHead = R"(#version 450 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec4 aClr0;
layout(location = 3) in vec4 aClr1;
layout(location = 4) in vec2 aTex[8];
layout(location = 12) in float aPosMtx;
)";

// Shared by both stages; std140, mirrored by UniformBlock below.
const char* scBlock = R"(layout(std140, binding = 0) uniform GXBlock {
    vec4 uPosMtx[30];
    vec4 uNrmMtx[30];
    vec4 uTexMtx[33];
    vec4 uPostMtx[63];
    vec4 uProj[2];
    vec4 uAmb[2];
    vec4 uMat[2];
    vec4 uLightPos[8];
    vec4 uLightDir[8];
    vec4 uLightColor[8];
    vec4 uLightA[8];
    vec4 uLightK[8];
    ivec4 uReg[4];
    ivec4 uKonst[4];
    ivec4 uAlphaRef;
    vec4 uFog;
    vec4 uFogColor;
    vec4 uIndMtx[6];
};
)";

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

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    out += line;
}

// A texture matrix row base in uTexMtx: slot * 3, or the identity at 30.
int texMtxBase(uint32_t id)
{
    if (id >= GX_TEXMTX0 && id < GX_IDENTITY && (id - GX_TEXMTX0) % 3 == 0)
    {
        return int(id - GX_TEXMTX0);
    }
    return 30;
}
int postMtxBase(uint32_t id)
{
    if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY && (id - GX_PTTEXMTX0) % 3 == 0)
    {
        return int(id - GX_PTTEXMTX0);
    }
    return 60;
}

void lightingCode(std::string& vs, const ShaderKey& key, int channel, bool alpha)
{
    const GXChannelCtrl& c = key.mChans[channel + (alpha ? 2 : 0)];
    const char* part = alpha ? "a" : "rgb";
    appendf(vs, "    {\n        vec4 vtx = %s;\n", channel == 0 ? "aClr0" : "aClr1");
    appendf(vs, "        vec4 mat = %s;\n",
            c.mMaterialSource == GX_SRC_VTX ? "vtx" : (channel ? "uMat[1]" : "uMat[0]"));
    if (!c.mLighting)
    {
        appendf(vs, "        c%d.%s = mat.%s;\n    }\n", channel, part, part);
        return;
    }
    appendf(vs, "        vec4 sum = %s;\n", c.mAmbientSource == GX_SRC_VTX ? "vtx" : (channel ? "uAmb[1]" : "uAmb[0]"));
    for (int i = 0; i < 8; ++i)
    {
        if (!(c.mLights & (1 << i)))
        {
            continue;
        }
        appendf(vs, "        {\n            vec3 toLight = uLightPos[%d].xyz - view;\n", i);
        vs += "            float dist = length(toLight);\n"
              "            vec3 l = dist > 0.0 ? toLight / dist : vec3(0.0);\n"
              "            float nl = dot(nrm, l);\n";
        switch (c.mDiffuse)
        {
        case GX_DF_SIGN:
            vs += "            float diffuse = nl;\n";
            break;
        case GX_DF_CLAMP:
            vs += "            float diffuse = max(nl, 0.0);\n";
            break;
        default:
            vs += "            float diffuse = 1.0;\n";
            break;
        }
        switch (c.mAttenuation)
        {
        case GX_AF_SPEC:
            // Specular: the cosine to the half-angle vector, only on the lit side.
            appendf(vs,
                    "            float cosine = nl > 0.0 ? max(dot(nrm, normalize(uLightDir[%d].xyz)), 0.0) : 0.0;\n"
                    "            float attn = max(dot(uLightA[%d].xyz, vec3(1.0, cosine, cosine * cosine)), 0.0) /\n"
                    "                         dot(uLightK[%d].xyz, vec3(1.0, cosine, cosine * cosine));\n",
                    i, i, i);
            break;
        case GX_AF_SPOT:
            appendf(vs,
                    "            float cosine = dot(-l, uLightDir[%d].xyz);\n"
                    "            float attn = max(dot(uLightA[%d].xyz, vec3(1.0, cosine, cosine * cosine)), 0.0) /\n"
                    "                         dot(uLightK[%d].xyz, vec3(1.0, dist, dist * dist));\n",
                    i, i, i);
            break;
        default:
            vs += "            float attn = 1.0;\n";
            break;
        }
        appendf(vs, "            sum += uLightColor[%d] * diffuse * attn;\n        }\n", i);
    }
    appendf(vs, "        c%d.%s = (mat * clamp(sum, 0.0, 1.0)).%s;\n    }\n", channel, part, part);
}

// The position in view space and in clip space, shared by the colour and the
// depth passes.
void positionCode(std::string& vs, const ShaderKey& key)
{
    vs += "vec3 rows(int base, vec4 p) {\n"
          "    return vec3(dot(uPosMtx[base], p), dot(uPosMtx[base + 1], p), dot(uPosMtx[base + 2], p));\n"
          "}\n"
          "void main() {\n"
          "    int slot = int(aPosMtx + 0.5) * 3;\n"
          "    vec3 view = rows(slot, vec4(aPos, 1.0));\n";
    if (key.mProjectionType == GX_ORTHOGRAPHIC)
    {
        vs += "    vec4 clip = vec4(uProj[0].x * view.x + uProj[0].y, uProj[0].z * view.y + uProj[0].w,\n"
              "                     uProj[1].x * view.z + uProj[1].y, 1.0);\n";
    }
    else
    {
        vs += "    vec4 clip = vec4(uProj[0].x * view.x + uProj[0].y * view.z, uProj[0].z * view.y + uProj[0].w * "
              "view.z,\n"
              "                     uProj[1].x * view.z + uProj[1].y, -view.z);\n";
    }
    // The console's clip z runs from -w to 0; GL's zero-to-one range takes z + w.
    vs += "    gl_Position = vec4(clip.x, clip.y, clip.z + clip.w, clip.w);\n";
}

std::string vertexShader(const ShaderKey& key)
{
    std::string vs = scVertexHead;
    vs += scBlock;
    if (key.mDepthOnly)
    {
        positionCode(vs, key);
        return vs + "}\n";
    }
    vs += "out vec4 vColor0;\nout vec4 vColor1;\nout vec3 vTex[8];\nout float vEyeZ;\n";
    positionCode(vs, key);
    vs += "    vec3 nrm = vec3(dot(uNrmMtx[slot].xyz, aNrm), dot(uNrmMtx[slot + 1].xyz, aNrm),\n"
          "                    dot(uNrmMtx[slot + 2].xyz, aNrm));\n"
          "    float nrmLength = length(nrm);\n"
          "    nrm = nrmLength > 0.0 ? nrm / nrmLength : nrm;\n"
          "    vEyeZ = -view.z;\n"
          "    vec4 c0 = vec4(0.0);\n"
          "    vec4 c1 = vec4(0.0);\n";
    for (int channel = 0; channel < key.mNumChans; ++channel)
    {
        lightingCode(vs, key, channel, false);
        lightingCode(vs, key, channel, true);
    }
    vs += "    vColor0 = c0;\n    vColor1 = c1;\n";
    for (int i = 0; i < 8; ++i)
    {
        if (i >= key.mNumTexGens)
        {
            appendf(vs, "    vTex[%d] = vec3(0.0, 0.0, 1.0);\n", i);
            continue;
        }
        const GXTexGen& g = key.mTexGens[i];
        const char* source = "vec4(aPos, 1.0)";
        std::string texSource;
        if (g.mSource == GX_TG_NRM)
        {
            source = "vec4(aNrm, 1.0)";
        }
        else if (g.mSource >= GX_TG_TEX0 && g.mSource <= GX_TG_TEX7)
        {
            texSource = "vec4(aTex[" + std::to_string(g.mSource - GX_TG_TEX0) + "], 1.0, 1.0)";
            source = texSource.c_str();
        }
        else if (g.mSource == GX_TG_COLOR0 || g.mSource == GX_TG_COLOR1)
        {
            source = g.mSource == GX_TG_COLOR0 ? "vec4(c0.rg, 1.0, 1.0)" : "vec4(c1.rg, 1.0, 1.0)";
        }
        else if (g.mSource != GX_TG_POS)
        {
            source = "vec4(0.0, 0.0, 1.0, 1.0)";
        }
        const int base = texMtxBase(g.mMtx);
        appendf(vs, "    {\n        vec4 src = %s;\n", source);
        if (g.mType == GX_TG_MTX3x4)
        {
            appendf(vs, "        vec3 t = vec3(dot(uTexMtx[%d], src), dot(uTexMtx[%d], src), dot(uTexMtx[%d], src));\n",
                    base, base + 1, base + 2);
        }
        else
        {
            appendf(vs, "        vec3 t = vec3(dot(uTexMtx[%d], src), dot(uTexMtx[%d], src), 1.0);\n", base, base + 1);
        }
        if (g.mNormalize)
        {
            vs += "        t = length(t) > 0.0 ? normalize(t) : t;\n";
        }
        const int post = postMtxBase(g.mPostMtx);
        if (post != 60)
        {
            appendf(vs,
                    "        vec4 u = vec4(t, 1.0);\n"
                    "        t = vec3(dot(uPostMtx[%d], u), dot(uPostMtx[%d], u), dot(uPostMtx[%d], u));\n",
                    post, post + 1, post + 2);
        }
        appendf(vs, "        vTex[%d] = t;\n    }\n", i);
    }
    vs += "}\n";
    return vs;
}

const char* colourInput(uint8_t arg)
{
    static const char* const scInputs[16] = {
        "prev.rgb", "prev.aaa", "r0.rgb",  "r0.aaa",  "r1.rgb",     "r1.aaa",     "r2.rgb",    "r2.aaa",
        "tex.rgb",  "tex.aaa",  "ras.rgb", "ras.aaa", "ivec3(255)", "ivec3(128)", "konst.rgb", "ivec3(0)",
    };
    return scInputs[arg & 15];
}

const char* alphaInput(uint8_t arg)
{
    static const char* const scInputs[8] = {"prev.a", "r0.a", "r1.a", "r2.a", "tex.a", "ras.a", "konst.a", "0"};
    return scInputs[arg & 7];
}

const char* regName(uint8_t reg)
{
    static const char* const scRegs[4] = {"prev", "r0", "r1", "r2"};
    return scRegs[reg & 3];
}

std::string konstColour(uint8_t sel)
{
    if (sel < 8)
    {
        return "ivec3(" + std::to_string(sel == 0 ? 255 : (8 - sel) * 32) + ")";
    }
    const int k = sel & 3;
    if (sel < 0x10)
    {
        return "uKonst[" + std::to_string(k) + "].rgb";
    }
    static const char* const scChannels = "rgba";
    return std::string("ivec3(uKonst[") + std::to_string(k) + "]." + scChannels[(sel - 0x10) / 4] + ")";
}

std::string konstAlpha(uint8_t sel)
{
    if (sel < 8)
    {
        return std::to_string(sel == 0 ? 255 : (8 - sel) * 32);
    }
    static const char* const scChannels = "rgba";
    const int k = sel & 3;
    return std::string("uKonst[") + std::to_string(k) + "]." + scChannels[((sel < 0x10 ? 0x1C : sel) - 0x10) / 4];
}

std::string swizzle(const ShaderKey& key, uint8_t table)
{
    static const char scChannels[] = "rgba";
    std::string s = ".";
    for (int i = 0; i < 4; ++i)
    {
        s += scChannels[key.mSwapTables[table & 3][i] & 3];
    }
    return s;
}

const char* compareExpression(uint8_t compare)
{
    static const char* const scCompares[8] = {"false",   "a < ref",  "a == ref", "a <= ref",
                                              "a > ref", "a != ref", "a >= ref", "true"};
    return scCompares[compare & 7];
}

// One stage's colour or alpha: the combiner's sum, or a compare.
void combinerCode(std::string& fs, bool alpha, const uint8_t* in, const uint8_t* op)
{
    const char* type = alpha ? "int" : "ivec3";
    auto input = [alpha](uint8_t arg) { return alpha ? alphaInput(arg) : colourInput(arg); };
    appendf(fs, "        %s a = (%s) & 255;\n", type, input(in[0]));
    appendf(fs, "        %s b = (%s) & 255;\n", type, input(in[1]));
    appendf(fs, "        %s c = (%s) & 255;\n", type, input(in[2]));
    appendf(fs, "        %s d = %s;\n", type, input(in[3]));
    const uint8_t operation = op[0];
    const char* target = regName(op[4]);
    const char* part = alpha ? "a" : "rgb";
    std::string result;
    if (operation <= GX_TEV_SUB)
    {
        // 8-bit lerp with c = 255 meaning all of b; bias, then scale.
        fs += "        c += c >> 7;\n";
        appendf(fs, "        %s lerp = (a * (256 - c) + b * c + 128) >> 8;\n", type);
        appendf(fs, "        %s v = d %s lerp%s;\n", type, operation == GX_TEV_SUB ? "-" : "+",
                op[1] == GX_TB_ADDHALF ? " + 128" : (op[1] == GX_TB_SUBHALF ? " - 128" : ""));
        static const char* const scScales[4] = {"", " * 2", " * 4", " >> 1"};
        appendf(fs, "        v = v%s;\n", scScales[op[2] & 3]);
    }
    else
    {
        // Compares: d plus c where a and b compare as asked.
        const bool equal = operation & 1;
        const char* test = equal ? "==" : ">";
        switch (operation & ~1)
        {
        case GX_TEV_COMP_R8_GT:
            appendf(fs, "        bool pass = ca.r %s cb.r;\n", test);
            break;
        case GX_TEV_COMP_GR16_GT:
            appendf(fs, "        bool pass = ((%s.g << 8) | %s.r) %s ((%s.g << 8) | %s.r);\n", "ca", "ca", test, "cb",
                    "cb");
            break;
        case GX_TEV_COMP_BGR24_GT:
            appendf(fs,
                    "        bool pass = ((%s.b << 16) | (%s.g << 8) | %s.r) %s ((%s.b << 16) | (%s.g << 8) | %s.r);\n",
                    "ca", "ca", "ca", test, "cb", "cb", "cb");
            break;
        default: // per component (colour), or alpha
            if (alpha)
            {
                appendf(fs, "        bool pass = a %s b;\n", test);
            }
            break;
        }
        if (!alpha && (operation & ~1) == GX_TEV_COMP_RGB8_GT)
        {
            appendf(
                fs,
                "        ivec3 v = d + ivec3(%s(a.r %s b.r ? 1 : 0, a.g %s b.g ? 1 : 0, a.b %s b.b ? 1 : 0)) * c;\n",
                "ivec3", test, test, test);
        }
        else
        {
            appendf(fs, "        %s v = d + (pass ? c : %s(0));\n", type, type);
        }
    }
    if (op[3])
    {
        appendf(fs, "        %s.%s = clamp(v, 0, 255);\n", target, part);
    }
    else
    {
        appendf(fs, "        %s.%s = clamp(v, -1024, 1023);\n", target, part);
    }
}

// The indirect stages' texels, each read once at its scaled coordinate.
void indirectLookups(std::string& fs, const ShaderKey& key)
{
    fs += "    vec2 prevCoord = vec2(0.0);\n";
    for (int k = 0; k < key.mNumIndStages; ++k)
    {
        const GXIndStage& ind = key.mInd[k];
        if (ind.mMap == GX_TEXMAP_NULL)
        {
            appendf(fs, "    ivec4 ind%d = ivec4(0);\n", k);
            continue;
        }
        appendf(fs,
                "    vec3 indUvq%d = vTex[%d];\n"
                "    ivec4 ind%d = toInt(texture(uMap%d, indUvq%d.xy / (indUvq%d.z != 0.0 ? indUvq%d.z : 1.0) / "
                "vec2(%d.0, %d.0)));\n",
                k, ind.mCoord, k, ind.mMap, k, k, k, 1 << ind.mScaleS, 1 << ind.mScaleT);
    }
}

// A stage's lookup moved by its indirect stage: the coordinate in texels,
// wrapped, plus the matrix times the indirect texel's (alpha, blue, green).
void indirectStageLookup(std::string& fs, const ShaderKey& key, const GXTevStage& s)
{
    appendf(fs,
            "        vec3 uvq = vTex[%d];\n"
            "        vec2 size = vec2(textureSize(uMap%d, 0));\n"
            "        vec2 coord = uvq.xy / (uvq.z != 0.0 ? uvq.z : 1.0) * size;\n",
            s.mCoord, s.mMap);
    const uint8_t wraps[2] = {s.mIndWrapS, s.mIndWrapT};
    for (int axis = 0; axis < 2; ++axis)
    {
        const char component = axis == 0 ? 'x' : 'y';
        if (wraps[axis] == GX_ITW_0)
        {
            appendf(fs, "        coord.%c = 0.0;\n", component);
        }
        else if (wraps[axis] != GX_ITW_OFF)
        {
            appendf(fs, "        coord.%c = mod(coord.%c, %d.0);\n", component, component, 512 >> wraps[axis]);
        }
    }
    const bool readable = s.mIndStage < key.mNumIndStages && key.mInd[s.mIndStage].mMap != GX_TEXMAP_NULL;
    if (s.mIndMtx != GX_ITM_OFF && readable)
    {
        static const int scBits[GX_MAX_ITFORMAT] = {8, 5, 4, 3};
        const int bits = scBits[s.mIndFormat & 3];
        appendf(fs, "        ivec3 stu = ind%d.abg & %d;\n", s.mIndStage, (1 << bits) - 1);
        const int bias = bits == 8 ? -128 : 1;
        for (int c = 0; c < 3; ++c)
        {
            if (s.mIndBias & (1 << c))
            {
                appendf(fs, "        stu[%d] += %d;\n", c, bias);
            }
        }
        const int row = 2 * (s.mIndMtx - GX_ITM_0);
        appendf(fs, "        coord += vec2(dot(uIndMtx[%d].xyz, vec3(stu)), dot(uIndMtx[%d].xyz, vec3(stu)));\n", row,
                row + 1);
    }
    if (s.mIndAddPrev)
    {
        fs += "        coord += prevCoord;\n";
    }
    fs += "        prevCoord = coord;\n";
    appendf(fs, "        ivec4 tex = toInt(texture(uMap%d, coord / size))%s;\n", s.mMap,
            swizzle(key, s.mTexSwap).c_str());
}

std::string fragmentShader(const ShaderKey& key)
{
    std::string fs = "#version 450 core\n";
    if (key.mDepthOnly)
    {
        return fs + "void main() {}\n";
    }
    fs += scBlock;
    fs += "in vec4 vColor0;\nin vec4 vColor1;\nin vec3 vTex[8];\nin float vEyeZ;\n"
          "layout(location = 0) out vec4 oColor;\n";
    for (int i = 0; i < GX_MAX_TEXMAP; ++i)
    {
        if (key.mTexturedMaps & (1 << i))
        {
            appendf(fs, "layout(binding = %d) uniform sampler2D uMap%d;\n", i, i);
        }
    }
    fs += "ivec4 toInt(vec4 c) { return ivec4(round(clamp(c, 0.0, 1.0) * 255.0)); }\n"
          "void main() {\n"
          "    ivec4 prev = uReg[0];\n    ivec4 r0 = uReg[1];\n    ivec4 r1 = uReg[2];\n    ivec4 r2 = uReg[3];\n"
          "    ivec4 colour0 = toInt(vColor0);\n    ivec4 colour1 = toInt(vColor1);\n";
    indirectLookups(fs, key);
    for (int i = 0; i < key.mNumStages; ++i)
    {
        const GXTevStage& s = key.mStages[i];
        appendf(fs, "    {\n        // stage %d\n", i);
        if (s.mMap != GX_TEXMAP_NULL && stageIsIndirect(s))
        {
            indirectStageLookup(fs, key, s);
        }
        else if (s.mMap != GX_TEXMAP_NULL)
        {
            appendf(fs, "        vec3 uvq = vTex[%d];\n", s.mCoord);
            appendf(fs, "        ivec4 tex = toInt(texture(uMap%d, uvq.xy / (uvq.z != 0.0 ? uvq.z : 1.0)))%s;\n",
                    s.mMap, swizzle(key, s.mTexSwap).c_str());
        }
        else
        {
            fs += "        ivec4 tex = ivec4(255);\n";
        }
        const char* ras =
            s.mChannel == GX_COLOR0A0 || s.mChannel == GX_COLOR0 || s.mChannel == GX_ALPHA0
                ? "colour0"
                : (s.mChannel == GX_COLOR1A1 || s.mChannel == GX_COLOR1 || s.mChannel == GX_ALPHA1 ? "colour1"
                                                                                                   : "ivec4(0)");
        appendf(fs, "        ivec4 ras = %s%s;\n", ras, swizzle(key, s.mRasSwap).c_str());
        appendf(fs, "        ivec4 konst = ivec4(%s, %s);\n", konstColour(s.mKColorSel).c_str(),
                konstAlpha(s.mKAlphaSel).c_str());
        // The alpha compare of GR16 and BGR24 reads the colour inputs.
        appendf(fs, "        ivec3 ca = (%s) & 255;\n        ivec3 cb = (%s) & 255;\n", colourInput(s.mColorIn[0]),
                colourInput(s.mColorIn[1]));
        fs += "        {\n";
        combinerCode(fs, false, s.mColorIn, s.mColorOp);
        fs += "        }\n        {\n";
        combinerCode(fs, true, s.mAlphaIn, s.mAlphaOp);
        fs += "        }\n    }\n";
    }
    fs += "    ivec4 result = clamp(prev, 0, 255);\n";
    if (key.mAlphaCompare[0] || key.mAlphaCompare[2])
    {
        fs += "    int a = result.a;\n";
        appendf(fs, "    int ref = uAlphaRef.x;\n    bool pass0 = %s;\n", compareExpression(key.mAlphaCompare[0] - 1));
        appendf(fs, "    ref = uAlphaRef.y;\n    bool pass1 = %s;\n", compareExpression(key.mAlphaCompare[2] - 1));
        static const char* const scOps[4] = {"pass0 && pass1", "pass0 || pass1", "pass0 != pass1", "pass0 == pass1"};
        appendf(fs, "    if (!(%s)) discard;\n", scOps[key.mAlphaCompare[1] & 3]);
    }
    fs += "    vec4 colour = vec4(result) / 255.0;\n";
    if (key.mFogType != GX_FOG_NONE)
    {
        // uFog: start, end; the factor from the eye distance.
        fs += "    float f = clamp((vEyeZ - uFog.x) / max(uFog.y - uFog.x, 1e-6), 0.0, 1.0);\n";
        switch (key.mFogType & 7)
        {
        case 4:
            fs += "    f = 1.0 - exp2(-8.0 * f);\n";
            break;
        case 5:
            fs += "    f = 1.0 - exp2(-8.0 * f * f);\n";
            break;
        case 6:
            fs += "    f = exp2(-8.0 * (1.0 - f));\n";
            break;
        case 7:
            fs += "    f = exp2(-8.0 * (1.0 - f) * (1.0 - f));\n";
            break;
        default:
            break;
        }
        fs += "    colour.rgb = mix(colour.rgb, uFogColor.rgb, f);\n";
    }
    if (key.mDstAlpha)
    {
        fs += "    colour.a = float(uAlphaRef.w) / 255.0;\n";
    }
    fs += "    oColor = colour;\n}\n";
    return fs;
}

GLuint compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "GX: a generated shader does not compile:\n%s\n%s\n", log, text);
    }
    return shader;
}

const Program* programFor(const ShaderKey& key)
{
    if (sShaders.mpLast && std::memcmp(&sShaders.mpLast->mKey, &key, sizeof(key)) == 0)
    {
        return sShaders.mpLast;
    }
    std::vector<Program>& bucket = sShaders.mPrograms[hashBytes(&key, sizeof(key))];
    for (const Program& p : bucket)
    {
        if (std::memcmp(&p.mKey, &key, sizeof(key)) == 0)
        {
            sShaders.mpLast = &p;
            return &p;
        }
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexShader(key));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentShader(key));
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the shaders' compiled forms are freed now, not with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048];
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "GX: a generated program does not link:\n%s\n", log);
    }
    ++sStats.mProgramsBuilt;
    bucket.push_back(Program{key, program});
    sShaders.mpLast = nullptr; // the bucket may have moved
    return &bucket.back();
}

// ---------------------------------------------------------------- textures

// How far host memory from `p` may be read: to the end of the console memory
// region it lies in, or without limit for host memory outside it.
uint64_t bytesAvailable(const void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    for (const OSHostRegion& region : {OSHostGetMEM1Region(), OSHostGetMEM2Region()})
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(region.mpBase);
        if (region.mpBase && address >= start && address < start + region.mSize)
        {
            return start + region.mSize - address;
        }
    }
    return UINT64_MAX;
}

#ifdef NDEBUG
constexpr bool scCheckWriteNotes = false;
#else
// Debug builds hash tracked texels as well, to find a writer that notes nothing.
constexpr bool scCheckWriteNotes = true;
#endif

struct TextureKey
{
    uint64_t mTexels;
    uint64_t mPalette;
    uint16_t mWidth, mHeight;
    uint8_t mFormat, mLevels, mPaletteFormat, mPad;
    uint32_t mPaletteEntries;
    bool operator==(const TextureKey& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};
struct TextureKeyHash
{
    size_t operator()(const TextureKey& k) const { return size_t(hashBytes(&k, sizeof(k))); }
};
struct TextureEntry
{
    GLuint mTexture = 0;
    uint64_t mHash = 0;       // of host-memory texels (and, checking, of all)
    uint64_t mGeneration = 0; // of console-memory texels and palette
    uint32_t mEpoch = 0;
    uint32_t mBytes = 0;
    bool mValid = false;
};
struct TextureCache
{
    std::unordered_map<TextureKey, TextureEntry, TextureKeyHash> mEntries;
    uint32_t mEpoch = 1;
    std::vector<uint8_t> mDecoded;
};
TextureCache sTextures;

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
    bool mPending = false; // the bytes in memory are not the copy's yet
    uint64_t mGeneration = OS_HOST_UNTRACKED; // of the pages wholly inside it, at the copy
};
std::map<uintptr_t, CopyRecord> sCopies;
GLuint sCopyFramebuffer = 0;
std::vector<uint8_t> sFlushPixels;
std::vector<uint32_t> sFlushDepth;

// The format of a display copy kept on the GPU: its bytes are the external
// frame buffer's pixel pairs.
constexpr uint8_t scDisplayCopy = 0xFE;

bool isDepthFormat(uint32_t format)
{
    return format == GX_TF_Z8 || format == GX_TF_Z16 || format == GX_TF_Z24X8;
}

// The formats whose copies the GPU converts: what the encoder writes.
bool convertsOnGPU(uint32_t format)
{
    return format <= GX_TF_RGBA8 || isDepthFormat(format);
}

bool overlaps(uintptr_t begin, uint64_t size, uintptr_t otherBegin, uint64_t otherSize)
{
    return begin < otherBegin + otherSize && otherBegin < begin + size;
}

// The write generation of the pages wholly inside a copy's bytes: the CPU
// writing there after the copy (memory given to a new owner) makes the copy
// stale. Pages it shares with its neighbours do not count.
uint64_t interiorGeneration(uintptr_t address, uint32_t bytes)
{
    const uintptr_t first = (address + OS_HOST_WRITE_PAGE - 1) & ~uintptr_t(OS_HOST_WRITE_PAGE - 1);
    const uintptr_t end = (address + bytes) & ~uintptr_t(OS_HOST_WRITE_PAGE - 1);
    return end > first ? OSHostWriteGeneration(reinterpret_cast<const void*>(first), end - first) : OS_HOST_UNTRACKED;
}

// Writes a pending copy's texels into memory in its format, unless the CPU
// wrote over them since.
void flushCopy(uintptr_t address, CopyRecord& copy)
{
    if (!copy.mPending)
    {
        return;
    }
    copy.mPending = false;
    if (copy.mGeneration != OS_HOST_UNTRACKED && interiorGeneration(address, copy.mBytes) != copy.mGeneration)
    {
        return;
    }
    sFlushPixels.resize(size_t(copy.mWidth) * copy.mHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(copy.mTexture, 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(sFlushPixels.size()), sFlushPixels.data());
    uint8_t* out = reinterpret_cast<uint8_t*>(address);
    if (copy.mFormat == scDisplayCopy)
    {
        GXHostEncodeXfb(sFlushPixels.data(), copy.mWidth, copy.mHeight, out);
    }
    else if (isDepthFormat(copy.mFormat))
    {
        // The decoded picture keeps every bit the format stores.
        sFlushDepth.resize(size_t(copy.mWidth) * copy.mHeight);
        for (size_t i = 0; i < sFlushDepth.size(); ++i)
        {
            const uint8_t* p = &sFlushPixels[4 * i];
            sFlushDepth[i] = copy.mFormat == GX_TF_Z24X8 ? uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]
                             : copy.mFormat == GX_TF_Z16 ? uint32_t(p[3]) << 16 | uint32_t(p[0]) << 8
                                                         : uint32_t(p[0]) << 16;
        }
        GXHostEncodeDepth(sFlushDepth.data(), copy.mWidth, copy.mHeight, copy.mFormat, out, copy.mBytes);
    }
    else
    {
        // Encoding a decoded texel gives the bytes it was decoded from.
        GXHostEncodeTexels(sFlushPixels.data(), copy.mWidth, copy.mHeight, copy.mFormat, out, copy.mBytes);
    }
    OSHostNoteWrite(reinterpret_cast<void*>(address), copy.mBytes);
    copy.mGeneration = interiorGeneration(address, copy.mBytes);
}

// A fresh console (OSInit) clears the memory the copies stand for.
void forgetCopiesOnReset()
{
    const bool context = GXHostContextReady();
    for (auto& [address, copy] : sCopies)
    {
        if (context)
        {
            deleteTexture(copy.mTexture);
        }
    }
    sCopies.clear();
}

// Flushes, then drops, the copies over [begin, begin + size) except one kept at `keep`.
void dropCopies(uintptr_t begin, uint64_t size, uintptr_t keep, bool flush)
{
    for (auto it = sCopies.begin(); it != sCopies.end();)
    {
        if (it->first != keep && overlaps(begin, size, it->first, it->second.mBytes))
        {
            if (flush)
            {
                flushCopy(it->first, it->second);
            }
            deleteTexture(it->second.mTexture);
            it = sCopies.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// The texture of a copy that a texture object names as it was copied; else
// the copies over its bytes are flushed, so the bytes read are the copy's.
GLuint copyTextureFor(const GXTexObjData& t, uint32_t levels, uint32_t bytes)
{
    const uintptr_t address = uintptr_t(t.mTexels);
    const auto it = sCopies.find(address);
    if (it != sCopies.end() && it->second.mGeneration != OS_HOST_UNTRACKED &&
        interiorGeneration(address, it->second.mBytes) != it->second.mGeneration)
    {
        // The CPU wrote over the copy since: its bytes are what counts now.
        deleteTexture(it->second.mTexture);
        sCopies.erase(it);
    }
    else if (it != sCopies.end() && it->second.mWidth == t.mWidth && it->second.mHeight == t.mHeight &&
             it->second.mFormat == t.mFormat && levels == 1)
    {
        return it->second.mTexture;
    }
    for (auto& [at, copy] : sCopies)
    {
        if (overlaps(address, bytes, at, copy.mBytes))
        {
            flushCopy(at, copy);
        }
    }
    return 0;
}

uint32_t levelCount(const GXTexObjData& t)
{
    if (!t.mMipmap)
    {
        return 1;
    }
    uint32_t levels = 1, w = t.mWidth, h = t.mHeight;
    const uint32_t maxLevels = 1 + (t.mMaxLod16 + 15) / 16;
    while ((w > 1 || h > 1) && levels < maxLevels && levels < 11)
    {
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
        ++levels;
    }
    return levels;
}

// The GL texture of a loaded texture object: decoded when first bound, and
// again when its texels (or palette) changed since (checked once after each
// GXInvalidateTexAll). 0 when the texels cannot be read.
// Console memory: the write generation of the texels' and palette's pages
// says whether they changed. Host memory has none: its bytes are hashed into
// `hash` (and, checking, console memory's too).
uint64_t texelsVersion(const uint8_t* texels, uint32_t bytes, const GXHostPalette& palette, uint64_t& hash)
{
    uint64_t generation = OSHostWriteGeneration(texels, bytes);
    if (palette.mpEntries && generation != OS_HOST_UNTRACKED)
    {
        const uint64_t paletteGeneration = OSHostWriteGeneration(palette.mpEntries, size_t(palette.mEntries) * 2);
        generation = paletteGeneration > generation ? paletteGeneration : generation;
    }
    hash = 0;
    if (generation == OS_HOST_UNTRACKED || scCheckWriteNotes)
    {
        hash = hashBytes(texels, bytes);
        if (palette.mpEntries)
        {
            hash = hashBytes(palette.mpEntries, size_t(palette.mEntries) * 2, hash);
        }
    }
    return generation;
}

GLuint textureFor(const GXTexObjData& t)
{
    const GXState& s = GXHostStateData();
    const uint8_t* texels = reinterpret_cast<const uint8_t*>(uintptr_t(t.mTexels));
    if (!t.mValid || !texels || t.mWidth == 0 || t.mHeight == 0)
    {
        return 0;
    }
    TextureKey key;
    std::memset(&key, 0, sizeof(key));
    key.mTexels = t.mTexels;
    key.mWidth = t.mWidth;
    key.mHeight = t.mHeight;
    key.mFormat = t.mFormat;
    key.mLevels = uint8_t(levelCount(t));
    GXHostPalette palette = {nullptr, 0, GX_TL_IA8};
    if (GXHostIsPaletteFormat(t.mFormat))
    {
        const GXTlutData& tlut = s.mTluts[t.mTlut & 15];
        key.mPalette = tlut.mEntries;
        key.mPaletteEntries = tlut.mCount;
        key.mPaletteFormat = tlut.mFormat;
        palette = {reinterpret_cast<const uint8_t*>(uintptr_t(tlut.mEntries)), tlut.mCount, GXTlutFmt(tlut.mFormat)};
        if (!palette.mpEntries || bytesAvailable(palette.mpEntries) < uint64_t(palette.mEntries) * 2)
        {
            GXHostLogOnce("palette", "GX: a colour-index texture has no readable palette; it is not drawn\n");
            return 0;
        }
    }
    const uint32_t bytes = GXGetTexBufferSize(t.mWidth, t.mHeight, t.mFormat, key.mLevels > 1, key.mLevels);
    if (bytes == 0 || bytesAvailable(texels) < bytes)
    {
        GXHostLogOnce("texels", "GX: a texture's texels run past console memory or have an unknown format; "
                                "it is not drawn\n");
        return 0;
    }
    if (!sCopies.empty())
    {
        if (const GLuint copy = copyTextureFor(t, key.mLevels, bytes))
        {
            return copy;
        }
    }
    TextureEntry& entry = sTextures.mEntries[key];
    if (entry.mValid && entry.mEpoch == sTextures.mEpoch)
    {
        return entry.mTexture;
    }
    entry.mEpoch = sTextures.mEpoch;
    uint64_t hash = 0;
    const uint64_t generation = texelsVersion(texels, bytes, palette, hash);
    const bool tracked = generation != OS_HOST_UNTRACKED;
    if (entry.mValid && tracked && entry.mGeneration == generation)
    {
        if (!scCheckWriteNotes || entry.mHash == hash)
        {
            return entry.mTexture;
        }
        // A writer that does not note its writes: found by the debug build's check.
        ++sStats.mUnnotedTexelWrites;
        GXHostLogOnce("unnoted", "GX: texels in console memory changed with no write noted; decoded again\n");
    }
    else if (entry.mValid && !tracked && entry.mHash == hash)
    {
        return entry.mTexture;
    }
    if (!entry.mTexture)
    {
        glCreateTextures(GL_TEXTURE_2D, 1, &entry.mTexture);
        glTextureStorage2D(entry.mTexture, GLsizei(key.mLevels), GL_RGBA8, GLsizei(t.mWidth), GLsizei(t.mHeight));
    }
    entry.mHash = hash;
    entry.mGeneration = generation;
    entry.mBytes = bytes;
    entry.mValid = true;
    ++sStats.mTextureDecodes;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uint32_t w = t.mWidth, h = t.mHeight, offset = 0;
    for (uint32_t level = 0; level < key.mLevels; ++level)
    {
        sTextures.mDecoded.resize(size_t(w) * h * 4);
        const uint32_t levelBytes = GXHostTexelLevelSize(w, h, t.mFormat);
        GXHostDecodeTexels(texels + offset, levelBytes, w, h, t.mFormat, &palette, sTextures.mDecoded.data());
        glTextureSubImage2D(entry.mTexture, GLint(level), 0, 0, GLsizei(w), GLsizei(h), GL_RGBA, GL_UNSIGNED_BYTE,
                            sTextures.mDecoded.data());
        offset += levelBytes;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return entry.mTexture;
}

GLint wrapMode(uint8_t wrap)
{
    return wrap == GX_REPEAT ? GL_REPEAT : (wrap == GX_MIRROR ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE);
}

GLint minFilter(uint8_t filter, bool mipmapped)
{
    static const GLint scFilters[6] = {GL_NEAREST,
                                       GL_LINEAR,
                                       GL_NEAREST_MIPMAP_NEAREST,
                                       GL_LINEAR_MIPMAP_NEAREST,
                                       GL_NEAREST_MIPMAP_LINEAR,
                                       GL_LINEAR_MIPMAP_LINEAR};
    const GLint f = scFilters[filter < 6 ? filter : 1];
    if (mipmapped)
    {
        return f;
    }
    // A mip filter without levels samples the base level.
    return f == GL_NEAREST || f == GL_NEAREST_MIPMAP_NEAREST || f == GL_NEAREST_MIPMAP_LINEAR ? GL_NEAREST : GL_LINEAR;
}

void bindUnit(int i, GLuint texture, const GXTexObjData& t);

void bindTextures(uint8_t maps)
{
    const GXState& s = GXHostStateData();
    for (int i = 0; i < GX_MAX_TEXMAP; ++i)
    {
        if (!(maps & (1 << i)))
        {
            continue;
        }
        const GXTexObjData& t = s.mTexMaps[i];
        bindUnit(i, textureFor(t), t);
    }
}

// Only the sampler parameters that changed are set.
void bindUnit(int i, GLuint texture, const GXTexObjData& t)
{
    bindTextureUnit(GLuint(i), texture);
    const GLuint sampler = sGL.mSamplers[i];
    const SamplerState want = {{wrapMode(t.mWrapS), wrapMode(t.mWrapT), minFilter(t.mMinFilter, levelCount(t) > 1),
                                t.mMagFilter == GX_NEAR ? GL_NEAREST : GL_LINEAR},
                               {float(t.mMinLod16) / 16.0f, float(t.mMaxLod16) / 16.0f, t.mLodBias}};
    static const GLenum scInts[4] = {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_MIN_FILTER,
                                     GL_TEXTURE_MAG_FILTER};
    static const GLenum scFloats[3] = {GL_TEXTURE_MIN_LOD, GL_TEXTURE_MAX_LOD, GL_TEXTURE_LOD_BIAS};
    SamplerState& have = sState.maSamplers[i];
    for (int k = 0; k < 4; ++k)
    {
        if (changed(&have.maInts[k], &want.maInts[k]))
        {
            glSamplerParameteri(sampler, scInts[k], want.maInts[k]);
        }
    }
    for (int k = 0; k < 3; ++k)
    {
        if (changed(&have.maFloats[k], &want.maFloats[k]))
        {
            glSamplerParameterf(sampler, scFloats[k], want.maFloats[k]);
        }
    }
}

// Drops cached textures whose texels lie in [begin, end): a copy rewrote them.
void forgetTextures(const uint8_t* begin, const uint8_t* end)
{
    for (auto& [key, entry] : sTextures.mEntries)
    {
        const uint8_t* texels = reinterpret_cast<const uint8_t*>(uintptr_t(key.mTexels));
        if (texels < end && texels + entry.mBytes > begin)
        {
            entry.mValid = false;
        }
    }
}

// ---------------------------------------------------------------- pixel state

GLenum compareFunction(uint8_t compare)
{
    static const GLenum scFunctions[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return scFunctions[compare & 7];
}

GLenum blendFactor(uint8_t factor, bool source)
{
    switch (factor)
    {
    case GX_BL_ZERO:
        return GL_ZERO;
    case GX_BL_ONE:
        return GL_ONE;
    case GX_BL_SRCCLR: // the destination's colour when it is the source factor
        return source ? GL_DST_COLOR : GL_SRC_COLOR;
    case GX_BL_INVSRCCLR:
        return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
    case GX_BL_SRCALPHA:
        return GL_SRC_ALPHA;
    case GX_BL_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case GX_BL_DSTALPHA:
        return GL_DST_ALPHA;
    default:
        return GL_ONE_MINUS_DST_ALPHA;
    }
}

GLenum logicOp(uint8_t op)
{
    static const GLenum scOps[16] = {
        GL_CLEAR, GL_AND,   GL_AND_REVERSE, GL_COPY,       GL_AND_INVERTED,  GL_NOOP,        GL_XOR,  GL_OR,
        GL_NOR,   GL_EQUIV, GL_INVERT,      GL_OR_REVERSE, GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
    return scOps[op & 15];
}

void applyRectangles(const GXState& s)
{
    const float* v = s.mViewport;
    const float viewport[4] = {v[0], float(scEfbHeight) - v[1] - v[3], v[2], v[3]};
    if (changed(sState.maViewport, viewport, 4))
    {
        glViewportIndexedf(0, viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    if (changed(sState.maDepthRange, v + 4, 2))
    {
        glDepthRangef(v[4], v[5]);
    }
    const uint32_t* r = s.mScissor;
    setScissor(GLint(r[0]), scEfbHeight - GLint(r[1]) - GLint(r[3]), GLsizei(r[2]), GLsizei(r[3]));
}

void setBlend(GLenum equation, GLenum source, GLenum destination)
{
    setEnabled(eCapBlend, true);
    if (changed(&sState.mBlendEquation, &equation))
    {
        glBlendEquation(equation);
    }
    const GLenum factors[2] = {source, destination};
    if (changed(sState.maBlendFactors, factors, 2))
    {
        glBlendFunc(source, destination);
    }
}

void applyPixelState(const GXState& s)
{
    applyRectangles(s);
    switch (s.mBlend[0])
    {
    case GX_BM_BLEND:
        setBlend(GL_FUNC_ADD, blendFactor(s.mBlend[1], true), blendFactor(s.mBlend[2], false));
        break;
    case GX_BM_SUBTRACT:
        // Destination minus source; the factors do not apply.
        setBlend(GL_FUNC_REVERSE_SUBTRACT, GL_ONE, GL_ONE);
        break;
    default:
        setEnabled(eCapBlend, false);
        break;
    }
    setEnabled(eCapLogicOp, s.mBlend[0] == GX_BM_LOGIC);
    if (s.mBlend[0] == GX_BM_LOGIC)
    {
        const GLenum op = logicOp(s.mBlend[3]);
        if (changed(&sState.mLogicOp, &op))
        {
            glLogicOp(op);
        }
    }
    setColorMask(s.mColorUpdate, s.mAlphaUpdate);
    setEnabled(eCapDepthTest, s.mZCompare);
    if (s.mZCompare)
    {
        setDepthFunc(compareFunction(s.mZFunction));
    }
    setDepthMask(s.mZCompare && s.mZUpdate);
    // The console's front faces are clockwise on screen.
    const uint8_t clockwise = 1;
    if (changed(&sState.mFrontFace, &clockwise))
    {
        glFrontFace(GL_CW);
    }
    const bool cull = s.mCull == GX_CULL_FRONT || s.mCull == GX_CULL_BACK || s.mCull == GX_CULL_ALL;
    setEnabled(eCapCullFace, cull);
    if (cull)
    {
        const GLenum face =
            s.mCull == GX_CULL_FRONT ? GL_FRONT : (s.mCull == GX_CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK);
        if (changed(&sState.mCullFace, &face))
        {
            glCullFace(face);
        }
    }
}

// ---------------------------------------------------------------- uniforms

void copyRows(float (*out)[4], const float (*in)[4], int rows)
{
    std::memcpy(out, in, sizeof(float) * 4 * size_t(rows));
}

void colourVec(float* out, GXColor c)
{
    out[0] = float(c.r) / 255.0f;
    out[1] = float(c.g) / 255.0f;
    out[2] = float(c.b) / 255.0f;
    out[3] = float(c.a) / 255.0f;
}

UniformBlock sUniforms;
UniformBlock sUploaded;
bool sUploadedValid = false;

void buildMatrices(UniformBlock& u, const GXState& s)
{
    for (int m = 0; m < 10; ++m)
    {
        copyRows(u.mPosMtx + m * 3, s.mPosMtx[m], 3);
        copyRows(u.mTexMtx + m * 3, s.mTexMtx[m], 3);
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                u.mNrmMtx[m * 3 + r][c] = s.mNrmMtx[m][r][c];
            }
        }
    }
    u.mTexMtx[30][0] = u.mTexMtx[31][1] = u.mTexMtx[32][2] = 1.0f;
    for (int m = 0; m < 20; ++m)
    {
        copyRows(u.mPostMtx + m * 3, s.mPostMtx[m], 3);
    }
    u.mPostMtx[60][0] = u.mPostMtx[61][1] = u.mPostMtx[62][2] = 1.0f;
    std::memcpy(u.mProj[0], s.mProjection, sizeof(float) * 4);
    u.mProj[1][0] = s.mProjection[4];
    u.mProj[1][1] = s.mProjection[5];
}

void buildLighting(UniformBlock& u, const GXState& s)
{
    for (int i = 0; i < 2; ++i)
    {
        colourVec(u.mAmb[i], s.mAmbient[i]);
        colourVec(u.mMat[i], s.mMaterial[i]);
    }
    for (int i = 0; i < 8; ++i)
    {
        const GXLightData& l = s.mLights[i];
        std::memcpy(u.mLightPos[i], l.mPos, sizeof(l.mPos));
        std::memcpy(u.mLightDir[i], l.mDir, sizeof(l.mDir));
        std::memcpy(u.mLightA[i], l.mAttnA, sizeof(l.mAttnA));
        std::memcpy(u.mLightK[i], l.mAttnK, sizeof(l.mAttnK));
        colourVec(u.mLightColor[i], l.mColor);
    }
}

void buildPixel(UniformBlock& u, const GXState& s)
{
    for (int i = 0; i < 4; ++i)
    {
        const GXColorS10& r = s.mTevRegs[i];
        const int32_t reg[4] = {r.r, r.g, r.b, r.a};
        std::memcpy(u.mReg[i], reg, sizeof(reg));
        const GXColor& k = s.mKColors[i];
        const int32_t konst[4] = {k.r, k.g, k.b, k.a};
        std::memcpy(u.mKonst[i], konst, sizeof(konst));
    }
    u.mAlphaRef[0] = s.mAlphaCompare[1];
    u.mAlphaRef[1] = s.mAlphaCompare[4];
    u.mAlphaRef[3] = s.mDstAlpha;
    u.mFog[0] = s.mFog[0];
    u.mFog[1] = s.mFog[1];
    colourVec(u.mFogColor, s.mFogColor);
    for (int m = 0; m < 3; ++m)
    {
        for (int r = 0; r < 2; ++r)
        {
            std::memcpy(u.mIndMtx[2 * m + r], s.mIndMtx[m][r], sizeof(s.mIndMtx[m][r]));
        }
    }
}

// The block in three parts, each rebuilt only when its values' generation
// moved, and uploaded only when its bytes differ from what GL holds.
struct UniformPart
{
    size_t mBegin, mEnd;
    void (*mBuild)(UniformBlock&, const GXState&);
};
const UniformPart scUniformParts[eGXValueParts] = {
    {0, offsetof(UniformBlock, mAmb), buildMatrices},
    {offsetof(UniformBlock, mAmb), offsetof(UniformBlock, mReg), buildLighting},
    {offsetof(UniformBlock, mReg), sizeof(UniformBlock), buildPixel},
};
uint64_t saUniformsBuilt[eGXValueParts] = {};

void uploadUniforms(const GXState& s)
{
    UniformBlock& u = sUniforms;
    const uint64_t* generations = GXHostValueGenerations();
    for (int part = 0; part < eGXValueParts; ++part)
    {
        const UniformPart& p = scUniformParts[part];
        if (sUploadedValid && saUniformsBuilt[part] == generations[part])
        {
            continue;
        }
        uint8_t* const bytes = reinterpret_cast<uint8_t*>(&u) + p.mBegin;
        uint8_t* const uploaded = reinterpret_cast<uint8_t*>(&sUploaded) + p.mBegin;
        const size_t size = p.mEnd - p.mBegin;
        std::memset(bytes, 0, size);
        p.mBuild(u, s);
        saUniformsBuilt[part] = generations[part];
        if (!sUploadedValid || std::memcmp(bytes, uploaded, size) != 0)
        {
            glNamedBufferSubData(sGL.mUniformBuffer, GLintptr(p.mBegin), GLsizeiptr(size), bytes);
            std::memcpy(uploaded, bytes, size);
        }
    }
    sUploadedValid = true;
}

// ---------------------------------------------------------------- vertices

// Only the attributes a draw carries are uploaded, packed; the others read
// constant values (white colours, the current matrix slot).
struct VertexLayout
{
    uint32_t mMask = ~0u;
    uint32_t mStride = 0;
    int32_t mOffsets[13];
};
VertexLayout sLayout;
std::vector<uint8_t> sPacked;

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
StreamRing sRing;

// Room for `bytes` (16-byte aligned) in the ring: its offset in the buffer,
// or SIZE_MAX when the draw must upload on its own.
size_t ringAllocate(size_t bytes)
{
    StreamRing& r = sRing;
    if (!r.mpMapped || bytes > StreamRing::scSegmentSize)
    {
        return SIZE_MAX;
    }
    bytes = (bytes + 15) & ~size_t(15);
    if (r.mHead + bytes > StreamRing::scSegmentSize)
    {
        r.maFences[r.mSegment] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        r.mSegment = (r.mSegment + 1) % StreamRing::scSegments;
        r.mHead = 0;
        if (GLsync fence = r.maFences[r.mSegment])
        {
            glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, UINT64_MAX);
            glDeleteSync(fence);
            r.maFences[r.mSegment] = nullptr;
        }
    }
    const size_t offset = r.mSegment * StreamRing::scSegmentSize + r.mHead;
    r.mHead += bytes;
    return offset;
}

void setLayout(uint32_t attributes)
{
    if (attributes == sLayout.mMask)
    {
        return;
    }
    sLayout.mMask = attributes;
    const GLuint vao = sGL.mVao;
    uint32_t offset = 0;
    auto place = [&](GLuint location, bool present, GLint size, GLenum type, GLboolean normalized, uint32_t bytes)
    {
        if (!present)
        {
            sLayout.mOffsets[location] = -1;
            glDisableVertexArrayAttrib(vao, location);
            return;
        }
        sLayout.mOffsets[location] = int32_t(offset);
        glEnableVertexArrayAttrib(vao, location);
        glVertexArrayAttribFormat(vao, location, size, type, normalized, offset);
        glVertexArrayAttribBinding(vao, location, 0);
        offset += bytes;
    };
    place(0, true, 3, GL_FLOAT, GL_FALSE, 12);
    place(1, attributes & GXHostHas(GX_VA_NRM), 3, GL_FLOAT, GL_FALSE, 12);
    place(2, attributes & GXHostHas(GX_VA_CLR0), 4, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    place(3, attributes & GXHostHas(GX_VA_CLR1), 4, GL_UNSIGNED_BYTE, GL_TRUE, 4);
    for (GLuint i = 0; i < 8; ++i)
    {
        place(4 + i, attributes & GXHostHas(GXAttr(GX_VA_TEX0 + i)), 2, GL_FLOAT, GL_FALSE, 8);
    }
    place(12, attributes & GXHostHas(GX_VA_PNMTXIDX), 1, GL_FLOAT, GL_FALSE, 4);
    sLayout.mStride = offset;
    // Constant values of the attributes the vertices leave out.
    glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    for (GLuint t = 0; t < 8; ++t)
    {
        glVertexAttrib2f(4 + t, 0.0f, 0.0f);
    }
}

// The matrix slot of vertices that carry no index of their own.
void setCurrentMtx(uint32_t slot)
{
    const float value = float(slot);
    if (sLayout.mOffsets[12] < 0 && changed(&sState.mCurrentMtx, &value))
    {
        glVertexAttrib1f(12, value);
    }
}

// Packs the vertices and the indices into the ring (or buffers of their own)
// and binds them for the draw.
void uploadVertices(const GXHostVertex* vertices, uint32_t count, uint32_t attributes, uint32_t currentMtx,
                    const uint32_t* indices, uint32_t indexCount, uintptr_t& indexOffset, const uint8_t*& packed)
{
    setLayout(attributes);
    const VertexLayout& l = sLayout;
    const size_t vertexBytes = size_t(count) * l.mStride;
    const size_t indexBytes = sizeof(uint32_t) * indexCount;
    const size_t vertexAt = ringAllocate(vertexBytes);
    const size_t indexAt = vertexAt == SIZE_MAX ? SIZE_MAX : ringAllocate(indexBytes);
    uint8_t* out;
    const bool ringed = vertexAt != SIZE_MAX && indexAt != SIZE_MAX;
    packed = ringed ? sRing.mpMapped + vertexAt : nullptr;
    if (ringed)
    {
        out = sRing.mpMapped + vertexAt;
        std::memcpy(sRing.mpMapped + indexAt, indices, indexBytes);
        glVertexArrayVertexBuffer(sGL.mVao, 0, sRing.mBuffer, GLintptr(vertexAt), GLsizei(l.mStride));
        glVertexArrayElementBuffer(sGL.mVao, sRing.mBuffer);
        indexOffset = indexAt;
    }
    else
    {
        sPacked.resize(vertexBytes);
        out = sPacked.data();
        packed = out;
        glNamedBufferData(sGL.mIndexBuffer, GLsizeiptr(indexBytes), indices, GL_STREAM_DRAW);
        glVertexArrayVertexBuffer(sGL.mVao, 0, sGL.mVertexBuffer, 0, GLsizei(l.mStride));
        glVertexArrayElementBuffer(sGL.mVao, sGL.mIndexBuffer);
        indexOffset = 0;
    }
    for (uint32_t i = 0; i < count; ++i, out += l.mStride)
    {
        const GXHostVertex& v = vertices[i];
        std::memcpy(out, v.mPos, 12);
        if (l.mOffsets[1] >= 0)
        {
            std::memcpy(out + l.mOffsets[1], v.mNrm, 12);
        }
        if (l.mOffsets[2] >= 0)
        {
            std::memcpy(out + l.mOffsets[2], v.mColor[0], 4);
        }
        if (l.mOffsets[3] >= 0)
        {
            std::memcpy(out + l.mOffsets[3], v.mColor[1], 4);
        }
        for (int t = 0; t < 8; ++t)
        {
            if (l.mOffsets[4 + t] >= 0)
            {
                std::memcpy(out + l.mOffsets[4 + t], v.mTex[t], 8);
            }
        }
        if (l.mOffsets[12] >= 0)
        {
            std::memcpy(out + l.mOffsets[12], &v.mPosMtx, 4);
        }
    }
    if (!ringed)
    {
        glNamedBufferData(sGL.mVertexBuffer, GLsizeiptr(vertexBytes), sPacked.data(), GL_STREAM_DRAW);
    }
    setCurrentMtx(currentMtx);
}

// ---------------------------------------------------------------- set-up

void setUpObjects()
{
    glCreateFramebuffers(1, &sGL.mFramebuffer);
    // A texture, so that pictures can be written straight into it.
    glCreateTextures(GL_TEXTURE_2D, 1, &sGL.mColor);
    glTextureStorage2D(sGL.mColor, 1, GL_RGBA8, scEfbWidth, scEfbHeight);
    glCreateRenderbuffers(1, &sGL.mDepth);
    glNamedRenderbufferStorage(sGL.mDepth, GL_DEPTH_COMPONENT24, scEfbWidth, scEfbHeight);
    glNamedFramebufferTexture(sGL.mFramebuffer, GL_COLOR_ATTACHMENT0, sGL.mColor, 0);
    glNamedFramebufferRenderbuffer(sGL.mFramebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sGL.mDepth);
    if (glCheckNamedFramebufferStatus(sGL.mFramebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        std::fprintf(stderr, "GX: the embedded frame buffer cannot be made\n");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sGL.mFramebuffer);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);

    glCreateBuffers(1, &sGL.mVertexBuffer);
    glCreateBuffers(1, &sGL.mIndexBuffer);
    glCreateBuffers(1, &sRing.mBuffer);
    const GLbitfield mapping = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glNamedBufferStorage(sRing.mBuffer, GLsizeiptr(StreamRing::scSegments * StreamRing::scSegmentSize), nullptr,
                         mapping);
    sRing.mpMapped = static_cast<uint8_t*>(glMapNamedBufferRange(
        sRing.mBuffer, 0, GLsizeiptr(StreamRing::scSegments * StreamRing::scSegmentSize), mapping));
    glCreateBuffers(1, &sGL.mUniformBuffer);
    glNamedBufferData(sGL.mUniformBuffer, sizeof(UniformBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, sGL.mUniformBuffer);

    glCreateVertexArrays(1, &sGL.mVao);
    glVertexArrayElementBuffer(sGL.mVao, sGL.mIndexBuffer);
    glBindVertexArray(sGL.mVao);
    glCreateSamplers(GX_MAX_TEXMAP, sGL.mSamplers);

    glClearColor(0, 0, 0, 0);
    glClearDepthf(0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    forgetGLState();
    sGL.mReady = true;
}

// Other GL users on the context (tools, benchmarks) may bind their own
// objects; after GXHostForgetGLState the next draw or read binds ours again
// (each texture unit keeps its own sampler).
void bindOwnObjects()
{
    const uint8_t bound = 1;
    if (changed(&sState.mOwnBound, &bound))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, sGL.mFramebuffer);
        glBindVertexArray(sGL.mVao);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, sGL.mUniformBuffer);
        glBindSamplers(0, GX_MAX_TEXMAP, sGL.mSamplers);
    }
}

// Reads a rectangle of the frame buffer, rows from the top.
void readColour(int left, int top, int width, int height, uint8_t* rgba)
{
    static std::vector<uint8_t> sRows;
    sRows.resize(size_t(width) * height * 4);
    bindOwnObjects();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, scEfbHeight - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, sRows.data());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(rgba + size_t(y) * row, sRows.data() + size_t(height - 1 - y) * row, row);
    }
}

void readDepth(int left, int top, int width, int height, uint32_t* depth)
{
    static std::vector<uint32_t> sRows;
    sRows.resize(size_t(width) * height);
    bindOwnObjects();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(left, scEfbHeight - top - height, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, sRows.data());
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            depth[size_t(y) * width + x] = sRows[size_t(height - 1 - y) * width + x] >> 8;
        }
    }
}

// A copy rectangle inside the frame buffer; false when none of it is.
bool clipRectangle(int& left, int& top, int& width, int& height)
{
    width = left + width > scEfbWidth ? scEfbWidth - left : width;
    height = top + height > scEfbHeight ? scEfbHeight - top : height;
    return left >= 0 && top >= 0 && width > 0 && height > 0;
}

// Clears a rectangle to the copy clear colour and depth, as a copy with clear does.
void clearRectangle(int left, int top, int width, int height)
{
    const GXHostState& h = GXHostGetState();
    bindOwnObjects();
    setScissor(left, scEfbHeight - top - height, width, height);
    setColorMask(true, true);
    setDepthMask(true);
    glClearColor(float(h.mClearColor.r) / 255.0f, float(h.mClearColor.g) / 255.0f, float(h.mClearColor.b) / 255.0f,
                 float(h.mClearColor.a) / 255.0f);
    glClearDepth(double(h.mClearDepth) / 16777215.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<uint8_t> sCopyPixels;
std::vector<uint8_t> sCopyScaled;
std::vector<uint32_t> sCopyDepth;

// The GL work of the draws and copies made while capturing, to be issued again
// without the library's own work (GXHostReplayDraws).
struct CapturedEvent
{
    enum Kind : uint8_t
    {
        eDraw,
        eBlit,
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
};
bool sbCapturing = false;
std::vector<CapturedEvent> sCaptured;
std::vector<GXState> sCapturedStates;

void captureRect(CapturedEvent::Kind kind, int left, int top, int width, int height, GLuint target = 0)
{
    if (!sbCapturing)
    {
        return;
    }
    CapturedEvent e;
    e.mKind = kind;
    e.maRect[0] = left;
    e.maRect[1] = top;
    e.maRect[2] = width;
    e.maRect[3] = height;
    e.mTarget = target;
    e.mClearColor = GXHostGetState().mClearColor;
    e.mClearDepth = GXHostGetState().mClearDepth;
    sCaptured.push_back(std::move(e));
}

// The frame buffer's rectangle (rows from the top) into `texture`, rows from the top.
void blitFrame(GLuint texture, int left, int top, int width, int height)
{
    if (!sCopyFramebuffer)
    {
        glCreateFramebuffers(1, &sCopyFramebuffer);
    }
    glNamedFramebufferTexture(sCopyFramebuffer, GL_COLOR_ATTACHMENT0, texture, 0);
    setEnabled(eCapScissorTest, false);
    glBlitNamedFramebuffer(sGL.mFramebuffer, sCopyFramebuffer, left, scEfbHeight - top - height, left + width,
                           scEfbHeight - top, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The record of a copy kept on the GPU at `address`, pending, with a texture
// of the picture's size; other copies over its bytes are flushed and dropped.
CopyRecord& keepCopy(uintptr_t address, uint32_t bytes, uint8_t format, uint32_t width, uint32_t height)
{
    dropCopies(address, bytes, address, true);
    OSHostAddArenaResetHook(forgetCopiesOnReset);
    CopyRecord& copy = sCopies[address];
    if (copy.mTexture && (copy.mWidth != width || copy.mHeight != height))
    {
        deleteTexture(copy.mTexture);
    }
    if (!copy.mTexture)
    {
        glCreateTextures(GL_TEXTURE_2D, 1, &copy.mTexture);
        glTextureStorage2D(copy.mTexture, 1, GL_RGBA8, GLsizei(width), GLsizei(height));
    }
    copy.mWidth = width;
    copy.mHeight = height;
    copy.mBytes = bytes;
    copy.mFormat = format;
    copy.mPending = true;
    copy.mGeneration = interiorGeneration(address, bytes);
    return copy;
}

// Copies to textures in the other formats, converted on the GPU: the copy's
// texture holds what decoding the bytes the encoder would write gives (and
// encoding it again gives those bytes, so a flush writes exactly them).
const char* scConvertVertex = R"(#version 450 core
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* scConvertFragment = R"(
layout(location = 0) uniform ivec4 uParams; // format, halve, source height, source width
layout(location = 0) out vec4 oColor;
// The source rectangle as read out of the frame buffer, rows from the bottom.
int sourceAt(ivec2 p) { return (uParams.z - 1 - p.y) * uParams.w + p.x; }
#ifdef DEPTH
layout(binding = 0) uniform usamplerBuffer uSource; // 32-bit depth
int depthAt(ivec2 p) { return int(texelFetch(uSource, sourceAt(p)).r >> 8u); }
#else
layout(binding = 0) uniform samplerBuffer uSource; // RGBA8
ivec4 colourAt(ivec2 p) { return ivec4(round(texelFetch(uSource, sourceAt(p)) * 255.0)); }
#endif
int e3(int v) { return (v << 5) | (v << 2) | (v >> 1); }
int e4(int v) { return v * 17; }
int e5(int v) { return (v << 3) | (v >> 2); }
int e6(int v) { return (v << 2) | (v >> 4); }
void main() {
    ivec2 o = ivec2(gl_FragCoord.xy);
    int format = uParams.x;
    ivec4 c;
#ifdef DEPTH
    // Halved, the top-left depth of each two by two.
    int z = depthAt(uParams.y != 0 ? 2 * o : o);
    if (format == 0x16) c = ivec4(z >> 16, (z >> 8) & 255, z & 255, 255);
    else if (format == 0x13) c = ivec4(ivec3((z >> 8) & 255), z >> 16);
    else c = ivec4(z >> 16);
#else
    ivec4 p;
    if (uParams.y != 0) {
        ivec2 q = 2 * o;
        p = (colourAt(q) + colourAt(q + ivec2(1, 0)) + colourAt(q + ivec2(0, 1)) + colourAt(q + ivec2(1, 1)) + 2) / 4;
    } else {
        p = colourAt(o);
    }
    int l = (p.r * 77 + p.g * 150 + p.b * 29 + 128) >> 8;
    if (format == 0) c = ivec4(e4(l >> 4));
    else if (format == 1) c = ivec4(l);
    else if (format == 2) c = ivec4(ivec3(e4(l >> 4)), e4(p.a >> 4));
    else if (format == 3) c = ivec4(ivec3(l), p.a);
    else if (format == 4) c = ivec4(e5(p.r >> 3), e6(p.g >> 2), e5(p.b >> 3), 255);
    else if (format == 5) c = p.a >= 224 ? ivec4(e5(p.r >> 3), e5(p.g >> 3), e5(p.b >> 3), 255)
                                         : ivec4(e4(p.r >> 4), e4(p.g >> 4), e4(p.b >> 4), e3(p.a >> 5));
    else c = p;
#endif
    oColor = vec4(c) / 255.0;
}
)";

struct CopyConverter
{
    GLuint maPrograms[2] = {}; // colour, depth
    // The source read out into one buffer on the GL side, seen as texels
    // through a view per kind (no scratch textures of the frame's size).
    GLuint mPixelBuffer = 0;
    GLuint mColourView = 0; // RGBA8
    GLuint mDepthView = 0;  // R32UI
    GLuint mFramebuffer = 0;
};
CopyConverter sConverter;

GLuint converterProgram(bool depth)
{
    GLuint& program = sConverter.maPrograms[depth ? 1 : 0];
    if (!program)
    {
        const GLuint vs = compile(GL_VERTEX_SHADER, scConvertVertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, std::string("#version 450 core\n") +
                                                          (depth ? "#define DEPTH 1\n" : "") + scConvertFragment);
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
    }
    return program;
}

// The source rectangle (rows from the top) into the copy's texture, `outWidth`
// by `outHeight`, halved when asked.
void convertCopy(GLuint target, uint32_t format, bool halve, int left, int top, int width, int height,
                 uint32_t outWidth, uint32_t outHeight)
{
    const bool depth = isDepthFormat(format);
    if (!sConverter.mFramebuffer)
    {
        glCreateFramebuffers(1, &sConverter.mFramebuffer);
        glCreateBuffers(1, &sConverter.mPixelBuffer);
        glNamedBufferStorage(sConverter.mPixelBuffer, GLsizeiptr(scEfbWidth) * scEfbHeight * 4, nullptr, 0);
        glCreateTextures(GL_TEXTURE_BUFFER, 1, &sConverter.mColourView);
        glTextureBuffer(sConverter.mColourView, GL_RGBA8, sConverter.mPixelBuffer);
        glCreateTextures(GL_TEXTURE_BUFFER, 1, &sConverter.mDepthView);
        glTextureBuffer(sConverter.mDepthView, GL_R32UI, sConverter.mPixelBuffer);
    }
    setEnabled(eCapScissorTest, false);
    // The depth as GL reads it out (the same words the CPU would get), or the
    // colour, into the pixel buffer.
    bindOwnObjects();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, sConverter.mPixelBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(left, scEfbHeight - top - height, width, height, depth ? GL_DEPTH_COMPONENT : GL_RGBA,
                 depth ? GL_UNSIGNED_INT : GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glNamedFramebufferTexture(sConverter.mFramebuffer, GL_COLOR_ATTACHMENT0, target, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sConverter.mFramebuffer);
    glViewport(0, 0, GLsizei(outWidth), GLsizei(outHeight));
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLuint program = converterProgram(depth);
    glUseProgram(program);
    glProgramUniform4i(program, 0, GLint(format), halve ? 1 : 0, height, width);
    glBindSampler(0, 0);
    glBindTextureUnit(0, depth ? sConverter.mDepthView : sConverter.mColourView);
    glBindVertexArray(sGL.mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Everything above went round the state this file keeps.
    forgetGLState();
}
} // namespace

namespace
{
// The picture a blit shows, and the framebuffer it is read through.
struct PictureSource
{
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;
    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
    bool mbHoldsLast = false; // the texture holds the picture of the last call
};
PictureSource sPicture;
} // namespace

bool GXHostBlitPicture(const uint8_t* rgba, uint16_t width, uint16_t height, int32_t left, int32_t top,
                       int32_t drawWidth, int32_t drawHeight, bool changed)
{
    const GXState& s = GXHostStateData();
    // A copy writes every channel: masked writes need the draw.
    if (!GXHostContextReady() || !rgba || width == 0 || height == 0 || drawWidth <= 0 || drawHeight <= 0 ||
        !s.mColorUpdate || !s.mAlphaUpdate)
    {
        return false;
    }
    bindOwnObjects();
    applyRectangles(s);
    const uint32_t* r = s.mScissor;
    const int64_t right = int64_t(left) + drawWidth, bottom = int64_t(top) + drawHeight;
    const bool inScissor = left >= int64_t(r[0]) && top >= int64_t(r[1]) && right <= int64_t(r[0]) + r[2] &&
                           bottom <= int64_t(r[1]) + r[3];
    const bool unscaled = drawWidth == width && drawHeight == height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rows come from the bottom, as the buffer keeps them. At the
    // picture's own size, with no pixel the scissor or the buffer's edges
    // would drop, they are written straight into the buffer.
    if (unscaled && inScissor && left >= 0 && top >= 0 && right <= scEfbWidth && bottom <= scEfbHeight)
    {
        glTextureSubImage2D(sGL.mColor, 0, GLint(left), GLint(scEfbHeight - bottom), GLsizei(width),
                            GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        sPicture.mbHoldsLast = sPicture.mbHoldsLast && !changed;
        ++sStats.mDraws;
        return true;
    }
    if (!sPicture.mFramebuffer)
    {
        glCreateFramebuffers(1, &sPicture.mFramebuffer);
    }
    if (width != sPicture.mWidth || height != sPicture.mHeight)
    {
        deleteTexture(sPicture.mTexture);
        glCreateTextures(GL_TEXTURE_2D, 1, &sPicture.mTexture);
        glTextureStorage2D(sPicture.mTexture, 1, GL_RGBA8, GLsizei(width), GLsizei(height));
        glNamedFramebufferTexture(sPicture.mFramebuffer, GL_COLOR_ATTACHMENT0, sPicture.mTexture, 0);
        sPicture.mWidth = width;
        sPicture.mHeight = height;
        sPicture.mbHoldsLast = false;
    }
    if (changed || !sPicture.mbHoldsLast)
    {
        glTextureSubImage2D(sPicture.mTexture, 0, 0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba);
        sPicture.mbHoldsLast = true;
    }
    // Wholly inside the scissor the test cannot drop a pixel: without it the
    // copy may take GL's plainest path.
    if (inScissor)
    {
        setEnabled(eCapScissorTest, false);
    }
    const GLenum filter = unscaled ? GL_NEAREST : GL_LINEAR;
    glBlitNamedFramebuffer(sPicture.mFramebuffer, sGL.mFramebuffer, 0, 0, width, height, GLint(left),
                           GLint(scEfbHeight - bottom), GLint(right), GLint(scEfbHeight - top), GL_COLOR_BUFFER_BIT,
                           filter);
    ++sStats.mDraws;
    return true;
}

GXHostStats& GXHostStatsData()
{
    return sStats;
}
const GXHostStats& GXHostGetStats()
{
    return sStats;
}

void GXHostLogOnce(const char* key, const char* message)
{
    static std::mutex sMutex;
    static std::set<std::string> sSeen;
    std::lock_guard<std::mutex> lock(sMutex);
    if (sSeen.insert(key).second)
    {
        std::fputs(message, stderr);
    }
}

bool GXHostInitContext()
{
    Context& c = ctx();
    {
        std::lock_guard<std::mutex> lock(c.mMutex);
        if (c.mOwned)
        {
            return c.mOwner == std::this_thread::get_id();
        }
    }
    return takeContext();
}

bool GXHostHasContext()
{
    return GXHostContextReady();
}

bool GXHostContextReady()
{
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    return c.mOwned && c.mOwner == std::this_thread::get_id() && sGL.mReady;
}

OSThread* GXSetCurrentGXThread()
{
    OSThread* previous = GXGetCurrentGXThread();
    takeContext();
    return previous;
}

OSThread* GXGetCurrentGXThread()
{
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    return c.mOwned ? c.mpOwnerThread : nullptr;
}

void GXHostReleaseContext()
{
    Context& c = ctx();
    std::lock_guard<std::mutex> lock(c.mMutex);
    if (!c.mOwned || c.mOwner != std::this_thread::get_id())
    {
        return;
    }
    glFinish();
    eglMakeCurrent(c.mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    c.mOwned = false;
    c.mpOwnerThread = nullptr;
    c.mReleased.notify_all();
}

void GXHostDrawVertices(GXPrimitive primitive, const GXHostVertex* vertices, uint32_t vertexCount,
                        const uint32_t* indices, uint32_t indexCount, uint32_t attributes)
{
    ++sStats.mDraws;
    sStats.mVertices += vertexCount;
    if (!GXHostContextReady())
    {
        GXHostLogOnce("no context", "GX: drawing without the context on this thread is skipped\n");
        return;
    }
    const GXState& s = GXHostStateData();
    bindOwnObjects();
    uintptr_t indexOffset = 0;
    const uint8_t* packed = nullptr;
    uploadVertices(vertices, vertexCount, attributes, s.mCurrentMtx, indices, indexCount, indexOffset, packed);
    const void* indexPointer = reinterpret_cast<const void*>(indexOffset);
    uploadUniforms(s);
    applyPixelState(s);
    const GLenum mode = primitive == GX_TRIANGLES ? GL_TRIANGLES : (primitive == GX_LINES ? GL_LINES : GL_POINTS);

    // With depth before texturing, a fragment that the alpha test drops still
    // writes depth: lay the depth down first, then draw colour where it matched.
    const bool early = s.mZBeforeTexturing && s.mZCompare && s.mZUpdate && alphaTestCanFail(s);
    if (early)
    {
        useProgram(programFor(makeDepthKey(s))->mProgram);
        setColorMask(false, false);
        glDrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_INT, indexPointer);
        setColorMask(s.mColorUpdate, s.mAlphaUpdate);
        setDepthFunc(GL_EQUAL);
        setDepthMask(false);
    }
    const Program* program = programFor(makeKey(s, true));
    bindTextures(program->mKey.mTexturedMaps);
    useProgram(program->mProgram);
    glDrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_INT, indexPointer);
    if (sbCapturing)
    {
        CapturedEvent e;
        e.mProgram = program->mProgram;
        e.mDepthProgram = early ? programFor(makeDepthKey(s))->mProgram : 0;
        e.mMaps = program->mKey.mTexturedMaps;
        e.mMode = mode;
        e.mAttributes = attributes;
        e.mCurrentMtx = s.mCurrentMtx;
        e.mVertices.assign(packed, packed + size_t(vertexCount) * sLayout.mStride);
        e.mIndices.assign(indices, indices + indexCount);
        e.mUniforms = sUploaded;
        e.mState = sCapturedStates.size();
        sCapturedStates.push_back(s);
        for (int i = 0; i < GX_MAX_TEXMAP; ++i)
        {
            if (e.mMaps & (1 << i))
            {
                e.maTextures[i] = textureFor(s.mTexMaps[i]);
            }
        }
        sCaptured.push_back(std::move(e));
    }
}

void GXHostCaptureDraws(bool on)
{
    if (on)
    {
        sCaptured.clear();
        sCapturedStates.clear();
    }
    sbCapturing = on;
}

uint32_t GXHostCapturedDraws()
{
    return uint32_t(std::count_if(sCaptured.begin(), sCaptured.end(),
                                  [](const CapturedEvent& e) { return e.mKind == CapturedEvent::eDraw; }));
}

void GXHostReplayDraws()
{
    if (!GXHostContextReady())
    {
        return;
    }
    const CapturedEvent* last = nullptr;
    for (const CapturedEvent& e : sCaptured)
    {
        bindOwnObjects();
        const int left = e.maRect[0], top = e.maRect[1], width = e.maRect[2], height = e.maRect[3];
        switch (e.mKind)
        {
        case CapturedEvent::eBlit:
            blitFrame(e.mTarget, left, top, width, height);
            continue;
        case CapturedEvent::eRead:
            sCopyPixels.resize(size_t(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(left, scEfbHeight - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                         sCopyPixels.data());
            continue;
        case CapturedEvent::eClear:
            setScissor(left, scEfbHeight - top - height, width, height);
            setColorMask(true, true);
            setDepthMask(true);
            glClearColor(float(e.mClearColor.r) / 255.0f, float(e.mClearColor.g) / 255.0f,
                         float(e.mClearColor.b) / 255.0f, float(e.mClearColor.a) / 255.0f);
            glClearDepth(double(e.mClearDepth) / 16777215.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            continue;
        case CapturedEvent::eDraw:
            break;
        }
        const GXState& s = sCapturedStates[e.mState];
        setLayout(e.mAttributes);
        const size_t vertexBytes = e.mVertices.size();
        const size_t indexBytes = e.mIndices.size() * sizeof(uint32_t);
        size_t vertexAt = ringAllocate(vertexBytes);
        size_t indexAt = vertexAt == SIZE_MAX ? SIZE_MAX : ringAllocate(indexBytes);
        GLuint vertexBuffer = sRing.mBuffer, indexBuffer = sRing.mBuffer;
        if (vertexAt != SIZE_MAX && indexAt != SIZE_MAX)
        {
            std::memcpy(sRing.mpMapped + vertexAt, e.mVertices.data(), vertexBytes);
            std::memcpy(sRing.mpMapped + indexAt, e.mIndices.data(), indexBytes);
        }
        else
        {
            glNamedBufferData(sGL.mVertexBuffer, GLsizeiptr(vertexBytes), e.mVertices.data(), GL_STREAM_DRAW);
            glNamedBufferData(sGL.mIndexBuffer, GLsizeiptr(indexBytes), e.mIndices.data(), GL_STREAM_DRAW);
            vertexBuffer = sGL.mVertexBuffer;
            indexBuffer = sGL.mIndexBuffer;
            vertexAt = 0;
            indexAt = 0;
        }
        glVertexArrayVertexBuffer(sGL.mVao, 0, vertexBuffer, GLintptr(vertexAt), GLsizei(sLayout.mStride));
        glVertexArrayElementBuffer(sGL.mVao, indexBuffer);
        setCurrentMtx(e.mCurrentMtx);
        // As the library does, the values go up only when they changed.
        if (!last || std::memcmp(&last->mUniforms, &e.mUniforms, sizeof(e.mUniforms)) != 0)
        {
            glNamedBufferSubData(sGL.mUniformBuffer, 0, sizeof(e.mUniforms), &e.mUniforms);
        }
        last = &e;
        applyPixelState(s);
        const void* indexPointer = reinterpret_cast<const void*>(uintptr_t(indexAt));
        const GLsizei count = GLsizei(e.mIndices.size());
        if (e.mDepthProgram)
        {
            useProgram(e.mDepthProgram);
            setColorMask(false, false);
            glDrawElements(e.mMode, count, GL_UNSIGNED_INT, indexPointer);
            setColorMask(s.mColorUpdate, s.mAlphaUpdate);
            setDepthFunc(GL_EQUAL);
            setDepthMask(false);
        }
        for (int i = 0; i < GX_MAX_TEXMAP; ++i)
        {
            if (e.mMaps & (1 << i))
            {
                bindUnit(i, e.maTextures[i], s.mTexMaps[i]);
            }
        }
        useProgram(e.mProgram);
        glDrawElements(e.mMode, count, GL_UNSIGNED_INT, indexPointer);
    }
    sUploadedValid = false;
}

void GXHostCopyToTexture(void* destination, bool clear)
{
    const GXState& s = GXHostStateData();
    if (!GXHostContextReady())
    {
        return;
    }
    int left = s.mTexCopySrc[0], top = s.mTexCopySrc[1], width = s.mTexCopySrc[2], height = s.mTexCopySrc[3];
    if (!clipRectangle(left, top, width, height))
    {
        return;
    }
    // The mipmap flag halves the picture with a box filter.
    const bool halve = s.mTexCopyMipmap;
    const uint32_t outWidth = halve ? uint32_t(width) / 2 : uint32_t(width);
    const uint32_t outHeight = halve ? uint32_t(height) / 2 : uint32_t(height);
    const uint32_t format = s.mTexCopyFormat;
    const uint32_t bytes = GXHostTexelLevelSize(outWidth, outHeight, format);
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (bytes == 0 || bytesAvailable(out) < bytes)
    {
        GXHostLogOnce("copy", "GX: a texture copy with an unknown format or past console memory is skipped\n");
        return;
    }
    const uintptr_t address = uintptr_t(out);
    forgetTextures(out, out + bytes);
    OSHostNoteWrite(out, bytes);
    if (format == GX_TF_RGBA8 && !halve)
    {
        // RGBA8 keeps every bit of the frame buffer, so the copy is a blit
        // (flipped to rows from the top) into a texture kept for the address.
        const CopyRecord& copy = keepCopy(address, bytes, uint8_t(format), uint32_t(width), uint32_t(height));
        blitFrame(copy.mTexture, left, top, width, height);
        captureRect(CapturedEvent::eBlit, left, top, width, height, copy.mTexture);
        if (clear)
        {
            captureRect(CapturedEvent::eClear, left, top, width, height);
            clearRectangle(left, top, width, height);
        }
        return;
    }
    if (convertsOnGPU(format))
    {
        // Converted on the GPU into a texture kept for the address, like
        // the RGBA8 blit; the bytes wait for a flush.
        const CopyRecord& copy = keepCopy(address, bytes, uint8_t(format), outWidth, outHeight);
        convertCopy(copy.mTexture, format, halve, left, top, width, height, outWidth, outHeight);
        captureRect(CapturedEvent::eBlit, left, top, width, height, copy.mTexture);
        if (clear)
        {
            captureRect(CapturedEvent::eClear, left, top, width, height);
            clearRectangle(left, top, width, height);
        }
        return;
    }
    dropCopies(address, bytes, 0, true);
    captureRect(CapturedEvent::eRead, left, top, width, height);
    const bool depthFormat = isDepthFormat(format);
    if (depthFormat)
    {
        sCopyDepth.resize(size_t(width) * height);
        readDepth(left, top, width, height, sCopyDepth.data());
        if (halve)
        {
            for (uint32_t y = 0; y < outHeight; ++y)
            {
                for (uint32_t x = 0; x < outWidth; ++x)
                {
                    sCopyDepth[size_t(y) * outWidth + x] = sCopyDepth[size_t(2 * y) * width + 2 * x];
                }
            }
        }
        GXHostEncodeDepth(sCopyDepth.data(), outWidth, outHeight, format, out, bytes);
    }
    else
    {
        sCopyPixels.resize(size_t(width) * height * 4);
        readColour(left, top, width, height, sCopyPixels.data());
        if (halve)
        {
            sCopyScaled.resize(size_t(outWidth) * outHeight * 4);
            for (uint32_t y = 0; y < outHeight; ++y)
            {
                for (uint32_t x = 0; x < outWidth; ++x)
                {
                    for (int k = 0; k < 4; ++k)
                    {
                        const uint8_t* p = &sCopyPixels[(size_t(2 * y) * width + 2 * x) * 4 + k];
                        const size_t rowBytes = size_t(width) * 4;
                        sCopyScaled[(size_t(y) * outWidth + x) * 4 + k] =
                            uint8_t((p[0] + p[4] + p[rowBytes] + p[rowBytes + 4] + 2) / 4);
                    }
                }
            }
            sCopyPixels.swap(sCopyScaled);
        }
        GXHostEncodeTexels(sCopyPixels.data(), outWidth, outHeight, format, out, bytes);
    }
    if (clear)
    {
        captureRect(CapturedEvent::eClear, left, top, width, height);
        clearRectangle(left, top, width, height);
    }
}

void GXHostCopyToDisplay(void* destination, bool clear)
{
    if (!GXHostContextReady())
    {
        return;
    }
    const GXHostState& h = GXHostGetState();
    int left = h.mCopySrc[0], top = h.mCopySrc[1], width = h.mCopySrc[2], height = h.mCopySrc[3];
    if (!clipRectangle(left, top, width, height))
    {
        return;
    }
    const uint32_t outWidth = h.mCopyDst[0] ? h.mCopyDst[0] : uint32_t(width);
    const uint32_t lines = h.mCopyDst[1] ? h.mCopyDst[1] : uint32_t(height);
    uint8_t* out = static_cast<uint8_t*>(destination);
    const uint64_t bytes = uint64_t(GXHostXfbStride(outWidth)) * 2 * lines;
    if (bytesAvailable(out) < bytes)
    {
        GXHostLogOnce("xfb", "GX: a display copy past console memory is skipped\n");
        return;
    }
    const uintptr_t address = uintptr_t(out);
    if (outWidth == uint32_t(width) && lines == uint32_t(height))
    {
        // Kept on the GPU until something reads the external frame buffer
        // (VI's frame, hash and window flush it): a frame nobody looks at
        // is never read back or converted.
        const CopyRecord& copy = keepCopy(address, uint32_t(bytes), scDisplayCopy, outWidth, lines);
        blitFrame(copy.mTexture, left, top, width, height);
        captureRect(CapturedEvent::eBlit, left, top, width, height, copy.mTexture);
    }
    else
    {
        // Scale to the destination's lines and width (nearest pixel).
        dropCopies(address, bytes, 0, true);
        captureRect(CapturedEvent::eRead, left, top, width, height);
        sCopyPixels.resize(size_t(width) * height * 4);
        readColour(left, top, width, height, sCopyPixels.data());
        sCopyScaled.resize(size_t(outWidth) * lines * 4);
        uint8_t* scaled = sCopyScaled.data();
        for (uint32_t y = 0; y < lines; ++y)
        {
            const uint8_t* row =
                sCopyPixels.data() + size_t(uint64_t(y) * uint32_t(height) / lines) * uint32_t(width) * 4;
            for (uint32_t x = 0; x < outWidth; ++x, scaled += 4)
            {
                const uint8_t* pixel = row + size_t(uint64_t(x) * uint32_t(width) / outWidth) * 4;
                scaled[0] = pixel[0];
                scaled[1] = pixel[1];
                scaled[2] = pixel[2];
                scaled[3] = pixel[3];
            }
        }
        GXHostEncodeXfb(sCopyScaled.data(), outWidth, lines, out);
    }
    if (clear)
    {
        captureRect(CapturedEvent::eClear, left, top, width, height);
        clearRectangle(left, top, width, height);
    }
}

void GXHostFinish()
{
    if (GXHostContextReady())
    {
        glFlush();
    }
}

void GXHostClearFrame()
{
    if (GXHostContextReady())
    {
        bindOwnObjects();
        setEnabled(eCapScissorTest, false);
        setColorMask(true, true);
        setDepthMask(true);
        glClearColor(0, 0, 0, 0);
        glClearDepth(0.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GXHostInvalidateTextures()
{
    // The engine invalidates once a frame: textures not bound for a few
    // seconds' worth of invalidations are let go, so the cache follows what
    // is drawn now rather than everything ever drawn.
    constexpr uint32_t scKeepEpochs = 256;
    ++sTextures.mEpoch;
    if (sTextures.mEpoch % 64 == 0 && GXHostContextReady())
    {
        for (auto it = sTextures.mEntries.begin(); it != sTextures.mEntries.end();)
        {
            if (sTextures.mEpoch - it->second.mEpoch > scKeepEpochs)
            {
                deleteTexture(it->second.mTexture);
                it = sTextures.mEntries.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
}

void GXHostForgetTextures()
{
    if (GXHostContextReady())
    {
        for (auto& [key, entry] : sTextures.mEntries)
        {
            deleteTexture(entry.mTexture);
        }
        for (auto& [address, copy] : sCopies)
        {
            deleteTexture(copy.mTexture);
        }
    }
    sTextures.mEntries.clear();
    sCopies.clear();
}

void GXHostForgetGLState()
{
    forgetGLState();
    sLayout.mMask = ~0u; // the constant attribute values are the context's
}

void GXHostFlushCopies(const void* begin, uint32_t size)
{
    if (!GXHostContextReady())
    {
        return;
    }
    for (auto& [address, copy] : sCopies)
    {
        if (overlaps(uintptr_t(begin), size, address, copy.mBytes))
        {
            flushCopy(address, copy);
        }
    }
}

bool GXHostReadPixels(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t* rgba)
{
    if (!GXHostContextReady() || left + width > scEfbWidth || top + height > scEfbHeight || !width || !height)
    {
        return false;
    }
    readColour(left, top, width, height, rgba);
    return true;
}

uint32_t GXHostReadDepth(uint16_t x, uint16_t y)
{
    if (!GXHostContextReady() || x >= scEfbWidth || y >= scEfbHeight)
    {
        return 0;
    }
    uint32_t depth = 0;
    readDepth(x, y, 1, 1, &depth);
    return depth;
}
