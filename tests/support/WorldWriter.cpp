#include "support/WorldWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/CompressedFile.h"
#include "support/ImageBytes.h"

namespace
{
using Blob = FileBlob;

uint32_t writeTriangle(Blob& blob, uint32_t at, const WorldTriangleDesc& triangle)
{
    for (int v = 0; v < 3; ++v)
    {
        blob.vector(at + 16 * v, triangle.maVertex[v]);
        blob.u32(at + 16 * v + 12, triangle.maArgb[v]);
    }
    // One over the length of (V2 - V1) x (V3 - V2): the face normal's scale.
    const auto& v = triangle.maVertex;
    const float a[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
    const float b[3] = {v[2][0] - v[1][0], v[2][1] - v[1][1], v[2][2] - v[1][2]};
    const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    blob.f32(at + 48, length > 0.0f ? 1.0f / length : 0.0f);
    blob.u16(at + 58, triangle.mFlags);
    blob.u16(at + 62, uint16_t(triangle.mMaterial));
    return at;
}

uint32_t writeTriangles(Blob& blob, const std::vector<WorldTriangleDesc>& triangles)
{
    const uint32_t at = blob.take(64 * uint32_t(triangles.size()));
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        writeTriangle(blob, at + 64 * uint32_t(i), triangles[i]);
    }
    return at;
}

WorldTriangleDesc floorTriangle(float z)
{
    return {{{{-1.0f, -1.0f, z}, {1.0f, -1.0f, z}, {0.0f, 1.0f, z}}}, 1, -1};
}

uint32_t writeCollisionData(Blob& blob, uint32_t nodeId, const std::vector<WorldTriangleDesc>& triangles)
{
    const uint32_t at = blob.take(16);
    const uint32_t list = triangles.empty() ? 0 : writeTriangles(blob, triangles);
    uint32_t flags = 0;
    for (const WorldTriangleDesc& triangle : triangles)
    {
        flags |= triangle.mFlags;
    }
    blob.u32(at, uint32_t(triangles.size()));
    blob.u32(at + 4, nodeId);
    blob.u32(at + 8, flags);
    blob.u32(at + 12, list);
    return at;
}

uint32_t writeHangingEdgeData(Blob& blob, uint32_t nodeId, int edges, const std::vector<WorldEdgeDesc>& given = {})
{
    const uint32_t at = blob.take(16);
    if (!given.empty())
    {
        edges = int(given.size());
    }
    const uint32_t list = edges > 0 ? blob.take(64 * uint32_t(edges)) : 0;
    for (size_t e = 0; e < given.size(); ++e)
    {
        const uint32_t edge = list + 64 * uint32_t(e);
        blob.vector(edge, given[e].maA);
        blob.vector(edge + 16, given[e].maB);
        blob.u32(edge + 32, given[e].mFlags);
    }
    blob.u32(at, nodeId);
    blob.u32(at + 4, uint32_t(edges));
    blob.u32(at + 8, list);
    return at;
}

uint32_t writeDrawData(Blob& blob, const WorldDrawDataDesc& desc)
{
    const uint32_t at = blob.take(48);
    blob.u32(at + 44, desc.mNodeId);
    if (!desc.mDisplayList.empty())
    {
        blob.bytes(blob.take(uint32_t(desc.mDisplayList.size()), 32), desc.mDisplayList);
    }
    if (desc.maInstances.empty())
    {
        return at;
    }
    const uint32_t count = uint32_t(desc.maInstances.size());
    const uint32_t table = blob.take(4 * count);
    blob.u32(at, count);
    blob.u32(at + 16, table);
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::vector<WorldPassDesc>& passes = desc.maInstances[i];
        const uint32_t instance = blob.take(16);
        const uint32_t array = passes.empty() ? 0 : blob.take(52 * uint32_t(passes.size()));
        blob.u32(table + 4 * i, instance);
        blob.u16(instance, 1);
        blob.mBytes[instance + 2] = uint8_t(desc.mInstType);
        blob.u32(instance + 8, uint32_t(passes.size()));
        blob.u32(instance + 12, array);
        for (size_t p = 0; p < passes.size(); ++p)
        {
            const WorldPassDesc& pass = passes[p];
            const uint32_t record = array + 52 * uint32_t(p);
            blob.u32(record + 4, uint32_t(pass.maTexture[0]));
            blob.u32(record + 8, 0);
            blob.u32(record + 12, uint32_t(pass.maTexture[1]));
            blob.u32(record + 16, uint32_t(pass.maTexture[2]));
            blob.u16(record + 24, pass.mUCodeId);
            blob.u16(record + 26, pass.mPhaseId);
            blob.u32(record + 32, pass.mRenderId);
            if (!pass.mDisplayList.empty() || pass.mVertexCount)
            {
                const uint32_t data = blob.take(28, 32);
                const uint32_t list = blob.take(uint32_t(pass.mDisplayList.size()), 32);
                blob.bytes(list, pass.mDisplayList);
                blob.u32(data + 12, pass.mVertexCount);
                blob.u32(data + 20, uint32_t(pass.mDisplayList.size()));
                blob.u32(data + 24, list - data);
                blob.u16(record + 40, 28);
                blob.u32(record + 44, data);
            }
            if (!pass.mExtraData.empty())
            {
                const uint32_t extra = blob.take(uint32_t(pass.mExtraData.size()), 4);
                blob.bytes(extra, pass.mExtraData);
                blob.u16(record + 42, uint16_t(pass.mExtraData.size()));
                blob.u32(record + 48, extra);
            }
        }
    }
    return at;
}

