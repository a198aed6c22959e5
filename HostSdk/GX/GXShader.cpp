// The shaders: the key of everything in the state that shapes the GLSL, the
// vertex shader generated from the transform and lighting state, the fragment
// shader from the TEV stages, alpha compare and fog, and the programs cached by
// key. Leans on GXGLContext.cpp for the statistics.
#include "HostSdk/GX/GXGL.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace GXGL
{
// ---------------------------------------------------------------- shaders

struct ShaderCache
{
    // Keyed by the hash of the whole ShaderKey. Keys that hash alike share a bucket, so a lookup
    // still has to compare the key itself.
    std::unordered_map<uint64_t, std::vector<Program>> mPrograms;
    // The program found last, pointing into a bucket's storage, or null. Adding to a bucket can
    // move its elements, so programFor clears this after an insertion.
    const Program* mpLast = nullptr;
};
ShaderCache sShaders;

// FNV-1a: each byte is xored in before the multiply, which wraps at 64 bits. The starting hash is
// a parameter, so one call can carry on from another's result; a size of zero returns it
// unchanged.
uint64_t hashBytes(const void* data, size_t size, uint64_t hash)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ p[i]) * 1099511628211ull;
    }
    return hash;
}

// Judges by the two comparisons and the operation alone, not by the reference values. A false
// answer means every fragment passes; a true one may be over-cautious, and then costs only a
// needless test in the shader.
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
    // The exclusive operations are not worked out: two GX_ALWAYS under the "equal" operation would
    // pass everything, yet count as able to fail.
    return true;
}

// Any one of the four is enough. A stage with its matrix off still needs the indirect path when it
// wraps its coordinate or adds the previous stage's.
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
    // Keys are hashed and compared as raw bytes, padding included (GXTevStage has a padding byte
    // before mMap), so the whole object is cleared before any field is set.
    std::memset(&key, 0, sizeof(key));
    key.mProjectionType = s.mProjectionType;
    key.mDepthOnly = 1;
    return key;
}

