/*
 * Turns meshes, links and the next-mesh table into the bytes of a navigation file, and builds
 * ready-made sets of them. `write` appends the records in file order through the put functions and
 * fills in the block offsets as each block's place becomes known. The builders start from `grid`,
 * whose triangles `connect` joins into an adjacency from which `computeExits` derives the routes.
 * `isolate` closes cells by cutting that adjacency and deriving the routes again, so the exits
 * stay in step with it.
 */
#include "support/NavMeshWriter.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <utility>

void NavMeshWriter::put32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Overwrites four bytes that must already exist; unlike `put32` it doesn't grow the vector.
void NavMeshWriter::set32(Bytes& out, uint32_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + uint32_t(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

namespace
{
void putFloat(NavMeshWriter::Bytes& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    NavMeshWriter::put32(out, bits);
}

void putVector(NavMeshWriter::Bytes& out, const std::array<float, 3>& v)
{
    for (float f : v)
    {
        putFloat(out, f);
    }
}

// Compares x and y exactly and ignores floor and ceiling, so triangles at different heights still
// count as neighbours.
bool samePoint(const std::array<float, 4>& a, const std::array<float, 4>& b)
{
    return a[0] == b[0] && a[1] == b[1];
}
} // namespace

void NavMeshWriter::putHeader(Bytes& out, uint32_t version, uint32_t meshCount)
{
    out.insert(out.end(), {'N', 'A', 'V', 'M'});
    put32(out, version);
    put32(out, meshCount);
}

void NavMeshWriter::putBounds(Bytes& out, const std::array<float, 3>& min, const std::array<float, 3>& max)
{
    putVector(out, min);
    putVector(out, max);
}

void NavMeshWriter::putLink(Bytes& out, const Link& link)
{
    const size_t start = out.size();
    put32(out, uint32_t(link.mFromID));
    put32(out, uint32_t(link.mFromTri));
    putVector(out, link.mFromPos);
    put32(out, uint32_t(link.mToID));
    put32(out, uint32_t(link.mToTri));
    putVector(out, link.mToPos);
    out.push_back(link.mEnabled);
    // The fields above take 41 bytes; three zeros fill the record up to its 44.
    out.resize(start + Link::size, 0);
}

void NavMeshWriter::putNextMeshTable(Bytes& out, uint32_t dimension, const std::vector<int32_t>& entries)
{
    put32(out, dimension);
    // Writes the full square whatever the size of `entries`: missing places become -1 and surplus
    // ones are dropped. A dimension of 0 leaves just the count.
    for (uint32_t i = 0; i < dimension * dimension; ++i)
    {
        put32(out, uint32_t(i < entries.size() ? entries[i] : -1));
    }
}

void NavMeshWriter::putBlock(Bytes& out, int32_t id, const std::vector<int32_t>& holes)
{
    put32(out, uint32_t(id));
    put32(out, uint32_t(holes.size()));
    for (int32_t hole : holes)
    {
        put32(out, uint32_t(hole));
    }
}

void NavMeshWriter::putVariantCount(Bytes& out, uint32_t count)
{
    put32(out, count);
}

void NavMeshWriter::putTriangle(Bytes& out, const Triangle& tri)
{
    for (const auto& point : tri.mPoints)
    {
        for (float f : point)
        {
            putFloat(out, f);
        }
    }
    // Edge k runs from point k to the next, the third back to point 0. Lengths are measured in x
    // and y alone, so the first triangle of a unit cell gets 1, 1 and about 1.414.
    for (int k = 0; k < 3; ++k)
    {
        const auto& a = tri.mPoints[size_t(k)];
        const auto& b = tri.mPoints[size_t((k + 1) % 3)];
        putFloat(out, std::hypot(b[0] - a[0], b[1] - a[1]));
    }
}

void NavMeshWriter::putAdjacency(Bytes& out, const std::array<int32_t, 3>& adj)
{
    for (int32_t a : adj)
    {
        put32(out, uint32_t(a));
    }
}

void NavMeshWriter::putExits(Bytes& out, const std::vector<int8_t>& exits)
{
    for (int8_t e : exits)
    {
        out.push_back(static_cast<uint8_t>(e));
    }
}

void NavMeshWriter::addBothWays(const Link& link)
{
    Link back = link;
    std::swap(back.mFromID, back.mToID);
    std::swap(back.mFromTri, back.mToTri);
    std::swap(back.mFromPos, back.mToPos);
    mLinks.push_back(link);
    mLinks.push_back(back);
}

// Each entry is the first mesh to enter on the way, one step up or down the row. For three meshes
// the rows are 1 2 2, 1 2 3 and 2 2 3. Entries are appended, so the table must be empty
// beforehand.
void NavMeshWriter::chainMeshes(int count)
{
    mDimension = uint32_t(count);
    for (int from = 1; from <= count; ++from)
    {
        for (int to = 1; to <= count; ++to)
        {
            mNextMesh.push_back(from == to ? from : (to > from ? from + 1 : from - 1));
        }
    }
}

NavMeshWriter::Bytes NavMeshWriter::write()
{
    Bytes out;
    putHeader(out, mVersion, uint32_t(mMeshes.size()));
    // Block positions aren't known yet, so room for one offset a mesh is reserved here and filled
    // by `set32` in the loop below.
    const size_t offsetsAt = out.size();
    out.resize(out.size() + 4 * mMeshes.size());
    for (const Mesh& mesh : mMeshes)
    {
        putBounds(out, mesh.mMin, mesh.mMax);
    }
    put32(out, uint32_t(mLinks.size()));
    for (const Link& link : mLinks)
    {
        putLink(out, link);
    }
    putNextMeshTable(out, mDimension, mNextMesh);
    put32(out, mHoleCount);
    // Cleared so that a repeated `write` doesn't append to the offsets of the last one.
    mBlockOffsets.clear();
    mVariantOffsets.clear();
    for (size_t m = 0; m < mMeshes.size(); ++m)
    {
        const Mesh& mesh = mMeshes[m];
        mBlockOffsets.push_back(uint32_t(out.size()));
        set32(out, uint32_t(offsetsAt + 4 * m), uint32_t(out.size()));
        putBlock(out, mesh.mID, mesh.mHoles);
        mVariantOffsets.emplace_back();
        for (const Variant& variant : mesh.mVariants)
        {
            mVariantOffsets.back().push_back(uint32_t(out.size()));
            putVariantCount(out, uint32_t(variant.mTris.size()));
            for (const Triangle& tri : variant.mTris)
            {
                putTriangle(out, tri);
            }
            for (const auto& adj : variant.mAdj)
            {
                putAdjacency(out, adj);
            }
            putExits(out, variant.mExits);
        }
    }
    return out;
}

// Searches breadth-first outward from each destination, then gives every triangle that reached it
// the edge leading one step closer. This needs an adjacency that holds in both directions. In a 2
// by 1 grid the way from triangle 1 to 3 goes through 0: the exit from 1 is edge 0, and from 0 it
// is edge 1. A triangle's exit to itself or to an unreachable one stays -1.
void NavMeshWriter::computeExits(Variant& variant)
{
    const size_t count = variant.mTris.size();
    variant.mExits.assign(count * count, -1);
    std::vector<int> distance(count);
    for (size_t to = 0; to < count; ++to)
    {
        std::fill(distance.begin(), distance.end(), -1);
        distance[to] = 0;
        std::deque<size_t> open{to};
        while (!open.empty())
        {
            const size_t at = open.front();
            open.pop_front();
            for (int32_t next : variant.mAdj[at])
            {
                if (next >= 0 && distance[size_t(next)] < 0)
                {
                    distance[size_t(next)] = distance[at] + 1;
                    open.push_back(size_t(next));
                }
            }
        }
        for (size_t from = 0; from < count; ++from)
        {
            for (int k = 0; from != to && distance[from] > 0 && k < 3; ++k)
            {
                const int32_t next = variant.mAdj[from][size_t(k)];
                // With several equally short routes the lowest edge number wins, because the loop
                // stops at the first match.
                if (next >= 0 && distance[size_t(next)] == distance[from] - 1)
                {
                    variant.mExits[from * count + to] = int8_t(k);
                    break;
                }
            }
        }
    }
}

void NavMeshWriter::connect(Variant& variant)
{
    const size_t count = variant.mTris.size();
    variant.mAdj.assign(count, {-1, -1, -1});
    for (size_t a = 0; a < count; ++a)
    {
        for (size_t k = 0; k < 3; ++k)
        {
            const auto& p = variant.mTris[a].mPoints[k];
            const auto& q = variant.mTris[a].mPoints[(k + 1) % 3];
            for (size_t b = 0; b < count && variant.mAdj[a][k] < 0; ++b)
            {
                for (size_t j = 0; b != a && j < 3; ++j)
                {
                    // Neighbours with the same winding run along their common edge in opposite
                    // directions, so its ends are compared crosswise. In a cell, edge 2 of the
                    // first triangle (c to a) meets edge 0 of the second (a to c). Edges that
                    // overlap in part don't match and stay -1.
                    if (samePoint(variant.mTris[b].mPoints[j], q) &&
                        samePoint(variant.mTris[b].mPoints[(j + 1) % 3], p))
                    {
                        variant.mAdj[a][k] = int32_t(b);
                    }
                }
            }
        }
    }
    computeExits(variant);
}

// The triangles keep their place in the list, so the numbering of the others holds; only the
// connections are removed, from both sides.
void NavMeshWriter::isolate(Variant& variant, const std::vector<int>& tris)
{
    for (int t : tris)
    {
        for (auto& adj : variant.mAdj)
        {
            for (int32_t& a : adj)
            {
                a = a == t ? -1 : a;
            }
        }
        variant.mAdj[size_t(t)] = {-1, -1, -1};
    }
    computeExits(variant);
}

NavMeshWriter::Variant NavMeshWriter::grid(int w, int h, float originX, float originY, float floor)
{
    Variant variant;
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            const float x0 = originX + float(i), y0 = originY + float(j);
            const std::array<float, 4> a{x0, y0, floor, 4.0f}, b{x0 + 1.0f, y0, floor, 4.0f},
                c{x0 + 1.0f, y0 + 1.0f, floor, 4.0f}, d{x0, y0 + 1.0f, floor, 4.0f};
            // Cell (i, j) yields triangles 2 * (j * w + i) and the one after it, numbers the hole
            // and link builders rely on. Both are wound the same way, as `connect` requires.
            variant.mTris.push_back({{a, b, c}});
            variant.mTris.push_back({{a, c, d}});
        }
    }
    connect(variant);
    return variant;
}