uint32_t writeInstanceData(Blob& blob, const WorldInstanceDataDesc& desc)
{
    const uint32_t at = blob.take(20);
    const uint32_t subObjects = desc.mSubObjects > 0 ? blob.take(4 * uint32_t(desc.mSubObjects)) : 0;
    for (int i = 0; i < desc.mSubObjects; ++i)
    {
        blob.u32(subObjects + 4 * i, writeDrawData(blob, {0xFFFF0000u, {}}));
    }
    const bool keys = !desc.maBoxKeys.empty();
    const uint32_t count = uint32_t(keys ? desc.maBoxKeys.size() : desc.mAnimationFrames.size());
    const uint32_t animations = count ? blob.take(8 * count) : 0;
    for (uint32_t a = 0; a < count; ++a)
    {
        const int frames = keys ? int(desc.maBoxKeys[a].size()) : desc.mAnimationFrames[a];
        const uint32_t list = frames > 0 ? blob.take(32 * uint32_t(frames)) : 0;
        blob.u32(animations + 8 * a, uint32_t(frames));
        blob.u32(animations + 8 * a + 4, list);
        for (int f = 0; keys && f < frames; ++f)
        {
            const WorldBoxKeyDesc& key = desc.maBoxKeys[a][size_t(f)];
            blob.vector(list + 32 * uint32_t(f), key.maMin);
            blob.u32(list + 32 * uint32_t(f) + 12, uint32_t(key.mTime));
            blob.vector(list + 32 * uint32_t(f) + 16, key.maMax);
        }
    }
    blob.u32(at, uint32_t(desc.mInstanceId));
    blob.u32(at + 4, uint32_t(desc.mSubObjects));
    blob.u32(at + 8, subObjects);
    blob.u32(at + 12, count);
    blob.u32(at + 16, animations);
    return at;
}

