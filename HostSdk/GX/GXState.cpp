/*
 * Stores the graphics settings that later draws read: matrices, vertex layout, textures, TEV
 * stages, lights and pixel tests, all in the one shared GXState behind gx(). A setter narrows its
 * arguments to small fields after masking, clamping or range-checking where the field needs it, so
 * a bad value is mostly dropped or replaced and not reported. Matrices, colours, lights and some
 * pixel values go through GXHostSetValue with a group tag, while the rest are written directly.
 * Texture, palette and light objects live in the caller's memory: the Init calls fill them, and
 * the Load calls copy them into the state, so a later edit needs another load.
 */
#include "HostSdk/GX/GXInternal.h"

#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSMemory.h"

#include <initializer_list>

#include <cmath>
#include <cstdio>
#include <cstring>

// The state calls: each keeps its values for the next draw.

namespace
{
// Each call below fetches the state anew through this reference, so writes land in the shared
// object and not in a copy.
GXState& gx()
{
    return GXHostStateData();
}

// A matrix slot from a library id (steps of 3); false for an id outside memory.
bool slotOf(uint32_t id, uint32_t first, uint32_t count, uint32_t* slot)
{
    // The lower bound is tested first because the subtraction is unsigned and would wrap for a
    // smaller id. With first 0 and count 10, ids 0, 3, up to 27 give slots 0 to 9; 28 fails the
    // step test and 30 the count test.
    if (id < first || (id - first) % 3 != 0 || (id - first) / 3 >= count)
    {
        GXHostLogOnce("matrix id", "GX: a matrix id outside matrix memory is ignored\n");
        // The slot is left unwritten on failure, so callers read it only after a true result.
        return false;
    }
    *slot = (id - first) / 3;
    return true;
}

// The public object is opaque storage, so its bytes are copied into a typed struct instead of
// casting the pointer, which would run into alignment and aliasing rules. The pointer must not be
// null, and the storage must be at least as large as GXTexObjData. The three helpers below work
// the same way.
GXTexObjData readTexObj(const GXTexObj* obj)
{
    GXTexObjData data;
    std::memcpy(&data, obj, sizeof(data));
    return data;
}
void writeTexObj(GXTexObj* obj, const GXTexObjData& data)
{
    std::memcpy(obj, &data, sizeof(data));
}
GXLightData readLight(const GXLightObj* light)
{
    GXLightData data;
    std::memcpy(&data, light, sizeof(data));
    return data;
}
void writeLight(GXLightObj* light, const GXLightData& data)
{
    std::memcpy(light, &data, sizeof(data));
}

// Turns a level of detail into a byte with four fraction bits, rounded to the nearest sixteenth:
// 10.0 becomes 160, and 0.3 gives 4.8, stored as 5. The cap of 15 yields 240 at most, so the byte
// cannot overflow.
uint8_t lod16(float lod)
{
    // A NaN from data clamps to 0 like a negative level.
    const float clamped = !(lod > 0.0f) ? 0.0f : (lod > 15.0f ? 15.0f : lod);
    return uint8_t(clamped * 16.0f + 0.5f);
}

// The unsigned cast makes a negative stage a huge number, so one comparison covers both ends of
// the range. Setters that index mTev test this before they write.
bool stageOk(GXTevStageID stage)
{
    return uint32_t(stage) < GX_MAX_TEVSTAGE;
}
} // namespace

void GXSetProjection(const Mtx44 mtx, GXProjectionType type)
{
    GXHostRecordCall(__func__);
    // The processor keeps six values: the scales and offsets of x and y, and z's two terms.
    const bool ortho = type == GX_ORTHOGRAPHIC;
    // An orthographic matrix has its x and y offsets in column 3, while a perspective one has them
    // in column 2, where they are multiplied by z. The other elements of the matrix are not kept.
    const float values[6] = {
        mtx[0][0], ortho ? mtx[0][3] : mtx[0][2], mtx[1][1], ortho ? mtx[1][3] : mtx[1][2], mtx[2][2], mtx[2][3]};
    GXHostSetValue(eGXValueMatrices, gx().mProjection, values, sizeof(values));
    // Entries 1 and 3 come from different columns depending on the type, so a reader needs the
    // type to put them back in place.
    gx().mProjectionType = uint8_t(type);
}

void GXLoadPosMtxImm(const Mtx mtx, uint32_t id)
{
    GXHostRecordCall(__func__);
    uint32_t slot;
    if (slotOf(id, 0, 10, &slot))
    {
        GXHostSetValue(eGXValueMatrices, gx().mPosMtx[slot], mtx, sizeof(Mtx));
    }
}

void GXLoadNrmMtxImm(const Mtx mtx, uint32_t id)
{
    GXHostRecordCall(__func__);
    uint32_t slot;
    if (slotOf(id, 0, 10, &slot))
    {
        // Normals take no translation, so the fourth column is dropped. The rows are copied one by
        // one because the source has four floats to a row and the stored matrix three.
        float m[3][3];
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                m[r][c] = mtx[r][c];
            }
        }
        GXHostSetValue(eGXValueMatrices, gx().mNrmMtx[slot], m, sizeof(m));
    }
}

