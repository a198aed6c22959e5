/*
 * Builds a big-endian world file image in one growing blob from plain description structs, for
 * tests. WorldWriter::write lays out the static part first (sectors, portals, pools, static
 * records), then the chunks on aligned pages, and fills in the header last, when the sizes and
 * offsets are known. The helpers share the blob and a WorldLayout that collects the offsets of
 * what was placed, so later steps and the tests can find the records. Records are named by offset,
 * not by pointer, as the buffer can grow with each take. The ledge network at the end builds edge
 * lists by index.
 */
#include "support/WorldWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/CompressedFile.h"
#include "support/ImageBytes.h"

// One function a record; each takes its record (and what it names) from the
// blob in the order the file holds them, and writes its fields by name.
namespace
{
using namespace WorldFile;
namespace Inst = ShaderInstanceRecord;
namespace Pass = ShaderPassRecord;

// Keeps the low 32 bits, since the counts and sizes in the image are 32-bit words.
uint32_t count32(size_t count)
{
    return uint32_t(count);
}

// An array of `count` offsets, each written by `writeOne(i)`; its offset.
template <typename F> uint32_t writeOffsets(FileBlob& blob, size_t count, F writeOne)
{
    // The table is taken before writeOne runs, so the records it names come after it in the file.
    // writeOne may take more of the blob: its result is computed before the word is stored, and
    // `list` is an offset, so growth does not spoil it. Callers skip the call for a count of 0
    // when the field should stay 0.
    const uint32_t list = blob.take(4 * count32(count));
    for (size_t i = 0; i < count; ++i)
    {
        blob.u32(list + 4 * uint32_t(i), writeOne(i));
    }
    return list;
}

// Fills a triangle record already taken at `at` and returns that same offset. It takes no space
// itself, so it serves both the arrays of writeTriangles and the two triangles embedded in a
// portal record.
uint32_t writeTriangle(FileBlob& blob, uint32_t at, const WorldTriangleDesc& triangle)
{
    for (uint32_t v = 0; v < 3; ++v)
    {
        blob.vector(at + CollisionTriangle::scXyz + CollisionTriangle::scVertexStride * v, triangle.maVertex[v]);
        blob.u32(at + CollisionTriangle::scArgb + CollisionTriangle::scVertexStride * v, triangle.maArgb[v]);
    }
    // One over the length of (V2 - V1) x (V3 - V2): the face normal's scale.
    const auto& v = triangle.maVertex;
    // The edges are V2 - V1 and V3 - V2. For floorTriangle they are (2, 0, 0) and (-1, 2, 0),
    // their cross product is (0, 0, 4), its length 4, and 0.25 is stored. The positive z shows
    // that counter-clockwise corners seen from above face up.
    const float a[3] = {v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]};
    const float b[3] = {v[2][0] - v[1][0], v[2][1] - v[1][1], v[2][2] - v[1][2]};
    const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // A triangle without area has a zero cross product; it gets 0 here instead of a division by
    // zero.
    blob.f32(at + CollisionTriangle::scInverseFaceNormalMagnitude, length > 0.0f ? 1.0f / length : 0.0f);
    blob.u16(at + CollisionTriangle::scCollisionFlags, triangle.mFlags);
    blob.u8(at + CollisionTriangle::scSurfaceType, triangle.mSurfaceType);
    blob.u8(at + CollisionTriangle::scTraverseType, triangle.mTraverseType);
    // The cast wraps a negative material to 16 bits, so -1 is stored as 0xFFFF.
    blob.u16(at + CollisionTriangle::scCollisionMaterialIndex, uint16_t(triangle.mMaterial));
    return at;
}

// Takes the whole array in one piece, because the record that names it holds just the first offset
// and a count, which needs the triangles to lie back to back.
uint32_t writeTriangles(FileBlob& blob, const std::vector<WorldTriangleDesc>& triangles)
{
    const uint32_t at = blob.take(CollisionTriangle::scSize * count32(triangles.size()));
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        writeTriangle(blob, at + CollisionTriangle::scSize * uint32_t(i), triangles[i]);
    }
    return at;
}

// A unit-sized triangle facing up at height `z`, repeated to fill definitions that give a triangle
// count but no triangles of their own.
WorldTriangleDesc floorTriangle(float z)
{
    return {{{{-1.0f, -1.0f, z}, {1.0f, -1.0f, z}, {0.0f, 1.0f, z}}}, 1, -1};
}

// Writes the record first and its triangles behind it, then returns the offset of the record.
// Without triangles the list offset, the count and the flags are all 0.
uint32_t writeCollisionData(FileBlob& blob, uint32_t nodeId, const std::vector<WorldTriangleDesc>& triangles)
{
    const uint32_t at = blob.take(CollisionData::scSize);
    const uint32_t list = triangles.empty() ? 0 : writeTriangles(blob, triangles);
    uint32_t flags = 0;
    for (const WorldTriangleDesc& triangle : triangles)
    {
        // The record carries the union of its triangles' flags: triangles with flags 1 and 4 give
        // 5.
        flags |= triangle.mFlags;
    }
    blob.u32(at + CollisionData::scCollisionTriangleCount, count32(triangles.size()));
    blob.u32(at + CollisionData::scNodeID, nodeId);
    blob.u32(at + CollisionData::scRepresentedCollisionFlags, flags);
    blob.u32(at + CollisionData::scCollisionTriangle, list);
    return at;
}

// `edges` zeroed edges, or the `given` ones.
uint32_t writeHangingEdgeData(FileBlob& blob, uint32_t nodeId, int edges, const std::vector<WorldEdgeDesc>& given = {})
{
    const uint32_t at = blob.take(HangingEdgeData::scSize);
    if (!given.empty())
    {
        // Given edges set the count themselves, so `edges` matters only when `given` is empty.
        edges = int(given.size());
    }
    // The array is left zeroed when no edges are given, and the loop below then does nothing. With
    // no edges at all the offset stays 0.
    const uint32_t list = edges > 0 ? blob.take(HangingEdge::scSize * uint32_t(edges)) : 0;
    for (size_t e = 0; e < given.size(); ++e)
    {
        const uint32_t edge = list + HangingEdge::scSize * uint32_t(e);
        blob.vector(edge + HangingEdge::scXyz1, given[e].maA);
        blob.vector(edge + HangingEdge::scXyz2, given[e].maB);
        blob.u32(edge + HangingEdge::scFlags, given[e].mFlags);
    }
    blob.u32(at + HangingEdgeData::scNodeID, nodeId);
    blob.u32(at + HangingEdgeData::scEdgeCount, uint32_t(edges));
    blob.u32(at + HangingEdgeData::scEdge, list);
    return at;
}

// A world pass: texture ids, phase and render function, its display list
// behind a render data record, its parameter record.
void writeWorldPass(FileBlob& blob, uint32_t at, const WorldPassDesc& pass)
{
    blob.u32(at + Pass::scTextureIndex, uint32_t(pass.maTexture[0]));
    // The first texture id goes into scTextureIndex, with scTex0 left at 0, while the second and
    // third ids are stored straight in scTex1 and scTex2. Sky faces differ: writeSkyFace puts the
    // id of its texture in scTex0.
    blob.u32(at + Pass::scTex0, 0);
    blob.u32(at + Pass::scTex1, uint32_t(pass.maTexture[1]));
    blob.u32(at + Pass::scTex2, uint32_t(pass.maTexture[2]));
    blob.u16(at + Pass::scUCodeId, pass.mUCodeId);
    blob.u16(at + Pass::scPhaseId, pass.mPhaseId);
    blob.u32(at + Pass::scFnRender, pass.mRenderId);
    // A vertex count alone is enough to get a render data record, so a pass can have a count with
    // an empty display list. With neither, the pass keeps a render data size and offset of 0.
    if (!pass.mDisplayList.empty() || pass.mVertexCount)
    {
        const uint32_t data = blob.take(RenderData::scSize, 32);
        const uint32_t list = blob.take(count32(pass.mDisplayList.size()), 32);
        blob.bytes(list, pass.mDisplayList);
        blob.u32(data + RenderData::scVertexCount, pass.mVertexCount);
        blob.u32(data + RenderData::scDisplayListSize, count32(pass.mDisplayList.size()));
        // This offset is relative to the render data record, unlike the offsets from the start of
        // the blob used elsewhere. With the record at 0x400 and the list at 0x440, 0x40 is stored
        // here and 0x400 in scRenderData. The two must therefore keep their distance if either is
        // ever moved.
        blob.u32(data + RenderData::scDisplayList, list - data);
        blob.u16(at + Pass::scRenderDataSize, RenderData::scSize);
        blob.u32(at + Pass::scRenderData, data);
    }
    if (!pass.mExtraData.empty())
    {
        const uint32_t extra = blob.take(count32(pass.mExtraData.size()), 4);
        blob.bytes(extra, pass.mExtraData);
        // The size field has 16 bits, so the extra data must stay below 65536 bytes.
        blob.u16(at + Pass::scExtraDataSize, uint16_t(pass.mExtraData.size()));
        blob.u32(at + Pass::scExtraData, extra);
    }
}

