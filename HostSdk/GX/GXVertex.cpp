#include "HostSdk/GX/GXInternal.h"
#include "HostSdk/OS/OSMemory.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

// Vertex input: immediate mode writes the same big-endian stream that display
// lists hold, and both are read here against the vertex descriptor, the
// attribute formats and the arrays.

namespace
{
constexpr uint8_t scOpNop = 0x00;
constexpr uint8_t scOpInvalidateVtxCache = 0x48;

struct VertexData
{
    std::vector<uint8_t> mImmediate; // room for the stream; mImmediateSize bytes used
    size_t mImmediateSize = 0;
    bool mInBegin = false;
    std::vector<GXHostVertex> mVertices;
    std::vector<uint8_t> mBad;
    std::vector<uint32_t> mIndices;
    std::vector<uint32_t> mRemap;    // a primitive's vertex -> its first equal vertex in mVertices
    std::vector<uint32_t> mFirst;    // mVertices' entries: where their bytes start in the list
    std::vector<uint32_t> mTable;    // open addressing over the vertices' bytes: entry + 1, 0 free
    std::vector<uint8_t> mUniqueBad; // mVertices' entries that have an index past its array
    // The last primitive drawn: mVertices and mIndices hold it until the next decode.
    GXPrimitive mDrawnKind = GX_POINTS;
    uint32_t mDrawnVertices = 0;
    uint32_t mDrawnAttributes = 0;
    uint32_t mDraws = 0; // primitives drawn by the last decode
    // The last immediate primitive, drawn again without a decode while the
    // next one sends the same bytes with the same vertex state (a shadow
    // volume's two passes send one stream twice).
    bool mbImmediateKept = false;
    std::vector<uint8_t> mImmediateKept;
    uint8_t maKeptVtxDesc[GX_VA_MAX_ATTR];
    GXVtxAttrFormat maKeptVtxFmt[GX_VA_MAX_ATTR];
};
VertexData& vd()
{
    static VertexData sData;
    return sData;
}

uint16_t be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}
uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t numberBytes(uint8_t type)
{
    switch (type)
    {
    case GX_U8:
    case GX_S8:
        return 1;
    case GX_U16:
    case GX_S16:
        return 2;
    default:
        return 4;
    }
}

uint32_t colourBytes(uint8_t type)
{
    switch (type)
    {
    case GX_RGB565:
    case GX_RGBA4:
        return 2;
    case GX_RGB8:
    case GX_RGBA6:
        return 3;
    default:
        return 4;
    }
}

uint32_t components(uint32_t attr, const GXVtxAttrFormat& f)
{
    if (attr == GX_VA_POS)
    {
        return f.mCount == GX_POS_XY ? 2 : 3;
    }
    if (attr == GX_VA_NRM)
    {
        return f.mCount == GX_NRM_XYZ ? 3 : 9;
    }
    return f.mCount == GX_TEX_S ? 1 : 2;
}

// Bytes of one element of an attribute (what an index points at, or a direct value).
uint32_t elementBytes(uint32_t attr, const GXVtxAttrFormat& f)
{
    if (attr <= GX_VA_TEX7MTXIDX)
    {
        return 1;
    }
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
    {
        return colourBytes(f.mType);
    }
    return components(attr, f) * numberBytes(f.mType);
}

// Bytes one vertex takes in the stream; 0 when it has no position.
uint32_t vertexBytes(uint32_t format)
{
    const GXState& s = GXHostStateData();
    if (s.mVtxDesc[GX_VA_POS] == GX_NONE)
    {
        return 0;
    }
    uint32_t bytes = 0;
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        switch (s.mVtxDesc[attr])
        {
        case GX_DIRECT:
            bytes += elementBytes(attr, s.mVtxFmt[format][attr]);
            break;
        case GX_INDEX8:
            bytes += 1;
            break;
        case GX_INDEX16:
            bytes += 2;
            break;
        default:
            break;
        }
    }
    return bytes;
}