void GXLoadTexMtxImm(const Mtx mtx, uint32_t id, GXTexMtxType type)
{
    GXHostRecordCall(__func__);
    float m[3][4];
    // Three rows are read whatever the type is, so the caller must pass a full Mtx even for
    // GX_MTX2x4.
    std::memcpy(m, mtx, sizeof(m));
    if (type == GX_MTX2x4)
    {
        // A 2x4 matrix supplies only two rows. The third becomes 0, 0, 1, 0, which hands the third
        // coordinate through unchanged, whatever the caller had in that row.
        m[2][0] = m[2][1] = m[2][3] = 0.0f;
        m[2][2] = 1.0f;
    }
    uint32_t slot;
    // Post-transform ids have their own range and 20 slots of their own, so they are split off
    // first. Everything else must be one of the ten ordinary texture matrices, or slotOf rejects
    // it.
    if (id >= GX_PTTEXMTX0 && id < GX_PTIDENTITY)
    {
        if (slotOf(id, GX_PTTEXMTX0, 20, &slot))
        {
            GXHostSetValue(eGXValueMatrices, gx().mPostMtx[slot], m, sizeof(m));
        }
    }
    else if (slotOf(id, GX_TEXMTX0, 10, &slot))
    {
        GXHostSetValue(eGXValueMatrices, gx().mTexMtx[slot], m, sizeof(m));
    }
}

void GXSetCurrentMtx(uint32_t id)
{
    GXHostRecordCall(__func__);
    uint32_t slot;
    if (slotOf(id, 0, 10, &slot))
    {
        // The slot is kept and not the library id, so id 6 is stored as 2. A rejected id leaves
        // the earlier choice in force.
        gx().mCurrentMtx = uint8_t(slot);
    }
}

void GXClearVtxDesc()
{
    GXHostRecordCall(__func__);
    // Zero is GX_NONE, so after this no attribute is present until it is described again.
    std::memset(gx().mVtxDesc, 0, sizeof(gx().mVtxDesc));
}

void GXSetVtxDesc(GXAttr attr, GXAttrType type)
{
    GXHostRecordCall(__func__);
    if (uint32_t(attr) < GX_VA_MAX_ATTR && uint32_t(type) <= GX_INDEX16)
    {
        // Matrix indices are direct bytes only.
        gx().mVtxDesc[attr] = uint8_t(attr <= GX_VA_TEX7MTXIDX && type != GX_NONE ? GX_DIRECT : type);
    }
}

void GXSetVtxDescv(const GXVtxDescList* list)
{
    // The list must end with a GX_VA_NULL entry, as there is no count to stop the walk. A null
    // list does nothing. Earlier descriptors are not cleared, so attributes missing from the list
    // keep their old type.
    for (; list && list->attr != GX_VA_NULL; ++list)
    {
        GXSetVtxDesc(list->attr, list->type);
    }
}

void GXSetVtxAttrFmt(GXVtxFmt format, GXAttr attr, GXCompCnt count, GXCompType type, uint8_t frac)
{
    GXHostRecordCall(__func__);
    if (uint32_t(format) < GX_MAX_VTXFMT && uint32_t(attr) < GX_VA_MAX_ATTR)
    {
        // The fraction shift is held to five bits, 0 to 31, so 32 would wrap to 0.
        gx().mVtxFmt[format][attr] = {uint8_t(count), uint8_t(type), uint8_t(frac & 31)};
    }
}

void GXSetVtxAttrFmtv(GXVtxFmt format, const GXVtxAttrFmtList* list)
{
    // As with the descriptor list, GX_VA_NULL is the only end marker, and formats not named in the
    // list stay as they were.
    for (; list && list->attr != GX_VA_NULL; ++list)
    {
        GXSetVtxAttrFmt(format, list->attr, list->cnt, list->type, list->frac);
    }
}

void GXSetArray(GXAttr attr, const void* base, uint8_t stride)
{
    // Without a size the array reaches as far as a 16-bit index can, and never
    // past the end of the console memory region it starts in.
    uint32_t size = 65536u * stride + 256u;
    // A stride of 12 makes the starting size 786688 bytes, and the largest stride, 255, makes it
    // 16711936, which still fits in 32 bits.
    const uintptr_t address = reinterpret_cast<uintptr_t>(base);
    for (const OSHostRegion& region : {OSHostGetMEM1Region(), OSHostGetMEM2Region()})
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(region.mpBase);
        if (region.mpBase && address >= start && address < start + region.mSize)
        {
            // An array that begins 1000 bytes before the end of its region is cut to 1000 bytes.
            // An address in neither region keeps the full computed size.
            const uintptr_t left = start + region.mSize - address;
            size = left < size ? uint32_t(left) : size;
        }
    }
    GXHostSetArraySized(attr, base, base ? size : 0u, stride);
}

void GXHostSetArraySized(GXAttr attr, const void* base, uint32_t size, uint8_t stride)
{
    // Both entry points are recorded under the one public name. GXSetArray records nothing itself,
    // so a call through it is not counted twice.
    GXHostRecordCall("GXSetArray");
    // Attributes below GX_VA_POS are the matrix indices, which are always direct and so have no
    // array.
    if (uint32_t(attr) >= GX_VA_POS && uint32_t(attr) < GX_VA_MAX_ATTR)
    {
        // Only the address, size and stride are stored, not the vertices themselves. A null base
        // forces the size to 0, whatever the caller passed.
        gx().mArrays[attr] = {static_cast<const uint8_t*>(base), base ? size : 0u, stride};
    }
}