// A shader instance of world passes; its offset.
uint32_t writeWorldInstance(FileBlob& blob, const std::vector<WorldPassDesc>& passes, int8_t instType)
{
    const uint32_t at = blob.take(Inst::scSize);
    // The passes form one array taken before any pass is written, since writeWorldPass takes
    // display lists and extra data of its own that would otherwise land between them.
    const uint32_t array = passes.empty() ? 0 : blob.take(Pass::scSize * count32(passes.size()));
    blob.u16(at + Inst::scVersion, 1);
    blob.u8(at + Inst::scInstType, uint8_t(instType));
    blob.u32(at + Inst::scNumPasses, count32(passes.size()));
    blob.u32(at + Inst::scPasses, array);
    for (size_t p = 0; p < passes.size(); ++p)
    {
        writeWorldPass(blob, array + Pass::scSize * uint32_t(p), passes[p]);
    }
    return at;
}

// Writes a draw data record for one node, then a table of shader instance offsets with the
// instances behind it. It serves chunks, instance sub-objects and node instances alike. All
// instances of a record share its mInstType.
uint32_t writeDrawData(FileBlob& blob, const WorldDrawDataDesc& desc)
{
    const uint32_t at = blob.take(DrawData::scSize);
    blob.u32(at + DrawData::scNodeId, desc.mNodeId);
    if (!desc.mDisplayList.empty())
    {
        blob.bytes(blob.take(count32(desc.mDisplayList.size()), 32), desc.mDisplayList);
    }
    if (desc.maInstances.empty())
    {
        // Without instances the count and the table offset keep the zeros of the taken record.
        return at;
    }
    const uint32_t count = count32(desc.maInstances.size());
    const uint32_t table = blob.take(4 * count);
    blob.u32(at + DrawData::scInstanceCount, count);
    blob.u32(at + DrawData::scInstances, table);
    for (uint32_t i = 0; i < count; ++i)
    {
        blob.u32(table + 4 * i, writeWorldInstance(blob, desc.maInstances[i], desc.mInstType));
    }
    return at;
}

// The bounding-box frames of one animation: `frames` zeroed ones, or `keys`.
uint32_t writeBBoxFrames(FileBlob& blob, int frames, const std::vector<WorldBoxKeyDesc>* keys)
{
    const uint32_t list = frames > 0 ? blob.take(BBoxFrame::scSize * uint32_t(frames)) : 0;
    // With null `keys` the frames stay zeroed. Otherwise `frames` must not exceed the number of
    // keys, which writeInstanceData ensures by passing the size of the same vector.
    for (int f = 0; keys && f < frames; ++f)
    {
        const WorldBoxKeyDesc& key = (*keys)[size_t(f)];
        const uint32_t at = list + BBoxFrame::scSize * uint32_t(f);
        blob.vector(at + BBoxFrame::scMinimum, key.maMin);
        blob.u32(at + BBoxFrame::scTime, uint32_t(key.mTime));
        blob.vector(at + BBoxFrame::scMaximum, key.maMax);
    }
    return list;
}

// Writes the streamed part of an instance: a table of draw data, one per sub-object, and an array
// of animations, each with its own list of bounding-box frames. The record is taken first, and its
// fields are filled in once the offsets are known.
uint32_t writeInstanceData(FileBlob& blob, const WorldInstanceDataDesc& desc)
{
    const uint32_t at = blob.take(InstanceStreamedData::scSize);
    const uint32_t subObjects = desc.mSubObjects > 0 ? blob.take(4 * uint32_t(desc.mSubObjects)) : 0;
    for (int i = 0; i < desc.mSubObjects; ++i)
    {
        // mSubObjects decides the count, not the draw data given. With 3 sub-objects and one entry
        // in maDrawData, sub-object 0 gets that entry, and 1 and 2 get records without instances
        // under a fixed node id. Entries beyond mSubObjects are not written.
        const bool given = size_t(i) < desc.maDrawData.size();
        blob.u32(subObjects + 4 * uint32_t(i),
                 writeDrawData(blob, given ? desc.maDrawData[size_t(i)] : WorldDrawDataDesc{0xFFFF0000u, {}}));
    }
    // Box keys take the place of mAnimationFrames entirely: one animation for each list of keys,
    // with as many frames as keys. Without them, each number in mAnimationFrames gives an
    // animation of that many zeroed frames.
    const bool keys = !desc.maBoxKeys.empty();
    const uint32_t count = count32(keys ? desc.maBoxKeys.size() : desc.mAnimationFrames.size());
    const uint32_t animations = count ? blob.take(InstanceAnimation::scSize * count) : 0;
    for (uint32_t a = 0; a < count; ++a)
    {
        const int frames = keys ? int(desc.maBoxKeys[a].size()) : desc.mAnimationFrames[a];
        const uint32_t animation = animations + InstanceAnimation::scSize * a;
        const uint32_t list = writeBBoxFrames(blob, frames, keys ? &desc.maBoxKeys[a] : nullptr);
        blob.u32(animation + InstanceAnimation::scBBoxFrameCount, uint32_t(frames));
        blob.u32(animation + InstanceAnimation::scBBoxFrame, list);
    }
    blob.u32(at + InstanceStreamedData::scInstanceId, uint32_t(desc.mInstanceId));
    blob.u32(at + InstanceStreamedData::scNumSubObjects, uint32_t(desc.mSubObjects));
    blob.u32(at + InstanceStreamedData::scSubObjects, subObjects);
    blob.u32(at + InstanceStreamedData::scNumAnimations, count);
    blob.u32(at + InstanceStreamedData::scAnimation, animations);
    return at;
}

// A track of two zeroed keys of each kind.
void writeZeroTrack(FileBlob& blob, uint32_t at)
{
    // Both counts are 2, and each list is taken with room for exactly two keys, so counts and
    // lists agree. The scale and offset keep the zeros of the taken record.
    blob.u16(at + Track::scRotationCount, 2);
    blob.u16(at + Track::scTranslationCount, 2);
    blob.u32(at + Track::scRotations, blob.take(2 * QuatFrame::scSize));
    blob.u32(at + Track::scTranslations, blob.take(2 * TransFrame::scSize));
}