// Copies the state the generators read and blanks what this particular state cannot use. The swap
// tables come after the stages, because only the stages tell which tables are read.
ShaderKey makeKey(const GXState& s, bool withAlphaTest)
{
    ShaderKey key;
    std::memset(&key, 0, sizeof(key));
    key.mProjectionType = s.mProjectionType;
    key.mNumChans = s.mNumChans;
    for (int i = 0; i < 4; ++i)
    {
        // The four controls are colour 0, colour 1, alpha 0 and alpha 1, so i % 2 is the channel
        // number. With one channel, entries 0 and 2 are copied and 1 and 3 stay zero.
        if (i % 2 < s.mNumChans)
        {
            key.mChans[i] = s.mChans[i];
            // lightingCode returns after the material when lighting is off, so the other settings
            // cannot alter the GLSL and must not split the key.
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
    // One bit for each swap table that some stage reads.
    uint32_t swapsRead = 0;
    for (int i = 0; i < s.mNumTevStages; ++i)
    {
        GXTevStage stage = s.mTev[i];
        // A lookup needs both a real map and a coordinate that a generator produces. Failing
        // either, both are set to null and fragmentShader gives the stage a constant texel of 255.
        const bool textured = stage.mMap < GX_MAX_TEXMAP && stage.mCoord < s.mNumTexGens;
        if (!textured)
        {
            stage.mMap = GX_TEXMAP_NULL;
            stage.mCoord = GX_TEXCOORD_NULL;
        }
        else
        {
            // fragmentShader declares a sampler for each bit set here, so the maps of the indirect
            // stages are added further down as well.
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
        // Colour inputs can read the rasterised colour or its alpha, alpha inputs only the alpha.
        // When none does, the null channel makes the shader use zero, and the swap table no longer
        // matters.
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
            // The null map makes indirectLookups emit a zero texel, and keeps indirectStageLookup
            // from applying a matrix to it.
            ind = {GX_TEXCOORD_NULL, GX_TEXMAP_NULL, 0, 0};
        }
        key.mInd[k] = ind;
    }
    for (int table = 0; table < 4; ++table)
    {
        // A table left out stays all zero, which swizzle turns into ".rrrr": still valid GLSL, and
        // used only on a value whose result no input reads.
        if (swapsRead & (1u << table))
        {
            std::memcpy(key.mSwapTables[table], s.mSwapTables[table], sizeof(key.mSwapTables[table]));
        }
    }
    if (withAlphaTest && alphaTestCanFail(s))
    {
        // Stored plus one, since comparison 0 (never) would otherwise look like "no test".
        // fragmentShader takes the one off again: always, 7, is kept as 8 and read back as 7.
        key.mAlphaCompare[0] = uint8_t(s.mAlphaCompare[0] + 1);
        key.mAlphaCompare[1] = s.mAlphaCompare[2];
        key.mAlphaCompare[2] = uint8_t(s.mAlphaCompare[3] + 1);
    }
    key.mFogType = s.mFogType;
    // Only the switch shapes the code. The alpha value itself reaches the shader in uAlphaRef.w,
    // so changing it needs no new program.
    key.mDstAlpha = s.mDstAlphaEnable;
    return key;
}

// The array aTex takes one location per element, 4 to 11, which is why aPosMtx sits at 12.
const char* scVertexHead = R"(#version 450 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec4 aClr0;
layout(location = 3) in vec4 aClr1;
layout(location = 4) in vec2 aTex[8];
layout(location = 12) in float aPosMtx;
)";

// Shared by both stages; std140, mirrored by UniformBlock.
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

// The attribute has the compiler check the arguments against the format string, which is parameter
// 2 with its values from 3 on.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...)
{
    // Text past 511 characters is cut off, so each call must format less than that. Longer fixed
    // text is added to the string directly.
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
    // An id must sit on a multiple of three rows: GX_TEXMTX0 + 6 gives base 6, rows 6 to 8. Any
    // other id falls back to the identity.
    if (id >= GX_TEXMTX0 && id < GX_IDENTITY && (id - GX_TEXMTX0) % 3 == 0)
    {
        return int(id - GX_TEXMTX0);
    }
    return 30;
}
// As texMtxBase, for uPostMtx: twenty matrices fill rows 0 to 59 and the identity starts at 60, a
// result vertexShader takes as "no second transform".
int postMtxBase(uint32_t id)
{
    if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY && (id - GX_PTTEXMTX0) % 3 == 0)
    {
        return int(id - GX_PTTEXMTX0);
    }
    return 60;
}

// Emits one block that sets either the rgb or the alpha of c0 or c1, so a full channel takes two
// calls. The block's own braces let each call declare vtx, mat and sum anew; view and nrm must
// already be declared in main.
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
    // The loop runs while generating, so only the lights in the mask appear in the GLSL, and a
    // changed mask means another program.
    for (int i = 0; i < 8; ++i)
    {
        if (!(c.mLights & (1 << i)))
        {
            continue;
        }
        appendf(vs, "        {\n            vec3 toLight = uLightPos[%d].xyz - view;\n", i);
        // A light exactly at the vertex has distance zero; the zero vector avoids the division and
        // makes nl zero.
        vs += "            float dist = length(toLight);\n"
              "            vec3 l = dist > 0.0 ? toLight / dist : vec3(0.0);\n"
              "            float nl = dot(nrm, l);\n";
        // The signed form can be negative and take light away from the sum, which is why the sum
        // is clamped only after the last light.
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
            // The numerator is a quadratic in the cosine to the light's axis, the denominator one
            // in the distance. With uLightK (1, 0, 0.01), a distance of 10 gives 1 + 0 + 1 = 2 and
            // halves the light.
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
    // The light is clamped before the material multiplies it: ambient 0.4 plus light 0.8 counts as
    // 1.0, so a material of 0.5 gives 0.5 and not 0.6.
    appendf(vs, "        c%d.%s = (mat * clamp(sum, 0.0, 1.0)).%s;\n    }\n", channel, part, part);
}