uint64_t word8(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The last `n` (under eight) bytes of a vertex as one word, read a byte at a
// time: a copy of variable length is a library call, dearer than the hash.
uint64_t tailWord(const uint8_t* p, uint32_t n)
{
    uint64_t tail = 0;
    for (uint32_t k = 0; k < n; ++k)
    {
        tail |= uint64_t(p[k]) << (8 * k);
    }
    return tail;
}

// Only places vertices in the table (equal bytes are compared after), so any
// mix will do: eight bytes a step.
uint64_t hashVertex(const uint8_t* p, uint32_t size)
{
    constexpr uint64_t scMix = 0xFF51AFD7ED558CCDull;
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
    uint32_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        hash = (hash ^ word8(p + i)) * scMix;
        hash ^= hash >> 32;
    }
    hash = (hash ^ tailWord(p + i, size - i)) * scMix;
    return hash ^ (hash >> 29);
}

// Whether two vertices' bytes are equal, in the same steps as the hash.
bool sameVertex(const uint8_t* a, const uint8_t* b, uint32_t size)
{
    uint32_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        if (word8(a + i) != word8(b + i))
        {
            return false;
        }
    }
    return tailWord(a + i, size - i) == tailWord(b + i, size - i);
}

float fixedScale(uint32_t frac)
{
    return 1.0f / float(1u << frac);
}

float readNumber(const uint8_t* p, uint8_t type, uint32_t frac)
{
    // Floats, the common case, need no scale.
    switch (type)
    {
    case GX_U8:
        return float(p[0]) * fixedScale(frac);
    case GX_S8:
        return float(int8_t(p[0])) * fixedScale(frac);
    case GX_U16:
        return float(be16(p)) * fixedScale(frac);
    case GX_S16:
        return float(int16_t(be16(p))) * fixedScale(frac);
    default:
    {
        const uint32_t bits = be32(p);
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    }
}

void readColour(const uint8_t* p, uint8_t type, uint8_t* out)
{
    uint32_t r = 255, g = 255, b = 255, a = 255;
    switch (type)
    {
    case GX_RGB565:
    {
        const uint32_t v = be16(p);
        r = (v >> 11) * 255 / 31;
        g = ((v >> 5) & 63) * 255 / 63;
        b = (v & 31) * 255 / 31;
        break;
    }
    case GX_RGB8:
    case GX_RGBX8:
        r = p[0];
        g = p[1];
        b = p[2];
        break;
    case GX_RGBA4:
    {
        const uint32_t v = be16(p);
        r = (v >> 12) * 17;
        g = ((v >> 8) & 15) * 17;
        b = ((v >> 4) & 15) * 17;
        a = (v & 15) * 17;
        break;
    }
    case GX_RGBA6:
    {
        const uint32_t v = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        r = (v >> 18) * 255 / 63;
        g = ((v >> 12) & 63) * 255 / 63;
        b = ((v >> 6) & 63) * 255 / 63;
        a = (v & 63) * 255 / 63;
        break;
    }
    default:
        r = p[0];
        g = p[1];
        b = p[2];
        a = p[3];
        break;
    }
    out[0] = uint8_t(r);
    out[1] = uint8_t(g);
    out[2] = uint8_t(b);
    out[3] = uint8_t(a);
}

// Decodes one element of an attribute into the vertex.
void readElement(uint32_t attr, const GXVtxAttrFormat& f, const uint8_t* p, GXHostVertex& v)
{
    if (attr == GX_VA_PNMTXIDX)
    {
        v.mPosMtx = float((p[0] / 3) % 10);
        return;
    }
    if (attr <= GX_VA_TEX7MTXIDX)
    {
        return; // per-vertex texture matrices are not used
    }
    if (attr == GX_VA_CLR0 || attr == GX_VA_CLR1)
    {
        readColour(p, f.mType, v.mColor[attr - GX_VA_CLR0]);
        return;
    }
    const uint32_t step = numberBytes(f.mType);
    if (attr == GX_VA_POS)
    {
        const uint32_t n = components(attr, f);
        for (uint32_t i = 0; i < n; ++i)
        {
            v.mPos[i] = readNumber(p + i * step, f.mType, f.mFrac);
        }
        return;
    }
    if (attr == GX_VA_NRM)
    {
        // Normals carry a fixed scale: 6 fraction bits for bytes, 14 for shorts.
        const uint32_t frac = f.mType == GX_S8 || f.mType == GX_U8 ? 6 : 14;
        for (uint32_t i = 0; i < 3; ++i)
        {
            v.mNrm[i] = readNumber(p + i * step, f.mType, frac);
        }
        return;
    }
    const uint32_t n = components(attr, f);
    for (uint32_t i = 0; i < n; ++i)
    {
        v.mTex[attr - GX_VA_TEX0][i] = readNumber(p + i * step, f.mType, f.mFrac);
    }
}

// The attributes of one vertex format in stream order, worked out once a
// primitive rather than once a vertex.
struct AttributePlan
{
    uint8_t mAttr;
    uint8_t mType;  // GX_DIRECT, GX_INDEX8, GX_INDEX16
    uint8_t mBytes; // of one element
    GXVtxAttrFormat mFormat;
    const GXArrayData* mpArray;
};
struct VertexPlan
{
    AttributePlan mAttributes[GX_VA_MAX_ATTR];
    uint32_t mCount;
    GXHostVertex mBlank;   // what a vertex holds before its attributes are read
    uint32_t mVertexBytes; // in the stream; 0 without a position
    uint32_t mPresent;     // bits by attribute
};

void makePlan(uint32_t format, VertexPlan& plan)
{
    const GXState& s = GXHostStateData();
    plan.mCount = 0;
    std::memset(&plan.mBlank, 0, sizeof(plan.mBlank));
    plan.mBlank.mPosMtx = float(s.mCurrentMtx);
    std::memset(plan.mBlank.mColor, 255, sizeof(plan.mBlank.mColor));
    plan.mVertexBytes = 0;
    plan.mPresent = 0;
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        const uint8_t type = s.mVtxDesc[attr];
        if (type != GX_NONE)
        {
            const GXVtxAttrFormat& f = s.mVtxFmt[format][attr];
            const uint32_t element = elementBytes(attr, f);
            plan.mAttributes[plan.mCount++] = {uint8_t(attr), type, uint8_t(element), f, &s.mArrays[attr]};
            plan.mVertexBytes += type == GX_DIRECT ? element : (type == GX_INDEX8 ? 1 : (type == GX_INDEX16 ? 2 : 0));
            plan.mPresent |= 1u << attr;
        }
    }
    if (s.mVtxDesc[GX_VA_POS] == GX_NONE)
    {
        plan.mVertexBytes = 0;
    }
}

