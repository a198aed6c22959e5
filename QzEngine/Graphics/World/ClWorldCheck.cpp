/*
 * Checks the offsets, counts and indices of a world's static part and of its streamed chunks, so
 * that the fix-up and the loops that follow stay inside the data. staticPart and chunk walk from a
 * table down to the records it names and stop at the first one refused. Claimed records are marked
 * in a bitmap, one bit per four-byte word, which refuses overlaps, cycles and records reached
 * twice. Other data is only tested for its place. staticPart also sets the sector count and the
 * instance and definition tables that streamed records are judged by, so those must be in place
 * before a chunk is checked.
 */
#include "QzEngine/Graphics/World/ClWorldCheck.h"

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"

#include <cstring>

#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// Sizes in bytes of records handled here as raw bytes. They turn a count into a length: three
// hanging edges take 3 * 64 = 192 bytes. Each must match the layout in the file, or the range
// tests cover the wrong bytes.
constexpr uint32_t scHangingEdgeSize = 64;
constexpr uint32_t scCollisionMaterialSize = 96;
// A track with 12 rotation and 12 translation frames needs 120 and 96 bytes with these two sizes.
constexpr uint32_t scQuatFrameSize = 10;
constexpr uint32_t scTransFrameSize = 8;
// nodeInstance reads two words inside these records, at 64 and 68 for geometry and at 128 and 132
// for grass, so the sizes may not drop below 72 and 136.
constexpr uint32_t scGeometryInstanceSize = 80;
constexpr uint32_t scGrassInstanceSize = 144;

// -1 means no sector. With a count of 4 the accepted values are -1 to 3.
bool sectorOrNone(int sector, int count)
{
    return sector >= -1 && sector < count;
}
} // namespace

// Looks for a zero byte within the fixed field only, so a name that fills the whole field is
// refused: a field of n bytes holds at most n - 1 characters. Later string calls rely on this to
// stop inside the record.
bool QzTerminated(const char* text, uint32_t size)
{
    return std::memchr(text, 0, size) != nullptr;
}

// Gives a pointer to count records of the given size, or nullptr if they do not lie wholly in the
// view. Nothing is claimed, so the same bytes may be asked for again. A count of zero at a good
// offset still gives a non-null pointer.
uint8_t* ClWorldCheck::bytes(uint32_t offset, int64_t count, uint32_t size) const
{
    // A position of zero counts as a refusal. The sign of the count is tested before the cast to
    // uint64_t, where -1 would become a huge number.
    const uint32_t at = mCheck.offset(offset);
    if (at == 0 || count < 0 || at >= mCheck.size() || !mCheck.inside(at, uint64_t(count), size))
    {
        return nullptr;
    }
    return mCheck.view().base() + at;
}

// Marks a range as owned by one record, or returns false if a word of it is already taken. Whole
// words are marked: 10 bytes at mLo + 8 take words 2 to 4, which is 12 bytes, so the next record
// has to start at mLo + 20 or later.
bool ClWorldCheck::claim(uint32_t offset, uint32_t size)
{
    // The sum is made in 64 bits because an offset near the top of the 32-bit range would wrap
    // round and pass the test against mHi. A size of zero is refused, since the size - 1 below
    // would underflow.
    if (offset % 4 != 0 || offset < mLo || size == 0 || uint64_t(offset) + size > mHi)
    {
        return false;
    }
    const uint32_t first = (offset - mLo) / 4;
    const uint32_t last = (offset - mLo + size - 1) / 4;
    // All words are tested before one is set, so a refused claim leaves the bitmap as it was.
    for (uint32_t word = first; word <= last; ++word)
    {
        if (mpClaims[word / 32] & (1u << (word % 32)))
        {
            return false;
        }
    }
    for (uint32_t word = first; word <= last; ++word)
    {
        mpClaims[word / 32] |= 1u << (word % 32);
    }
    return true;
}

// Combines the range test with the claim, for arrays the caller needs to own alone.
uint8_t* ClWorldCheck::claimArray(uint32_t offset, int64_t count, uint32_t size)
{
    uint8_t* records = bytes(offset, count, size);
    // bytes runs first, so a negative or oversized count is gone before it is narrowed to 32 bits.
    // An empty array skips the claim, which would refuse a size of zero, and so owns no words.
    if (!records || (count > 0 && !claim(offset, uint32_t(count) * size)))
    {
        return nullptr;
    }
    return records;
}

// For tables that are only read. They may overlap each other, as when two sectors use one list,
// but not a claimed record. That cannot be decided here, because a later claim may still land on
// the range, so it is noted for readOnlyIntact.
const uint8_t* ClWorldCheck::readOnly(uint32_t offset, int64_t count, uint32_t size)
{
    const uint8_t* records = bytes(offset, count, size);
    if (records && count > 0)
    {
        maReadOnly.emplace_back(offset, uint32_t(count) * size);
    }
    return records;
}

// Compares each noted range with the bitmap. It gives a full answer only once the last claim has
// been made, which is why staticPart calls it as its final step.
bool ClWorldCheck::readOnlyIntact() const
{
    for (const auto& [offset, size] : maReadOnly)
    {
        // Both ends are widened to whole words, as in claim: 4 bytes at mLo + 6 touch words 1 and
        // 2, and a claim on either one counts as shared.
        const uint32_t first = (offset - mLo) / 4;
        const uint32_t last = (offset - mLo + size - 1) / 4;
        for (uint32_t word = first; word <= last; ++word)
        {
            if (mpClaims[word / 32] & (1u << (word % 32)))
            {
                return mCheck.fail("table at 0x%x shares bytes with a record the fix-up writes", offset);
            }
        }
    }
    return true;
}

