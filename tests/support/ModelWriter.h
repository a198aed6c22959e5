#pragma once
#include <cstdint>
#include <vector>

#include "QzMath/ClVector3d.h"
#include "support/ShaderRecords.h"

// Field offsets of the model binary's records (big-endian; offsets from the
// binary's first byte).
namespace ModelBin
{
namespace Header
{
constexpr uint32_t scMagic = 0x00;
constexpr uint32_t scFixupState = 0x06;
constexpr uint32_t scBonesLOD0 = 0x08;
constexpr uint32_t scBonesLOD1 = 0x0A;
constexpr uint32_t scSpecularColor = 0x0C; // r, g, b
constexpr uint32_t scSpecularBrightness = 0x18;
constexpr uint32_t scSpecularPower = 0x1C;
constexpr uint32_t scFlags = 0x20;
constexpr uint32_t scInstanceCount = 0x22;
constexpr uint32_t scMeshCount = 0x24;
constexpr uint32_t scBoneRangeCount = 0x26;
constexpr uint32_t scInstances = 0x30;
constexpr uint32_t scMeshes = 0x34;
constexpr uint32_t scShadow = 0x38;
constexpr uint32_t scBoneRanges = 0x3C; // {first bone, bone count}, 16 bits each
constexpr uint32_t scSize = 64;
} // namespace Header
namespace Mesh
{
constexpr uint32_t scFlags = 0x00;
constexpr uint32_t scPieceCount = 0x02;
constexpr uint32_t scPieces = 0x04;
constexpr uint32_t scSize = 8;
} // namespace Mesh
namespace Piece
{
constexpr uint32_t scBoneCount = 0x04;
constexpr uint32_t scMorphTargetCount = 0x06;
constexpr uint32_t scBoneTable = 0x08;
constexpr uint32_t scStreams = 0x0C; // morph targets + 1 vertex-stream records
constexpr uint32_t scSize = 16;
} // namespace Piece
namespace VertexStream
{
constexpr uint32_t scVertexCount = 0x08;
constexpr uint32_t scDisplayListSize = 0x0C;
constexpr uint32_t scVertices = 0x10;
constexpr uint32_t scDisplayList = 0x14;
constexpr uint32_t scSize = 24;
} // namespace VertexStream
namespace Vertex
{
constexpr uint32_t scPosition = 0;
constexpr uint32_t scNormal = 12;
constexpr uint32_t scBones = 24; // four bytes
constexpr uint32_t scWeights = 28;
constexpr uint32_t scSize = 44;
} // namespace Vertex
namespace Shadow
{
constexpr uint32_t scTriangleCount = 0x02;
constexpr uint32_t scEdgeCount = 0x04;
constexpr uint32_t scVertexCount = 0x06;
constexpr uint32_t scTriangles = 0x08; // three signed 16-bit vertex indices each
constexpr uint32_t scEdges = 0x0C;
constexpr uint32_t scVertices = 0x10;
constexpr uint32_t scSize = 20;
constexpr uint32_t scTriangleSize = 6;
constexpr uint32_t scEdgeSize = 8;    // first vertex, second vertex and flags, two triangles
constexpr uint32_t scVertexSize = 16; // x, y, z, bone index
} // namespace Shadow
} // namespace ModelBin

// Writes model binaries ("RM40") as the console stores them: the 64-byte
// header, shader instances and their 52-byte passes, meshes of pieces with bone
// tables, one vertex-stream record per morph target plus one, the vertex block
// (44-byte skinned vertices, then on 32-byte boundaries the texture
// coordinates and the morph deltas), display lists through DisplayListWriter,
// the skinning bone ranges and a shadow mesh. Offsets are from the first byte;
// the block is meant to be placed on a 32-byte boundary.
class ModelWriter
{
public:
    struct Vertex
    {
        ClVector3d mPosition;
        ClVector3d mNormal;
        uint8_t maBone[4] = {0, 0, 0, 0};
        float maWeight[4] = {1, 0, 0, 0};
        float mU = 0;
        float mV = 0;
    };
    struct Piece
    {
        std::vector<uint8_t> mBones = {0};
        std::vector<Vertex> mVertices;
        // One delta a vertex per target.
        std::vector<std::vector<ClVector3d>> mMorphDeltas;
        // Triangles as vertex indices; the list indexes position, normal and
        // texture coordinate with the same 16-bit index.
        std::vector<uint16_t> mTriangles;
        // Extra vertex-stream records' display lists are left empty.
    };
    struct Mesh
    {
        uint16_t mFlags = 0;
        std::vector<Piece> mPieces;
    };
    struct Instance
    {
        int8_t mType = 3;
        int32_t mExtraData = 0;
        // Phase ids of the passes as stored (the fix-up rebinds the first two).
        std::vector<uint16_t> mPassPhases = {0, 0};
    };
    struct ShadowVertex
    {
        ClVector3d mPosition;
        uint32_t mBone = 0;
    };
    struct ShadowEdge
    {
        int16_t mVertex0;
        uint16_t mVertex1AndFlags;
        int16_t mTriangle0;
        int16_t mTriangle1;
    };
    struct Shadow
    {
        std::vector<ShadowVertex> mVertices;
        std::vector<int16_t> mTriangles; // three vertex indices each
        std::vector<ShadowEdge> mEdges;
        // Edges from the triangles: each edge shared by two triangles, its
        // first vertex to its second running along the first triangle's winding.
        void buildEdges();
    };

    uint16_t mBonesLOD0 = 1;
    uint16_t mBonesLOD1 = 0;
    float maSpecularColor[3] = {1, 1, 1};
    float mSpecularBrightness = 0;
    float mSpecularPower = 16;
    uint16_t mFlags = 0;
    std::vector<Instance> mInstances = {Instance()};
    std::vector<Mesh> mMeshes;
    std::vector<std::pair<uint16_t, uint16_t>> mBoneRanges = {{0, 1}};
    bool mbHasShadow = false;
    Shadow mShadow;

    std::vector<uint8_t> write() const;

    // The standard fixture: one mesh of one piece, a square of side 2 in the
    // x-z plane at y = 0 facing -y, centred on the origin, four vertices bound to
    // bone 0, texture coordinates over the whole square, two triangles.
    static ModelWriter square();
    // A closed box from `minimum` to `maximum` as the shadow mesh, bound to bone 0.
    static Shadow box(const ClVector3d& minimum, const ClVector3d& maximum);
};