// Reads one vertex from the stream; false when an index lies past its array.
bool readVertex(const VertexPlan& plan, const uint8_t* p, GXHostVertex& v)
{
    v = plan.mBlank;
    bool ok = true;
    for (uint32_t i = 0; i < plan.mCount; ++i)
    {
        const AttributePlan& a = plan.mAttributes[i];
        if (a.mType == GX_DIRECT)
        {
            readElement(a.mAttr, a.mFormat, p, v);
            p += a.mBytes;
            continue;
        }
        const uint32_t index = a.mType == GX_INDEX8 ? p[0] : be16(p);
        p += a.mType == GX_INDEX8 ? 1 : 2;
        const uint64_t at = uint64_t(index) * a.mpArray->mStride;
        if (!a.mpArray->mpBase || at + a.mBytes > a.mpArray->mSize)
        {
            ok = false;
            continue;
        }
        readElement(a.mAttr, a.mFormat, a.mpArray->mpBase + at, v);
    }
    return ok;
}

void addFace(std::vector<uint32_t>& indices, const std::vector<uint8_t>& bad, uint32_t a, uint32_t b, uint32_t c)
{
    if (!bad[a] && !bad[b] && !bad[c])
    {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
}

// Turns a primitive's vertices into triangles (or line and point lists), in
// the winding the processor gives them, leaving out faces with a bad vertex.
GXPrimitive buildIndices(GXPrimitive primitive, uint32_t count, const std::vector<uint8_t>& bad,
                         std::vector<uint32_t>& indices)
{
    indices.clear();
    switch (primitive)
    {
    case GX_QUADS:
        for (uint32_t i = 0; i + 3 < count; i += 4)
        {
            addFace(indices, bad, i, i + 1, i + 2);
            addFace(indices, bad, i, i + 2, i + 3);
        }
        return GX_TRIANGLES;
    case GX_TRIANGLES:
        for (uint32_t i = 0; i + 2 < count; i += 3)
        {
            addFace(indices, bad, i, i + 1, i + 2);
        }
        return GX_TRIANGLES;
    case GX_TRIANGLESTRIP:
        for (uint32_t i = 0; i + 2 < count; ++i)
        {
            if (i % 2 == 0)
            {
                addFace(indices, bad, i, i + 1, i + 2);
            }
            else
            {
                addFace(indices, bad, i + 1, i, i + 2);
            }
        }
        return GX_TRIANGLES;
    case GX_TRIANGLEFAN:
        for (uint32_t i = 1; i + 1 < count; ++i)
        {
            addFace(indices, bad, 0, i, i + 1);
        }
        return GX_TRIANGLES;
    case GX_LINES:
    case GX_LINESTRIP:
    {
        const uint32_t step = primitive == GX_LINES ? 2 : 1;
        for (uint32_t i = 0; i + 1 < count; i += step)
        {
            if (!bad[i] && !bad[i + 1])
            {
                indices.push_back(i);
                indices.push_back(i + 1);
            }
        }
        return GX_LINES;
    }
    default:
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!bad[i])
            {
                indices.push_back(i);
            }
        }
        return GX_POINTS;
    }
}