// Fills a track taken by the caller, with its rotation keys and then its translation keys in
// arrays of their own. A kind without keys gets a count and an offset of 0. Counts are stored in
// 16 bits.
void writeTrack(FileBlob& blob, uint32_t at, const WorldTrackDesc& track)
{
    blob.vector(at + Track::scScale, track.maScale);
    blob.vector(at + Track::scOffset, track.maOffset);
    blob.u16(at + Track::scRotationCount, uint16_t(track.maRotation.size()));
    blob.u16(at + Track::scTranslationCount, uint16_t(track.maTranslation.size()));
    const uint32_t rotations =
        track.maRotation.empty() ? 0 : blob.take(QuatFrame::scSize * count32(track.maRotation.size()));
    for (size_t k = 0; k < track.maRotation.size(); ++k)
    {
        const uint32_t key = rotations + QuatFrame::scSize * uint32_t(k);
        blob.u16(key + QuatFrame::scTime, track.maRotation[k].mTime);
        for (uint32_t c = 0; c < 4; ++c)
        {
            // The four components are stored as 16-bit words with their bit pattern kept, so the
            // description must already hold them in the file's packed form; nothing is scaled
            // here. The translations below are likewise stored as given.
            blob.u16(key + QuatFrame::scQuat + 2 * c, uint16_t(track.maRotation[k].maQuat[c]));
        }
    }
    const uint32_t moves =
        track.maTranslation.empty() ? 0 : blob.take(TransFrame::scSize * count32(track.maTranslation.size()));
    for (size_t k = 0; k < track.maTranslation.size(); ++k)
    {
        const uint32_t key = moves + TransFrame::scSize * uint32_t(k);
        blob.u16(key + TransFrame::scTime, track.maTranslation[k].mTime);
        for (uint32_t c = 0; c < 3; ++c)
        {
            blob.u16(key + TransFrame::scTrans + 2 * c, track.maTranslation[k].maTrans[c]);
        }
    }
    blob.u32(at + Track::scRotations, rotations);
    blob.u32(at + Track::scTranslations, moves);
}

// Fills one sub-object of a definition, taken by writeDefinitionData. A description in maSubObject
// at this index wins over the plain counts mTriangles and mEdges, which serve only the sub-objects
// without one. The tracks come from the definition in both cases.
void writeDefinitionSubObject(FileBlob& blob, uint32_t sub, const WorldDefinitionDataDesc& desc, int index)
{
    const WorldSubObjectDesc* given =
        size_t(index) < desc.maSubObject.size() ? &desc.maSubObject[size_t(index)] : nullptr;
    // A sub-object without a description still gets a valid transform, as a zeroed matrix would
    // collapse its geometry. Its bounds stay zero.
    blob.matrix(sub + DefinitionSubObject::scMatrix, given ? given->mMatrix : worldIdentity());
    if (given)
    {
        blob.vector(sub + DefinitionSubObject::scMinimum, given->maMin);
        blob.vector(sub + DefinitionSubObject::scMaximum, given->maMax);
        // A described sub-object without triangles gets no collision data, even when mTriangles is
        // set.
        if (!given->maTriangles.empty())
        {
            blob.u32(sub + DefinitionSubObject::scCollisionData, writeCollisionData(blob, 0, given->maTriangles));
        }
    }
    else if (desc.mTriangles > 0)
    {
        const std::vector<WorldTriangleDesc> floor(size_t(desc.mTriangles), floorTriangle(0.0f));
        blob.u32(sub + DefinitionSubObject::scCollisionData, writeCollisionData(blob, 0, floor));
    }
    // Each sub-object gets its own copy of the same tracks: those of maTrack if there are some, or
    // mTracks zeroed ones.
    const int trackCount = desc.maTrack.empty() ? desc.mTracks : int(desc.maTrack.size());
    blob.u32(sub + DefinitionSubObject::scTrackCount, uint32_t(trackCount));
    if (trackCount > 0)
    {
        const uint32_t tracks = blob.take(Track::scSize * uint32_t(trackCount));
        for (int t = 0; t < trackCount; ++t)
        {
            const uint32_t at = tracks + Track::scSize * uint32_t(t);
            if (desc.maTrack.empty())
            {
                writeZeroTrack(blob, at);
            }
            else
            {
                writeTrack(blob, at, desc.maTrack[size_t(t)]);
            }
        }
        blob.u32(sub + DefinitionSubObject::scTracks, tracks);
    }
    // The source of the edges follows the same rule: a described sub-object has edge data only if
    // it lists edges, and the count then comes from that list, not from mEdges.
    if (given ? !given->maEdges.empty() : desc.mEdges > 0)
    {
        blob.u32(sub + DefinitionSubObject::scHangingEdgeData,
                 writeHangingEdgeData(blob, 0, desc.mEdges, given ? given->maEdges : std::vector<WorldEdgeDesc>{}));
    }
}

// Writes the streamed part of a definition. The sub-objects are taken as one array up front,
// because writing one takes collision, track and edge data that must not split the array.
uint32_t writeDefinitionData(FileBlob& blob, const WorldDefinitionDataDesc& desc)
{
    const uint32_t at = blob.take(DefinitionStreamedData::scSize);
    const uint32_t subObjects =
        desc.mSubObjects > 0 ? blob.take(DefinitionSubObject::scSize * uint32_t(desc.mSubObjects)) : 0;
    for (int i = 0; i < desc.mSubObjects; ++i)
    {
        writeDefinitionSubObject(blob, subObjects + DefinitionSubObject::scSize * uint32_t(i), desc, i);
    }
    blob.u32(at + DefinitionStreamedData::scDefinitionId, uint32_t(desc.mDefinitionId));
    blob.u32(at + DefinitionStreamedData::scNumSubObjects, uint32_t(desc.mSubObjects));
    blob.u32(at + DefinitionStreamedData::scSubObjects, subObjects);
    return at;
}

// A texture pool entry at `at`: its id and the image tex0 names.
void writeShaderTex(FileBlob& blob, uint32_t at, const WorldTextureDesc& desc)
{
    blob.u32(at + ShaderTex::scIndex, uint32_t(desc.mId));
    if (!desc.mImage.empty())
    {
        const uint32_t image = blob.take(count32(desc.mImage.size()), 32);
        blob.bytes(image, desc.mImage);
        // The offset is written only when there is an image; otherwise scTex0 stays 0. The image
        // is aligned to 32 bytes in the blob.
        blob.u32(at + ShaderTex::scTex0, image);
    }
}

// A streamed texture gets a record of its own for the chunk's offset table, whereas the static
// pool in writePlacedRecords fills neighbouring records through writeShaderTex.
uint32_t writeTexture(FileBlob& blob, const WorldTextureDesc& desc)
{
    const uint32_t at = blob.take(ShaderTex::scSize);
    writeShaderTex(blob, at, desc);
    return at;
}

// A geometry or grass instance: a record of `size` bytes whose draw data,
// node id and slot lie from `field` on.
uint32_t writeNodeInstance(FileBlob& blob, const WorldNodeInstanceDesc& desc, uint32_t size, uint32_t field)
{
    const uint32_t at = blob.take(size);
    // The matrix stands at the very start of both kinds of record, so it needs no field offset.
    blob.matrix(at, desc.mMatrix);
    WorldDrawDataDesc data(desc.mNodeId);
    data.maInstances = desc.maInstances;
    blob.u32(at + field, writeDrawData(blob, data));
    // The node id and the slot are reached by fixed distances from `field`, which lets one
    // function serve both layouts. The static asserts below hold the two record types to these
    // distances.
    blob.u32(at + field + 4, desc.mNodeId);
    blob.u32(at + field + 8, uint32_t(desc.mSlot));
    return at;
}

// writeNodeInstance relies on the node id and the slot following the draw data offset at 4 and 8
// bytes. A change of either layout then stops the build instead of shifting fields in the image.
static_assert(GeometryInstance::scNodeId == GeometryInstance::scDrawData + 4 &&
              GeometryInstance::scSlot == GeometryInstance::scDrawData + 8);
static_assert(GrassInstance::scNodeId == GrassInstance::scDrawData + 4 &&
              GrassInstance::scSlot == GrassInstance::scDrawData + 8);