void GXInvalidateVtxCache()
{
    GXHostRecordCall(__func__);
}

void GXInitTexObj(GXTexObj* obj, const void* texels, uint16_t width, uint16_t height, GXTexFmt format,
                  GXTexWrapMode wrapS, GXTexWrapMode wrapT, bool mipmap)
{
    GXHostRecordCall(__func__);
    // Starting from zeroes gives the fields not set below a known value: palette 0, least level 0,
    // no bias. The whole object is then overwritten, so it may hold garbage beforehand, and any
    // earlier LOD, filter or wrap settings are lost.
    GXTexObjData data{};
    data.mTexels = uint64_t(reinterpret_cast<uintptr_t>(texels));
    data.mWidth = width;
    data.mHeight = height;
    data.mFormat = uint8_t(format);
    data.mWrapS = uint8_t(wrapS);
    data.mWrapT = uint8_t(wrapT);
    data.mMipmap = mipmap;
    data.mMinFilter = mipmap ? GX_LIN_MIP_LIN : GX_LINEAR;
    data.mMagFilter = GX_LINEAR;
    // Ten levels below the base take a 1024 texel side down to 1, hence the stored 160. Without
    // mipmaps the range stays at the base level.
    data.mMaxLod16 = mipmap ? lod16(10.0f) : 0;
    data.mValid = 1;
    writeTexObj(obj, data);
}

void GXInitTexObjCI(GXTexObj* obj, const void* texels, uint16_t width, uint16_t height, GXTexFmt format,
                    GXTexWrapMode wrapS, GXTexWrapMode wrapT, bool mipmap, uint32_t tlut)
{
    // The base call rewrites the object from scratch, so the palette slot has to be added after
    // it. A slot outside palette memory becomes 0.
    GXInitTexObj(obj, texels, width, height, format, wrapS, wrapT, mipmap);
    GXTexObjData data = readTexObj(obj);
    data.mTlut = uint8_t(tlut < GX_MAX_TLUT ? tlut : 0);
    writeTexObj(obj, data);
}

void GXInitTexObjLOD(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod,
                     float lodBias, bool biasClamp, bool edgeLod, GXAnisotropy maxAniso)
{
    GXHostRecordCall(__func__);
    (void)biasClamp;
    (void)edgeLod;
    // The object is read, changed and written back, so GXInitTexObj must have run first; calling
    // it afterwards would reset these values to its defaults.
    GXTexObjData data = readTexObj(obj);
    data.mMinFilter = uint8_t(minFilter);
    data.mMagFilter = uint8_t(magFilter);
    data.mMinLod16 = lod16(minLod);
    data.mMaxLod16 = lod16(maxLod);
    // An infinite or NaN bias is stored as 0, which keeps it out of later level arithmetic.
    data.mLodBias = std::isfinite(lodBias) ? lodBias : 0.0f;
    data.mAniso = uint8_t(maxAniso);
    writeTexObj(obj, data);
}

void GXInitTexObjWrapMode(GXTexObj* obj, GXTexWrapMode wrapS, GXTexWrapMode wrapT)
{
    GXTexObjData data = readTexObj(obj);
    data.mWrapS = uint8_t(wrapS);
    data.mWrapT = uint8_t(wrapT);
    writeTexObj(obj, data);
}

void GXInitTexObjFilter(GXTexObj* obj, GXTexFilter minFilter, GXTexFilter magFilter)
{
    GXTexObjData data = readTexObj(obj);
    data.mMinFilter = uint8_t(minFilter);
    data.mMagFilter = uint8_t(magFilter);
    writeTexObj(obj, data);
}

void GXLoadTexObj(const GXTexObj* obj, GXTexMapID map)
{
    GXHostRecordCall(__func__);
    if (uint32_t(map) < GX_MAX_TEXMAP && obj)
    {
        // The map gets its own copy of the descriptor, so the caller may reuse the object at once.
        // The texels are still referred to by address.
        gx().mTexMaps[map] = readTexObj(obj);
    }
}

uint16_t GXGetTexObjWidth(const GXTexObj* obj)
{
    return readTexObj(obj).mWidth;
}
uint16_t GXGetTexObjHeight(const GXTexObj* obj)
{
    return readTexObj(obj).mHeight;
}
GXTexFmt GXGetTexObjFmt(const GXTexObj* obj)
{
    return GXTexFmt(readTexObj(obj).mFormat);
}
const void* GXGetTexObjData(const GXTexObj* obj)
{
    return reinterpret_cast<const void*>(uintptr_t(readTexObj(obj).mTexels));
}
bool GXGetTexObjMipMap(const GXTexObj* obj)
{
    return readTexObj(obj).mMipmap != 0;
}
float GXGetTexObjLODBias(const GXTexObj* obj)
{
    return readTexObj(obj).mLodBias;
}
float GXGetTexObjMinLOD(const GXTexObj* obj)
{
    // The answer is the stored sixteenth and not the exact float that was set: a minimum of 0.3
    // reads back as 0.3125.
    return float(readTexObj(obj).mMinLod16) / 16.0f;
}
float GXGetTexObjMaxLOD(const GXTexObj* obj)
{
    return float(readTexObj(obj).mMaxLod16) / 16.0f;
}

uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, bool mipmap, uint8_t maxLod)
{
    if (!mipmap)
    {
        return GXHostTexelLevelSize(width, height, format);
    }
    uint32_t total = 0;
    uint32_t w = width, h = height;
    // Here maxLod is a count of levels, so 0 gives a size of 0. A 64x16 texture with maxLod 3 adds
    // up 64x16, 32x8 and 16x4. Eleven levels are enough for a side of 1024 to reach 1.
    for (uint32_t level = 0; level < maxLod && level < 11; ++level)
    {
        total += GXHostTexelLevelSize(w, h, format);
        // Without this stop the 1x1 level would be added again for every level still left in
        // maxLod.
        if (w == 1 && h == 1)
        {
            break;
        }
        // Each side halves on its own and stays at 1 once there, so 8x2 goes on to 4x1, 2x1 and
        // 1x1.
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return total;
}

void GXInitTlutObj(GXTlutObj* obj, const void* lut, GXTlutFmt format, uint16_t entries)
{
    GXHostRecordCall(__func__);
    GXTlutData data{uint64_t(reinterpret_cast<uintptr_t>(lut)), entries, uint8_t(format)};
    std::memcpy(obj, &data, sizeof(data));
}

void GXLoadTlut(const GXTlutObj* obj, uint32_t tlut)
{
    GXHostRecordCall(__func__);
    if (tlut < GX_MAX_TLUT && obj)
    {
        // This copies the palette's descriptor: address, entry count and format. The colours
        // themselves remain in the caller's memory.
        std::memcpy(&gx().mTluts[tlut], obj, sizeof(GXTlutData));
    }
}

void GXInvalidateTexAll()
{
    GXHostRecordCall(__func__);
    GXHostInvalidateTextures();
}

void GXSetNumTexGens(uint8_t count)
{
    GXHostRecordCall(__func__);
    gx().mNumTexGens = count <= GX_MAX_TEXCOORD ? count : uint8_t(GX_MAX_TEXCOORD);
}

void GXSetTexCoordGen2(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t mtx, bool normalize,
                       uint32_t postMtx)
{
    GXHostRecordCall(__func__);
    if (uint32_t(coord) < GX_MAX_TEXCOORD)
    {
        // Both matrix choices are kept as library ids here, unlike the current position matrix,
        // which is kept as a slot.
        gx().mTexGens[coord] = {uint8_t(type), uint8_t(source), uint8_t(mtx), uint8_t(normalize), uint8_t(postMtx)};
    }
}

void GXSetTexCoordGen(GXTexCoordID coord, GXTexGenType type, GXTexGenSrc source, uint32_t mtx)
{
    // The identity post matrix, with no normalising, makes the second transform leave the
    // coordinate as it is.
    GXSetTexCoordGen2(coord, type, source, mtx, false, GX_PTIDENTITY);
}

void GXSetNumTevStages(uint8_t count)
{
    GXHostRecordCall(__func__);
    // At least one stage always runs, so a count of 0 becomes 1.
    gx().mNumTevStages = count < 1 ? 1 : (count > GX_MAX_TEVSTAGE ? uint8_t(GX_MAX_TEVSTAGE) : count);
}

void GXSetTevOrder(GXTevStageID stage, GXTexCoordID coord, uint32_t map, GXChannelID color)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        GXTevStage& s = gx().mTev[stage];
        s.mCoord = uint8_t(coord);
        // The map gets 16 bits where its neighbours get 8, so that a flag above the low byte, such
        // as GX_TEX_DISABLE, is not cut off.
        s.mMap = uint16_t(map);
        s.mChannel = uint8_t(color);
    }
}

void GXSetTevOp(GXTevStageID stage, GXTevMode mode)
{
    GXHostRecordCall(__func__);
    if (!stageOk(stage))
    {
        return;
    }
    // Stage 0 has no previous result: it passes the rasterised colour instead.
    const GXTevColorArg prevC = stage == GX_TEVSTAGE0 ? GX_CC_RASC : GX_CC_CPREV;
    const GXTevAlphaArg prevA = stage == GX_TEVSTAGE0 ? GX_CA_RASA : GX_CA_APREV;
    // A stage computes d + (1 - c) * a + c * b. Modulate sets a and d to zero, b to the texture
    // and c to the rasterised colour, which leaves their product: 0.5 and 0.5 give 0.25.
    switch (mode)
    {
    case GX_MODULATE:
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
        break;
    case GX_DECAL:
        // Texture alpha is the weight between the two colours: at 0.25 the result is three
        // quarters rasterised colour and one quarter texture. Alpha comes from the rasteriser
        // alone.
        GXSetTevColorIn(stage, GX_CC_RASC, GX_CC_TEXC, GX_CC_TEXA, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
        break;
    case GX_BLEND:
        // The texture colour is the weight here, moving each channel from the rasterised colour
        // towards one. Alpha is the product, as in modulate.
        GXSetTevColorIn(stage, GX_CC_RASC, GX_CC_ONE, GX_CC_TEXC, GX_CC_ZERO);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_TEXA, GX_CA_RASA, GX_CA_ZERO);
        break;
    case GX_REPLACE:
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
        break;
    default: // GX_PASSCLR
        GXSetTevColorIn(stage, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, prevC);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, prevA);
        break;
    }
    // The result goes to GX_TEVPREV, where the next stage finds it as its previous colour and
    // alpha. No bias and a scale of one keep the formula above exact apart from the clamp.
    GXSetTevColorOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
}