bool isPrimitive(uint8_t op)
{
    return op >= GX_QUADS && op < GX_POINTS + 8 && (op & 0xF8) != 0x88;
}

void badList(const char* why)
{
    ++GXHostStatsData().mBadLists;
    GXHostLogOnce(why, why);
}

// What a decode of a list read besides its own bytes: the vertex formats its
// primitives name and the bytes of each indexed array.
struct ListReads
{
    uint8_t mFormats = 0;
    uint32_t maFirst[GX_VA_MAX_ATTR];
    uint32_t maEnd[GX_VA_MAX_ATTR];
    ListReads()
    {
        std::fill(maFirst, maFirst + GX_VA_MAX_ATTR, UINT32_MAX);
        std::fill(maEnd, maEnd + GX_VA_MAX_ATTR, 0u);
    }
};

// Widens the array ranges read by one vertex's indices (those inside their arrays).
void noteReads(const VertexPlan& plan, const uint8_t* p, ListReads& reads)
{
    for (uint32_t i = 0; i < plan.mCount; ++i)
    {
        const AttributePlan& a = plan.mAttributes[i];
        if (a.mType == GX_DIRECT)
        {
            p += a.mBytes;
            continue;
        }
        const uint32_t index = a.mType == GX_INDEX8 ? p[0] : be16(p);
        p += a.mType == GX_INDEX8 ? 1 : 2;
        const uint64_t at = uint64_t(index) * a.mpArray->mStride;
        if (a.mpArray->mpBase && at + a.mBytes <= a.mpArray->mSize)
        {
            reads.maFirst[a.mAttr] = std::min(reads.maFirst[a.mAttr], uint32_t(at));
            reads.maEnd[a.mAttr] = std::max(reads.maEnd[a.mAttr], uint32_t(at + a.mBytes));
        }
    }
}