uint32_t writeDefinitionData(Blob& blob, const WorldDefinitionDataDesc& desc)
{
    const uint32_t at = blob.take(12);
    const uint32_t subObjects = desc.mSubObjects > 0 ? blob.take(112 * uint32_t(desc.mSubObjects)) : 0;
    for (int i = 0; i < desc.mSubObjects; ++i)
    {
        const uint32_t sub = subObjects + 112 * uint32_t(i);
        blob.matrix(sub, worldIdentity());
        if (desc.mTriangles > 0)
        {
            blob.u32(sub + 96,
                     writeCollisionData(blob, 0,
                                        std::vector<WorldTriangleDesc>(size_t(desc.mTriangles), floorTriangle(0.0f))));
        }
        const int trackCount = desc.maTrack.empty() ? desc.mTracks : int(desc.maTrack.size());
        blob.u32(sub + 100, uint32_t(trackCount));
        if (trackCount > 0)
        {
            const uint32_t tracks = blob.take(36 * uint32_t(trackCount));
            for (int t = 0; t < trackCount; ++t)
            {
                const uint32_t at = tracks + 36 * uint32_t(t);
                if (desc.maTrack.empty())
                {
                    blob.u16(at + 24, 2);
                    blob.u16(at + 26, 2);
                    blob.u32(at + 28, blob.take(20));
                    blob.u32(at + 32, blob.take(16));
                    continue;
                }
                const WorldTrackDesc& track = desc.maTrack[size_t(t)];
                blob.vector(at, track.maScale);
                blob.vector(at + 12, track.maOffset);
                blob.u16(at + 24, uint16_t(track.maRotation.size()));
                blob.u16(at + 26, uint16_t(track.maTranslation.size()));
                const uint32_t rotations =
                    track.maRotation.empty() ? 0 : blob.take(10 * uint32_t(track.maRotation.size()));
                for (size_t k = 0; k < track.maRotation.size(); ++k)
                {
                    blob.u16(rotations + 10 * uint32_t(k), track.maRotation[k].mTime);
                    for (int c = 0; c < 4; ++c)
                    {
                        blob.u16(rotations + 10 * uint32_t(k) + 2 + 2 * uint32_t(c),
                                 uint16_t(track.maRotation[k].maQuat[size_t(c)]));
                    }
                }
                const uint32_t moves =
                    track.maTranslation.empty() ? 0 : blob.take(8 * uint32_t(track.maTranslation.size()));
                for (size_t k = 0; k < track.maTranslation.size(); ++k)
                {
                    blob.u16(moves + 8 * uint32_t(k), track.maTranslation[k].mTime);
                    for (int c = 0; c < 3; ++c)
                    {
                        blob.u16(moves + 8 * uint32_t(k) + 2 + 2 * uint32_t(c),
                                 track.maTranslation[k].maTrans[size_t(c)]);
                    }
                }
                blob.u32(at + 28, rotations);
                blob.u32(at + 32, moves);
            }
            blob.u32(sub + 104, tracks);
        }
        if (desc.mEdges > 0)
        {
            blob.u32(sub + 108, writeHangingEdgeData(blob, 0, desc.mEdges));
        }
    }
    blob.u32(at, uint32_t(desc.mDefinitionId));
    blob.u32(at + 4, uint32_t(desc.mSubObjects));
    blob.u32(at + 8, subObjects);
    return at;
}

uint32_t writeTexture(Blob& blob, const WorldTextureDesc& desc)
{
    const uint32_t at = blob.take(16);
    blob.u32(at, uint32_t(desc.mId));
    if (!desc.mImage.empty())
    {
        const uint32_t image = blob.take(uint32_t(desc.mImage.size()), 32);
        blob.bytes(image, desc.mImage);
        blob.u32(at + 4, image);
    }
    return at;
}

uint32_t writeNodeInstance(Blob& blob, const WorldNodeInstanceDesc& desc, uint32_t size, uint32_t field)
{
    const uint32_t at = blob.take(size);
    blob.matrix(at, desc.mMatrix);
    WorldDrawDataDesc data(desc.mNodeId);
    data.maInstances = desc.maInstances;
    blob.u32(at + field, writeDrawData(blob, data));
    blob.u32(at + field + 4, desc.mNodeId);
    blob.u32(at + field + 8, uint32_t(desc.mSlot));
    return at;
}

// Writes the offsets of the children of node `parent` from `field` on; their number.
uint32_t writeChildren(Blob& blob, const std::vector<WorldNodeDesc>& nodes, const std::vector<uint32_t>& at,
                       size_t parent, uint32_t field)
{
    uint32_t children = 0;
    for (size_t c = 0; c < nodes.size(); ++c)
    {
        if (nodes[c].mParent == int(parent))
        {
            blob.u32(field + 4 * children++, at[c]);
        }
    }
    return children;
}

std::vector<uint32_t> writeDrawTree(Blob& blob, const std::vector<WorldNodeDesc>& nodes)
{
    std::vector<uint32_t> at(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        at[i] = blob.take(104);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const WorldNodeDesc& node = nodes[i];
        blob.vector(at[i], node.maMin);
        blob.vector(at[i] + 16, node.maMax);
        const uint32_t children = writeChildren(blob, nodes, at, i, at[i] + 32);
        blob.u32(at[i] + 68, children);
        blob.u32(at[i] + 76, uint32_t(node.mGeometrySlots));
        blob.u32(at[i] + 80, uint32_t(node.mGrassSlots));
        blob.u32(at[i] + 84, node.mId);
        if (node.mGeometrySlots > 0)
        {
            blob.u32(at[i] + 96, blob.take(4 * uint32_t(node.mGeometrySlots)));
        }
        if (node.mGrassSlots > 0)
        {
            blob.u32(at[i] + 100, blob.take(4 * uint32_t(node.mGrassSlots)));
        }
    }
    return at;
}

