// Copies out of the embedded frame buffer: to textures (a blit, or converted
// on the GPU, kept there until the CPU reads their bytes, then encoded into
// console memory) and to the external frame buffer; pictures written into the
// frame buffer; clears and reads of colour and depth. Leans on GXTexture.cpp
// to drop textures a copy rewrote, GXDraw.cpp for the capture of copies and
// the pixel state's rectangles, GXShader.cpp to compile the converter.
#include "HostSdk/GX/GXGL.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSMemory.h"

#include <epoxy/gl.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace GXGL
{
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
    settleDisplayCopy();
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
    if (context)
    {
        settleDisplayCopy();
    }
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
    settleDisplayCopy();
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

// Clears a rectangle to a colour and depth, as a copy with clear does.
void clearRectangle(int left, int top, int width, int height, GXColor colour, uint32_t depth)
{
    bindOwnObjects();
    setScissor(left, scEfbHeight - top - height, width, height);
    setColorMask(true, true);
    setDepthMask(true);
    glClearColor(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f,
                 float(colour.a) / 255.0f);
    glClearDepth(double(depth) / 16777215.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// To the copy clear colour and depth set now.
void clearRectangle(int left, int top, int width, int height)
{
    const GXHostState& h = GXHostGetState();
    clearRectangle(left, top, width, height, h.mClearColor, h.mClearDepth);
}

std::vector<uint8_t> sCopyPixels;
std::vector<uint8_t> sCopyScaled;
std::vector<uint32_t> sCopyDepth;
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

// The shown frame's copy, asked for and not yet issued: the frame's last
// draws rasterize while the CPU goes on to the next frame, as the console's
// graphics chip draws the last frame while its CPU builds the next. Copying
// at once would wait for them.
struct WaitingDisplayCopy
{
    bool mbWaiting = false;
    uintptr_t mAddress = 0;
    GLuint mTexture = 0;
    int maRect[4] = {};
    bool mbClear = false;
    GXColor mClearColor{};
    uint32_t mClearDepth = 0;
};
WaitingDisplayCopy sWaitingDisplay;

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
layout(location = 0) uniform ivec4 uParams; // format, halve, source left, source top as a frame-buffer row
layout(location = 0) out vec4 oColor;
// The source rectangle's pixel p (rows from the top) in the frame buffer (rows from the bottom).
ivec2 sourceAt(ivec2 p) { return ivec2(uParams.z + p.x, uParams.w - p.y); }
#if defined(DEPTH) && defined(DEPTH_SAMPLED)
layout(binding = 0) uniform sampler2D uSource; // the 24-bit depth
// llvmpipe's sampler gives the 24 bits times the single-precision step
// 1 / 0xFFFFFF, which dividing by the same step in double precision undoes to
// within half a step. 0xFFFFFE and 0xFFFFFF both give 1.0: the top depth.
int depthAt(ivec2 p) {
    float f = texelFetch(uSource, sourceAt(p), 0).r;
    const double step = double(uintBitsToFloat(0x33800001u));
    return f >= 1.0 ? 0xFFFFFF : int(round(double(f) / step));
}
#elif defined(DEPTH)
layout(binding = 0) uniform usamplerBuffer uSource; // 32-bit depth as GL reads it out
layout(location = 1) uniform ivec2 uReadOut;        // its bottom row in the frame buffer, its width
int depthAt(ivec2 p) {
    ivec2 q = sourceAt(p) - ivec2(uParams.z, uReadOut.x);
    return int(texelFetch(uSource, q.y * uReadOut.y + q.x).r >> 8u);
}
#else
layout(binding = 0) uniform sampler2D uSource; // RGBA8
ivec4 colourAt(ivec2 p) { return ivec4(round(texelFetch(uSource, sourceAt(p), 0) * 255.0)); }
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
    GLuint maPrograms[3] = {}; // colour, depth sampled, depth read out
    GLuint mFramebuffer = 0;
    // Where the sampler cannot give depth's bits back, depth is read out
    // into this buffer and seen as texels.
    bool mbSamplerKeepsDepth = false;
    bool mbSampleDepth = true;
    GLuint mPixelBuffer = 0;
    GLuint mDepthView = 0; // R32UI
};
CopyConverter sConverter;

bool depthSampled()
{
    return sConverter.mbSampleDepth && sConverter.mbSamplerKeepsDepth;
}

GLuint converterProgram(bool depth)
{
    const int kind = !depth ? 0 : depthSampled() ? 1 : 2;
    GLuint& program = sConverter.maPrograms[kind];
    if (!program)
    {
        static const char* const scaDefines[3] = {"", "#define DEPTH 1\n#define DEPTH_SAMPLED 1\n",
                                                  "#define DEPTH 1\n"};
        const GLuint vs = compile(GL_VERTEX_SHADER, scConvertVertex);
        const GLuint fs =
            compile(GL_FRAGMENT_SHADER, std::string("#version 450 core\n") + scaDefines[kind] + scConvertFragment);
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
        const GLubyte* renderer = glGetString(GL_RENDERER);
        sConverter.mbSamplerKeepsDepth =
            renderer && std::strstr(reinterpret_cast<const char*>(renderer), "llvmpipe") != nullptr;
    }
    setEnabled(eCapScissorTest, false);
    const int bottom = scEfbHeight - top - height;
    if (depth && !depthSampled())
    {
        if (!sConverter.mPixelBuffer)
        {
            glCreateBuffers(1, &sConverter.mPixelBuffer);
            glNamedBufferStorage(sConverter.mPixelBuffer, GLsizeiptr(scEfbWidth) * scEfbHeight * 4, nullptr, 0);
            glCreateTextures(GL_TEXTURE_BUFFER, 1, &sConverter.mDepthView);
            glTextureBuffer(sConverter.mDepthView, GL_R32UI, sConverter.mPixelBuffer);
        }
        // The depth as GL reads it out: the same words the CPU would get.
        bindOwnObjects();
        glBindBuffer(GL_PIXEL_PACK_BUFFER, sConverter.mPixelBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(left, bottom, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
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
    glProgramUniform4i(program, 0, GLint(format), halve ? 1 : 0, left, scEfbHeight - 1 - top);
    glBindSampler(0, 0);
    if (depth && !depthSampled())
    {
        glProgramUniform2i(program, 1, bottom, width);
        glBindTextureUnit(0, sConverter.mDepthView);
    }
    else
    {
        // The frame buffer's own colour or depth, sampled where it lies: the
        // draw waits for the drawing before it, the CPU does not.
        glBindTextureUnit(0, depth ? sGL.mDepth : sGL.mColor);
    }
    glBindVertexArray(sGL.mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Everything above went round the state this file keeps.
    forgetGLState();
}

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

void settleDisplayCopy()
{
    WaitingDisplayCopy& w = sWaitingDisplay;
    if (!w.mbWaiting)
    {
        return;
    }
    w.mbWaiting = false;
    const int left = w.maRect[0], top = w.maRect[1], width = w.maRect[2], height = w.maRect[3];
    // A copy dropped since (its memory cleared or written over) is not blitted.
    const auto it = sCopies.find(w.mAddress);
    if (it != sCopies.end() && it->second.mTexture == w.mTexture)
    {
        blitFrame(w.mTexture, left, top, width, height);
    }
    if (w.mbClear)
    {
        clearRectangle(left, top, width, height, w.mClearColor, w.mClearDepth);
    }
}
} // namespace GXGL

using namespace GXGL;

void GXHostSampleDepthForCopies(bool sample)
{
    sConverter.mbSampleDepth = sample;
}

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
        glTextureSubImage2D(sGL.mColor, 0, GLint(left), GLint(scEfbHeight - bottom), GLsizei(width), GLsizei(height),
                            GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
        captureConvert(copy.mTexture, format, halve, left, top, width, height, outWidth, outHeight);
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
    // The frame's programs are built.
    releaseCompiler();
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
        // is never read back or converted. The blit (and the clear) wait
        // for the frame buffer's next use; the flush sets the frame's
        // drawing going meanwhile.
        const CopyRecord& copy = keepCopy(address, uint32_t(bytes), scDisplayCopy, outWidth, lines);
        captureRect(CapturedEvent::eBlit, left, top, width, height, copy.mTexture);
        if (clear)
        {
            captureRect(CapturedEvent::eClear, left, top, width, height);
        }
        sWaitingDisplay = {true, address, copy.mTexture, {left, top, width, height}, clear, h.mClearColor,
                           h.mClearDepth};
        flushGL();
        return;
    }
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
    if (clear)
    {
        captureRect(CapturedEvent::eClear, left, top, width, height);
        clearRectangle(left, top, width, height);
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