// Follows one sky box from its table of face offsets to each face's shader instance, pass list and
// vertices. The first three are claimed, so two faces cannot use the same instance or pass list.
bool ClWorldCheck::skyBox(uint32_t offset)
{
    const auto* faces = claimed<QzBE<uint32_t>>(offset, ClSkyBox::scFaces);
    if (!faces)
    {
        return mCheck.fail("sky box at 0x%x outside the static part or shared", offset);
    }
    for (int f = 0; f < ClSkyBox::scFaces; ++f)
    {
        // A face offset of zero means the face is absent, which is allowed.
        if (faces[f] == 0)
        {
            continue;
        }
        const auto* instance = claimed<ClShaderInstance>(faces[f]);
        // A missing instance becomes -1 passes, so the test below handles it together with a
        // negative count. Zero passes are accepted and the list offset is then not looked at.
        const int passes = instance ? int(instance->mNumPasses) : -1;
        const ClShaderPass* list = passes > 0 ? claimed<ClShaderPass>(instance->mpPasses.raw(), passes) : nullptr;
        if (passes < 0 || (passes > 0 && !list))
        {
            return mCheck.fail("sky box at 0x%x: face %d has a bad instance or pass list", offset, f);
        }
        for (int p = 0; p < passes; ++p)
        {
            const uint32_t vertices = list[p].mpRenderData.raw();
            // The vertices are only tested for their place and not claimed, so several passes or
            // faces may use the same block.
            if (vertices != 0 && !bytes(vertices, 1, ClSkyBox::scFaceVertexBytes))
            {
                return mCheck.fail("sky box at 0x%x: face %d's vertices lie outside", offset, f);
            }
        }
    }
    return true;
}

// Checks a draw node and, by recursion, the nodes below it. Claiming each node on entry makes a
// loop or a subtree with two parents fail at the second visit.
bool ClWorldCheck::drawTree(uint32_t offset, int depth)
{
    const ClWorldNode* node = claimed<ClWorldNode>(offset);
    if (!node)
    {
        return mCheck.fail("draw node at 0x%x outside the file or shared", offset);
    }
    const int children = node->mChildCount;
    // The depth limit bounds the recursion, which a long chain of distinct nodes could otherwise
    // drive as deep as the file is large. The root is depth 0, so at most scMaxTreeDepth levels
    // pass.
    if (depth >= scMaxTreeDepth || children < 0 || children > ClWorldNode::scMaxChildren)
    {
        return mCheck.fail("draw node at 0x%x: %d children at depth %d", offset, children, depth);
    }
    // The slot tables are cleared by the fix-up and filled by chunks: they are
    // written, so they may not share bytes with any other record.
    if ((node->mpGeometrySlots.raw() && !claimed<uint32_t>(node->mpGeometrySlots.raw(), node->mGeometrySlotCount)) ||
        (node->mpGrassSlots.raw() && !claimed<uint32_t>(node->mpGrassSlots.raw(), node->mGrassSlotCount)) ||
        node->mGeometrySlotCount < 0 || node->mGrassSlotCount < 0 || !optional(node->mpNode64.raw()) ||
        !optional(node->mpNode72.raw()))
    {
        return mCheck.fail("draw node at 0x%x: slots or node offsets outside the file or shared", offset);
    }
    // Every slot is visited, not just the first mChildCount. An empty slot within the count is
    // allowed, but a filled slot past it is refused: with a count of 2, slot 2 and those after it
    // have to be zero.
    for (int i = 0; i < ClWorldNode::scMaxChildren; ++i)
    {
        const uint32_t child = node->mapChild[i].raw();
        if (child && (i >= children || !drawTree(child, depth + 1)))
        {
            // When a child's own check failed it has already reported the reason, so only false is
            // passed up.
            return i >= children ? mCheck.fail("draw node at 0x%x: child %d past its count", offset, i) : false;
        }
    }
    return true;
}

// Works like drawTree, with the extra rule that each node names the node it was reached from. The
// caller hands in that offset, and zero for the root, so a root with a parent is refused.
bool ClWorldCheck::collisionTree(uint32_t offset, uint32_t parent, int depth)
{
    const ClWorldCollisionNode* node = claimed<ClWorldCollisionNode>(offset);
    if (!node)
    {
        return mCheck.fail("collision node at 0x%x outside the file or shared", offset);
    }
    const int children = node->mChildNodeCount;
    if (depth >= scMaxTreeDepth || children < 0 || children > ClWorldCollisionNode::scMaxChildren)
    {
        return mCheck.fail("collision node at 0x%x: %d children at depth %d", offset, children, depth);
    }
    // Registration climbs the parents: each must be the node above.
    if (node->mpParentNode.raw() != parent)
    {
        return mCheck.fail("collision node at 0x%x: parent 0x%x, not 0x%x", offset, node->mpParentNode.raw(), parent);
    }
    // The edge data hangs off the node and is claimed with it, so two nodes cannot point at one
    // block.
    if (node->mpHangingEdgeData.raw() && !hangingEdgeData(node->mpHangingEdgeData.raw()))
    {
        return false;
    }
    for (int i = 0; i < ClWorldCollisionNode::scMaxChildren; ++i)
    {
        const uint32_t child = node->mapChildNode[i].raw();
        if (child && (i >= children || !collisionTree(child, offset, depth + 1)))
        {
            return i >= children ? mCheck.fail("collision node at 0x%x: child %d past its count", offset, i) : false;
        }
    }
    return true;
}