// Runs a command stream: primitives draw, NOPs and cache invalidations pass.
// With `reads`, notes what the vertices read.
void runList(const uint8_t* data, uint32_t size, ListReads* reads = nullptr)
{
    VertexData& d = vd();
    d.mbImmediateKept = false;
    d.mDraws = 0;
    uint32_t at = 0;
    while (at < size)
    {
        const uint8_t op = data[at];
        if (op == scOpNop || op == scOpInvalidateVtxCache)
        {
            ++at;
            continue;
        }
        if (!isPrimitive(op))
        {
            badList("GX: a display list holds an unknown command; the rest of it is not drawn\n");
            return;
        }
        if (size - at < 3)
        {
            badList("GX: a display list ends inside a primitive; the rest of it is not drawn\n");
            return;
        }
        const uint32_t format = op & 7;
        const uint32_t count = be16(data + at + 1);
        at += 3;
        VertexPlan plan;
        makePlan(format, plan);
        if (reads)
        {
            reads->mFormats = uint8_t(reads->mFormats | 1u << format);
        }
        const uint32_t bytes = plan.mVertexBytes;
        if (bytes == 0)
        {
            badList("GX: vertices without a position are not drawn\n");
            return;
        }
        if (uint64_t(count) * bytes > size - at)
        {
            badList("GX: a display list ends inside a primitive; the rest of it is not drawn\n");
            return;
        }
        // Vertices whose bytes in the list are equal (the same indices, or
        // the same direct values) are the same vertex: it is read, packed and
        // transformed once, and every face that names it shares it.
        d.mVertices.resize(count);
        d.mBad.assign(count, 0);
        d.mRemap.resize(count);
        d.mFirst.resize(count);
        d.mUniqueBad.resize(count);
        uint32_t tableSize = 16;
        while (tableSize < count * 2)
        {
            tableSize *= 2;
        }
        d.mTable.assign(tableSize, 0);
        uint32_t badCount = 0;
        uint32_t unique = 0;
        for (uint32_t i = 0; i < count; ++i, at += bytes)
        {
            const uint8_t* vertex = data + at;
            uint32_t slot = uint32_t(hashVertex(vertex, bytes)) & (tableSize - 1);
            while (d.mTable[slot] && !sameVertex(data + d.mFirst[d.mTable[slot] - 1], vertex, bytes))
            {
                slot = (slot + 1) & (tableSize - 1);
            }
            if (d.mTable[slot])
            {
                d.mRemap[i] = d.mTable[slot] - 1;
            }
            else
            {
                d.mTable[slot] = unique + 1;
                d.mFirst[unique] = at;
                d.mRemap[i] = unique;
                d.mUniqueBad[unique] = readVertex(plan, vertex, d.mVertices[unique]) ? 0 : 1;
                if (reads)
                {
                    noteReads(plan, vertex, *reads);
                }
                ++unique;
            }
            d.mBad[i] = d.mUniqueBad[d.mRemap[i]];
            badCount += d.mBad[i];
        }
        if (badCount)
        {
            GXHostStatsData().mBadIndices += badCount;
            GXHostLogOnce("index", "GX: a vertex index lies past its array; that vertex is not drawn\n");
        }
        const GXPrimitive kind = buildIndices(GXPrimitive(op & 0xF8), count, d.mBad, d.mIndices);
        for (uint32_t& index : d.mIndices)
        {
            index = d.mRemap[index];
        }
        if (!d.mIndices.empty())
        {
            GXHostDrawVertices(kind, d.mVertices.data(), unique, d.mIndices.data(), uint32_t(d.mIndices.size()),
                               plan.mPresent);
            d.mDrawnKind = kind;
            d.mDrawnVertices = unique;
            d.mDrawnAttributes = plan.mPresent;
            ++d.mDraws;
        }
    }
}

// ---------------------------------------------------------------- kept lists

#ifdef NDEBUG
constexpr bool scCheckListNotes = false;
#else
// Debug builds hash what a kept list reads as well, to find a writer that notes nothing.
constexpr bool scCheckListNotes = true;
#endif

// A display list in console memory, decoded once and then drawn from GL
// buffers while its bytes, the array bytes it read (by write generation) and
// the vertex state it was read with stay as they were. Kept at its second
// decode with equal bytes, so that lists drawn once cost no buffer.
struct ListEntry
{
    uint32_t mSize = 0;
    uint64_t mGeneration = OS_HOST_UNTRACKED; // of the list's bytes
    bool mbTracked = false;                   // every byte it reads has a write generation
    ListReads mReads;
    uint8_t maVtxDesc[GX_VA_MAX_ATTR];
    GXVtxAttrFormat maVtxFmt[GX_MAX_VTXFMT][GX_VA_MAX_ATTR];
    GXArrayData maArrays[GX_VA_MAX_ATTR];
    uint64_t maArrayGenerations[GX_VA_MAX_ATTR];
    uint64_t mHash = 0;     // checking: of every byte it reads
    uint32_t mBadLists = 0; // what its decode counted, counted again at each draw
    uint32_t mBadIndices = 0;
    uint32_t mDecodes = 0; // with these bytes
    uint32_t mKept = 0;    // the back end's handle
    uint64_t mUsed = 0;    // the call that last drew it
};
struct ListCache
{
    std::unordered_map<uintptr_t, ListEntry> mEntries;
    uint64_t mCalls = 0;
};
ListCache& lists()
{
    static ListCache sLists;
    return sLists;
}

bool isIndexed(uint8_t type)
{
    return type == GX_INDEX8 || type == GX_INDEX16;
}

uint64_t hashBytes(const uint8_t* p, size_t size, uint64_t hash)
{
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ p[i]) * 1099511628211ull;
    }
    return hash;
}

