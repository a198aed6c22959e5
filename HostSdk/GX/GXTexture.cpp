// Textures: a texture object's texels, decoded from console memory in its
// format when first bound and again when they changed (by write generation,
// or a hash for host memory), cached by address; the samplers' parameters.
// Leans on GXCopy.cpp for copies kept on the GPU that a texture names, and on
// GXGLContext.cpp for the GL state.
#include "HostSdk/GX/GXGL.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSMemory.h"

#include <epoxy/gl.h>

#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace GXGL
{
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
} // namespace GXGL

using namespace GXGL;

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
        settleDisplayCopy();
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