// Used for collision nodes, definition sub-objects and chunk tables alike. An edge count above
// zero needs an edge offset, while an offset with a count of zero only has to point inside the
// data.
bool ClWorldCheck::hangingEdgeData(uint32_t offset)
{
    const ClHangingEdgeData* data = claimed<ClHangingEdgeData>(offset);
    if (!data || (data->mpEdge.raw() && !claimArray(data->mpEdge.raw(), data->mEdgeCount, scHangingEdgeSize)) ||
        data->mEdgeCount < 0 || (data->mEdgeCount > 0 && !data->mpEdge.raw()))
    {
        return mCheck.fail("hanging edge data at 0x%x outside the file or shared", offset);
    }
    return true;
}

// The record is claimed but its triangles are only tested for their place, so they take no words
// in the bitmap. With a count of zero the triangle offset is not examined.
bool ClWorldCheck::collisionData(uint32_t offset)
{
    const ClWorldCollisionData* data = claimed<ClWorldCollisionData>(offset);
    if (!data || data->mCollisionTriangleCount < 0 ||
        (data->mCollisionTriangleCount > 0 &&
         !array<ClCollisionTriangle>(data->mpCollisionTriangle.raw(), data->mCollisionTriangleCount)))
    {
        return mCheck.fail("collision data at 0x%x: triangles outside the file", offset);
    }
    return true;
}

// Checks what one pass points at: its parameter block, its render data with the display list and,
// for vertex-animated custom passes, the vertices themselves. The pass record belongs to a list
// that drawData has already claimed.
bool ClWorldCheck::shaderPass(const ClShaderPass& pass)
{
    const uint32_t renderId = pass.mFnRender;
    const uint32_t extraSize = pass.mExtraDataSize;
    const uint32_t extra = pass.mpExtraData.raw();
    // Offset and size have to agree: an offset of zero goes only with a size of zero. This lets
    // the size test further down also prove that the parameters exist.
    if ((extra != 0 && !bytes(extra, extraSize, 1)) || (extra == 0 && extraSize != 0))
    {
        return mCheck.fail("pass extra data at 0x%x (%u bytes) outside the file", extra, extraSize);
    }
    const ClRenderData* data = nullptr;
    if (pass.mpRenderData.raw())
    {
        data = claimed<ClRenderData>(pass.mpRenderData.raw());
        // The display list offset counts from the render data record: a record at 0x2000 with 0x40
        // has its list at 0x2040. The sum is kept in 64 bits, so one that passes 0xFFFFFFFF is
        // refused and not wrapped to a low offset.
        const uint64_t list = data ? uint64_t(pass.mpRenderData.raw()) + data->mDisplayList.get() : 0;
        if (!data || list > 0xFFFFFFFFu || !bytes(uint32_t(list), data->mDisplayListSize, 1))
        {
            return mCheck.fail("render data at 0x%x: display list outside the file", pass.mpRenderData.raw());
        }
    }
    // The render function decides how many parameter bytes the draw reads. The custom and foliage
    // functions have a fixed minimum, and other ids need none. A render function that reads
    // parameters has to be added here as well.
    const uint32_t minimum =
        renderId == ClWorldDrawData::scRenderCustom ? ClWorldDrawData::scCustomStateSize
        : renderId == ClWorldDrawData::scRenderFoliage || renderId == ClWorldDrawData::scRenderFoliageSpecular
            ? uint32_t(sizeof(ClWorldDrawData::ClFoliageParameters))
            : 0;
    if (extraSize < minimum || (renderId == ClWorldDrawData::scRenderCustom && extraSize % 4 != 0))
    {
        return mCheck.fail("pass with render function 0x%x: %u bytes of parameters, needs %u", renderId, extraSize,
                           minimum);
    }
    if (renderId != ClWorldDrawData::scRenderCustom)
    {
        return true;
    }
    // The minimum size was tested above, so reading word 17, at bytes 68 to 71 of the state, stays
    // within the block. A value below 1 means no vertex animation, and there is nothing more to
    // check.
    const auto* state = at<ClWorldDrawData::ClCustomRenderState>(extra);
    if (int32_t(state->maWord[17].get()) < 1)
    {
        return true;
    }
    // Vertex-animated: the vertices the draw sends, each naming a row of the
    // 8-row phase table.
    const uint32_t count = data ? data->maCarrier[3] & 0xFFFF : 0;
    // The vertices are read from where the display list starts. An animated pass without render
    // data gives nullptr here and is refused.
    const auto* vertices =
        data ? array<ClWorldDrawData::ClAnimatedVertex>(pass.mpRenderData.raw() + data->mDisplayList, count) : nullptr;
    if (!vertices)
    {
        return mCheck.fail("animated pass: %u vertices outside the file", count);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // The row is signed in the file, so both ends are tested. A negative one would index in
        // front of the table.
        const int32_t row = vertices[i].mIndex;
        if (row < 0 || row >= ClWorldDrawData::scAnimTableSize)
        {
            return mCheck.fail("animated pass: vertex %u names phase row %d", i, row);
        }
    }
    return true;
}