uint64_t readsHash(const ListEntry& e, const uint8_t* list)
{
    uint64_t hash = hashBytes(list, e.mSize, 1469598103934665603ull);
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        if (isIndexed(e.maVtxDesc[attr]) && e.mReads.maFirst[attr] < e.mReads.maEnd[attr])
        {
            hash = hashBytes(e.maArrays[attr].mpBase + e.mReads.maFirst[attr],
                             e.mReads.maEnd[attr] - e.mReads.maFirst[attr], hash);
        }
    }
    return hash;
}

// The arrays' generations over what the entry read; false when one has none.
bool arrayGenerations(const ListEntry& e, uint64_t* generations)
{
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        generations[attr] = 0;
        if (isIndexed(e.maVtxDesc[attr]) && e.mReads.maFirst[attr] < e.mReads.maEnd[attr])
        {
            generations[attr] = OSHostWriteGeneration(e.maArrays[attr].mpBase + e.mReads.maFirst[attr],
                                                      e.mReads.maEnd[attr] - e.mReads.maFirst[attr]);
            if (generations[attr] == OS_HOST_UNTRACKED)
            {
                return false;
            }
        }
    }
    return true;
}

// Whether a list reads now what it read at its decode.
bool unchanged(const ListEntry& e, uint32_t size, uint64_t generation)
{
    const GXState& s = GXHostStateData();
    if (!e.mbTracked || e.mSize != size || e.mGeneration != generation ||
        std::memcmp(e.maVtxDesc, s.mVtxDesc, sizeof(e.maVtxDesc)) != 0)
    {
        return false;
    }
    for (uint32_t format = 0; format < GX_MAX_VTXFMT; ++format)
    {
        if ((e.mReads.mFormats & (1u << format)) &&
            std::memcmp(e.maVtxFmt[format], s.mVtxFmt[format], sizeof(s.mVtxFmt[format])) != 0)
        {
            return false;
        }
    }
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        const GXArrayData& a = e.maArrays[attr];
        const GXArrayData& now = s.mArrays[attr];
        if (isIndexed(e.maVtxDesc[attr]) &&
            (a.mpBase != now.mpBase || a.mSize != now.mSize || a.mStride != now.mStride))
        {
            return false;
        }
    }
    uint64_t generations[GX_VA_MAX_ATTR];
    return arrayGenerations(e, generations) && std::memcmp(generations, e.maArrayGenerations, sizeof(generations)) == 0;
}

// A fresh console (OSInit) clears the memory the lists lay in.
void forgetLists()
{
    for (auto& [address, e] : lists().mEntries)
    {
        GXHostForgetKept(e.mKept);
    }
    lists().mEntries.clear();
}