std::vector<uint32_t> writeCollisionTree(Blob& blob, const std::vector<WorldNodeDesc>& nodes)
{
    std::vector<uint32_t> at(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        at[i] = blob.take(128);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const WorldNodeDesc& node = nodes[i];
        blob.vector(at[i], node.maMin);
        blob.vector(at[i] + 16, node.maMax);
        const uint32_t children = writeChildren(blob, nodes, at, i, at[i] + 32);
        blob.u32(at[i] + 64, node.mParent >= 0 ? at[size_t(node.mParent)] : 0);
        blob.u32(at[i] + 68, children);
        blob.u32(at[i] + 80, node.mId);
    }
    return at;
}

void writeChunk(Blob& blob, const WorldChunkDesc& chunk)
{
    const uint32_t entry = blob.take(72);
    auto table = [&](int index, size_t count, auto writeOne)
    {
        blob.u32(entry + 8 + 4 * index, uint32_t(count));
        if (count == 0)
        {
            return;
        }
        const uint32_t list = blob.take(4 * uint32_t(count));
        blob.u32(entry + 40 + 4 * index, list);
        for (size_t i = 0; i < count; ++i)
        {
            blob.u32(list + 4 * uint32_t(i), writeOne(i));
        }
    };
    table(0, chunk.mDrawData.size(), [&](size_t i) { return writeDrawData(blob, chunk.mDrawData[i]); });
    table(1, chunk.mCollision.size(),
          [&](size_t i)
          { return writeCollisionData(blob, chunk.mCollision[i].mNodeId, chunk.mCollision[i].mTriangles); });
    table(2, chunk.mTextures.size(), [&](size_t i) { return writeTexture(blob, chunk.mTextures[i]); });
    table(3, chunk.mGeometryInstances.size(),
          [&](size_t i) { return writeNodeInstance(blob, chunk.mGeometryInstances[i], 80, 64); });
    table(4, chunk.mInstanceData.size(), [&](size_t i) { return writeInstanceData(blob, chunk.mInstanceData[i]); });
    table(5, chunk.mDefinitionData.size(),
          [&](size_t i) { return writeDefinitionData(blob, chunk.mDefinitionData[i]); });
    table(6, chunk.mHangingEdges.size(),
          [&](size_t i)
          {
              const WorldHangingEdgeDesc& edges = chunk.mHangingEdges[i];
              return writeHangingEdgeData(blob, edges.mNodeId, edges.mEdges, edges.maEdge);
          });
    table(7, chunk.mGrassInstances.size(),
          [&](size_t i) { return writeNodeInstance(blob, chunk.mGrassInstances[i], 144, 128); });
    if (chunk.mPadding)
    {
        blob.take(chunk.mPadding, 4);
    }
}
} // namespace

uint32_t writeWorldTriangles(FileBlob& blob, const std::vector<WorldTriangleDesc>& triangles)
{
    return writeTriangles(blob, triangles);
}

WorldSkyBoxDesc WorldSkyBoxDesc::cube(float half, const std::array<int, 6>& textures)
{
    // Each face seen from inside, as a strip: its corners in the order
    // (0, 0), (1, 0), (0, 1), (1, 1) of its texture.
    const float h = half;
    const float faces[6][4][3] = {
        {{-h, h, h}, {h, h, h}, {-h, h, -h}, {h, h, -h}},     // ahead (+y)
        {{h, -h, h}, {-h, -h, h}, {h, -h, -h}, {-h, -h, -h}}, // behind
        {{h, h, h}, {h, -h, h}, {h, h, -h}, {h, -h, -h}},     // right (+x)
        {{-h, -h, h}, {-h, h, h}, {-h, -h, -h}, {-h, h, -h}}, // left
        {{-h, -h, h}, {h, -h, h}, {-h, h, h}, {h, h, h}},     // up
        {{-h, h, -h}, {h, h, -h}, {-h, -h, -h}, {h, -h, -h}}, // down
    };
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    WorldSkyBoxDesc box;
    for (int f = 0; f < 6; ++f)
    {
        box.maFace[size_t(f)].mTexture = textures[size_t(f)];
        for (int v = 0; v < 4; ++v)
        {
            box.maFace[size_t(f)].maVertex[size_t(v)] = {faces[f][v][0], faces[f][v][1], faces[f][v][2], uv[v][0],
                                                         uv[v][1]};
        }
    }
    return box;
}

WorldMatrix worldIdentity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