// Writes the offsets of the children of node `parent` from `field` on; their number.
uint32_t writeChildren(FileBlob& blob, const std::vector<WorldNodeDesc>& nodes, const std::vector<uint32_t>& at,
                       size_t parent, uint32_t field)
{
    uint32_t children = 0;
    for (size_t c = 0; c < nodes.size(); ++c)
    {
        // Children are found by scanning all nodes for this parent index and are stored in the
        // order of `nodes`. If nodes 1 and 3 name node 0 as parent, its child fields get at[1] and
        // at[3], and 2 is returned. The caller must not give a node more children than its record
        // has room for.
        if (nodes[c].mParent == int(parent))
        {
            blob.u32(field + 4 * children++, at[c]);
        }
    }
    return children;
}

// Writes the draw nodes of a sector and returns their offsets in the order of `nodes`. writeSector
// takes the first one as the root, so the root must come first in the description.
std::vector<uint32_t> writeDrawTree(FileBlob& blob, const std::vector<WorldNodeDesc>& nodes)
{
    std::vector<uint32_t> at(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        // All nodes are taken before any is filled, so that a parent can name children that come
        // later in the list.
        at[i] = blob.take(Node::scSize);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const WorldNodeDesc& node = nodes[i];
        blob.vector(at[i] + Node::scMinimum, node.maMin);
        blob.vector(at[i] + Node::scMaximum, node.maMax);
        blob.u32(at[i] + Node::scChildCount, writeChildren(blob, nodes, at, i, at[i] + Node::scChildren));
        blob.u32(at[i] + Node::scGeometrySlotCount, uint32_t(node.mGeometrySlots));
        blob.u32(at[i] + Node::scGrassSlotCount, uint32_t(node.mGrassSlots));
        blob.u32(at[i] + Node::scNodeId, node.mId);
        if (node.mGeometrySlots > 0)
        {
            // The slots are taken as zeroed words, and only their number comes from the
            // description. A node without slots keeps an offset of 0.
            blob.u32(at[i] + Node::scGeometrySlots, blob.take(4 * uint32_t(node.mGeometrySlots)));
        }
        if (node.mGrassSlots > 0)
        {
            blob.u32(at[i] + Node::scGrassSlots, blob.take(4 * uint32_t(node.mGrassSlots)));
        }
    }
    return at;
}

// The counterpart of writeDrawTree for collision nodes, with the same two passes and the same rule
// that the root comes first. Here a node also names its parent, which may stand anywhere in the
// list for the same reason.
std::vector<uint32_t> writeCollisionTree(FileBlob& blob, const std::vector<WorldNodeDesc>& nodes)
{
    std::vector<uint32_t> at(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        at[i] = blob.take(CollisionNode::scSize);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const WorldNodeDesc& node = nodes[i];
        blob.vector(at[i] + CollisionNode::scMinimum, node.maMin);
        blob.vector(at[i] + CollisionNode::scMaximum, node.maMax);
        const uint32_t children = writeChildren(blob, nodes, at, i, at[i] + CollisionNode::scChildNode);
        // A negative mParent marks a node without a parent, which gets 0.
        blob.u32(at[i] + CollisionNode::scParentNode, node.mParent >= 0 ? at[size_t(node.mParent)] : 0);
        blob.u32(at[i] + CollisionNode::scChildNodeCount, children);
        blob.u32(at[i] + CollisionNode::scNodeID, node.mId);
    }
    return at;
}

// Writes one chunk: the streaming entry, followed by a count and an offset table for each kind of
// record. The entry is taken first, because the chunk info written by writeChunks points at the
// start of the chunk.
void writeChunk(FileBlob& blob, const WorldChunkDesc& chunk)
{
    const uint32_t entry = blob.take(StreamingEntry::scSize);
    auto table = [&](StreamingEntry::eTable index, size_t count, auto writeOne)
    {
        // The count is written even when it is 0, but an empty table takes no space and its offset
        // stays 0. The enum value picks the place in both arrays, so the order of the calls below
        // affects only where the records lie, not how they are found.
        blob.u32(entry + StreamingEntry::scCounts + 4 * uint32_t(index), count32(count));
        if (count > 0)
        {
            blob.u32(entry + StreamingEntry::scTables + 4 * uint32_t(index), writeOffsets(blob, count, writeOne));
        }
    };
    table(StreamingEntry::eDrawData, chunk.mDrawData.size(),
          [&](size_t i) { return writeDrawData(blob, chunk.mDrawData[i]); });
    table(StreamingEntry::eCollisionData, chunk.mCollision.size(),
          [&](size_t i)
          { return writeCollisionData(blob, chunk.mCollision[i].mNodeId, chunk.mCollision[i].mTriangles); });
    table(StreamingEntry::eTextures, chunk.mTextures.size(),
          [&](size_t i) { return writeTexture(blob, chunk.mTextures[i]); });
    table(StreamingEntry::eGeometryInstances, chunk.mGeometryInstances.size(),
          [&](size_t i)
          {
              return writeNodeInstance(blob, chunk.mGeometryInstances[i], GeometryInstance::scSize,
                                       GeometryInstance::scDrawData);
          });
    table(StreamingEntry::eInstanceStreamedData, chunk.mInstanceData.size(),
          [&](size_t i) { return writeInstanceData(blob, chunk.mInstanceData[i]); });
    table(StreamingEntry::eDefinitionStreamedData, chunk.mDefinitionData.size(),
          [&](size_t i) { return writeDefinitionData(blob, chunk.mDefinitionData[i]); });
    table(StreamingEntry::eHangingEdgeData, chunk.mHangingEdges.size(),
          [&](size_t i)
          {
              const WorldHangingEdgeDesc& edges = chunk.mHangingEdges[i];
              return writeHangingEdgeData(blob, edges.mNodeId, edges.mEdges, edges.maEdge);
          });
    table(StreamingEntry::eGrassInstances, chunk.mGrassInstances.size(),
          [&](size_t i) {
              return writeNodeInstance(blob, chunk.mGrassInstances[i], GrassInstance::scSize,
                                       GrassInstance::scDrawData);
          });
    if (chunk.mPadding)
    {
        // Nothing points at this space; it only makes the chunk longer, and with it the recorded
        // length and possibly the block size.
        blob.take(chunk.mPadding, 4);
    }
}

// A sector record `s` and its trees, portal list, materials and chunk list.
void writeSector(FileBlob& blob, WorldLayout& layout, size_t s, const WorldSectorDesc& desc)
{
    const uint32_t at = blob.take(Sector::scSize);
    // The layout's sector, draw node and collision node lists each grow by one entry per call, so
    // sectors must be written in index order for layout.maSector[s] to belong to sector s.
    layout.maSector.push_back(at);
    blob.u32(layout.mSectorTable + 4 * uint32_t(s), at);
    blob.text(at + Sector::scName, desc.mName, Sector::scIndex);
    blob.u32(at + Sector::scIndex, uint32_t(s));
    // One bit per sector in a 32-bit word: sector 3 gets 8. The index must therefore stay below
    // 32.
    blob.u32(at + Sector::scActivityMask, 1u << s);
    blob.u32(at + Sector::scCollisionMaterialCount, uint32_t(desc.mCollisionMaterials));
    blob.u32(at + Sector::scHangingEdgeCount, uint32_t(desc.mHangingEdgeCount));
    blob.u32(at + Sector::scPortalCount, count32(desc.mPortals.size()));
    layout.maDrawNode.push_back(writeDrawTree(blob, desc.mDrawNodes));
    layout.maCollisionNode.push_back(writeCollisionTree(blob, desc.mCollisionNodes));
    // The root is the first node of the list just pushed. The check on the description matters,
    // since an empty tree leaves an empty list with no element 0.
    blob.u32(at + Sector::scRootNode, desc.mDrawNodes.empty() ? 0 : layout.maDrawNode.back()[0]);
    blob.u32(at + Sector::scRootCollisionNode, desc.mCollisionNodes.empty() ? 0 : layout.maCollisionNode.back()[0]);
    if (!desc.mPortals.empty())
    {
        blob.u32(at + Sector::scPortalList,
                 writeOffsets(blob, desc.mPortals.size(), [&](size_t p) { return uint32_t(desc.mPortals[p]); }));
    }
    blob.u32(at + Sector::scTint, uint32_t(desc.mTint));
    blob.u32(at + Sector::scBloom, uint32_t(desc.mBloom));
    if (desc.mCollisionMaterials > 0)
    {
        blob.u32(at + Sector::scCollisionMaterials,
                 blob.take(CollisionMaterial::scSize * uint32_t(desc.mCollisionMaterials)));
    }
    if (!desc.mChunks.empty())
    {
        const uint32_t list = blob.take(ChunkIndexList::scSize);
        // The chunk list is a small record that holds a count and the offset of a separate array
        // of chunk numbers, whereas the portal list above is named by the sector directly. A
        // sector without chunks keeps 0 instead of an empty record.
        const uint32_t ids =
            writeOffsets(blob, desc.mChunks.size(), [&](size_t c) { return uint32_t(desc.mChunks[c]); });
        blob.u32(list + ChunkIndexList::scCount, count32(desc.mChunks.size()));
        blob.u32(list + ChunkIndexList::scIds, ids);
        blob.u32(at + Sector::scChunkList, list);
    }
    blob.u32(at + Sector::scSkyBox, uint32_t(desc.mSkyBox));
    blob.u32(at + Sector::scCloud, uint32_t(desc.mCloud));
    blob.u32(at + Sector::scFog, uint32_t(desc.mFog));
    blob.u32(at + Sector::scGeometryInstanceCount, uint32_t(desc.mGeometryInstanceCount));
}

