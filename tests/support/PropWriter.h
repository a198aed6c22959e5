#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "support/WorldWriter.h"

// Field offsets of the prop binary's records (big-endian; offsets from the
// binary's first byte). Collision data is the world file's record.
namespace PropBin
{
namespace Header
{
constexpr uint32_t scVersion = 4;
constexpr uint32_t scFixed = 6;
constexpr uint32_t scObjectCount = 8;
constexpr uint32_t scTextureCount = 10;
constexpr uint32_t scMinimum = 12;
constexpr uint32_t scMaximum = 28;
constexpr uint32_t scRadius = 44;
constexpr uint32_t scObjects = 48;  // object-count offsets of object records
constexpr uint32_t scTextures = 52; // texture-count offsets of images
constexpr uint32_t scSize = 56;
} // namespace Header
namespace Object
{
constexpr uint32_t scMatrix = 0;
constexpr uint32_t scInstanceCount = 64;
constexpr uint32_t scBoneIndex = 68;
constexpr uint32_t scMinimum = 72;
constexpr uint32_t scMaximum = 88;
constexpr uint32_t scCollisionData = 104;
constexpr uint32_t scInstances = 108; // offsets of pass instances
constexpr uint32_t scSize = 112;
} // namespace Object
// A shader instance followed by its one pass.
namespace PassInstance
{
constexpr uint32_t scPass = 16;
constexpr uint32_t scSize = 68;
} // namespace PassInstance
// The render data of a "PROP SHADOW" pass.
namespace Shadow
{
constexpr uint32_t scVertexCount = 0;
constexpr uint32_t scFaceCount = 4;
constexpr uint32_t scEdgeCount = 8;
constexpr uint32_t scVertices = 12; // three floats each
constexpr uint32_t scNormals = 16;  // a face's, three floats each
constexpr uint32_t scFaces = 20;    // three 16-bit vertex indices each
constexpr uint32_t scEdges = 24;    // vertex 0, vertex 1, face 0, face 1 (16 bits each)
constexpr uint32_t scSize = 28;
} // namespace Shadow
} // namespace PropBin

// Writes prop binaries (version 3) as the console stores them: the 56-byte
// header, the object and texture tables, objects with their collision data
// and shader instances (each followed by its one pass), display lists, shadow
// meshes and image records. Offsets count from the binary's first byte.

struct PropShadowDesc
{
    std::vector<std::array<float, 3>> maVertex;
    std::vector<std::array<uint16_t, 3>> maFace; // normals are worked out from the vertices
    std::vector<std::array<uint16_t, 4>> maEdge; // vertex 0, vertex 1, face 0, face 1
};

struct PropPassDesc
{
    uint16_t mPhase = 0xA010;    // "PROP_BASEPASS"
    uint32_t mRenderFn = 0x3010; // "RENDERFUNC_PROP_BASEPASS"
    int mTexture = -1;           // one of the writer's textures, -1 for none
    std::vector<uint8_t> mDisplayList;
    PropShadowDesc mShadow; // the render data of a "PROP SHADOW" pass (phase 8320)
};

struct PropObjectDesc
{
    WorldMatrix maMatrix = worldIdentity(); // the object within the prop
    std::array<float, 3> maMin = {-1, -1, 0};
    std::array<float, 3> maMax = {1, 1, 2};
    std::vector<WorldTriangleDesc> maTriangle; // collision data, none when empty
    std::vector<PropPassDesc> maPass;
    int32_t mBoneIndex = 0; // the bone an animated prop's object rides; negative for none
};

// Where the writer put each record.
struct PropLayout
{
    std::vector<uint32_t> maObject;
    std::vector<std::vector<uint32_t>> maPass; // per object
    std::vector<uint32_t> maTexture;
};

class PropWriter
{
public:
    uint16_t mVersion = 3;
    std::array<float, 3> maMin = {-1, -1, 0};
    std::array<float, 3> maMax = {1, 1, 2};
    float mRadius = 2.0f;
    std::vector<PropObjectDesc> maObject;
    std::vector<std::vector<uint8_t>> maTexture; // image records

    std::vector<uint8_t> write(PropLayout* layout = nullptr) const;

    // A textured box of half size `half` standing on z = 0: lit faces (positions,
    // normals and texture coordinates as the prop passes draw them), its
    // collision triangles and a shadow mesh.
    static PropWriter crate(float half, const std::vector<uint8_t>& image);
    // The crate of `crate` in two objects, its lower and its upper half, each
    // a box of its own (the model a crate breaks into).
    static PropWriter twoPartCrate(float half, const std::vector<uint8_t>& image);
    // The same box between any two corners.
    static PropWriter box(const std::array<float, 3>& minimum, const std::array<float, 3>& maximum,
                          const std::vector<uint8_t>& image);
    // A sword's blade: a thin box of that length standing up its z axis from
    // the grip at the origin.
    static PropWriter sword(float length, const std::vector<uint8_t>& image);
    // The display list of a box: quads of position, normal and texture coordinate.
    static std::vector<uint8_t> boxList(const std::array<float, 3>& minimum, const std::array<float, 3>& maximum);
};