void GXSetTevColorIn(GXTevStageID stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        const uint8_t in[4] = {uint8_t(a & 15), uint8_t(b & 15), uint8_t(c & 15), uint8_t(d & 15)};
        std::memcpy(gx().mTev[stage].mColorIn, in, 4);
    }
}

void GXSetTevAlphaIn(GXTevStageID stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        const uint8_t in[4] = {uint8_t(a & 7), uint8_t(b & 7), uint8_t(c & 7), uint8_t(d & 7)};
        std::memcpy(gx().mTev[stage].mAlphaIn, in, 4);
    }
}

namespace
{
// Colour and alpha operations share this byte order: operation, bias, scale, clamp, output
// register. Anything that reads the two arrays relies on it being the same for both.
void storeTevOp(uint8_t (&to)[5], GXTevOp op, GXTevBias bias, GXTevScale scale, bool clamp, GXTevRegID out)
{
    const uint8_t o[5] = {uint8_t(op & 15), uint8_t(bias & 3), uint8_t(scale & 3), uint8_t(clamp), uint8_t(out & 3)};
    std::memcpy(to, o, 5);
}
} // namespace

void GXSetTevColorOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, bool clamp, GXTevRegID out)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        storeTevOp(gx().mTev[stage].mColorOp, op, bias, scale, clamp, out);
    }
}

void GXSetTevAlphaOp(GXTevStageID stage, GXTevOp op, GXTevBias bias, GXTevScale scale, bool clamp, GXTevRegID out)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        storeTevOp(gx().mTev[stage].mAlphaOp, op, bias, scale, clamp, out);
    }
}

void GXSetTevColor(GXTevRegID reg, GXColor color)
{
    // Channels of 0 to 255 widen without loss and lie inside the signed limits, so the clamp in
    // the next function never alters them.
    GXSetTevColorS10(reg, GXColorS10{color.r, color.g, color.b, color.a});
}

void GXSetTevColorS10(GXTevRegID reg, GXColorS10 color)
{
    GXHostRecordCall(__func__);
    // The registers hold signed 11-bit values, so colours can go below zero or above 255: 2000 is
    // held to 1023 and -3000 to -1024.
    auto limit = [](int16_t v) { return int16_t(v < -1024 ? -1024 : (v > 1023 ? 1023 : v)); };
    const GXColorS10 value{limit(color.r), limit(color.g), limit(color.b), limit(color.a)};
    GXHostSetValue(eGXValuePixel, &gx().mTevRegs[reg & 3], &value, sizeof(value));
}

void GXSetTevKColor(GXTevKColorID id, GXColor color)
{
    GXHostRecordCall(__func__);
    GXHostSetValue(eGXValuePixel, &gx().mKColors[id & 3], &color, sizeof(color));
}

void GXSetTevKColorSel(GXTevStageID stage, GXTevKColorSel sel)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        gx().mTev[stage].mKColorSel = uint8_t(sel & 31);
    }
}

void GXSetTevKAlphaSel(GXTevStageID stage, GXTevKAlphaSel sel)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        gx().mTev[stage].mKAlphaSel = uint8_t(sel & 31);
    }
}

void GXSetTevSwapMode(GXTevStageID stage, GXTevSwapSel rasSel, GXTevSwapSel texSel)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        gx().mTev[stage].mRasSwap = uint8_t(rasSel & 3);
        gx().mTev[stage].mTexSwap = uint8_t(texSel & 3);
    }
}

void GXSetTevSwapModeTable(GXTevSwapSel table, GXTevColorChan r, GXTevColorChan g, GXTevColorChan b, GXTevColorChan a)
{
    GXHostRecordCall(__func__);
    // Each entry names the source channel that feeds one output, in r, g, b, a order. Passing red
    // for the first three spreads red over the whole colour.
    const uint8_t channels[4] = {uint8_t(r & 3), uint8_t(g & 3), uint8_t(b & 3), uint8_t(a & 3)};
    std::memcpy(gx().mSwapTables[table & 3], channels, 4);
}

void GXSetTevDirect(GXTevStageID stage)
{
    GXHostRecordCall(__func__);
    if (stageOk(stage))
    {
        GXTevStage& s = gx().mTev[stage];
        // Indirect settings stay with a stage from draw to draw, so a stage that used them must be
        // reset here. A zero matrix field is GX_ITM_OFF, which means no offset is applied.
        s.mIndStage = s.mIndFormat = s.mIndBias = s.mIndMtx = 0;
        s.mIndWrapS = s.mIndWrapT = s.mIndAddPrev = s.mIndAlphaSel = 0;
    }
}