NavMeshWriter NavMeshWriter::single(int w, int h)
{
    NavMeshWriter writer;
    Mesh mesh;
    mesh.mVariants.push_back(grid(w, h));
    mesh.mMax = {float(w), float(h), 0.0f};
    writer.mMeshes.push_back(mesh);
    writer.mDimension = 1;
    writer.mNextMesh = {1};
    return writer;
}

NavMeshWriter NavMeshWriter::twoHoles()
{
    NavMeshWriter writer = single(4, 2);
    writer.mHoleCount = 2;
    Mesh& mesh = writer.mMeshes[0];
    mesh.mHoles = {0, 1};
    // A copy, not a reference: push_back below may move the vector's elements.
    const Variant open = mesh.mVariants[0];
    // The bits of v say which holes are closed, so variant 3 has both. In the 4 by 2 grid cell 2
    // of the second row is cell 4 + 2 = 6, triangles 12 and 13.
    for (int v = 1; v < 4; ++v)
    {
        Variant variant = open;
        // Hole 0 closes cell 1 of the first row, hole 1 cell 2 of the second.
        if (v & 1)
        {
            isolate(variant, {2, 3});
        }
        if (v & 2)
        {
            isolate(variant, {12, 13});
        }
        mesh.mVariants.push_back(variant);
    }
    return writer;
}