// The position in view space and in clip space, shared by the colour and the
// depth passes.
void positionCode(std::string& vs, const ShaderKey& key)
{
    // Opens main and leaves it open, so that slot and view stay in scope for the code vertexShader
    // adds; the caller appends the closing brace. The slot arrives as a float, and adding 0.5
    // rounds it: 2.9999 becomes slot 3, row 9.
    vs += "vec3 rows(int base, vec4 p) {\n"
          "    return vec3(dot(uPosMtx[base], p), dot(uPosMtx[base + 1], p), dot(uPosMtx[base + 2], p));\n"
          "}\n"
          "void main() {\n"
          "    int slot = int(aPosMtx + 0.5) * 3;\n"
          "    vec3 view = rows(slot, vec4(aPos, 1.0));\n";
    // uProj packs the six projection values. In the orthographic case the second of each pair is a
    // plain offset and w is 1; in perspective the x and y ones multiply view z, and w is -view.z.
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
    // The depth pass declares no outputs, matching its empty fragment shader.
    if (key.mDepthOnly)
    {
        positionCode(vs, key);
        return vs + "}\n";
    }
    vs += "out vec4 vColor0;\nout vec4 vColor1;\nout vec3 vTex[8];\nout float vEyeZ;\n";
    positionCode(vs, key);
    // A zero normal is left alone, as dividing by its length would give NaN. vEyeZ is positive in
    // front of the eye; the fog works from it.
    vs += "    vec3 nrm = vec3(dot(uNrmMtx[slot].xyz, aNrm), dot(uNrmMtx[slot + 1].xyz, aNrm),\n"
          "                    dot(uNrmMtx[slot + 2].xyz, aNrm));\n"
          "    float nrmLength = length(nrm);\n"
          "    nrm = nrmLength > 0.0 ? nrm / nrmLength : nrm;\n"
          "    vEyeZ = -view.z;\n"
          "    vec4 c0 = vec4(0.0);\n"
          "    vec4 c1 = vec4(0.0);\n";
    // Lighting comes before the texture coordinates because a generator may take c0 or c1 as its
    // source. Channels beyond the count keep the zero set above.
    for (int channel = 0; channel < key.mNumChans; ++channel)
    {
        lightingCode(vs, key, channel, false);
        lightingCode(vs, key, channel, true);
    }
    vs += "    vColor0 = c0;\n    vColor1 = c1;\n";
    for (int i = 0; i < 8; ++i)
    {
        // The fragment shader declares all eight coordinates, so unused ones are written too, with
        // a third component of 1 that leaves the later division without effect.
        if (i >= key.mNumTexGens)
        {
            appendf(vs, "    vTex[%d] = vec3(0.0, 0.0, 1.0);\n", i);
            continue;
        }
        const GXTexGen& g = key.mTexGens[i];
        const char* source = "vec4(aPos, 1.0)";
        // Owns the text that source points to for a texture coordinate, so it has to outlive the
        // appendf that prints source.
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
        // Only the 3x4 type takes the third component from a matrix row and so gets a projective
        // divide in the fragment shader; otherwise it is 1.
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
        // The second transform is left out altogether for the identity.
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

// Yields GLSL naming the registers or the locals tex, ras and konst that fragmentShader declares
// for each stage. The mask keeps the index inside the table.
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

// Register 0 is prev, the one whose value after the last stage becomes the pixel.
const char* regName(uint8_t reg)
{
    static const char* const scRegs[4] = {"prev", "r0", "r1", "r2"};
    return scRegs[reg & 3];
}

std::string konstColour(uint8_t sel)
{
    // Selectors below 8 are eighths: 0 is 255, 4 gives (8 - 4) * 32 = 128, 7 gives 32.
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
    // From 0x10 on, one channel of a constant fills all three: 0x16 has k = 2 and (0x16 - 0x10) /
    // 4 = 1, so uKonst[2].g. The selector must stay below 0x20.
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
    // Selectors 8 to 0xF mean the constant's own alpha: 0x1C stands in for them to reach the last
    // letter, while k still comes from the original. 0x0D gives uKonst[1].a.
    return std::string("uKonst[") + std::to_string(k) + "]." + scChannels[((sel < 0x10 ? 0x1C : sel) - 0x10) / 4];
}

// Turns a table into a suffix for a vec4: {0, 1, 2, 3} gives ".rgba" and {0, 0, 0, 3} gives
// ".rrra".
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

// The expressions name the GLSL variables a and ref, so fragmentShader has to set ref before each
// one.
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
    // The first three inputs are cut to 8 bits while d keeps its sign and full range: a register
    // holding 300 counts as 44 here but as 300 in d. All four are read before the target is
    // written, since it may also be an input.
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
        // The step above turns c = 255 into 256, so b comes out exactly. With a = 100, b = 200 and
        // c = 128, c becomes 129 and (12700 + 25800 + 128) >> 8 is 150.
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
        // The lowest bit of the operation picks equality over greater-than; the switch clears it
        // to find which components are compared.
        const char* test = equal ? "==" : ">";
        switch (operation & ~1)
        {
        case GX_TEV_COMP_R8_GT:
            appendf(fs, "        bool pass = ca.r %s cb.r;\n", test);
            break;
        case GX_TEV_COMP_GR16_GT:
            // Green is the high byte: g = 1 and r = 2 compare as 258.
            appendf(fs, "        bool pass = ((%s.g << 8) | %s.r) %s ((%s.g << 8) | %s.r);\n", "ca", "ca", test, "cb",
                    "cb");
            break;
        case GX_TEV_COMP_BGR24_GT:
            appendf(fs,
                    "        bool pass = ((%s.b << 16) | (%s.g << 8) | %s.r) %s ((%s.b << 16) | (%s.g << 8) | %s.r);\n",
                    "ca", "ca", "ca", test, "cb", "cb", "cb");
            break;
        default: // per component (colour), or alpha
            // Colour emits nothing here, because its per-component form needs three separate
            // results and is written below.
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
    // Without the clamp a register keeps a signed value from -1024 to 1023, which a later stage
    // sees whole only through its d input.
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
    // Starts at zero, so a stage that adds the previous coordinate before any indirect lookup has
    // run adds nothing.
    fs += "    vec2 prevCoord = vec2(0.0);\n";
    for (int k = 0; k < key.mNumIndStages; ++k)
    {
        const GXIndStage& ind = key.mInd[k];
        if (ind.mMap == GX_TEXMAP_NULL)
        {
            appendf(fs, "    ivec4 ind%d = ivec4(0);\n", k);
            continue;
        }
        // A third component of zero is treated as 1 to avoid dividing by it. The scales are powers
        // of two: mScaleS 2 divides s by 4.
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
            // The wrap setting counts halvings from 512, so 1 wraps at 256 texels and 5 at 16.
            appendf(fs, "        coord.%c = mod(coord.%c, %d.0);\n", component, component, 512 >> wraps[axis]);
        }
    }
    // An indirect stage beyond the count has no ind variable in the shader, so it must not be
    // named; one without a map would add only its bias.
    const bool readable = s.mIndStage < key.mNumIndStages && key.mInd[s.mIndStage].mMap != GX_TEXMAP_NULL;
    if (s.mIndMtx != GX_ITM_OFF && readable)
    {
        static const int scBits[GX_MAX_ITFORMAT] = {8, 5, 4, 3};
        const int bits = scBits[s.mIndFormat & 3];
        // Keeps the low bits the format asks for: 5 bits give the mask 31.
        appendf(fs, "        ivec3 stu = ind%d.abg & %d;\n", s.mIndStage, (1 << bits) - 1);
        // For 8-bit texels the bias centres the range, so 128 means no offset; the shorter formats
        // add 1 instead. Bits 0 to 2 of mIndBias switch it on for each component.
        const int bias = bits == 8 ? -128 : 1;
        for (int c = 0; c < 3; ++c)
        {
            if (s.mIndBias & (1 << c))
            {
                appendf(fs, "        stu[%d] += %d;\n", c, bias);
            }
        }
        // Each matrix takes two rows of uIndMtx, so GX_ITM_1 uses rows 2 and 3.
        const int row = 2 * (s.mIndMtx - GX_ITM_0);
        appendf(fs, "        coord += vec2(dot(uIndMtx[%d].xyz, vec3(stu)), dot(uIndMtx[%d].xyz, vec3(stu)));\n", row,
                row + 1);
    }
    if (s.mIndAddPrev)
    {
        fs += "        coord += prevCoord;\n";
    }
    // Saved in texels, before the division by the size below, because the next stage adds it to a
    // coordinate in texels of its own map.
    fs += "        prevCoord = coord;\n";
    appendf(fs, "        ivec4 tex = toInt(texture(uMap%d, coord / size))%s;\n", s.mMap,
            swizzle(key, s.mTexSwap).c_str());
}

// Builds one main that loads the registers from uReg, runs the stages in order on integers, then
// applies the alpha test, fog and fixed alpha. Stages pass results on only through prev, r0 to r2
// and prevCoord.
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
        // The binding equals the map number, so map i is read from texture unit i.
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
        // A null or unknown channel reads as zero.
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
        // Separate braces let both halves declare a, b, c, d and v. The colour half writes only
        // rgb, while ca and cb were taken before it, so the alpha half sees no result of this
        // stage's colour.
        fs += "        {\n";
        combinerCode(fs, false, s.mColorIn, s.mColorOp);
        fs += "        }\n        {\n";
        combinerCode(fs, true, s.mAlphaIn, s.mAlphaOp);
        fs += "        }\n    }\n";
    }
    // The last stage may have left prev unclamped, so it is brought into 0 to 255 before the test
    // and the output.
    fs += "    ivec4 result = clamp(prev, 0, 255);\n";
    // Both are zero when makeKey found no test to make; a stored comparison is at least 1.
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
        // Only the low three bits pick the curve, so types 8 apart share one. At f = 0.5 the cases
        // give 0.9375, 0.75, 0.0625 and 0.25 in order; the rest stay linear.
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
    // Replaces the alpha after the test, which therefore judged the alpha the stages computed.
    if (key.mDstAlpha)
    {
        fs += "    colour.a = float(uAlphaRef.w) / 255.0;\n";
    }
    fs += "    oColor = colour;\n}\n";
    return fs;
}

// Set by each compile and cleared by releaseCompiler, so repeated calls there cost nothing while
// no new shader is built.
bool sbCompiledSinceRelease = false;

GLuint compile(GLenum type, const std::string& source)
{
    sbCompiledSinceRelease = true;
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failure is only logged, together with the source. The shader's name is returned all the
    // same, and programFor goes on to link it.
    if (!ok)
    {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "GX: a generated shader does not compile:\n%s\n%s\n", log, text);
    }
    return shader;
}

void releaseCompiler()
{
    if (sbCompiledSinceRelease)
    {
        sbCompiledSinceRelease = false;
        glReleaseShaderCompiler();
    }
}

// Tries the last program, then the hash bucket, then builds; the context must be current for that.
// The result points into a bucket's vector, so it holds only until another program is added to the
// same bucket.
const Program* programFor(const ShaderKey& key)
{
    if (sShaders.mpLast && std::memcmp(&sShaders.mpLast->mKey, &key, sizeof(key)) == 0)
    {
        return sShaders.mpLast;
    }
    // Creates an empty bucket for a hash not seen before.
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
    // The program is cached even when linking fails, so the same key is not built and logged again
    // on every draw.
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
} // namespace GXGL