// Fills one portal of the array taken by write. The bounds and the two collision triangles are
// derived from the four corners, so a description states the shape only once.
void writePortal(FileBlob& blob, uint32_t at, const WorldPortalDesc& desc)
{
    blob.u32(at + Portal::scId, uint32_t(desc.mId));
    blob.u16(at + Portal::scFlags, desc.mFlags);
    blob.u16(at + Portal::scActive, desc.mActive);
    // Both bounds start at the first corner and grow over all four. For the first portal of chain,
    // at x = 5, they become (5, -1, 0) and (5, 1, 2), a box without depth along x.
    std::array<float, 3> low = desc.maCorner[0];
    std::array<float, 3> high = desc.maCorner[0];
    for (const auto& corner : desc.maCorner)
    {
        for (size_t k = 0; k < 3; ++k)
        {
            low[k] = std::min(low[k], corner[k]);
            high[k] = std::max(high[k], corner[k]);
        }
    }
    for (uint32_t side = 0; side < 2; ++side)
    {
        blob.u32(at + Portal::scSector + 4 * side, uint32_t(desc.maSector[side]));
        blob.u32(at + Portal::scDepthLimit + 4 * side, uint32_t(desc.maDepthLimit[side]));
        blob.u32(at + Portal::scDestination + 4 * side, uint32_t(desc.maDestination[side]));
        blob.u32(at + Portal::scArrivalSide + 4 * side, uint32_t(desc.maArrivalSide[side]));
    }
    blob.vector(at + Portal::scMinimum, low);
    blob.vector(at + Portal::scMaximum, high);
    blob.u32(at + Portal::scHeaderRelative, desc.mHeaderRelative);
    blob.u32(at + Portal::scCleared, 0xDEADBEEFu);
    const auto& c = desc.maCorner;
    // The quad is split along the diagonal from corner 0 to corner 2, and both halves keep the
    // winding of the corners, so they face the same way. For the portals of chain both normals
    // point to -x. Corners in the reverse order would turn the portal around.
    writeTriangle(blob, at + Portal::scTriangles, {{c[0], c[1], c[2]}, 1, -1});
    writeTriangle(blob, at + Portal::scTriangles + CollisionTriangle::scSize, {{c[0], c[2], c[3]}, 1, -1});
    blob.matrix(at + Portal::scMatrix, desc.mMatrix);
    blob.f32(at + Portal::scDrawScale, desc.mDrawScale);
    blob.f32(at + Portal::scRotationRate, desc.mRotationRate);
}

// A sky box face: a shader instance of one "SKYBOX" pass, its four vertices
// as the pass's render data.
uint32_t writeSkyFace(FileBlob& blob, const WorldSkyFaceDesc& face)
{
    // The instance and its single pass are taken together, so the pass directly follows the
    // instance.
    const uint32_t instance = blob.take(Inst::scSize + Pass::scSize);
    const uint32_t pass = instance + Inst::scSize;
    const uint32_t vertices = blob.take(SkyBox::scFaceVerticesSize);
    blob.u16(instance + Inst::scVersion, 3);
    blob.u8(instance + Inst::scInstType, 1);
    blob.u32(instance + Inst::scNumPasses, 1);
    blob.u32(instance + Inst::scPasses, pass);
    blob.u32(pass + Pass::scTex0, uint32_t(face.mTexture));
    blob.u16(pass + Pass::scPhaseId, 0x0010);  // "SKYBOX"
    blob.u32(pass + Pass::scFnRender, 0x4010); // "RENDERFUNC_SKYBOX_RENDER"
    blob.u16(pass + Pass::scRenderDataSize, uint16_t(SkyBox::scFaceVerticesSize));
    blob.u32(pass + Pass::scRenderData, vertices);
    for (uint32_t v = 0; v < 4; ++v)
    {
        // A vertex is five floats, position and then texture coordinates, so the stride is 20
        // bytes and four vertices fill 80.
        blob.floats(vertices + 20 * v, face.maVertex[v].data(), 5);
    }
    return instance;
}

// `count` sky boxes, empty ones when `boxes` is empty.
void writeSkyBoxes(FileBlob& blob, WorldLayout& layout, int count, const std::vector<WorldSkyBoxDesc>& boxes)
{
    // When `boxes` is not empty it must hold at least `count` entries; write takes the count from
    // its size. For empty boxes the six face offsets stay 0.
    layout.mSkyBoxTable = blob.take(4 * uint32_t(count));
    for (int i = 0; i < count; ++i)
    {
        const uint32_t box = blob.take(SkyBox::scSize);
        layout.maSkyBox.push_back(box);
        blob.u32(layout.mSkyBoxTable + 4 * uint32_t(i), box);
        for (uint32_t f = 0; !boxes.empty() && f < 6; ++f)
        {
            blob.u32(box + SkyBox::scFaces + 4 * f, writeSkyFace(blob, boxes[size_t(i)].maFace[f]));
        }
    }
}

// Writes the options record field by field. The foliage value is fixed, while the rest comes from
// the description. The flags are stored as whole words of 0 or 1, and the clear color as three
// single bytes.
uint32_t writeOptions(FileBlob& blob, const WorldOptionsDesc& options)
{
    const uint32_t at = blob.take(Options::scSize);
    blob.f32(at + Options::scShadowLightHeight, options.mShadowLightHeight);
    blob.u32(at + Options::scShadowTranslucency, uint32_t(options.mShadowTranslucency));
    blob.f32(at + Options::scFoliage, 30.0f);
    blob.f32(at + Options::scWindDirection, options.mWindDirection);
    blob.u32(at + Options::scSpecularColor, options.mSpecularColor);
    blob.f32(at + Options::scSpecularBrightness, options.mSpecularBrightness);
    blob.f32(at + Options::scSpecularPower, options.mSpecularPower);
    blob.f32(at + Options::scKValueBias, options.mKValueBias);
    blob.u32(at + Options::scSoftFocus, options.mSoftFocus ? 1 : 0);
    blob.u32(at + Options::scContrast, options.mContrast ? 1 : 0);
    for (uint32_t k = 0; k < 3; ++k)
    {
        blob.u8(at + Options::scClearColor + k, options.maClearColor[k]);
    }
    blob.floats(at + Options::scGrass, options.maGrass.data(), 6);
    return at;
}