WorldMatrix worldTranslation(float x, float y, float z)
{
    WorldMatrix m = worldIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

WorldWriter WorldWriter::chain(int sectors)
{
    WorldWriter writer;
    for (int s = 0; s < sectors; ++s)
    {
        WorldSectorDesc sector;
        sector.mName = "Sector" + std::to_string(s);
        WorldNodeDesc root;
        root.mId = worldNodeId(s, 0);
        const float x = 10.0f * float(s);
        root.maMin = {x - 5.0f, -5.0f, -1.0f};
        root.maMax = {x + 5.0f, 5.0f, 10.0f};
        sector.mDrawNodes.push_back(root);
        sector.mCollisionNodes.push_back(root);
        writer.mSectors.push_back(sector);
    }
    for (int s = 0; s + 1 < sectors; ++s)
    {
        WorldPortalDesc portal;
        portal.mId = 100 + s;
        portal.maSector = {s, s + 1};
        const float x = 10.0f * float(s) + 5.0f;
        // Facing side A (-x): a crossing from A to B meets the front.
        portal.maCorner = {{{x, 1, 0}, {x, -1, 0}, {x, -1, 2}, {x, 1, 2}}};
        portal.mMatrix = worldTranslation(x, 0.0f, 0.0f);
        writer.mPortals.push_back(portal);
        writer.mSectors[size_t(s)].mPortals.push_back(s);
        writer.mSectors[size_t(s) + 1].mPortals.push_back(s);
    }
    return writer;
}

std::vector<uint8_t> WorldWriter::write(WorldLayout* layoutOut) const
{
    WorldLayout layout;
    Blob blob;
    const uint32_t headerSize = Blob::align(224, mAlignment);
    blob.take(headerSize, 1);

    // Sectors and their trees.
    layout.mSectorTable = blob.take(4 * uint32_t(mSectors.size()));
    for (size_t s = 0; s < mSectors.size(); ++s)
    {
        const WorldSectorDesc& desc = mSectors[s];
        const uint32_t at = blob.take(176);
        layout.maSector.push_back(at);
        blob.u32(layout.mSectorTable + 4 * uint32_t(s), at);
        blob.text(at, desc.mName, 56);
        blob.u32(at + 56, uint32_t(s));
        blob.u32(at + 60, 1u << s);
        blob.u32(at + 84, uint32_t(desc.mCollisionMaterials));
        blob.u32(at + 88, uint32_t(desc.mHangingEdgeCount));
        blob.u32(at + 92, uint32_t(desc.mPortals.size()));
        layout.maDrawNode.push_back(writeDrawTree(blob, desc.mDrawNodes));
        layout.maCollisionNode.push_back(writeCollisionTree(blob, desc.mCollisionNodes));
        blob.u32(at + 96, desc.mDrawNodes.empty() ? 0 : layout.maDrawNode.back()[0]);
        blob.u32(at + 100, desc.mCollisionNodes.empty() ? 0 : layout.maCollisionNode.back()[0]);
        if (!desc.mPortals.empty())
        {
            const uint32_t list = blob.take(4 * uint32_t(desc.mPortals.size()));
            for (size_t p = 0; p < desc.mPortals.size(); ++p)
            {
                blob.u32(list + 4 * uint32_t(p), uint32_t(desc.mPortals[p]));
            }
            blob.u32(at + 104, list);
        }
        blob.u32(at + 108, uint32_t(desc.mTint));
        blob.u32(at + 112, uint32_t(desc.mBloom));
        if (desc.mCollisionMaterials > 0)
        {
            blob.u32(at + 116, blob.take(96 * uint32_t(desc.mCollisionMaterials)));
        }
        if (!desc.mChunks.empty())
        {
            const uint32_t list = blob.take(8);
            const uint32_t ids = blob.take(4 * uint32_t(desc.mChunks.size()));
            for (size_t c = 0; c < desc.mChunks.size(); ++c)
            {
                blob.u32(ids + 4 * uint32_t(c), uint32_t(desc.mChunks[c]));
            }
            blob.u32(list, uint32_t(desc.mChunks.size()));
            blob.u32(list + 4, ids);
            blob.u32(at + 120, list);
        }
        blob.u32(at + 128, uint32_t(desc.mSkyBox));
        blob.u32(at + 132, uint32_t(desc.mCloud));
        blob.u32(at + 136, uint32_t(desc.mFog));
        blob.u32(at + 172, uint32_t(desc.mGeometryInstanceCount));
    }

    // Portals.
    layout.mPortals = mPortals.empty() ? 0 : blob.take(304 * uint32_t(mPortals.size()));
    for (size_t p = 0; p < mPortals.size(); ++p)
    {
        const WorldPortalDesc& desc = mPortals[p];
        const uint32_t at = layout.mPortals + 304 * uint32_t(p);
        blob.u32(at, uint32_t(desc.mId));
        blob.u16(at + 4, desc.mFlags);
        blob.u16(at + 6, desc.mActive);
        std::array<float, 3> low = desc.maCorner[0];
        std::array<float, 3> high = desc.maCorner[0];
        for (const auto& corner : desc.maCorner)
        {
            for (int k = 0; k < 3; ++k)
            {
                low[size_t(k)] = std::min(low[size_t(k)], corner[size_t(k)]);
                high[size_t(k)] = std::max(high[size_t(k)], corner[size_t(k)]);
            }
        }
        for (int side = 0; side < 2; ++side)
        {
            blob.u32(at + 8 + 4 * side, uint32_t(desc.maSector[size_t(side)]));
            blob.u32(at + 40 + 4 * side, uint32_t(desc.maDepthLimit[size_t(side)]));
            blob.u32(at + 48 + 4 * side, uint32_t(desc.maDestination[size_t(side)]));
            blob.u32(at + 56 + 4 * side, uint32_t(desc.maArrivalSide[size_t(side)]));
        }
        blob.vector(at + 16, low);
        blob.vector(at + 28, high);
        blob.u32(at + 88, desc.mHeaderRelative);
        blob.u32(at + 92, 0xDEADBEEFu);
        writeTriangle(blob, at + 96, {{desc.maCorner[0], desc.maCorner[1], desc.maCorner[2]}, 1, -1});
        writeTriangle(blob, at + 160, {{desc.maCorner[0], desc.maCorner[2], desc.maCorner[3]}, 1, -1});
        blob.matrix(at + 224, desc.mMatrix);
        blob.f32(at + 288, desc.mDrawScale);
        blob.f32(at + 292, desc.mRotationRate);
    }

    const uint32_t fogs = mFogs ? blob.take(32 * uint32_t(mFogs)) : 0;
    const uint32_t tints = mTints ? blob.take(16 * uint32_t(mTints)) : 0;
    const uint32_t blooms = mBlooms ? blob.take(32 * uint32_t(mBlooms)) : 0;
    const int skyBoxes = maSkyBox.empty() ? mSkyBoxes : int(maSkyBox.size());
    if (skyBoxes > 0)
    {
        layout.mSkyBoxTable = blob.take(4 * uint32_t(skyBoxes));
        for (int i = 0; i < skyBoxes; ++i)
        {
            const uint32_t box = blob.take(24);
            layout.maSkyBox.push_back(box);
            blob.u32(layout.mSkyBoxTable + 4 * uint32_t(i), box);
            for (size_t f = 0; !maSkyBox.empty() && f < 6; ++f)
            {
                const WorldSkyFaceDesc& face = maSkyBox[size_t(i)].maFace[f];
                const uint32_t instance = blob.take(16 + 52);
                const uint32_t pass = instance + 16;
                const uint32_t vertices = blob.take(80);
                blob.u32(box + 4 * uint32_t(f), instance);
                blob.u16(instance, 3);
                blob.mBytes[instance + 2] = 1;
                blob.u32(instance + 8, 1);
                blob.u32(instance + 12, pass);
                blob.u32(pass + 8, uint32_t(face.mTexture));
                blob.u16(pass + 26, 0x0010); // "SKYBOX"
                blob.u32(pass + 32, 0x4010); // "RENDERFUNC_SKYBOX_RENDER"
                blob.u16(pass + 40, 80);
                blob.u32(pass + 44, vertices);
                for (int v = 0; v < 4; ++v)
                {
                    for (int c = 0; c < 5; ++c)
                    {
                        blob.f32(vertices + 20 * uint32_t(v) + 4 * uint32_t(c), face.maVertex[size_t(v)][size_t(c)]);
                    }
                }
            }
        }
    }
    if (mHasOptions)
    {
        layout.mOptions = blob.take(144);
        const uint32_t at = layout.mOptions;
        blob.f32(at, mOptions.mShadowLightHeight);
        blob.u32(at + 4, uint32_t(mOptions.mShadowTranslucency));
        blob.f32(at + 8, 30.0f);
        blob.f32(at + 60, mOptions.mWindDirection);
        blob.u32(at + 64, mOptions.mSpecularColor);
        blob.f32(at + 68, mOptions.mSpecularBrightness);
        blob.f32(at + 72, mOptions.mSpecularPower);
        blob.f32(at + 76, mOptions.mKValueBias);
        blob.u32(at + 80, mOptions.mSoftFocus ? 1 : 0);
        blob.u32(at + 112, mOptions.mContrast ? 1 : 0);
        for (int k = 0; k < 3; ++k)
        {
            blob.mBytes[at + 108 + uint32_t(k)] = mOptions.maClearColor[size_t(k)];
        }
        for (int k = 0; k < 6; ++k)
        {
            blob.f32(at + 120 + 4 * uint32_t(k), mOptions.maGrass[size_t(k)]);
        }
    }
    if (mRainKind >= 0)
    {
        layout.mRain = blob.take(36);
        blob.u32(layout.mRain + 28, blob.take(16));
        blob.u32(layout.mRain + 32, uint32_t(mRainKind));
    }
    const uint32_t cloud = mCloud ? blob.take(64) : 0;

    // Streaming: the chunk table, filled in once the chunks are placed.
    if (!mChunks.empty())
    {
        layout.mStreamingInfo = blob.take(16);
        const uint32_t entries = blob.take(4 * uint32_t(mChunks.size()));
        blob.u32(layout.mStreamingInfo, uint32_t(mChunks.size()));
        blob.u32(layout.mStreamingInfo + 12, entries);
        for (size_t c = 0; c < mChunks.size(); ++c)
        {
            layout.maChunkInfo.push_back(blob.take(8));
            blob.u32(entries + 4 * uint32_t(c), layout.maChunkInfo.back());
        }
    }

    layout.mDummies = mDummies.empty() ? 0 : blob.take(144 * uint32_t(mDummies.size()));
    for (size_t d = 0; d < mDummies.size(); ++d)
    {
        blob.text(layout.mDummies + 144 * uint32_t(d), mDummies[d], 16);
        blob.matrix(layout.mDummies + 144 * uint32_t(d) + 48, worldIdentity());
    }
    if (!mTextures.empty())
    {
        layout.mTexturePool = blob.take(16 * uint32_t(mTextures.size()));
        for (size_t t = 0; t < mTextures.size(); ++t)
        {
            const uint32_t at = layout.mTexturePool + 16 * uint32_t(t);
            blob.u32(at, uint32_t(mTextures[t].mId));
            if (!mTextures[t].mImage.empty())
            {
                const uint32_t image = blob.take(uint32_t(mTextures[t].mImage.size()), 32);
                blob.bytes(image, mTextures[t].mImage);
                blob.u32(at + 4, image);
            }
        }
    }
    layout.mInstances = mInstances.empty() ? 0 : blob.take(160 * uint32_t(mInstances.size()));
    for (size_t i = 0; i < mInstances.size(); ++i)
    {
        const uint32_t at = layout.mInstances + 160 * uint32_t(i);
        blob.matrix(at, worldIdentity());
        blob.text(at + 96, mInstances[i].mName, 32);
        blob.u32(at + 128, uint32_t(mInstances[i].mId));
        blob.u32(at + 132, uint32_t(mInstances[i].mDefinitionId));
        blob.u32(at + 136, uint32_t(mInstances[i].mSector));
        blob.u32(at + 140, mInstances[i].mMarker);
        blob.u32(at + 148, 1);
    }
    layout.mDefinitions = mDefinitions.empty() ? 0 : blob.take(24 * uint32_t(mDefinitions.size()));
    for (size_t d = 0; d < mDefinitions.size(); ++d)
    {
        const uint32_t at = layout.mDefinitions + 24 * uint32_t(d);
        const WorldDefinitionDesc& desc = mDefinitions[d];
        blob.u32(at, uint32_t(desc.mId));
        blob.u32(at + 4, uint32_t(desc.mAnimations.size()));
        blob.u32(at + 8, 1);
        if (!desc.mAnimations.empty())
        {
            const uint32_t animations = blob.take(36 * uint32_t(desc.mAnimations.size()));
            for (size_t a = 0; a < desc.mAnimations.size(); ++a)
            {
                blob.text(animations + 36 * uint32_t(a), desc.mAnimations[a], 32);
                blob.f32(animations + 36 * uint32_t(a) + 32,
                         a < desc.maTotalTime.size() ? desc.maTotalTime[a] : 1.0f + float(a));
            }
            blob.u32(at + 12, animations);
        }
        blob.u32(at + 16, desc.mMarker);
    }
    const uint32_t materials = mCollisionMaterials ? blob.take(96 * uint32_t(mCollisionMaterials)) : 0;
    if (!mStaticInstanceData.empty())
    {
        layout.mStaticInstanceData = blob.take(20 * uint32_t(mStaticInstanceData.size()));
    }
    if (!mStaticDefinitionData.empty())
    {
        layout.mStaticDefinitionData = blob.take(12 * uint32_t(mStaticDefinitionData.size()));
    }
    // The records of an array are written apart and copied into their places.
    for (size_t i = 0; i < mStaticInstanceData.size(); ++i)
    {
        const uint32_t record = writeInstanceData(blob, mStaticInstanceData[i]);
        std::memcpy(&blob.mBytes[layout.mStaticInstanceData + 20 * i], &blob.mBytes[record], 20);
        std::memset(&blob.mBytes[record], 0, 20);
    }
    for (size_t i = 0; i < mStaticDefinitionData.size(); ++i)
    {
        const uint32_t record = writeDefinitionData(blob, mStaticDefinitionData[i]);
        std::memcpy(&blob.mBytes[layout.mStaticDefinitionData + 12 * i], &blob.mBytes[record], 12);
        std::memset(&blob.mBytes[record], 0, 12);
    }
    blob.padTo(mAlignment);
    layout.mStaticSize = blob.size();

    // Chunks, each on pages of its own.
    uint32_t blockSize = std::max(mAlignment, mBlockSize);
    for (size_t c = 0; c < mChunks.size(); ++c)
    {
        blob.padTo(mAlignment);
        const uint32_t at = blob.size();
        writeChunk(blob, mChunks[c]);
        const uint32_t size = blob.size() - at;
        layout.maChunk.push_back(at);
        blob.u32(layout.maChunkInfo[c], at);
        blob.u32(layout.maChunkInfo[c] + 4, size);
        blockSize = std::max(blockSize, Blob::align(Blob::align(size, 2048), mAlignment));
    }
    blob.padTo(mAlignment);
    layout.mFileSize = blob.size();

    const int resident = mMaxResidentChunks >= 0 ? mMaxResidentChunks : int(mChunks.size());
    const uint32_t h = 0;
    std::memcpy(&blob.mBytes[h], "WIIW", 4);
    blob.u32(4, 2);
    blob.u32(8, mAlignment);
    blob.u32(12, layout.mFileSize);
    blob.u32(16, headerSize);
    blob.u32(20, layout.mStaticSize);
    blob.u32(24, blockSize);
    blob.u32(28, uint32_t(mChunks.size()));
    blob.u32(32, blockSize);
    blob.u32(36, uint32_t(resident));
    blob.u32(48, uint32_t(mSectors.size()));
    blob.u32(52, uint32_t(mPortals.size()));
    blob.u32(56, uint32_t(mFogs));
    blob.u32(68, uint32_t(maSkyBox.empty() ? mSkyBoxes : int(maSkyBox.size())));
    blob.u32(72, uint32_t(mDummies.size()));
    blob.u32(76, uint32_t(mTextures.size()));
    blob.u32(80, uint32_t(mInstances.size()));
    blob.u32(84, uint32_t(mDefinitions.size()));
    blob.u32(88, uint32_t(mCollisionMaterials));
    blob.u32(92, uint32_t(mStaticInstanceData.size()));
    blob.u32(96, uint32_t(mStaticDefinitionData.size()));
    blob.u32(100, layout.mSectorTable);
    blob.u32(104, layout.mPortals);
    blob.u32(108, fogs);
    blob.u32(112, tints);
    blob.u32(116, blooms);
    blob.u32(120, layout.mSkyBoxTable);
    blob.u32(124, layout.mOptions);
    blob.u32(128, layout.mRain);
    blob.u32(132, cloud);
    blob.u32(140, layout.mStreamingInfo);
    blob.u32(144, layout.mDummies);
    blob.u32(148, layout.mTexturePool);
    blob.u32(152, layout.mInstances);
    blob.u32(156, layout.mDefinitions);
    blob.u32(160, materials);
    blob.u32(164, layout.mStaticInstanceData);
    blob.u32(168, layout.mStaticDefinitionData);
    blob.vector(172, maSunColor);
    blob.vector(184, maSunDirection);
    blob.vector(196, maAmbientColor);
    blob.u32(216, uint32_t(mStreamedTextureIds));
    if (layoutOut)
    {
        *layoutOut = layout;
    }
    return blob.mBytes;
}

std::vector<uint8_t> WorldWriter::writeCompressed(WorldLayout* layout) const
{
    return writeCompressedFile(scWorldZLibTag, write(layout));
}
