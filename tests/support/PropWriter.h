#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "support/WorldWriter.h"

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
    // The display list of a box: quads of position, normal and texture coordinate.
    static std::vector<uint8_t> boxList(const std::array<float, 3>& minimum, const std::array<float, 3>& maximum);
};