uint32_t writeRain(FileBlob& blob, int kind)
{
    const uint32_t at = blob.take(Rain::scSize);
    // The rain data are 16 zeroed bytes; only the kind comes from the description.
    blob.u32(at + Rain::scData, blob.take(16));
    blob.u32(at + Rain::scKind, uint32_t(kind));
    return at;
}

// The streaming info and one chunk info record a chunk, placed later.
void writeStreamingInfo(FileBlob& blob, WorldLayout& layout, size_t chunks)
{
    // The chunk infos belong to the static part, but the place and length of a chunk are known
    // only once it is written. This takes the records and notes them in layout.maChunkInfo, and
    // writeChunks fills them in by the same index, so it must run afterwards.
    layout.mStreamingInfo = blob.take(StreamingInfo::scSize);
    const uint32_t entries = blob.take(4 * count32(chunks));
    blob.u32(layout.mStreamingInfo + StreamingInfo::scChunkCount, count32(chunks));
    blob.u32(layout.mStreamingInfo + StreamingInfo::scEntries, entries);
    for (size_t c = 0; c < chunks; ++c)
    {
        layout.maChunkInfo.push_back(blob.take(ChunkInfo::scSize));
        blob.u32(entries + 4 * uint32_t(c), layout.maChunkInfo.back());
    }
}

// Bounds are looked up by name, so two dummies of the same name get the same box. A name without
// an entry in mDummyBoxes keeps zero bounds.
void writeDummy(FileBlob& blob, uint32_t at, const WorldWriter& world, const std::string& name)
{
    blob.text(at + Dummy::scName, name, 16);
    const auto box = world.mDummyBoxes.find(name);
    if (box != world.mDummyBoxes.end())
    {
        blob.vector(at + Dummy::scMinimum, box->second[0]);
        blob.vector(at + Dummy::scMaximum, box->second[1]);
    }
    blob.matrix(at + Dummy::scMatrix, worldIdentity());
}

void writeInstance(FileBlob& blob, uint32_t at, const WorldInstanceDesc& desc)
{
    blob.matrix(at + Instance::scPropToWorldMatrix, desc.mMatrix);
    blob.vector(at + Instance::scMinimum, desc.maMin);
    blob.vector(at + Instance::scMaximum, desc.maMax);
    blob.text(at + Instance::scName, desc.mName, 32);
    blob.u32(at + Instance::scId, uint32_t(desc.mId));
    blob.u32(at + Instance::scDefinitionId, uint32_t(desc.mDefinitionId));
    blob.u32(at + Instance::scSectorIndex, uint32_t(desc.mSector));
    // The marker is stored as given; it is not an offset worked out here, even when static
    // instance data are written too. writeDefinition does the same with its own marker.
    blob.u32(at + Instance::scStreamedData, desc.mMarker);
    blob.u32(at + Instance::scNumSubObjects, uint32_t(desc.mSubObjects));
}

// Fills one definition of the array taken by writePlacedRecords. Its animation headers, a name and
// a total time each, go into an array behind it, or the offset stays 0 when there are none.
void writeDefinition(FileBlob& blob, uint32_t at, const WorldDefinitionDesc& desc)
{
    blob.u32(at + Definition::scId, uint32_t(desc.mId));
    blob.u32(at + Definition::scNumAnimations, count32(desc.mAnimations.size()));
    blob.u32(at + Definition::scNumSubObjects, uint32_t(desc.mSubObjects));
    if (!desc.mAnimations.empty())
    {
        const uint32_t animations = blob.take(AnimationHeader::scSize * count32(desc.mAnimations.size()));
        for (size_t a = 0; a < desc.mAnimations.size(); ++a)
        {
            const uint32_t header = animations + AnimationHeader::scSize * uint32_t(a);
            blob.text(header + AnimationHeader::scAnimName, desc.mAnimations[a], 32);
            // An animation without a given time gets one by its index: 1.0 for the first, 2.0 for
            // the second, 3.0 for the third, so they can be told apart.
            blob.f32(header + AnimationHeader::scTotalTime,
                     a < desc.maTotalTime.size() ? desc.maTotalTime[a] : 1.0f + float(a));
        }
        blob.u32(at + Definition::scAnimations, animations);
    }
    blob.u32(at + Definition::scStreamedData, desc.mMarker);
}

// The records of an array are written apart and moved into their places.
void moveRecord(FileBlob& blob, uint32_t to, uint32_t from, uint32_t size)
{
    // Moving only the record is enough, since the offsets in it count from the start of the blob
    // and what they name stays where it is. The old place is zeroed but remains as a gap. The two
    // ranges must not overlap, which holds because the array is taken before the record.
    std::memcpy(&blob.mBytes[to], &blob.mBytes[from], size);
    std::memset(&blob.mBytes[from], 0, size);
}

// Arrays the header names that no layout field keeps.
struct HeaderArrays
{
    // Each of these is 0 when the world has none of the kind.
    uint32_t mFogs;
    uint32_t mTints;
    uint32_t mBlooms;
    uint32_t mCloud;
    uint32_t mMaterials;
};

// Fills the space that write took at the start of the blob. It must run last, because it stores
// the file size, the static size, the block size and the offsets of everything placed before. It
// takes no space, so none of these change under it.
void writeHeader(FileBlob& blob, const WorldWriter& world, const WorldLayout& layout, uint32_t headerSize,
                 uint32_t blockSize, const HeaderArrays& arrays)
{
    // A negative mMaxResidentChunks means that all chunks may be resident, while 0 is a real value
    // and is kept.
    const int resident = world.mMaxResidentChunks >= 0 ? world.mMaxResidentChunks : int(world.mChunks.size());
    // The counts of sky boxes and, below, of fogs repeat the choice made in write, where given
    // records win over a plain number. The two places must agree, or the header would count
    // records that were not written.
    const int skyBoxes = world.maSkyBox.empty() ? world.mSkyBoxes : int(world.maSkyBox.size());
    blob.bytes(Header::scMagic, {'W', 'I', 'I', 'W'});
    blob.u32(Header::scVersion, 2);
    blob.u32(Header::scAlignment, world.mAlignment);
    blob.u32(Header::scFileSize, layout.mFileSize);
    blob.u32(Header::scHeaderSize, headerSize);
    blob.u32(Header::scStaticSize, layout.mStaticSize);
    // The streaming size and the chunk size are both the block size from writeChunks, which is
    // large enough for the biggest chunk.
    blob.u32(Header::scStreamingSize, blockSize);
    blob.u32(Header::scChunkCount, count32(world.mChunks.size()));
    blob.u32(Header::scChunkSize, blockSize);
    blob.u32(Header::scMaxResidentChunks, uint32_t(resident));
    blob.u32(Header::scSectorCount, count32(world.mSectors.size()));
    blob.u32(Header::scPortalCount, count32(world.mPortals.size()));
    blob.u32(Header::scFogCount, uint32_t(world.maFogRecords.empty() ? world.mFogs : int(world.maFogRecords.size())));
    blob.u32(Header::scSkyBoxCount, uint32_t(skyBoxes));
    blob.u32(Header::scDummyCount, count32(world.mDummies.size()));
    blob.u32(Header::scStaticTextureCount, count32(world.mTextures.size()));
    blob.u32(Header::scInstanceCount, count32(world.mInstances.size()));
    blob.u32(Header::scDefinitionCount, count32(world.mDefinitions.size()));
    blob.u32(Header::scCollisionMaterialCount, uint32_t(world.mCollisionMaterials));
    blob.u32(Header::scStaticInstanceDataCount, count32(world.mStaticInstanceData.size()));
    blob.u32(Header::scStaticDefinitionDataCount, count32(world.mStaticDefinitionData.size()));
    blob.u32(Header::scSectorTable, layout.mSectorTable);
    blob.u32(Header::scPortals, layout.mPortals);
    blob.u32(Header::scFogs, arrays.mFogs);
    blob.u32(Header::scTints, arrays.mTints);
    blob.u32(Header::scBlooms, arrays.mBlooms);
    blob.u32(Header::scSkyBoxTable, layout.mSkyBoxTable);
    blob.u32(Header::scOptions, layout.mOptions);
    blob.u32(Header::scRain, layout.mRain);
    blob.u32(Header::scCloud, arrays.mCloud);
    blob.u32(Header::scStreamingInfo, layout.mStreamingInfo);
    blob.u32(Header::scDummies, layout.mDummies);
    blob.u32(Header::scTexturePool, layout.mTexturePool);
    blob.u32(Header::scInstances, layout.mInstances);
    blob.u32(Header::scDefinitions, layout.mDefinitions);
    blob.u32(Header::scCollisionMaterials, arrays.mMaterials);
    blob.u32(Header::scStaticInstanceData, layout.mStaticInstanceData);
    blob.u32(Header::scStaticDefinitionData, layout.mStaticDefinitionData);
    blob.vector(Header::scSunColor, world.maSunColor);
    blob.vector(Header::scSunDirection, world.maSunDirection);
    blob.vector(Header::scAmbientColor, world.maAmbientColor);
    blob.u32(Header::scStreamedTextureCount, uint32_t(world.mStreamedTextureIds));
}

