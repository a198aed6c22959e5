#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Writes "NAVM" navigation mesh files (big-endian, no padding) record by
// record, with builders of the meshes the tests and the sample level use.
class NavMeshWriter
{
public:
    using Bytes = std::vector<uint8_t>;

    // Field offsets of each record.
    struct Header
    {
        static constexpr uint32_t magic = 0, version = 4, meshCount = 8, offsets = 12;
    };
    struct Link
    {
        static constexpr uint32_t fromID = 0, fromTri = 4, fromPos = 8, toID = 20, toTri = 24, toPos = 28,
                                  enabled = 40, size = 44;
        int32_t mFromID = 1, mFromTri = -1;
        std::array<float, 3> mFromPos{};
        int32_t mToID = 1, mToTri = -1;
        std::array<float, 3> mToPos{};
        uint8_t mEnabled = 1;
    };
    struct Block
    {
        static constexpr uint32_t id = 0, holeCount = 4, holeIDs = 8;
    };
    struct Triangle
    {
        static constexpr uint32_t points = 0, pointSize = 16, edgeLengths = 48, size = 60;
        // x, y, floor, ceiling of each point.
        std::array<std::array<float, 4>, 3> mPoints{};
    };
    struct Variant
    {
        static constexpr uint32_t count = 0, triangles = 4;
        std::vector<Triangle> mTris;
        std::vector<std::array<int32_t, 3>> mAdj;
        std::vector<int8_t> mExits; // T×T, row `from`
    };
    struct Mesh
    {
        int32_t mID = 1;
        std::vector<int32_t> mHoles;
        std::vector<Variant> mVariants; // 2^holes
        std::array<float, 3> mMin{}, mMax{};
    };

    static constexpr uint32_t scVersion = 0x00020003u;

    // One function a record, appended to `out`.
    static void putHeader(Bytes& out, uint32_t version, uint32_t meshCount);
    static void putBounds(Bytes& out, const std::array<float, 3>& min, const std::array<float, 3>& max);
    static void putLink(Bytes& out, const Link& link);
    static void putNextMeshTable(Bytes& out, uint32_t dimension, const std::vector<int32_t>& entries);
    static void putBlock(Bytes& out, int32_t id, const std::vector<int32_t>& holes);
    static void putVariantCount(Bytes& out, uint32_t count);
    static void putTriangle(Bytes& out, const Triangle& tri);
    static void putAdjacency(Bytes& out, const std::array<int32_t, 3>& adj);
    static void putExits(Bytes& out, const std::vector<int8_t>& exits);
    static void put32(Bytes& out, uint32_t value);
    static void set32(Bytes& out, uint32_t at, uint32_t value);

    // A w×h grid of unit cells at `origin`, two triangles a cell, with its
    // adjacency and the exits of the shortest routes (fewest triangles).
    static Variant grid(int w, int h, float originX = 0.0f, float originY = 0.0f, float floor = 0.0f);
    // Worked out for any triangle set whose neighbours share an edge exactly.
    static void connect(Variant& variant);

    std::vector<Mesh> mMeshes;
    std::vector<Link> mLinks;
    // Row (from id - 1), column (to id - 1); empty: D = 0.
    uint32_t mDimension = 0;
    std::vector<int32_t> mNextMesh;
    uint32_t mHoleCount = 0;
    uint32_t mVersion = scVersion;

    // `link` and the same link the other way.
    void addBothWays(const Link& link);
    // Meshes 1 to `count` in a row: the next-mesh table that reaches each
    // through its neighbours.
    void chainMeshes(int count);

    Bytes write();
    // Where write() put each mesh block and each variant.
    std::vector<uint32_t> mBlockOffsets;
    std::vector<std::vector<uint32_t>> mVariantOffsets;
    uint32_t linksOffset() const { return 16 + 28 * uint32_t(mMeshes.size()); }
    uint32_t dimensionOffset() const { return linksOffset() + Link::size * uint32_t(mLinks.size()); }

    // A 4×4 grid as the one mesh of the file.
    static NavMeshWriter single(int w = 4, int h = 4);
    // A mesh with two holes: its four variants are the grid with cells taken
    // out (variant bits: hole 0, hole 1).
    static NavMeshWriter twoHoles();
    // The sample level: four rooms in a row, linked both ways through three
    // doorways, the second room with one hole.
    static NavMeshWriter sampleLevel();
    // One mesh of one hole whose variant 0 has 5 triangles (T² odd), so
    // variant 1 starts at an unaligned byte.
    static NavMeshWriter oddTriangles();

    // Shortest-route exits of a variant whose adjacency is set.
    static void computeExits(Variant& variant);
    // Cuts triangles off their neighbours (a closed hole), exits redone.
    static void isolate(Variant& variant, const std::vector<int>& tris);
};