// Checks a draw data record and everything below it: the table of instance offsets, each shader
// instance, its pass list and each pass. Instances and lists are claimed, so each may be named
// only once.
bool ClWorldCheck::drawData(uint32_t offset)
{
    const ClWorldDrawData* data = claimed<ClWorldDrawData>(offset);
    const QzBE<uint32_t>* instances = data && data->mNumInstances > 0
                                          ? claimed<QzBE<uint32_t>>(data->mpInstances.raw(), data->mNumInstances)
                                          : nullptr;
    if (!data || data->mNumInstances < 0 || (data->mNumInstances > 0 && !instances) ||
        !sectorOrNone(data->getSectorIndex(), mSectorCount))
    {
        return mCheck.fail("draw data at 0x%x outside the file or of no sector", offset);
    }
    for (int i = 0; i < data->mNumInstances; ++i)
    {
        const ClShaderInstance* instance = claimed<ClShaderInstance>(instances[i]);
        // -1 stands for an instance that could not be claimed. The limit scMaxPasses is applied
        // before the list is claimed, so an oversized count never marks words in the bitmap.
        const int count = instance ? int(instance->mNumPasses) : -1;
        const ClShaderPass* passes =
            count > 0 && count <= scMaxPasses ? claimed<ClShaderPass>(instance->mpPasses.raw(), count) : nullptr;
        if (!instance || count < 0 || count > scMaxPasses || (count > 0 && !passes))
        {
            return mCheck.fail("draw data at 0x%x: shader instance %d outside the file", offset, i);
        }
        for (int p = 0; p < count; ++p)
        {
            if (!shaderPass(passes[p]))
            {
                return false;
            }
        }
    }
    return true;
}

// Checks the data that arrives for one placed instance: the draw data of its sub-objects and its
// animations with their box frames.
bool ClWorldCheck::instanceStreamedData(uint32_t offset)
{
    const ClWorld::ClInstanceStreamedData* data = claimed<ClWorld::ClInstanceStreamedData>(offset);
    if (!data)
    {
        return mCheck.fail("instance streamed data at 0x%x outside the file or shared", offset);
    }
    // The id is searched for in the table staticPart stored, because ids need not match positions.
    // Data for an unknown instance would have no record to attach to.
    bool found = false;
    for (int i = 0; i < mInstanceCount && !found; ++i)
    {
        found = mpInstances[i].mId == data->mInstanceId;
    }
    if (!found)
    {
        return mCheck.fail("streamed data for instance %d, which the world does not have", data->mInstanceId.get());
    }
    const QzBE<uint32_t>* subObjects =
        data->mNumSubObjects > 0 ? claimed<QzBE<uint32_t>>(data->mpSubObjects.raw(), data->mNumSubObjects) : nullptr;
    if (data->mNumSubObjects < 0 || (data->mNumSubObjects > 0 && !subObjects))
    {
        return mCheck.fail("instance %d: sub-objects outside the file", data->mInstanceId.get());
    }
    for (int i = 0; i < data->mNumSubObjects; ++i)
    {
        if (!drawData(subObjects[i]))
        {
            return false;
        }
    }
    if (data->mNumAnimations < 0)
    {
        return mCheck.fail("instance %d: %d animations", data->mInstanceId.get(), data->mNumAnimations.get());
    }
    if (data->mNumAnimations > 0)
    {
        const auto* animations = claimed<ClWorld::ClInstanceAnimation>(data->mpAnimation.raw(), data->mNumAnimations);
        if (!animations)
        {
            return mCheck.fail("instance %d: animations outside the file", data->mInstanceId.get());
        }
        for (int i = 0; i < data->mNumAnimations; ++i)
        {
            const int frames = animations[i].mBBoxFrameCount;
            // The frames are tested for their place only. An animation without frames passes
            // whatever its frame offset is.
            if (frames < 0 ||
                (frames > 0 && !array<ClWorld::ClInstanceBBoxFrame>(animations[i].mpBBoxFrame.raw(), frames)))
            {
                return mCheck.fail("instance %d: box frames outside the file", data->mInstanceId.get());
            }
        }
    }
    return true;
}

// The counterpart of instanceStreamedData for a definition: sub-objects with their collision data,
// hanging edges and compressed tracks. It depends on mpDefinitions in the same way.
bool ClWorldCheck::definitionStreamedData(uint32_t offset)
{
    const auto* data = claimed<ClWorld::ClInstanceDefinitionStreamedData>(offset);
    if (!data)
    {
        return mCheck.fail("definition streamed data at 0x%x outside the file or shared", offset);
    }
    bool found = false;
    for (int i = 0; i < mDefinitionCount && !found; ++i)
    {
        found = mpDefinitions[i].mId == data->mInstanceDefinitionId;
    }
    if (!found)
    {
        return mCheck.fail("streamed data for definition %d, which the world does not have",
                           data->mInstanceDefinitionId.get());
    }
    const int count = data->mNumSubObjects;
    const auto* subObjects =
        count > 0 ? claimed<ClWorld::ClInstanceDefinitionSubObject>(data->mpSubObjects.raw(), count) : nullptr;
    if (count < 0 || (count > 0 && !subObjects))
    {
        return mCheck.fail("definition %d: sub-objects outside the file", data->mInstanceDefinitionId.get());
    }
    for (int i = 0; i < count; ++i)
    {
        const ClWorld::ClInstanceDefinitionSubObject& sub = subObjects[i];
        // Both blocks are optional, with zero meaning absent. The helpers report their own reason,
        // so false is returned without a further message.
        if ((sub.mpCollisionData.raw() && !collisionData(sub.mpCollisionData.raw())) ||
            (sub.mpHangingEdgeData.raw() && !hangingEdgeData(sub.mpHangingEdgeData.raw())))
        {
            return false;
        }
        if (sub.mNumTracks < 0 ||
            (sub.mpTracks.raw() && !claimed<ClWorld::ClCompressedAnimationTrack>(sub.mpTracks.raw(), sub.mNumTracks)))
        {
            return mCheck.fail("definition %d: tracks outside the file", data->mInstanceDefinitionId.get());
        }
        const auto* tracks = sub.mpTracks.raw() ? at<ClWorld::ClCompressedAnimationTrack>(sub.mpTracks.raw()) : nullptr;
        for (int t = 0; tracks && t < sub.mNumTracks; ++t)
        {
            const ClWorld::ClCompressedAnimationTrack& track = tracks[t];
            // Rotation and translation frames are counted separately, and a track may lack either:
            // with a count of zero its offset is ignored. The frames are not claimed, so tracks
            // may use the same keys.
            if ((track.mRotationFrameCount &&
                 !bytes(track.mpRotationFrames.raw(), track.mRotationFrameCount, scQuatFrameSize)) ||
                (track.mTranslationFrameCount &&
                 !bytes(track.mpTranslationFrames.raw(), track.mTranslationFrameCount, scTransFrameSize)))
            {
                return mCheck.fail("definition %d: track frames outside the file", data->mInstanceDefinitionId.get());
            }
        }
    }
    return true;
}