void GXSetNumIndStages(uint8_t count)
{
    GXHostRecordCall(__func__);
    gx().mNumIndStages = count > GX_MAX_INDTEXSTAGE ? uint8_t(GX_MAX_INDTEXSTAGE) : count;
}

void GXSetIndTexOrder(GXIndTexStageID indStage, GXTexCoordID coord, GXTexMapID map)
{
    GXHostRecordCall(__func__);
    if (uint32_t(indStage) < GX_MAX_INDTEXSTAGE)
    {
        gx().mInd[indStage].mCoord = uint8_t(coord);
        gx().mInd[indStage].mMap = uint8_t(map);
    }
}

void GXSetIndTexCoordScale(GXIndTexStageID indStage, GXIndTexScale scaleS, GXIndTexScale scaleT)
{
    GXHostRecordCall(__func__);
    if (uint32_t(indStage) < GX_MAX_INDTEXSTAGE)
    {
        // A scale out of range falls back to GX_ITS_1, which leaves the coordinate unscaled, while
        // a bad stage index drops the call.
        gx().mInd[indStage].mScaleS = uint8_t(uint32_t(scaleS) < GX_MAX_ITSCALE ? scaleS : GX_ITS_1);
        gx().mInd[indStage].mScaleT = uint8_t(uint32_t(scaleT) < GX_MAX_ITSCALE ? scaleT : GX_ITS_1);
    }
}

void GXSetIndTexMtx(GXIndTexMtxID matrix, const float offset[2][3], int8_t scaleExp)
{
    GXHostRecordCall(__func__);
    if (matrix < GX_ITM_0 || matrix > GX_ITM_2)
    {
        return;
    }
    // The hardware keeps each element in 11 bits, ten of them fraction, and
    // the exponent within -17..46.
    const int exponent = scaleExp < -17 ? -17 : (scaleExp > 46 ? 46 : scaleExp);
    float rows[2][3];
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            // Only NaN differs from itself. It must be caught before the clamp, because fmin
            // returns its other operand for a NaN and would turn it into 1023, the largest value.
            const float v = offset[r][c] != offset[r][c] ? 0.0f : offset[r][c];
            // Elements are rounded to steps of 1/1024: 0.5 becomes 512 and is exact, while 1.0
            // would need 1024 and is held to 1023, about 0.999. Infinities end at the same limits.
            long fixed = std::lround(std::fmax(-1024.0f, std::fmin(1023.0f, v * 1024.0f)));
            // The shared exponent is applied here, so the stored rows are ready to use: 0.5 with
            // an exponent of 1 is stored as 1.0.
            rows[r][c] = std::ldexp(float(fixed) / 1024.0f, exponent);
        }
    }
    GXHostSetValue(eGXValuePixel, gx().mIndMtx[matrix - GX_ITM_0], rows, sizeof(rows));
}

void GXSetTevIndirect(GXTevStageID stage, GXIndTexStageID indStage, GXIndTexFormat format, GXIndTexBiasSel bias,
                      GXIndTexMtxID matrix, GXIndTexWrap wrapS, GXIndTexWrap wrapT, bool addPrev, bool utcLod,
                      GXIndTexAlphaSel alphaSel)
{
    GXHostRecordCall(__func__);
    (void)utcLod; // the lookup's level of detail follows the sampler
    if (!stageOk(stage))
    {
        return;
    }
    GXTevStage& s = gx().mTev[stage];
    // Past the stage check, a bad argument is replaced by a neutral choice and does not abandon
    // the call, so no field keeps a value from an earlier setup.
    s.mIndStage = uint8_t(uint32_t(indStage) < GX_MAX_INDTEXSTAGE ? indStage : GX_INDTEXSTAGE0);
    s.mIndFormat = uint8_t(uint32_t(format) < GX_MAX_ITFORMAT ? format : GX_ITF_8);
    s.mIndBias = uint8_t(bias & 7);
    s.mIndMtx = uint8_t(matrix >= GX_ITM_0 && matrix <= GX_ITM_2 ? matrix : GX_ITM_OFF);
    s.mIndWrapS = uint8_t(uint32_t(wrapS) < GX_MAX_ITWRAP ? wrapS : GX_ITW_OFF);
    s.mIndWrapT = uint8_t(uint32_t(wrapT) < GX_MAX_ITWRAP ? wrapT : GX_ITW_OFF);
    s.mIndAddPrev = uint8_t(addPrev);
    s.mIndAlphaSel = uint8_t(alphaSel & 3);
}

void GXSetNumChans(uint8_t count)
{
    GXHostRecordCall(__func__);
    gx().mNumChans = count > 2 ? 2 : count;
}