// The dummies, texture pool, instances and definitions.
void writePlacedRecords(FileBlob& blob, const WorldWriter& world, WorldLayout& layout)
{
    // Takes the whole array before its records are filled, as the pool, the instances and the
    // definitions below do, because images and animation headers are taken while the records are
    // written. An empty list leaves its layout offset at 0.
    layout.mDummies = world.mDummies.empty() ? 0 : blob.take(Dummy::scSize * count32(world.mDummies.size()));
    for (size_t d = 0; d < world.mDummies.size(); ++d)
    {
        writeDummy(blob, layout.mDummies + Dummy::scSize * uint32_t(d), world, world.mDummies[d]);
    }
    if (!world.mTextures.empty())
    {
        layout.mTexturePool = blob.take(ShaderTex::scSize * count32(world.mTextures.size()));
        for (size_t t = 0; t < world.mTextures.size(); ++t)
        {
            writeShaderTex(blob, layout.mTexturePool + ShaderTex::scSize * uint32_t(t), world.mTextures[t]);
        }
    }
    layout.mInstances = world.mInstances.empty() ? 0 : blob.take(Instance::scSize * count32(world.mInstances.size()));
    for (size_t i = 0; i < world.mInstances.size(); ++i)
    {
        writeInstance(blob, layout.mInstances + Instance::scSize * uint32_t(i), world.mInstances[i]);
    }
    layout.mDefinitions =
        world.mDefinitions.empty() ? 0 : blob.take(Definition::scSize * count32(world.mDefinitions.size()));
    for (size_t d = 0; d < world.mDefinitions.size(); ++d)
    {
        writeDefinition(blob, layout.mDefinitions + Definition::scSize * uint32_t(d), world.mDefinitions[d]);
    }
}

// The static streamed-data records; both arrays are taken before their
// records are written.
void writeStaticStreamedData(FileBlob& blob, const WorldWriter& world, WorldLayout& layout)
{
    // The header names these arrays by one offset and a count, so the records must lie back to
    // back. writeInstanceData and writeDefinitionData take their record at the end of the blob
    // with its data behind it, hence each record is written there and then moved into its place.
    const uint32_t instanceData =
        world.mStaticInstanceData.empty()
            ? 0
            : blob.take(InstanceStreamedData::scSize * count32(world.mStaticInstanceData.size()));
    const uint32_t definitionData =
        world.mStaticDefinitionData.empty()
            ? 0
            : blob.take(DefinitionStreamedData::scSize * count32(world.mStaticDefinitionData.size()));
    layout.mStaticInstanceData = instanceData;
    layout.mStaticDefinitionData = definitionData;
    for (size_t i = 0; i < world.mStaticInstanceData.size(); ++i)
    {
        moveRecord(blob, instanceData + InstanceStreamedData::scSize * uint32_t(i),
                   writeInstanceData(blob, world.mStaticInstanceData[i]), InstanceStreamedData::scSize);
    }
    for (size_t i = 0; i < world.mStaticDefinitionData.size(); ++i)
    {
        moveRecord(blob, definitionData + DefinitionStreamedData::scSize * uint32_t(i),
                   writeDefinitionData(blob, world.mStaticDefinitionData[i]), DefinitionStreamedData::scSize);
    }
}

// The chunks, each on pages of its own; the streaming size they need.
uint32_t writeChunks(FileBlob& blob, const WorldWriter& world, WorldLayout& layout)
{
    // The block size starts from the larger of the alignment and the requested mBlockSize, so a
    // test can ask for bigger blocks than its chunks need, but not for smaller ones.
    uint32_t blockSize = std::max(world.mAlignment, world.mBlockSize);
    for (size_t c = 0; c < world.mChunks.size(); ++c)
    {
        blob.padTo(world.mAlignment);
        const uint32_t at = blob.size();
        writeChunk(blob, world.mChunks[c]);
        // The recorded length is the size before padding; the space up to the next aligned page
        // belongs to no chunk.
        const uint32_t size = blob.size() - at;
        layout.maChunk.push_back(at);
        blob.u32(layout.maChunkInfo[c] + ChunkInfo::scOffset, at);
        blob.u32(layout.maChunkInfo[c] + ChunkInfo::scLength, size);
        // The size is rounded up to 2048 bytes and then to the world's alignment. With an
        // alignment of 4096, a chunk of 5000 bytes becomes 6144 and then 8192. The largest result
        // wins.
        blockSize = std::max(blockSize, FileBlob::align(FileBlob::align(size, 2048), world.mAlignment));
    }
    return blockSize;
}
} // namespace

// Gives code outside this unit access to the collision record writer, for a blob of its own.
uint32_t writeWorldCollisionData(FileBlob& blob, uint32_t nodeId, const std::vector<WorldTriangleDesc>& triangles)
{
    return writeCollisionData(blob, nodeId, triangles);
}

// Builds a cube with sides of 2 * `half` around the origin. `textures` follows the order of the
// faces table: ahead, behind, right, left, up, down.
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
            // Joins position and texture corner in the order writeSkyFace stores them. Vertex 1 of
            // the face ahead becomes (h, h, h, 1, 0).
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