// Zero means no image and passes. Otherwise mSize, counted from the record's start, has to end by
// mHi: at 0x7000 with mHi at 0x8000 up to 0x1000 bytes fit. Subtracting from mHi avoids a sum that
// could wrap.
bool ClWorldCheck::image(uint32_t offset)
{
    const ClImageWii* record = offset ? at<ClImageWii>(offset) : nullptr;
    return offset == 0 || (record && record->mSize <= mHi - offset);
}

// Claims the texture entry but not its images, so entries may name the same image. Chunks pass
// onlyFirst as true and have tex0 tested alone, while the static pool has all three tested.
bool ClWorldCheck::texture(uint32_t offset, bool onlyFirst)
{
    const ClShaderTex* texture = claimed<ClShaderTex>(offset);
    if (!texture || !image(texture->tex0.raw()) ||
        (!onlyFirst && (!image(texture->tex1.raw()) || !image(texture->tex2.raw()))))
    {
        return mCheck.fail("texture at 0x%x: images outside the file, or the entry shared", offset);
    }
    return true;
}

// Handles geometry and grass instances with one routine: they differ in size and in where the draw
// data offset lies, and the sector word follows that offset directly in both.
bool ClWorldCheck::nodeInstance(uint32_t offset, uint32_t size, uint32_t drawDataField)
{
    const uint8_t* record = claimArray(offset, 1, size);
    if (!record)
    {
        return mCheck.fail("node instance at 0x%x outside the file or shared", offset);
    }
    const uint32_t data = QzReadBE32(record + drawDataField);
    // The sector is the upper half of the word. The cast to int32_t comes before the shift to keep
    // the sign: 0xFFFF0000 gives -1, no sector, and 0x00030000 gives 3.
    const int sector = int32_t(QzReadBE32(record + drawDataField + 4)) >> 16;
    if (!optional(data) || !sectorOrNone(sector, mSectorCount))
    {
        return mCheck.fail("node instance at 0x%x: draw data outside the file or of no sector", offset);
    }
    // The instance's fix-up walks its draw data as the chunk's own.
    return data == 0 || drawData(data);
}

// Checks one streamed chunk. Its leading table holds a count and an offset for each kind of
// record, and each entry goes to the check for its kind. Offsets in a chunk count from the start
// of the file, so mLo is subtracted to index the view.
bool ClWorldCheck::chunk(uint32_t offset)
{
    using Entry = ClWorld::ClStreamingEntry;
    // The range starts with the chunk's table.
    const Entry* entry = mCheck.view().at<Entry>(offset - mLo);
    // The table is claimed before anything else, so no record of the chunk can be laid over it.
    if (offset != mLo || !entry || !claim(offset, sizeof(Entry)))
    {
        return mCheck.fail("chunk at 0x%x smaller than its table", offset);
    }
    for (int a = 0; a < Entry::eArrayCount; ++a)
    {
        const int count = entry->maCount[a];
        // The array of offsets is claimed as well, separately from the records it names.
        const QzBE<uint32_t>* items = count > 0 ? claimed<QzBE<uint32_t>>(entry->mapArray[a].raw(), count) : nullptr;
        if (count < 0 || (count > 0 && !items))
        {
            return mCheck.fail("chunk at 0x%x: %d entries of table %d outside the chunk", offset, count, a);
        }
        for (int i = 0; i < count; ++i)
        {
            const uint32_t item = items[i];
            // A table without a case in the switch would pass with its entries unread, so a new
            // kind of record needs a case here.
            bool good = true;
            switch (a)
            {
            case Entry::eDrawData:
                good = drawData(item);
                break;
            case Entry::eCollisionData:
                // collisionData has to succeed first, since at reads the same record again. A real
                // sector is required here, unlike in the other tables: node id 0x00050012 names
                // sector 5 and needs at least 6 sectors, and the unsigned compare refuses -1.
                good = collisionData(item) && at<ClWorldCollisionData>(item)->mNodeID >> 16 < uint32_t(mSectorCount);
                break;
            case Entry::eTextures:
                good = texture(item, true);
                break;
            case Entry::eGeometryInstances:
                good = nodeInstance(item, scGeometryInstanceSize, 64);
                break;
            case Entry::eInstanceStreamedData:
                good = instanceStreamedData(item);
                break;
            case Entry::eDefinitionStreamedData:
                good = definitionStreamedData(item);
                break;
            case Entry::eHangingEdgeData:
                // The cast keeps the sign of the upper half, so -1 is accepted here as no sector.
                good = hangingEdgeData(item) &&
                       sectorOrNone(int32_t(at<ClHangingEdgeData>(item)->mNodeID.get()) >> 16, mSectorCount);
                break;
            case Entry::eGrassInstances:
                good = nodeInstance(item, scGrassInstanceSize, 128);
                break;
            }
            if (!good)
            {
                return mCheck.fail("chunk at 0x%x: entry %d of table %d refused", offset, i, a);
            }
        }
    }
    return true;
}