void GXSetChanCtrl(GXChannelID channel, bool lighting, GXColorSrc ambientSource, GXColorSrc materialSource,
                   uint32_t lights, GXDiffuseFn diffuse, GXAttnFn attenuation)
{
    GXHostRecordCall(__func__);
    // The light mask has one bit for each of the eight lights, with the same bit values that
    // GXLoadLightObjImm takes as ids.
    const GXChannelCtrl ctrl = {uint8_t(lighting),      uint8_t(ambientSource), uint8_t(materialSource),
                                uint8_t(lights & 0xFF), uint8_t(diffuse),       uint8_t(attenuation)};
    switch (channel)
    {
    case GX_COLOR0A0:
        // A combined id writes the same control to the colour and alpha entries, which can still
        // be changed one at a time afterwards.
        gx().mChans[GX_COLOR0] = ctrl;
        gx().mChans[GX_ALPHA0] = ctrl;
        break;
    case GX_COLOR1A1:
        gx().mChans[GX_COLOR1] = ctrl;
        gx().mChans[GX_ALPHA1] = ctrl;
        break;
    case GX_COLOR0:
    case GX_COLOR1:
    case GX_ALPHA0:
    case GX_ALPHA1:
        gx().mChans[channel] = ctrl;
        break;
    default:
        break;
    }
}

namespace
{
// Sets the colour part, the alpha part or both of a channel register pair.
void setChannelColor(GXColor* registers, GXChannelID channel, GXColor color)
{
    const uint32_t index = channel == GX_COLOR0 || channel == GX_ALPHA0 || channel == GX_COLOR0A0 ? 0 : 1;
    // Colour and alpha share one register, so the current value is read first; setting only the
    // alpha must not disturb r, g and b.
    GXColor reg = registers[index];
    // Each test excludes only the ids of the other part, so a combined id passes both and replaces
    // all four channels.
    const bool colour = channel != GX_ALPHA0 && channel != GX_ALPHA1;
    const bool alpha = channel != GX_COLOR0 && channel != GX_COLOR1;
    if (colour)
    {
        reg.r = color.r;
        reg.g = color.g;
        reg.b = color.b;
    }
    if (alpha)
    {
        reg.a = color.a;
    }
    GXHostSetValue(eGXValueLighting, &registers[index], &reg, sizeof(reg));
}
} // namespace

void GXSetChanAmbColor(GXChannelID channel, GXColor color)
{
    GXHostRecordCall(__func__);
    setChannelColor(gx().mAmbient, channel, color);
}

void GXSetChanMatColor(GXChannelID channel, GXColor color)
{
    GXHostRecordCall(__func__);
    setChannelColor(gx().mMaterial, channel, color);
}

namespace
{
// The member pointer picks which three-float field to replace, and the rest of the light is
// carried over. Fields that no Init call has set keep whatever the caller's memory held, so set
// those in use before loading the light.
void setLightVector(GXLightObj* light, float (GXLightData::*field)[3], float a, float b, float c)
{
    GXLightData data = readLight(light);
    (data.*field)[0] = a;
    (data.*field)[1] = b;
    (data.*field)[2] = c;
    writeLight(light, data);
}
} // namespace

void GXInitLightPos(GXLightObj* light, float x, float y, float z)
{
    setLightVector(light, &GXLightData::mPos, x, y, z);
}

void GXInitLightDir(GXLightObj* light, float x, float y, float z)
{
    setLightVector(light, &GXLightData::mDir, x, y, z);
}

void GXInitLightColor(GXLightObj* light, GXColor color)
{
    GXLightData data = readLight(light);
    data.mColor = color;
    writeLight(light, data);
}

void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2)
{
    GXInitLightAttnA(light, a0, a1, a2);
    GXInitLightAttnK(light, k0, k1, k2);
}

void GXInitLightAttnA(GXLightObj* light, float a0, float a1, float a2)
{
    setLightVector(light, &GXLightData::mAttnA, a0, a1, a2);
}

void GXInitLightAttnK(GXLightObj* light, float k0, float k1, float k2)
{
    setLightVector(light, &GXLightData::mAttnK, k0, k1, k2);
}

void GXInitSpecularDirHA(GXLightObj* light, float x, float y, float z, float hx, float hy, float hz)
{
    // A specular light sits very far along its direction; its "direction" field
    // holds the half-angle vector.
    constexpr float scFar = 1.0e18f;
    // The direction points away from the light, so it is negated: (0, 0, -1) puts the light at z =
    // 1e18. Squared, that distance is 1e36, still below the float limit of about 3.4e38. A later
    // GXInitLightPos or GXInitLightDir would overwrite this setup.
    setLightVector(light, &GXLightData::mPos, -x * scFar, -y * scFar, -z * scFar);
    setLightVector(light, &GXLightData::mDir, hx, hy, hz);
}

void GXInitSpecularDir(GXLightObj* light, float x, float y, float z)
{
    // The half angle between the light and a viewer looking down -z.
    float hx = -x, hy = -y, hz = -z + 1.0f;
    const float length = std::sqrt(hx * hx + hy * hy + hz * hz);
    // A direction of (0, 0, 1) makes the sum zero, and the test avoids dividing by it. For (0, 0,
    // -1) the sum is (0, 0, 2), normalised to (0, 0, 1). The sum bisects the angle only if the
    // direction passed in has unit length.
    if (length > 0.0f)
    {
        hx /= length;
        hy /= length;
        hz /= length;
    }
    GXInitSpecularDirHA(light, x, y, z, hx, hy, hz);
}