NavMeshWriter NavMeshWriter::oddTriangles()
{
    NavMeshWriter writer = single(3, 1);
    writer.mHoleCount = 1;
    Mesh& mesh = writer.mMeshes[0];
    mesh.mHoles = {0};
    Variant five = mesh.mVariants[0];
    five.mTris.pop_back();
    // Joined afresh, since the adjacency and the exit table still refer to the sixth triangle just
    // removed.
    connect(five);
    // Goes in front as variant 0 and pushes the full grid to variant 1. Its 4 + 300 + 60 + 25 =
    // 389 bytes are what moves the next variant off a multiple of four.
    mesh.mVariants.insert(mesh.mVariants.begin(), five);
    return writer;
}

NavMeshWriter NavMeshWriter::sampleLevel()
{
    NavMeshWriter writer;
    constexpr int scRooms = 4;
    for (int r = 0; r < scRooms; ++r)
    {
        Mesh mesh;
        mesh.mID = r + 1;
        // Rooms start 4 apart but their grids are 3 wide, which leaves a gap of 1 that only the
        // links bridge.
        const float x = 4.0f * float(r);
        mesh.mVariants.push_back(grid(3, 3, x, 0.0f));
        if (r == 1)
        {
            // A door in the middle of the second room.
            mesh.mHoles = {0};
            Variant closed = mesh.mVariants[0];
            // The middle cell of a 3 by 3 grid is cell 4, so triangles 8 and 9.
            isolate(closed, {8, 9});
            mesh.mVariants.push_back(closed);
        }
        // Queries lower both bounds by 1.0, so the top corner is written 1.0 up.
        mesh.mMin = {x, 0.0f, 0.0f};
        mesh.mMax = {x + 4.0f, 4.0f, 5.0f};
        writer.mMeshes.push_back(mesh);
    }
    // Through each doorway both ways: the east cell of the middle row to the
    // west cell of the next room's.
    for (int r = 0; r + 1 < scRooms; ++r)
    {
        const float x = 4.0f * float(r);
        Link east{};
        east.mFromID = r + 1;
        // Cell 5 has triangles 10 and 11, and 10 holds the east edge; in the next room cell 3 has
        // 6 and 7, and 7 holds the west edge. The positions lie 0.1 inside those triangles, at x +
        // 2.9 and x + 4.1.
        east.mFromTri = 10;
        east.mFromPos = {x + 2.9f, 1.5f, 0.0f};
        east.mToID = r + 2;
        east.mToTri = 7;
        east.mToPos = {x + 4.1f, 1.5f, 0.0f};
        writer.addBothWays(east);
    }
    writer.chainMeshes(scRooms);
    writer.mHoleCount = 1;
    return writer;
}