// Checks the static part from the header outwards. The order matters: counts come first, then the
// arrays they size, then the records that index into those arrays, and last the comparison of
// read-only tables with all claims.
bool ClWorldCheck::staticPart(const ClWorld::ClHeader& header)
{
    const int sectorCount = header.mSectorCount;
    const int portalCount = header.mPortalCount;
    const int fogCount = header.mFogCount;
    const int skyBoxCount = header.mSkyBoxCount;
    const int chunkCount = header.mChunkCount;
    // The header takes its words first, so a record whose offset leads back into it is refused. As
    // claim rejects offsets below mLo, this needs a range that starts at zero.
    if (!claim(0, sizeof(ClWorld::ClHeader)))
    {
        return mCheck.fail("header does not fit");
    }
    // The three texture counts are added in 64 bits and limited to 0x100000 together, so the int
    // sum of the ids further down cannot overflow. The sector count is not tested here: a negative
    // one fails when the sector table is claimed.
    if (portalCount < 0 || fogCount < 0 || skyBoxCount < 0 || header.mDummyCount < 0 ||
        header.mStaticTextureCount < 0 || header.mInstanceCount < 0 || header.mInstanceDefinitionCount < 0 ||
        header.mCollisionMaterialCount < 0 || header.mStaticInstanceStreamedDataCount < 0 ||
        header.mStaticDefinitionStreamedDataCount < 0 || header.mStreamedTextureCountA < 0 ||
        header.mStreamedTextureCountB < 0 ||
        int64_t(header.mStreamedTextureCountA) + header.mStreamedTextureCountB + header.mStaticTextureCount > 0x100000)
    {
        return mCheck.fail("negative or oversized counts in the header");
    }

    // Arrays that loops run over by their header counts.
    auto* portals = claimed<ClWorld::ClPortal>(header.mpPortals.raw(), portalCount);
    auto* dummies = array<ClWorld::ClDummy>(header.mpDummies.raw(), header.mDummyCount);
    // Kept in members because the streamed data of the static part and of chunks is matched to
    // these tables by id.
    mpInstances = array<ClWorld::ClInstance>(header.mpInstances.raw(), header.mInstanceCount);
    mpDefinitions =
        claimed<ClWorld::ClInstanceDefinition>(header.mpInstanceDefinitions.raw(), header.mInstanceDefinitionCount);
    // The collision materials are noted as read-only, so a sector's own material list may point
    // into this table.
    if ((portalCount && !portals) || (header.mDummyCount && !dummies) || (header.mInstanceCount && !mpInstances) ||
        (header.mInstanceDefinitionCount && !mpDefinitions) ||
        (header.mCollisionMaterialCount &&
         !readOnly(header.mpCollisionMaterials.raw(), header.mCollisionMaterialCount, scCollisionMaterialSize)) ||
        (header.mpFogs.raw() && !array<ClWorld::ClFog>(header.mpFogs.raw(), fogCount)) ||
        !optional(header.mpTints.raw()) || !optional(header.mpBlooms.raw()) || !optional(header.mpCloudData.raw()) ||
        !optional(header.mpUnused136.raw()) ||
        (header.mpOptions.raw() && !at<ClWorld::ClWorldOptions>(header.mpOptions.raw())))
    {
        return mCheck.fail("header arrays outside the static part");
    }
    // Set before the streamed records are checked below, since the sector tests and id searches
    // there go by these three values.
    mSectorCount = sectorCount;
    mInstanceCount = header.mInstanceCount;
    mDefinitionCount = header.mInstanceDefinitionCount;
    for (int i = 0; i < header.mDummyCount; ++i)
    {
        if (!QzTerminated(dummies[i].maName, sizeof(dummies[i].maName)))
        {
            return mCheck.fail("dummy %d: name not terminated", i);
        }
    }
    for (int i = 0; i < header.mInstanceCount; ++i)
    {
        if (!QzTerminated(mpInstances[i].maName, sizeof(mpInstances[i].maName)))
        {
            return mCheck.fail("instance %d: name not terminated", i);
        }
    }
    for (int i = 0; i < header.mInstanceDefinitionCount; ++i)
    {
        const ClWorld::ClInstanceDefinition& definition = mpDefinitions[i];
        // An animation count above zero needs headers that lie inside, and their names are tested
        // like the others because they are fixed fields too.
        const int count = definition.mNumAnimations;
        const auto* animations =
            count > 0 ? array<ClWorld::ClAnimationHeader>(definition.mpAnimations.raw(), count) : nullptr;
        if (count < 0 || (count > 0 && !animations))
        {
            return mCheck.fail("definition %d: animations outside the static part", i);
        }
        for (int a = 0; a < count; ++a)
        {
            if (!QzTerminated(animations[a].maAnimName, sizeof(animations[a].maAnimName)))
            {
                return mCheck.fail("definition %d: animation %d's name not terminated", i, a);
            }
        }
    }

    // Portals.
    for (int i = 0; i < portalCount; ++i)
    {
        const ClWorld::ClPortal& portal = portals[i];
        for (int side = 0; side < 2; ++side)
        {
            const int destination = portal.maDestinationPortal[side];
            // Each side needs a real sector, but -1 is allowed as a destination for a side that
            // leads to no portal. The arrival side is tested only when there is a destination, and
            // its cast makes a negative value large, so 0 and 1 alone pass.
            if (portal.maSector[side] < 0 || portal.maSector[side] >= sectorCount || destination < -1 ||
                destination >= portalCount || (destination >= 0 && uint32_t(portal.maArrivalSide[side]) > 1))
            {
                return mCheck.fail("portal %d: side %d names sector %d, portal %d", i, side,
                                   portal.maSector[side].get(), destination);
            }
        }
        if (!optional(portal.mHeaderRelative))
        {
            return mCheck.fail("portal %d: offset outside the static part", i);
        }
    }

    // Sectors.
    const auto* table = claimed<QzBE<uint32_t>>(header.mpSectorTable.raw(), sectorCount);
    if (!table)
    {
        return mCheck.fail("sector table outside the static part");
    }
    for (int i = 0; i < sectorCount; ++i)
    {
        // Each sector is claimed, so two table entries cannot name the same record.
        const ClWorld::ClSector* sector = claimed<ClWorld::ClSector>(table[i]);
        if (!sector)
        {
            return mCheck.fail("sector %d outside the static part or shared", i);
        }
        // The stored index has to equal the position in the table, so that either one can be used
        // to find the sector.
        if (!QzTerminated(sector->maName, sizeof(sector->maName)) || sector->mSectorIndex != i)
        {
            return mCheck.fail("sector %d: name not terminated or index %d", i, sector->mSectorIndex.get());
        }
        const int tint = sector->mTintIndex;
        const int bloom = sector->mBloomIndex;
        const int fog = sector->mFogIndex;
        const int sky = sector->mSkyBoxIndex;
        const int cloud = sector->mCloudIndex;
        // Tints and blooms have no count to compare with, so the array up to and including the
        // index has to fit: tint 4 needs five records inside. The + 1 is done in 64 bits because
        // the largest int would overflow. Fogs and sky boxes are held to their counts, except that
        // sky box 0 is accepted when there are none.
        if ((tint != -1 &&
             (tint < 0 || !header.mpTints.raw() || !array<ClWorld::ClTint>(header.mpTints.raw(), int64_t(tint) + 1))) ||
            (bloom != -1 && (bloom < 0 || !header.mpBlooms.raw() ||
                             !array<ClWorld::ClBloom>(header.mpBlooms.raw(), int64_t(bloom) + 1))) ||
            (fog != -1 && (fog < 0 || fog >= fogCount || !header.mpFogs.raw())) ||
            (sky != -1 && !(sky == 0 && skyBoxCount == 0) && (sky < 0 || sky >= skyBoxCount)) ||
            (cloud != -1 && (cloud < 0 || !header.mpCloudData.raw())))
        {
            return mCheck.fail("sector %d: tint %d, bloom %d, fog %d, sky box %d or cloud %d names no record", i, tint,
                               bloom, fog, sky, cloud);
        }
        const int portalsHere = sector->mPortalCount;
        const auto* list =
            portalsHere > 0
                ? reinterpret_cast<const QzBE<int32_t>*>(readOnly(sector->mpPortalList.raw(), portalsHere, 4))
                : nullptr;
        if (portalsHere < 0 || (portalsHere > 0 && !list))
        {
            return mCheck.fail("sector %d: portal list outside the static part", i);
        }
        for (int p = 0; p < portalsHere; ++p)
        {
            if (list[p] < 0 || list[p] >= portalCount)
            {
                return mCheck.fail("sector %d: portal %d of %d", i, list[p].get(), portalCount);
            }
        }
        // A count above zero needs an offset, and an offset has to point inside the data even when
        // the count is zero.
        if (sector->mCollisionMaterialCount < 0 ||
            (sector->mpCollisionMaterials.raw() &&
             !readOnly(sector->mpCollisionMaterials.raw(), sector->mCollisionMaterialCount, scCollisionMaterialSize)) ||
            (sector->mCollisionMaterialCount > 0 && !sector->mpCollisionMaterials.raw()))
        {
            return mCheck.fail("sector %d: collision materials outside the static part", i);
        }
        if (sector->mpChunkIndexList.raw())
        {
            // The list record is claimed, while the ids it points to are only read and may be used
            // by several sectors. A record that could not be claimed gives a count of -1 and fails
            // the same test.
            const auto* chunks = claimed<ClWorld::ClStreamChunkIndexList>(sector->mpChunkIndexList.raw());
            const int count = chunks ? int(chunks->mCount) : -1;
            const auto* ids = count > 0
                                  ? reinterpret_cast<const QzBE<int32_t>*>(readOnly(chunks->mpChunkIds.raw(), count, 4))
                                  : nullptr;
            if (count < 0 || (count > 0 && !ids))
            {
                return mCheck.fail("sector %d: chunk list outside the static part or shared", i);
            }
            for (int c = 0; c < count; ++c)
            {
                if (ids[c] < 0 || ids[c] >= chunkCount)
                {
                    return mCheck.fail("sector %d: chunk %d of %d", i, ids[c].get(), chunkCount);
                }
            }
        }
        // Both trees are optional. They start at depth 0, and the collision root is given 0 as its
        // parent. The bitmap is common to all sectors, so two of them cannot use one tree.
        if ((sector->mpRootNode.raw() && !drawTree(sector->mpRootNode.raw(), 0)) ||
            (sector->mpRootCollisionNode.raw() && !collisionTree(sector->mpRootCollisionNode.raw(), 0, 0)))
        {
            return mCheck.fail("sector %d: trees refused", i);
        }
    }

    // Streaming: every chunk must lie behind the static part, start on a
    // page and fit one block.
    if (chunkCount > 0 || header.mpStreamingInfo.raw())
    {
        // The count is stored in the header and in the streaming info, and the two have to agree,
        // even when the header says zero and the info is present.
        const auto* info = claimed<ClWorld::ClStreamingInfo>(header.mpStreamingInfo.raw());
        if (!info || info->mChunkCount != chunkCount)
        {
            return mCheck.fail("streaming info missing or not for %d chunks", chunkCount);
        }
        const auto* entries = chunkCount > 0 ? claimed<QzBE<uint32_t>>(info->mpChunkInfos.raw(), chunkCount) : nullptr;
        if (chunkCount > 0 && !entries)
        {
            return mCheck.fail("chunk table outside the static part");
        }
        for (int c = 0; c < chunkCount; ++c)
        {
            const auto* chunk =
                reinterpret_cast<const ClWorld::ClChunkInfo*>(readOnly(entries[c], 1, sizeof(ClWorld::ClChunkInfo)));
            // Both values are widened to 64 bits, so offset + size cannot wrap before it is
            // compared with the file size.
            const int64_t offset = chunk ? int64_t(chunk->mOffset) : -1;
            const int64_t size = chunk ? int64_t(chunk->mSize) : -1;
            // The size is rounded up to whole 2048-byte pages before it is compared with a block:
            // 5000 bytes become (5000 + 2047) & ~2047 = 6144, so mStreamingSize has to be at least
            // 6144.
            if (!chunk || offset < header.mStaticSize || offset % header.mAlignment != 0 || size <= 0 ||
                offset + size > header.mFileSize || ((size + 2047) & ~int64_t(2047)) > header.mStreamingSize)
            {
                return mCheck.fail("chunk %d (%lld bytes at 0x%llx) outside the streamed part or larger than a block",
                                   c, (long long)size, (long long)offset);
            }
        }
    }

    // Sky boxes: offsets from the header.
    if (header.mpSkyBoxTable.raw())
    {
        const auto* sky = array<QzBE<uint32_t>>(header.mpSkyBoxTable.raw(), skyBoxCount);
        // claim refuses a size of zero, so a table without entries still takes its first word.
        if (!sky || !claim(header.mpSkyBoxTable.raw(), 4u * uint32_t(skyBoxCount ? skyBoxCount : 1)))
        {
            return mCheck.fail("sky box table outside the static part");
        }
        for (int s = 0; s < skyBoxCount; ++s)
        {
            if (!optional(sky[s]))
            {
                return mCheck.fail("sky box %d outside the static part", s);
            }
            // An entry of zero is a missing sky box and is skipped. Each of the others is claimed,
            // so two entries cannot name the same one.
            if (sky[s] != 0 && !skyBox(sky[s]))
            {
                return false;
            }
        }
    }

    // Rain.
    if (header.mpRain.raw())
    {
        const auto* rain = claimed<ClWorld::ClRain>(header.mpRain.raw());
        if (!rain || !optional(rain->mpData.raw()))
        {
            return mCheck.fail("rain record outside the static part");
        }
    }

    // Textures.
    const int textures = header.mStaticTextureCount;
    // Ids run over the static textures and both streamed groups: 100, 40 and 60 give ids 0 to 199.
    const int ids = textures + header.mStreamedTextureCountA + header.mStreamedTextureCountB;
    // The pool is only tested for its place here, because texture claims each entry in the loop.
    // Claiming the whole pool first would make every one of those claims fail.
    const auto* pool = textures > 0 ? array<ClShaderTex>(header.mpTexturePool.raw(), textures) : nullptr;
    if (textures > 0 && !pool)
    {
        return mCheck.fail("texture pool outside the static part");
    }
    for (int t = 0; t < textures; ++t)
    {
        // Entries are 16 bytes apart, so entry 2 lies 32 bytes into the pool. The stride has to
        // match the size of ClShaderTex, since pool[t] and the offset must mean the same entry.
        if (!texture(header.mpTexturePool.raw() + 16u * uint32_t(t), false) || pool[t].mIndex < 0 ||
            pool[t].mIndex >= ids)
        {
            return mCheck.fail("texture %d: id %d of %d", t, pool[t].mIndex.get(), ids);
        }
    }

    // Streamed data of the static part.
    const int instanceData = header.mStaticInstanceStreamedDataCount;
    const int definitionData = header.mStaticDefinitionStreamedDataCount;
    // As with the texture pool, the arrays are not claimed here, because the two functions below
    // claim their records one by one.
    if ((instanceData > 0 &&
         !array<ClWorld::ClInstanceStreamedData>(header.mpStaticInstanceStreamedData.raw(), instanceData)) ||
        (definitionData > 0 && !array<ClWorld::ClInstanceDefinitionStreamedData>(
                                   header.mpStaticDefinitionStreamedData.raw(), definitionData)))
    {
        return mCheck.fail("static streamed data outside the static part");
    }
    for (int d = 0; d < instanceData; ++d)
    {
        // The records are 20 bytes apart here and 12 bytes apart in the definition loop. Both
        // strides have to match the record types, or the claims would fall on the wrong bytes.
        if (!instanceStreamedData(header.mpStaticInstanceStreamedData.raw() + 20u * uint32_t(d)))
        {
            return false;
        }
    }
    for (int d = 0; d < definitionData; ++d)
    {
        if (!definitionStreamedData(header.mpStaticDefinitionStreamedData.raw() + 12u * uint32_t(d)))
        {
            return false;
        }
    }
    // This has to stay last: a claim made after it would not be compared with the read-only
    // tables.
    return readOnlyIntact();
}
