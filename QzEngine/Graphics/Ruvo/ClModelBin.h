#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

class ClImageView;
struct ClShaderInstance;

// A skinned vertex of a model piece: bind-space position and normal, four
// indices into the piece's bone table and their weights.
struct ClModelSkinnedVertex
{
    QzBE<float> maPosition[3];
    QzBE<float> maNormal[3];
    uint8_t maBoneIndex[4];
    QzBE<float> maWeight[4];
};
static_assert(sizeof(ClModelSkinnedVertex) == 44);

// A piece has (morph targets + 1) of these; the figure draws from the first.
// Its vertex block holds the skinned vertices, then on 32-byte boundaries the
// texture coordinates (two floats a vertex) and one position-delta array (three
// floats a vertex) per morph target.
struct ClModelVertexStream
{
    uint8_t maUnused[8];
    QzBE<uint32_t> mNumVertices;
    QzBE<uint32_t> mDisplayListSize;
    QzBEAddr<ClModelSkinnedVertex> mpVertices;
    QzBEAddr<uint8_t> mpDisplayList;
};
static_assert(sizeof(ClModelVertexStream) == 24);

struct ClModelPiece
{
    static constexpr uint16_t scMaxBones = 128;
    static constexpr uint16_t scMaxMorphTargets = 12;

    uint8_t maUnused[4];
    QzBE<uint16_t> mNumBones;
    QzBE<uint16_t> mNumMorphTargets;
    // The skeleton bone index of each local bone.
    QzBEAddr<uint8_t> mpBoneTable;
    QzBEAddr<ClModelVertexStream> mpStreams;

    const ClModelVertexStream& stream() const { return *mpStreams.get(); }
    uint32_t numVertices() const { return stream().mNumVertices; }
    const ClModelSkinnedVertex* vertices() const { return stream().mpVertices.get(); }
    // Two floats a vertex, big-endian.
    const uint8_t* texCoords() const;
    // Three floats a vertex, big-endian, for target 0 .. morph targets - 1.
    const uint8_t* morphDeltas(uint32_t target) const;
};
static_assert(sizeof(ClModelPiece) == 16);

struct ClModelMesh
{
    static constexpr uint16_t scHeadPart = 0x2;
    static constexpr uint16_t scHighResHead = 0x1;

    QzBE<uint16_t> mFlags;
    QzBE<uint16_t> mNumPieces;
    QzBEAddr<ClModelPiece> mpPieces;
};
static_assert(sizeof(ClModelMesh) == 8);

struct ClModelBoneRange
{
    QzBE<uint16_t> mFirst;
    QzBE<uint16_t> mCount;
};
static_assert(sizeof(ClModelBoneRange) == 4);

// The shadow mesh: posed by the level-0 bone matrices and extruded along the
// light into a shadow volume.
struct ClRuvoShadowVertex
{
    QzBE<float> maPosition[3];
    QzBE<uint32_t> mBone;
};
static_assert(sizeof(ClRuvoShadowVertex) == 16);

struct ClRuvoShadowTriangle
{
    QzBE<int16_t> maVertex[3];
};
static_assert(sizeof(ClRuvoShadowTriangle) == 6);

struct ClRuvoShadowEdge
{
    static constexpr uint16_t scVertexMask = 0x0FFF;
    static constexpr uint16_t scFlagA = 0x1000;
    static constexpr uint16_t scFlagB = 0x2000;

    QzBE<int16_t> mVertex0;
    // The second vertex in the low 12 bits, two orientation flags above.
    QzBE<uint16_t> mVertex1AndFlags;
    QzBE<int16_t> maTriangle[2];
};
static_assert(sizeof(ClRuvoShadowEdge) == 8);

struct ClRuvoShadow
{
    uint8_t maUnused[2];
    QzBE<uint16_t> mNumTriangles;
    QzBE<uint16_t> mNumEdges;
    QzBE<uint16_t> mNumVertices;
    QzBEAddr<ClRuvoShadowTriangle> mpTriangles;
    QzBEAddr<ClRuvoShadowEdge> mpEdges;
    QzBEAddr<ClRuvoShadowVertex> mpVertices;
};
static_assert(sizeof(ClRuvoShadow) == 20);

// The model binary ("RM40") of a "Mesh" asset, used in place: its header is
// this record. Offsets from its first byte become console addresses once.
class ClModelBin
{
public:
    static constexpr uint16_t scFixedUp = 10;
    static constexpr uint16_t scFlagSpecular = 0x2;
    static constexpr uint16_t scFlagAdditive = 0x20;

    // Phases and render functions the first two passes of every instance are bound to.
    static constexpr uint16_t scPhaseRuvoDiffuseOnly = 0x2020;
    static constexpr uint16_t scPhaseRuvoShadow = 0x2010;
    static constexpr uint32_t scRenderFuncRuvoDiffuse = 0x2010;
    static constexpr uint32_t scRenderFuncRuvoShadow = 0x2080;
    // A shader instance's extra data: the high-resolution head's instance.
    static constexpr int32_t scHeadInstance = 1;

    // Checks every count, offset and index of the binary within `view` (state 0:
    // offsets; state 10: the addresses a fix-up wrote); false with a log line.
    static bool verify(const ClImageView& view);
    // Relocates the offsets of the `size` bytes in place and binds the first two
    // passes of every instance to the figure phases; a binary already fixed up is
    // left as it is. Nothing is written outside `size` bytes.
    void FixupPointers(uint32_t size);
    // verify, FixupPointers and verify again (a relocation landing inside another
    // record shows there): the one entry for loaders.
    static bool load(const ClImageView& view);

    bool hasFlag(uint16_t flag) const { return (mFlags.get() & flag) != 0; }
    const ClModelMesh& mesh(uint32_t i) const { return mpMeshes.get()[i]; }
    ClShaderInstance* instances() const { return mpShaderInstances.get(); }
    const ClRuvoShadow* shadow() const { return mpShadow.get(); }

    char maMagic[4];
    uint8_t maUnused04[2];
    QzBE<uint16_t> mFixupState;
    QzBE<uint16_t> mNumBonesLOD0;
    QzBE<uint16_t> mNumBonesLOD1;
    QzBE<float> maSpecularColor[3];
    QzBE<float> mSpecularBrightness;
    QzBE<float> mSpecularPower;
    QzBE<uint16_t> mFlags;
    QzBE<uint16_t> mNumShaderInstances;
    QzBE<uint16_t> mNumMeshes;
    QzBE<uint16_t> mNumBoneRanges;
    QzBEAddr<uint8_t> mpTable28;
    uint8_t maUnused2C[4];
    QzBEAddr<ClShaderInstance> mpShaderInstances;
    QzBEAddr<ClModelMesh> mpMeshes;
    QzBEAddr<ClRuvoShadow> mpShadow;
    QzBEAddr<ClModelBoneRange> mpBoneRanges;
};
static_assert(sizeof(ClModelBin) == 64);