void GXLoadLightObjImm(const GXLightObj* light, uint32_t lightId)
{
    GXHostRecordCall(__func__);
    for (int i = 0; i < 8; ++i)
    {
        // An id must be exactly one bit: 4 loads slot 2, while 0 or a mask such as 3 matches
        // nothing and reaches the log line below.
        if (lightId == (1u << i))
        {
            const GXLightData value = readLight(light);
            GXHostSetValue(eGXValueLighting, &gx().mLights[i], &value, sizeof(value));
            return;
        }
    }
    GXHostLogOnce("light id", "GX: a light id that names no single light is ignored\n");
}

void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, GXLogicOp op)
{
    GXHostRecordCall(__func__);
    const uint8_t blend[4] = {uint8_t(mode & 3), uint8_t(source & 7), uint8_t(destination & 7), uint8_t(op & 15)};
    std::memcpy(gx().mBlend, blend, 4);
}

void GXSetAlphaCompare(GXCompare comp0, uint8_t ref0, GXAlphaOp op, GXCompare comp1, uint8_t ref1)
{
    GXHostRecordCall(__func__);
    // Alpha is tested against each reference in turn and the operator joins the two results. The
    // references use the full byte, so only the three selectors are masked.
    const uint8_t compare[5] = {uint8_t(comp0 & 7), ref0, uint8_t(op & 3), uint8_t(comp1 & 7), ref1};
    GXHostSetValue(eGXValuePixel, gx().mAlphaCompare, compare, 5);
}

void GXSetZMode(bool compare, GXCompare function, bool update)
{
    GXHostRecordCall(__func__);
    gx().mZCompare = compare;
    gx().mZFunction = uint8_t(function & 7);
    gx().mZUpdate = update;
}

void GXSetZCompLoc(bool beforeTexturing)
{
    GXHostRecordCall(__func__);
    gx().mZBeforeTexturing = beforeTexturing;
}

void GXSetCullMode(GXCullMode mode)
{
    GXHostRecordCall(__func__);
    gx().mCull = uint8_t(mode & 3);
}

void GXSetColorUpdate(bool update)
{
    GXHostRecordCall(__func__);
    gx().mColorUpdate = update;
}

void GXSetAlphaUpdate(bool update)
{
    GXHostRecordCall(__func__);
    gx().mAlphaUpdate = update;
}

void GXSetDstAlpha(bool enable, uint8_t alpha)
{
    GXHostRecordCall(__func__);
    gx().mDstAlphaEnable = enable;
    GXHostSetValue(eGXValuePixel, &gx().mDstAlpha, &alpha, 1);
}

void GXSetClipMode(GXClipMode mode)
{
    GXHostRecordCall(__func__);
    (void)mode;
}

void GXSetFog(GXFogType type, float startZ, float endZ, float nearZ, float farZ, GXColor color)
{
    GXHostRecordCall(__func__);
    gx().mFogType = uint8_t(type);
    const float fog[4] = {startZ, endZ, nearZ, farZ};
    GXHostSetValue(eGXValuePixel, gx().mFog, fog, sizeof(fog));
    GXHostSetValue(eGXValuePixel, &gx().mFogColor, &color, sizeof(color));
}

void GXSetLineWidth(uint8_t sixths, uint32_t texOffsets)
{
    GXHostRecordCall(__func__);
    (void)sixths;
    (void)texOffsets;
}

void GXSetPointSize(uint8_t sixths, uint32_t texOffsets)
{
    GXHostRecordCall(__func__);
    (void)sixths;
    (void)texOffsets;
}

void GXSetTexCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height)
{
    GXHostRecordCall(__func__);
    const uint16_t source[4] = {left, top, width, height};
    std::memcpy(gx().mTexCopySrc, source, sizeof(source));
}

void GXSetTexCopyDst(uint16_t width, uint16_t height, GXTexFmt format, bool mipmap)
{
    GXHostRecordCall(__func__);
    gx().mTexCopyDst[0] = width;
    gx().mTexCopyDst[1] = height;
    gx().mTexCopyFormat = uint8_t(format);
    gx().mTexCopyMipmap = mipmap;
}

void GXCopyTex(void* destination, bool clear)
{
    GXHostRecordCall(__func__);
    if (destination)
    {
        // Only the pointer and the clear flag are passed along, so the source rectangle, size and
        // format must already have been set by GXSetTexCopySrc and GXSetTexCopyDst.
        GXHostCopyToTexture(destination, clear);
    }
}

void GXSetDrawDone()
{
    GXHostRecordCall(__func__);
}

void GXWaitDrawDone()
{
    GXHostRecordCall(__func__);
    // The finishing work happens in this call; GXSetDrawDone only records that it was made.
    GXHostFinish();
}

void GXAbortFrame()
{
    GXHostRecordCall(__func__);
}

// All five results are written without a test, so every pointer must be valid.
void GXGetGPStatus(bool* overHigh, bool* underLow, bool* readIdle, bool* commandIdle, bool* breakpoint)
{
    // Commands run when issued, so the processor is always idle here.
    *overHigh = false;
    *underLow = true;
    *readIdle = true;
    *commandIdle = true;
    *breakpoint = false;
}