// The translation sits in elements 12 to 14 of the sixteen; the rest is the identity.
WorldMatrix worldTranslation(float x, float y, float z)
{
    WorldMatrix m = worldIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Builds a row of sectors along x, each with one root node that serves both trees, and a portal
// between neighbours. chain(3) gives sectors centred at x = 0, 10 and 20, with portals 100 and 101
// at x = 5 and 15. With fewer than two sectors there are no portals.
WorldWriter WorldWriter::chain(int sectors)
{
    WorldWriter writer;
    for (int s = 0; s < sectors; ++s)
    {
        WorldSectorDesc sector;
        sector.mName = "Sector" + std::to_string(s);
        WorldNodeDesc root;
        root.mId = worldNodeId(s, 0);
        // Sectors are 10 wide and touch: sector 0 spans -5 to 5 and sector 1 spans 5 to 15, so the
        // portal at 5 lies on their common side.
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
        // Sectors list portals by their index in mPortals, not by mId. Portal `s` is pushed in
        // step `s`, so `s` is that index, and both neighbours list it.
        writer.mSectors[size_t(s)].mPortals.push_back(s);
        writer.mSectors[size_t(s) + 1].mPortals.push_back(s);
    }
    return writer;
}

// Adds a portal with the same sector on both sides and a destination on side 0 only; side 1 has
// -1. It stands across x like the portals of chain and faces -x too. The sector must already
// exist.
void WorldWriter::addTeleportal(int sector, float x, int destination, int arrivalSide)
{
    WorldPortalDesc tele;
    tele.mFlags = 1;
    tele.maSector = {sector, sector};
    tele.maCorner = {{{x, 1, 0}, {x, -1, 0}, {x, -1, 2}, {x, 1, 2}}};
    tele.mMatrix = worldTranslation(x, 0.0f, 0.0f);
    tele.maDestination = {destination, -1};
    tele.maArrivalSide = {arrivalSide, 0};
    // The index is read before the portal is pushed, so the size is the place it is about to get.
    // The sector lists it once, though it is on both sides.
    mSectors[size_t(sector)].mPortals.push_back(int(mPortals.size()));
    mPortals.push_back(tele);
}

// Builds the whole image. The order of the steps sets the order in the file, and later steps use
// offsets that earlier ones left in the layout. `layoutOut` may be null; otherwise it receives
// those offsets, with which a test can find or alter records.
std::vector<uint8_t> WorldWriter::write(WorldLayout* layoutOut) const
{
    WorldLayout layout;
    FileBlob blob;
    const uint32_t headerSize = FileBlob::align(Header::scSize, mAlignment);
    // The header's space is taken first, since writeHeader writes at offsets from the start of the
    // blob. It also means that no later record lies at offset 0, so 0 can stand for absent.
    blob.take(headerSize, 1);

    layout.mSectorTable = blob.take(4 * count32(mSectors.size()));
    for (size_t s = 0; s < mSectors.size(); ++s)
    {
        writeSector(blob, layout, s, mSectors[s]);
    }
    layout.mPortals = mPortals.empty() ? 0 : blob.take(Portal::scSize * count32(mPortals.size()));
    for (size_t p = 0; p < mPortals.size(); ++p)
    {
        writePortal(blob, layout.mPortals + Portal::scSize * uint32_t(p), mPortals[p]);
    }
    // For fogs, blooms, tints and sky boxes alike, given records decide the count, and the plain
    // number is used only when there are none; it then yields zeroed records, or empty boxes.
    const int fogCount = maFogRecords.empty() ? mFogs : int(maFogRecords.size());
    const int bloomCount = maBloomRecords.empty() ? mBlooms : int(maBloomRecords.size());
    const uint32_t fogs = fogCount ? blob.take(Fog::scSize * uint32_t(fogCount)) : 0;
    const int tintCount = maTintColors.empty() ? mTints : int(maTintColors.size());
    const uint32_t tints = tintCount ? blob.take(Tint::scSize * uint32_t(tintCount)) : 0;
    for (size_t t = 0; t < maTintColors.size(); ++t)
    {
        blob.u32(tints + Tint::scSize * uint32_t(t), maTintColors[t]);
    }
    const uint32_t blooms = bloomCount ? blob.take(Bloom::scSize * uint32_t(bloomCount)) : 0;
    for (const auto& [at, records] : {std::pair{fogs, &maFogRecords}, std::pair{blooms, &maBloomRecords}})
    {
        for (size_t r = 0; r < records->size(); ++r)
        {
            // Fog and bloom records are both given as eight raw words, so one loop copies both
            // kinds without naming their fields.
            for (uint32_t w = 0; w < 8; ++w)
            {
                blob.u32(at + Fog::scSize * uint32_t(r) + 4 * w, (*records)[r][w]);
            }
        }
    }
    const int skyBoxes = maSkyBox.empty() ? mSkyBoxes : int(maSkyBox.size());
    if (skyBoxes > 0)
    {
        writeSkyBoxes(blob, layout, skyBoxes, maSkyBox);
    }
    if (mHasOptions)
    {
        layout.mOptions = writeOptions(blob, mOptions);
    }
    // A kind of 0 still writes a rain record; only a negative one leaves it out.
    if (mRainKind >= 0)
    {
        layout.mRain = writeRain(blob, mRainKind);
    }
    const uint32_t cloud = mCloud ? blob.take(64) : 0;
    if (!mChunks.empty())
    {
        writeStreamingInfo(blob, layout, mChunks.size());
    }
    writePlacedRecords(blob, *this, layout);
    const uint32_t materials =
        mCollisionMaterials ? blob.take(CollisionMaterial::scSize * uint32_t(mCollisionMaterials)) : 0;
    writeStaticStreamedData(blob, *this, layout);
    // The static part ends on an aligned boundary, and its size includes this padding, so the
    // first chunk begins exactly at mStaticSize. Everything static has to be taken before this
    // point.
    blob.padTo(mAlignment);
    layout.mStaticSize = blob.size();

    const uint32_t blockSize = writeChunks(blob, *this, layout);
    // Pads behind the last chunk too, so the file size is a multiple of the alignment.
    blob.padTo(mAlignment);
    layout.mFileSize = blob.size();
    writeHeader(blob, *this, layout, headerSize, blockSize, {fogs, tints, blooms, cloud, materials});
    if (layoutOut)
    {
        *layoutOut = layout;
    }
    return blob.mBytes;
}

// Compresses the same image that write returns. The offsets in `layout` refer to the uncompressed
// image, not to the bytes returned here.
std::vector<uint8_t> WorldWriter::writeCompressed(WorldLayout* layout) const
{
    return writeCompressedFile(scWorldZLibTag, write(layout));
}

// Returns the index of the new edge, which continueFrom and leadInto accept as their starting
// point. Edges are only appended here, so earlier indexes stay valid.
int WorldLedgeNetwork::add(const std::array<float, 3>& a, const std::array<float, 3>& b, uint32_t flags)
{
    maEdge.push_back({a, b, flags});
    return int(maEdge.size()) - 1;
}

namespace
{
// The horizontal unit direction of a ledge, turned counter-clockwise.
std::array<float, 2> ledgeDirection(const WorldEdgeDesc& e, float degrees)
{
    // Only x and y count, so a sloping ledge gives the direction of its projection on the ground.
    // An edge along +x turned by 90 degrees gives (0, 1).
    const float dx = e.maB[0] - e.maA[0], dy = e.maB[1] - e.maA[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    // A vertical edge has no horizontal length and falls back to +x, which avoids a division by
    // zero and gives continueFrom and leadInto a defined direction.
    const float ux = length > 0.0f ? dx / length : 1.0f, uy = length > 0.0f ? dy / length : 0.0f;
    const float r = degrees * 3.14159265f / 180.0f;
    return {ux * std::cos(r) - uy * std::sin(r), ux * std::sin(r) + uy * std::cos(r)};
}
} // namespace

// Appends a level edge that starts where edge `from` ends, turned by `degrees` from its direction.
// From (0, 0, 2)-(1, 0, 2) with length 2 and 90 degrees comes (1, 0, 2)-(1, 2, 2). The shared end
// point is copied exactly, so the two edges meet without rounding error. An index out of range
// throws from at().
int WorldLedgeNetwork::continueFrom(int from, float length, float degrees, uint32_t flags)
{
    const WorldEdgeDesc base = maEdge.at(size_t(from));
    const std::array<float, 2> d = ledgeDirection(base, degrees);
    return add(base.maB, {base.maB[0] + d[0] * length, base.maB[1] + d[1] * length, base.maB[2]}, flags);
}

// The reverse of continueFrom: the new edge ends where edge `to` begins and runs straight in its
// direction. Into (0, 0, 2)-(1, 0, 2) with length 2 comes (-2, 0, 2)-(0, 0, 2). It is appended
// too, so its index is higher than that of the edge it leads into.
int WorldLedgeNetwork::leadInto(int to, float length, uint32_t flags)
{
    const WorldEdgeDesc base = maEdge.at(size_t(to));
    const std::array<float, 2> d = ledgeDirection(base, 0.0f);
    return add({base.maA[0] - d[0] * length, base.maA[1] - d[1] * length, base.maA[2]}, base.maA, flags);
}

// The edge runs upwards from `foot` for a positive height, so continueFrom starts at its top,
// heading along +x before the turn is applied.
int WorldLedgeNetwork::vertical(const std::array<float, 3>& foot, float height, uint32_t flags)
{
    return add(foot, {foot[0], foot[1], foot[2] + height}, flags);
}