// Lists not drawn for a while are let go, so that the kept ones follow what is drawn now.
void sweepLists(ListCache& c)
{
    constexpr uint64_t scSweepEvery = 4096, scKeepCalls = 32768;
    if (c.mCalls % scSweepEvery != 0)
    {
        return;
    }
    for (auto it = c.mEntries.begin(); it != c.mEntries.end();)
    {
        if (c.mCalls - it->second.mUsed > scKeepCalls)
        {
            GXHostForgetKept(it->second.mKept);
            it = c.mEntries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// Decodes the list, noting in the entry what it read and what it counted.
void decodeNoting(ListEntry& e, const uint8_t* data, uint32_t size, uint64_t generation)
{
    const GXState& s = GXHostStateData();
    const GXHostStats before = GXHostStatsData();
    e.mReads = ListReads();
    runList(data, size, &e.mReads);
    e.mBadLists = GXHostStatsData().mBadLists - before.mBadLists;
    e.mBadIndices = GXHostStatsData().mBadIndices - before.mBadIndices;
    e.mSize = size;
    e.mGeneration = generation;
    std::memcpy(e.maVtxDesc, s.mVtxDesc, sizeof(e.maVtxDesc));
    std::memcpy(e.maVtxFmt, s.mVtxFmt, sizeof(e.maVtxFmt));
    std::copy(s.mArrays, s.mArrays + GX_VA_MAX_ATTR, e.maArrays);
    e.mbTracked = arrayGenerations(e, e.maArrayGenerations);
    e.mHash = scCheckListNotes && e.mbTracked ? readsHash(e, data) : 0;
    e.mDecodes = 1;
}

void callKeptList(const uint8_t* data, uint32_t size, uint64_t generation)
{
    ListCache& c = lists();
    ++c.mCalls;
    sweepLists(c);
    const auto [it, fresh] = c.mEntries.try_emplace(reinterpret_cast<uintptr_t>(data));
    ListEntry& e = it->second;
    e.mUsed = c.mCalls;
    if (fresh)
    {
        OSHostAddArenaResetHook(forgetLists);
    }
    else if (unchanged(e, size, generation))
    {
        if (scCheckListNotes && readsHash(e, data) != e.mHash)
        {
            // A writer that does not note its writes: found by the debug build's check.
            ++GXHostStatsData().mUnnotedListWrites;
            GXHostLogOnce("unnoted list", "GX: a display list's bytes changed with no write noted; decoded again\n");
        }
        else if (e.mKept)
        {
            GXHostStats& stats = GXHostStatsData();
            stats.mBadLists += e.mBadLists;
            stats.mBadIndices += e.mBadIndices;
            ++stats.mKeptListDraws;
            GXHostDrawKept(e.mKept);
            return;
        }
        else if (e.mDecodes == 1)
        {
            GXHostBeginKeep();
            runList(data, size);
            e.mKept = GXHostEndKeep();
            e.mDecodes = 2;
            return;
        }
        else
        {
            runList(data, size); // the back end has no room to keep it
            return;
        }
    }
    GXHostForgetKept(e.mKept);
    e.mKept = 0;
    decodeNoting(e, data, size, generation);
}

// Whether the immediate stream and the vertex state it is read with are the
// kept primitive's (the current matrix is set at each draw, not read into
// the vertices).
bool sameAsKeptImmediate(const VertexData& d, uint32_t format)
{
    const GXState& s = GXHostStateData();
    return d.mbImmediateKept && d.mImmediateKept.size() == d.mImmediateSize &&
           std::memcmp(d.mImmediateKept.data(), d.mImmediate.data(), d.mImmediateSize) == 0 &&
           std::memcmp(d.maKeptVtxDesc, s.mVtxDesc, sizeof(s.mVtxDesc)) == 0 &&
           std::memcmp(d.maKeptVtxFmt, s.mVtxFmt[format], sizeof(d.maKeptVtxFmt)) == 0;
}

// Keeps the primitive just decoded from the immediate stream when its
// vertices came from the stream alone (no array a later write could change)
// and it drew once with nothing counted bad.
void keepImmediate(VertexData& d, uint32_t format, const GXHostStats& before)
{
    const GXState& s = GXHostStateData();
    const GXHostStats& after = GXHostStatsData();
    if (d.mDraws != 1 || after.mBadLists != before.mBadLists || after.mBadIndices != before.mBadIndices)
    {
        return;
    }
    for (uint32_t attr = 0; attr < GX_VA_MAX_ATTR; ++attr)
    {
        if (s.mVtxDesc[attr] != GX_NONE && s.mVtxDesc[attr] != GX_DIRECT)
        {
            return;
        }
    }
    d.mImmediateKept.assign(d.mImmediate.begin(), d.mImmediate.begin() + std::ptrdiff_t(d.mImmediateSize));
    std::memcpy(d.maKeptVtxDesc, s.mVtxDesc, sizeof(s.mVtxDesc));
    std::memcpy(d.maKeptVtxFmt, s.mVtxFmt[format], sizeof(d.maKeptVtxFmt));
    d.mbImmediateKept = true;
}

// The next `n` bytes of the immediate stream.
uint8_t* room(size_t n)
{
    VertexData& d = vd();
    if (d.mImmediateSize + n > d.mImmediate.size())
    {
        d.mImmediate.resize(std::max<size_t>(1024, (d.mImmediateSize + n) * 2));
    }
    uint8_t* p = d.mImmediate.data() + d.mImmediateSize;
    d.mImmediateSize += n;
    return p;
}
void put8(uint8_t v)
{
    *room(1) = v;
}
void put16(uint16_t v)
{
    uint8_t* p = room(2);
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void write32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
void put32(uint32_t v)
{
    write32(room(4), v);
}
uint32_t floatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}
void putF(float f)
{
    put32(floatBits(f));
}
} // namespace

void GXCallDisplayList(const void* list, uint32_t size)
{
    GXHostRecordCall(__func__);
    if (!list)
    {
        return;
    }
    const uint8_t* data = static_cast<const uint8_t*>(list);
    const uint64_t generation = GXHostContextReady() ? OSHostWriteGeneration(list, size) : OS_HOST_UNTRACKED;
    if (generation == OS_HOST_UNTRACKED)
    {
        runList(data, size);
        return;
    }
    callKeptList(data, size, generation);
}

void GXBegin(GXPrimitive primitive, GXVtxFmt format, uint16_t count)
{
    GXHostRecordCall(__func__);
    VertexData& d = vd();
    d.mImmediateSize = 0;
    d.mInBegin = true;
    put8(uint8_t((primitive & 0xF8) | (format & 7)));
    put16(count);
}

void GXEnd()
{
    GXHostRecordCall(__func__);
    VertexData& d = vd();
    if (!d.mInBegin)
    {
        return;
    }
    d.mInBegin = false;
    const uint32_t format = d.mImmediate[0] & 7;
    const uint32_t count = be16(d.mImmediate.data() + 1);
    const uint32_t expected = 3 + count * vertexBytes(format);
    if (d.mImmediateSize != expected)
    {
        GXHostLogOnce("immediate", "GX: GXEnd after a vertex count that does not match GXBegin\n");
        ++GXHostStatsData().mBadLists;
        return;
    }
    if (sameAsKeptImmediate(d, format))
    {
        GXHostDrawVertices(d.mDrawnKind, d.mVertices.data(), d.mDrawnVertices, d.mIndices.data(),
                           uint32_t(d.mIndices.size()), d.mDrawnAttributes);
        return;
    }
    const GXHostStats before = GXHostStatsData();
    runList(d.mImmediate.data(), uint32_t(d.mImmediateSize));
    keepImmediate(d, format, before);
}

void GXPosition3f32(float x, float y, float z)
{
    uint8_t* p = room(12);
    write32(p, floatBits(x));
    write32(p + 4, floatBits(y));
    write32(p + 8, floatBits(z));
}
void GXPosition2f32(float x, float y)
{
    putF(x);
    putF(y);
}
void GXPosition3s16(int16_t x, int16_t y, int16_t z)
{
    put16(uint16_t(x));
    put16(uint16_t(y));
    put16(uint16_t(z));
}
void GXPosition2s16(int16_t x, int16_t y)
{
    put16(uint16_t(x));
    put16(uint16_t(y));
}
void GXPosition3u8(uint8_t x, uint8_t y, uint8_t z)
{
    put8(x);
    put8(y);
    put8(z);
}
void GXPosition1x8(uint8_t index)
{
    put8(index);
}
void GXPosition1x16(uint16_t index)
{
    put16(index);
}
void GXNormal3f32(float x, float y, float z)
{
    GXPosition3f32(x, y, z);
}
void GXNormal3s16(int16_t x, int16_t y, int16_t z)
{
    GXPosition3s16(x, y, z);
}
void GXNormal3s8(int8_t x, int8_t y, int8_t z)
{
    GXPosition3u8(uint8_t(x), uint8_t(y), uint8_t(z));
}
void GXNormal1x8(uint8_t index)
{
    put8(index);
}
void GXNormal1x16(uint16_t index)
{
    put16(index);
}
void GXColor4u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint8_t* p = room(4);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}
void GXColor3u8(uint8_t r, uint8_t g, uint8_t b)
{
    put8(r);
    put8(g);
    put8(b);
}
void GXColor1u32(uint32_t rgba)
{
    put32(rgba);
}
void GXColor1x8(uint8_t index)
{
    put8(index);
}
void GXColor1x16(uint16_t index)
{
    put16(index);
}
void GXTexCoord2f32(float s, float t)
{
    GXPosition2f32(s, t);
}
void GXTexCoord2s16(int16_t s, int16_t t)
{
    GXPosition2s16(s, t);
}
void GXTexCoord2u16(uint16_t s, uint16_t t)
{
    put16(s);
    put16(t);
}
void GXTexCoord1x8(uint8_t index)
{
    put8(index);
}
void GXTexCoord1x16(uint16_t index)
{
    put16(index);
}
void GXMatrixIndex1x8(uint8_t index)
{
    put8(index);
}
