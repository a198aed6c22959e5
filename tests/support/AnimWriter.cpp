/*
 * Builds animation binaries in memory for tests by reserving each record in a growing FileBlob and
 * filling in offsets once their targets have a place. The chained AnimWriter setters only store a
 * description; write() then lays out the header, the two tables, the animation sets, the hierarchy
 * and the skeleton data, in that order. keyData() encodes one animation's keys as an image with
 * offsets from its own start, so it can stand alone or be appended behind a set. figure() and
 * fighter() supply ready descriptions. TriggerParamWriter makes the parameter records that a
 * trigger carries in mParams. write() is const, yet it records where blocks landed in the mutable
 * mOffsets.
 */
#include "support/AnimWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QzMath/ClSymbol.h"
#include "support/ImageBytes.h"

namespace
{
using namespace AnimBin;

// Packs bone indices into the 128-bit mask that segments and levels of detail share. An index must
// be below 128, since it selects one of four words; a repeated index changes nothing because the
// bits are ORed.
void writeMask(FileBlob& blob, uint32_t at, const std::vector<uint32_t>& bones)
{
    uint32_t words[4] = {0, 0, 0, 0};
    for (uint32_t b : bones)
    {
        // Bone 35 lands in word 1 as bit 3, value 8; the figure's segment {0, 3, 4} gives word 0
        // the value 0x19.
        words[b / 32] |= 1u << (b % 32);
    }
    for (uint32_t w = 0; w < 4; ++w)
    {
        blob.u32(at + 4 * w, words[w]);
    }
}

// Places the values at the blob's current end with no padding, so a caller that has just noted
// blob.size() has noted the start of this run.
uint32_t appendFloats(FileBlob& blob, const float* values, int count)
{
    const uint32_t at = blob.take(4 * uint32_t(count), 1);
    blob.floats(at, values, count);
    return at;
}

// Returns the offset of the new word, which lets callers use it as the base that later offsets
// count from.
uint32_t append32(FileBlob& blob, uint32_t value)
{
    const uint32_t at = blob.take(4, 1);
    blob.u32(at, value);
    return at;
}

// Rounds to nearest, halves away from zero, and limits the result before the cast, because
// converting a float outside the range of int16_t is undefined.
int16_t clampShort(float value)
{
    const float r = std::round(value);
    return static_cast<int16_t>(r > 32767.0f ? 32767.0f : r < -32768.0f ? -32768.0f : r);
}
} // namespace

// Packs a rotation into 8 bytes: a 16-bit word of time and sign, then x, y and z as fractions of
// 32768. The fourth component is not stored, so a reader has to derive it from unit length; the
// input must therefore be normalised.
void AnimWriter::encodeQuat(uint8_t* out, uint16_t time, const ClQuaternion& q)
{
    // The stored components are those of the quaternion with w >= 0; the sign
    // bit flips it back.
    const bool negative = q.maQuaternion[3] < 0.0f;
    // Negating all four components leaves the rotation the same, so x, y and z are stored for the
    // form whose w is not negative, and the sign bit keeps the original form recoverable.
    const float s = negative ? -1.0f : 1.0f;
    // Only 15 bits remain for the time, so it must not exceed 32767. Time 500 with a negative w is
    // stored as 0x81F4.
    QzImagePut16(out, static_cast<uint16_t>((time & 0x7FFF) | (negative ? 0x8000 : 0)));
    for (int i = 0; i < 3; ++i)
    {
        // 0.5 becomes 16384. Exactly 1.0 would become 32768, one past the largest short, and is
        // held at 32767.
        QzImagePut16(out + 2 + 2 * i, static_cast<uint16_t>(clampShort(q.maQuaternion[i] * s * 32768.0f)));
    }
}

// Packs a translation into the same 8 bytes as a rotation key, which lets keyData() step through
// both kinds with one key size. The time has no sign bit here and uses all 16 bits.
void AnimWriter::encodeTrans(uint8_t* out, uint16_t time, const ClVector3d& v)
{
    QzImagePut16(out, time);
    // Steps of 1/128 unit cover -256 to just under 256, and anything beyond sticks at the limit.
    // 9.99 becomes 1278.72, stored as 1279, and reads back as about 9.992.
    QzImagePut16(out + 2, static_cast<uint16_t>(clampShort(v.x * 128.0f)));
    QzImagePut16(out + 4, static_cast<uint16_t>(clampShort(v.y * 128.0f)));
    QzImagePut16(out + 6, static_cast<uint16_t>(clampShort(v.z * 128.0f)));
}

// Lays out the header, a table with one offset per bone, then a block for each bone that has keys,
// in rising bone order. For the figure's walk with 5 bones the table fills bytes 28 to 47, the
// blocks of bones 0, 1 and 3 start at 48, 88 and 112, and the data end at 136.
std::vector<uint8_t> AnimWriter::keyData(const Anim& anim, uint32_t bones)
{
    FileBlob blob;
    blob.take(DataHeader::scSize, 1);
    blob.bytes(DataHeader::scMagic, {'a', 'n', 'i', 'd'});
    blob.u16(DataHeader::scNumBones, static_cast<uint16_t>(bones));
    blob.u32(DataHeader::scBoneOffset, DataHeader::scSize);
    blob.u32(DataHeader::scEndTime, anim.mEndTime);
    const uint32_t table = blob.take(4 * bones, 1);
    // Bones absent from the map get no block, and their table entries are not written here.
    for (const auto& [bone, keys] : anim.mKeys)
    {
        const uint32_t keyCount = uint32_t(keys.mRotations.size() + keys.mTranslations.size());
        if (table + 4 * bone + 4 > blob.size())
        {
            // Keys of a bone past the count: the table runs on to its entry.
            blob.take(table + 4 * bone + 4 - blob.size(), 1);
        }
        // Reserving the whole block before encoding matters: the encoders write through a raw
        // pointer into mBytes, which would dangle if the vector grew in between.
        const uint32_t at = blob.take(BoneHeader::scSize + BoneHeader::scKeySize * keyCount, 1);
        blob.u32(table + 4 * bone, at);
        // Both counts are single bytes, so a bone can have at most 255 rotation keys and 255
        // translation keys.
        blob.u8(at + BoneHeader::scNumTransFrames, static_cast<uint8_t>(keys.mTranslations.size()));
        blob.u8(at + BoneHeader::scNumRotFrames, static_cast<uint8_t>(keys.mRotations.size()));
        uint32_t key = at + BoneHeader::scSize;
        // Rotations must come before translations, as a key carries no tag of its kind; the two
        // counts are what tells a reader where one list ends and the other begins.
        for (const QuatKey& q : keys.mRotations)
        {
            encodeQuat(&blob.mBytes[key], q.mTime, q.mRotation);
            key += BoneHeader::scKeySize;
        }
        for (const TransKey& t : keys.mTranslations)
        {
            encodeTrans(&blob.mBytes[key], t.mTime, t.mPosition);
            key += BoneHeader::scKeySize;
        }
    }
    blob.u32(DataHeader::scEndOfData, blob.size());
    return blob.mBytes;
}

// A bone's index is the number of bones added before it. Slots, segments, boxes, keys and the
// parents of other bones refer to that index, so the order of the calls is part of the
// description.
AnimWriter& AnimWriter::bone(int parent, const ClMatrix& first, const ClMatrix& second)
{
    mBones.push_back({parent, first, second});
    return *this;
}

AnimWriter& AnimWriter::bone(int parent, const ClVector3d& offset)
{
    // The first matrix stays the identity and the second holds the offset from the parent; the
    // overload above then stores the pair.
    ClMatrix first;
    first.loadIdentity();
    ClMatrix second;
    second.loadIdentity();
    second.translate(offset);
    return bone(parent, first, second);
}

// Giving the same slot twice replaces its list, whereas segment(), lod(), box() and simulation()
// add an entry with each call.
AnimWriter& AnimWriter::slot(unsigned int slot, const std::vector<uint32_t>& bones)
{
    mSlots[slot] = bones;
    return *this;
}

AnimWriter& AnimWriter::segment(const std::vector<uint32_t>& bones)
{
    mSegments.push_back(bones);
    return *this;
}

AnimWriter& AnimWriter::lod(const std::vector<uint32_t>& bones, float distance)
{
    mLODs.push_back({bones, distance});
    return *this;
}

AnimWriter& AnimWriter::headTracking(const float minDegrees[3], const float maxDegrees[3], float maxVelocity,
                                     const ClVector3d& facing, const ClVector3d& up)
{
    // The order here is the record's layout, since writeSkeletonData() copies the list as it
    // stands: 13 floats, 52 bytes, matching scHeadTrackingInfoSize. An empty list means that no
    // head tracking block is written.
    mHead = {minDegrees[0], minDegrees[1], minDegrees[2], maxDegrees[0], maxDegrees[1], maxDegrees[2], maxVelocity,
             facing.x,      facing.y,      facing.z,      up.x,          up.y,          up.z};
    return *this;
}

AnimWriter& AnimWriter::attack(float minPitch, float maxPitch, float height)
{
    // Stored in record order, like the head tracking values; while the list is empty write()
    // leaves the attack block out.
    mAttack = {minPitch, maxPitch, height};
    return *this;
}

AnimWriter& AnimWriter::legs(int count)
{
    // Zero, the default, leaves the leg block out altogether.
    mLegs = count;
    return *this;
}

AnimWriter& AnimWriter::box(uint32_t bone)
{
    mBoxes.push_back(bone);
    return *this;
}

AnimWriter& AnimWriter::simulation(const Simulation& simulation)
{
    mSimulations.push_back(simulation);
    return *this;
}

AnimWriter& AnimWriter::footDownHeight(float height)
{
    mFootDown = height;
    return *this;
}

AnimWriter& AnimWriter::bounds(const ClVector3d& min, const ClVector3d& max)
{
    // Minimum then maximum without a gap, because the skeleton header keeps the two corners next
    // to each other, at 32 and 44, and takes all six floats in one write.
    const float box[6] = {min.x, min.y, min.z, max.x, max.y, max.z};
    std::copy(box, box + 6, mBBox);
    return *this;
}

AnimWriter& AnimWriter::groundPfx(const std::vector<int16_t>& ids)
{
    mGroundPfx = ids;
    return *this;
}

AnimWriter& AnimWriter::moods(uint16_t count)
{
    // The count includes the base mood 0, so the default of 1 leaves no room for variants and 2
    // allows mood 1 alone.
    mMoods = count;
    return *this;
}

uint32_t AnimWriter::addAnim(const Anim* anim)
{
    // A null animation still takes an id and a default entry, which keeps mAnims and mPresent the
    // same length. write() looks at mPresent to skip its set while the table keeps its place.
    mAnims.push_back(anim ? *anim : Anim());
    mPresent.push_back(anim != nullptr);
    return static_cast<uint32_t>(mAnims.size() - 1);
}

AnimWriter& AnimWriter::moodVariant(uint32_t anim, uint16_t mood, const Anim& variant)
{
    // Nothing is checked at this point: `anim` has to be an id that addAnim() returned by the time
    // write() runs, because write() uses it to index the mood table. A second variant for the same
    // pair replaces the first.
    mVariants[anim][mood] = variant;
    return *this;
}

namespace
{
// Trigger nodes, then the trigger data block with each trigger's parameters.
void writeTriggers(FileBlob& blob, uint32_t set, const std::vector<AnimWriter::Trigger>& triggers)
{
    // Nodes and data are parallel arrays in which index i is the same trigger. Both are reserved
    // in full before any parameters, so that each array stays contiguous.
    const uint32_t count = uint32_t(triggers.size());
    blob.u32(set + SetHeader::scNumTriggerFrames, count);
    const uint32_t nodes = blob.take(TriggerNode::scSize * count, 1);
    blob.u32(set + SetHeader::scTrigNodeOffset, nodes - set);
    for (uint32_t i = 0; i < count; ++i)
    {
        blob.u16(nodes + TriggerNode::scSize * i + TriggerNode::scTime, triggers[i].mTime);
        blob.u16(nodes + TriggerNode::scSize * i + TriggerNode::scBone, triggers[i].mBone);
    }
    const uint32_t data = blob.take(TriggerData::scSize * count, 1);
    blob.u32(set + SetHeader::scTrigDataOffset, data - set);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t at = data + TriggerData::scSize * i;
        blob.u16(at + TriggerData::scTriggerType, triggers[i].mType);
        const std::vector<uint8_t>& record = triggers[i].mParams;
        // A given record decides its own size. Without one, mHasParams alone claims the full 48
        // bytes, and a trigger with neither claims 0 and gets no parameter offset.
        const uint32_t size = !record.empty()          ? uint32_t(record.size())
                              : triggers[i].mHasParams ? TriggerData::scParamsSize
                                                       : 0;
        blob.u16(at + TriggerData::scTriggerDataSize, static_cast<uint16_t>(size));
        if (triggers[i].mHasParams || !record.empty())
        {
            // The whole union's room, whatever the record's size.
            const uint32_t params = blob.take(std::max(TriggerData::scParamsSize, size), 1);
            // This offset counts from the trigger data block, unlike the two block offsets above,
            // which count from the set.
            blob.u32(at + TriggerData::scpTriggerParams, params - data);
            if (record.empty())
            {
                // With no record given, the first byte is the trigger's index plus one, so a test
                // can tell which trigger a parameter block belongs to.
                blob.u8(params, static_cast<uint8_t>(i + 1));
            }
            for (uint32_t b = 0; b < record.size(); ++b)
            {
                blob.u8(params + b, record[b]);
            }
        }
    }
}

// The sound trigger table (offsets from the table), then the records.
void writeSoundTriggers(FileBlob& blob, uint32_t set, const std::vector<AnimWriter::Sound>& sounds)
{
    // The table of offsets is reserved first and each record is appended after it. With a single
    // sound the record starts right behind its 4-byte table entry, so the entry holds 4.
    const uint32_t count = uint32_t(sounds.size());
    const uint32_t table = blob.take(4 * count, 1);
    blob.u32(set + SetHeader::scNumSoundTrigs, count);
    blob.u32(set + SetHeader::scSoundTrigOffset, table - set);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t at = blob.take(SoundTrig::scSize, 1);
        blob.u32(table + 4 * i, at - table);
        blob.u16(at + SoundTrig::scTime, sounds[i].mTime);
        blob.u32(at + SoundTrig::scBank, static_cast<uint32_t>(sounds[i].mBank));
        blob.u32(at + SoundTrig::scCue, static_cast<uint32_t>(sounds[i].mCue));
        blob.u32(at + SoundTrig::scParam, static_cast<uint32_t>(sounds[i].mParam));
    }
}

// An animation set header and what follows it; the key data too when inline.
uint32_t writeAnimSet(FileBlob& blob, const AnimWriter::Anim& anim, uint32_t bones, bool inlineData)
{
    // The position of this header is the base for the trigger, sound and key data offsets of the
    // set, so the set's parts can be found from its address alone.
    const uint32_t set = blob.take(SetHeader::scSize, 4);
    blob.bytes(set + SetHeader::scMagic, {'a', 'n', 'i', 's'});
    blob.u32(set + SetHeader::scFlags, anim.mFlags);
    blob.u32(set + SetHeader::scFootstepBankId, anim.mFootstepBank);
    blob.u32(set + SetHeader::scFootstepCueId, anim.mFootstepCue);
    // Any negative length selects the end time. Zero is a real value and is written as zero, which
    // lets a test make the set's length differ from that of its keys.
    blob.u32(set + SetHeader::scAnimLength,
             anim.mAnimLength < 0 ? anim.mEndTime : static_cast<uint32_t>(anim.mAnimLength));
    blob.u16(set + SetHeader::scTransTime, anim.mTransTime);
    blob.u8(set + SetHeader::scAttackType, static_cast<uint8_t>(anim.mAttackType));
    // Minimum and maximum need separate writes, as their fields lie 16 bytes apart and hold only
    // 12 bytes of floats each.
    blob.floats(set + SetHeader::scBBoxMin, anim.mBBoxMin, 3);
    blob.floats(set + SetHeader::scBBoxMax, anim.mBBoxMax, 3);
    if (!anim.mCollection.empty())
    {
        blob.u32(set + SetHeader::scAnimDataAssetContSymbol,
                 static_cast<uint32_t>(QzMakeSymbol(anim.mCollection.c_str())));
    }
    blob.text(set + SetHeader::scAnimName, anim.mName, 64);
    writeTriggers(blob, set, anim.mTriggers);
    writeSoundTriggers(blob, set, anim.mSounds);
    if (inlineData && anim.mKeyData)
    {
        // Padding has to come before the size is read, or the stored offset would point at the
        // padding instead of the key data. The appended image needs no adjustment because its
        // offsets are relative to itself.
        blob.padTo(4);
        blob.u32(set + SetHeader::scEndOfData, blob.size() - set);
        blob.append(AnimWriter::keyData(anim, bones));
    }
    return set;
}

// The hierarchy header, bone list and parent list; the header's offset.
uint32_t writeHierarchy(FileBlob& blob, const std::vector<AnimWriter::Bone>& bones,
                        std::map<std::string, uint32_t>& offsets)
{
    // The bone nodes follow the header directly and without gaps, which is why the bone list
    // offset can be the header's size and node i sits at i * 192 from there.
    const uint32_t hierarchy = blob.take(HierarchyHeader::scSize, 4);
    offsets["hierarchy"] = hierarchy;
    blob.u32(hierarchy + HierarchyHeader::scBoneCount, uint32_t(bones.size()));
    blob.u32(hierarchy + HierarchyHeader::scBoneList, HierarchyHeader::scSize);
    // Each node has room for three matrices but a bone supplies two; the identity fills the third.
    ClMatrix unused;
    unused.loadIdentity();
    for (const AnimWriter::Bone& b : bones)
    {
        const uint32_t node = blob.take(HierarchyHeader::scHierNodeSize, 1);
        blob.floats(node, b.mFirst.m, 16);
        blob.floats(node + 64, b.mSecond.m, 16);
        blob.floats(node + 128, unused.m, 16);
    }
    // Known only after the last node: with the figure's 5 bones it is 24 + 5 * 192 = 984.
    blob.u32(hierarchy + HierarchyHeader::scParentList, blob.size() - hierarchy);
    offsets["parents"] = blob.size();
    for (const AnimWriter::Bone& b : bones)
    {
        // One byte per bone, shifted up by one so that -1 fits as 0. The figure's parents -1, 0,
        // 1, 0, 0 become 0, 1, 2, 1, 1, and the largest parent index that fits is 254.
        blob.u8(blob.take(1, 1), static_cast<uint8_t>(b.mParent + 1));
    }
    return hierarchy;
}

// Oriented boxes: unit cubes around their bones, in the engine's box layout:
// corners 0-3 on the -x face, 4-7 on the +x face; normals -x, +x, +y, -y, -z, +z.
void writeBoxes(FileBlob& blob, const std::vector<uint32_t>& boxes)
{
    static const float scaCorners[8][3] = {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f},
                                           {-0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, -0.5f, -0.5f},
                                           {0.5f, -0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
    static const float scaNormals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (uint32_t bone : boxes)
    {
        // The arrays are passed as flat runs of floats: 24 for the corners fill bytes 4 to 99 and
        // 18 for the normals fill bytes 100 to 171, exactly up to the record's size.
        const uint32_t at = blob.take(OrientedBBox::scSize, 1);
        blob.u32(at + OrientedBBox::scBone, bone);
        blob.floats(at + OrientedBBox::scCorners, &scaCorners[0][0], 24);
        blob.floats(at + OrientedBBox::scNormals, &scaNormals[0][0], 18);
    }
}

// A record of one strip of `mControlPoints` points and `mSpheres` spheres.
void writeSimulationRecord(FileBlob& blob, const AnimWriter::Simulation& sim)
{
    // Header, points and spheres are packed in that order. The sphere offset below is computed
    // before the points exist, so anything inserted between them would have to be added to it. For
    // 3 points and 1 sphere it is 52 + 3 * 48 = 196, and the record takes 228 bytes.
    const uint32_t at = blob.take(SimulationHeader::scSize, 1);
    blob.u32(at + SimulationHeader::scVersionMajor, 1);
    blob.u32(at + SimulationHeader::scControlPointCount, static_cast<uint32_t>(sim.mControlPoints));
    blob.f32(at + SimulationHeader::scGravity, 9.8f);
    blob.f32(at + SimulationHeader::scSpringConstant, 0.5f);
    blob.u32(at + SimulationHeader::scCollisionSphereCount, static_cast<uint32_t>(sim.mSpheres));
    blob.u32(at + SimulationHeader::scSimType, 1);
    blob.u32(at + SimulationHeader::scSpheresOffset,
             SimulationHeader::scSize + ControlPoint::scSize * static_cast<uint32_t>(sim.mControlPoints));
    for (int32_t p = 0; p < sim.mControlPoints; ++p)
    {
        const uint32_t point = blob.take(ControlPoint::scSize, 1);
        blob.u32(point + ControlPoint::scInitId, static_cast<uint32_t>(p));
        blob.u8(point + ControlPoint::scHasRootDirection, p == 0 ? 1 : 0);
        blob.f32(point + ControlPoint::scMass, 1.0f);
        // The + 8 selects the third component, so the points stand one unit apart along z,
        // starting at 0.
        blob.f32(point + ControlPoint::scPosition + 8, static_cast<float>(p));
        blob.f32(point + ControlPoint::scRootDirection + 8, 1.0f);
        // Only the first point is tied to a bone, number 2; the others hold all ones, which is -1
        // when read as signed. A skeleton using this record therefore needs at least three bones.
        blob.u32(point + ControlPoint::scBoneId, p == 0 ? 2u : 0xFFFFFFFFu);
    }
    for (int32_t s = 0; s < sim.mSpheres; ++s)
    {
        const uint32_t sphere = blob.take(CollisionSphere::scSize, 1);
        blob.u32(sphere + CollisionSphere::scBone, 1);
        blob.f32(sphere + CollisionSphere::scRadius, 0.25f);
        blob.u32(sphere + CollisionSphere::scGroup, 1);
    }
}

// The simulation block: count, offsets from the block, the records.
uint32_t writeSimulations(FileBlob& blob, const std::vector<AnimWriter::Simulation>& simulations)
{
    // The count word is also the base for the offsets. A lone record gets offset 8; with two, the
    // first gets 12 and the second 12 plus the size of the first.
    const uint32_t block = append32(blob, uint32_t(simulations.size()));
    blob.take(4 * uint32_t(simulations.size()), 1);
    for (size_t i = 0; i < simulations.size(); ++i)
    {
        blob.u32(block + 4 + 4 * uint32_t(i), blob.size() - block);
        if (simulations[i].mRecord.empty())
        {
            writeSimulationRecord(blob, simulations[i]);
        }
        else
        {
            // Copied as it is, so the two counts in the Simulation have no effect on a record that
            // was given.
            blob.append(simulations[i].mRecord);
        }
    }
    return block;
}
} // namespace

// Skeleton data: the header, the ground effects, then its blocks; the header's offset.
uint32_t AnimWriter::writeSkeletonData(FileBlob& blob) const
{
    const uint32_t skeleton = blob.take(SkeletonData::scSize, 4);
    mOffsets["skeleton"] = skeleton;
    blob.f32(skeleton + SkeletonData::scFootDownHeight, mFootDown);
    blob.floats(skeleton + SkeletonData::scBBoxMin, mBBox, 6);
    // These have no offset field or count of their own: they are found by position, straight after
    // the fixed fields, so nothing may be placed between the header and this loop.
    for (int16_t id : mGroundPfx)
    {
        blob.u16(blob.take(2, 1), static_cast<uint16_t>(id));
    }
    blob.padTo(4);
    // Stores the blob's current end as the offset of the block about to be written, counted from
    // the skeleton header. It must be called before that block's first byte is appended.
    const auto place = [&](uint32_t field) { blob.u32(skeleton + field, blob.size() - skeleton); };
    // The table reaches up to the highest slot in use, so the figure's slots 2, 3, 6 and 8 need 9
    // entries. The test for empty is required because rbegin() of an empty map must not be
    // dereferenced.
    const uint32_t slotCount = mSlots.empty() ? 0 : mSlots.rbegin()->first + 1;
    blob.u32(skeleton + SkeletonData::scNumSlots, slotCount);
    place(SkeletonData::scSlots);
    const uint32_t slots = blob.take(4 * slotCount, 1);
    mOffsets["slots"] = slots;
    for (const auto& [slot, list] : mSlots)
    {
        // Slot offsets count from the slot table, not from the skeleton header. In the figure the
        // table takes 36 bytes, so slot 2 gets 36, and slot 3 gets 44 after the count and single
        // bone of slot 2. Entries of unused slots are not written here.
        blob.u32(slots + 4 * slot, append32(blob, static_cast<uint32_t>(list.size())) - slots);
        for (uint32_t b : list)
        {
            append32(blob, b);
        }
    }
    blob.u32(skeleton + SkeletonData::scNumBoxes, static_cast<uint32_t>(mBoxes.size()));
    place(SkeletonData::scBoxes);
    mOffsets["boxes"] = blob.size();
    writeBoxes(blob, mBoxes);
    // An optional block is skipped together with its offset field, so a description without one
    // never points at a neighbouring block.
    if (!mAttack.empty())
    {
        // The block's first word: the record's offset from the block.
        place(SkeletonData::scAttack);
        append32(blob, 4);
        appendFloats(blob, mAttack.data(), int(mAttack.size()));
    }
    if (!mHead.empty())
    {
        place(SkeletonData::scHeadTracking);
        appendFloats(blob, mHead.data(), int(mHead.size()));
    }
    // The count and the offset are written even when there are no segments; the count is then what
    // says that nothing is there.
    blob.u32(skeleton + SkeletonData::scNumSegments, static_cast<uint32_t>(mSegments.size()));
    place(SkeletonData::scSegments);
    mOffsets["segments"] = blob.size();
    for (const auto& list : mSegments)
    {
        writeMask(blob, blob.take(scBoneMaskSize, 1), list);
    }
    blob.u32(skeleton + SkeletonData::scNumLevelsOfDetail, static_cast<uint32_t>(mLODs.size()));
    place(SkeletonData::scLevelsOfDetail);
    for (const auto& [list, distance] : mLODs)
    {
        const uint32_t at = blob.take(scLODInfoSize, 1);
        // The mask takes the first 16 of the 20 bytes and the distance follows it.
        writeMask(blob, at, list);
        blob.f32(at + scBoneMaskSize, distance);
    }
    if (mLegs)
    {
        // The block's first word: the offset of the leg count, a signed byte.
        place(SkeletonData::scLegs);
        append32(blob, 4);
        // The shift puts the count into the first byte of the big-endian word, where the offset 4
        // points: 2 legs give the bytes 02 00 00 00.
        append32(blob, static_cast<uint32_t>(mLegs) << 24);
    }
    if (!mSimulations.empty())
    {
        mOffsets["simulations"] = blob.size();
        place(SkeletonData::scSimulations);
        writeSimulations(blob, mSimulations);
    }
    return skeleton;
}

std::vector<uint8_t> AnimWriter::write(bool inlineData) const
{
    const uint32_t n = static_cast<uint32_t>(mAnims.size());
    const uint32_t v = static_cast<uint32_t>(mVariants.size());
    // The base animations come first, then one group of v entries for every mood above 0. The
    // figure has 3 animations, 1 of them with variants, and 2 moods, so 3 + 1 * 1 = 4 entries. The
    // comparison keeps a mood count of 0 from wrapping around.
    const uint32_t sets = n + (mMoods > 1 ? (mMoods - 1u) * v : 0);
    const uint32_t bones = static_cast<uint32_t>(mBones.size());
    FileBlob blob;
    blob.take(BatchHeader::scSize, 1);
    blob.bytes(BatchHeader::scMagic, {'a', 'n', 'i', 'z'});
    blob.u16(BatchHeader::scVersion, 10);
    blob.u16(BatchHeader::scNumAnimIds, static_cast<uint16_t>(n));
    blob.u16(BatchHeader::scNumMoodIds, mMoods);
    blob.u16(BatchHeader::scNumMoodModifiedAnims, static_cast<uint16_t>(v));
    // Both tables are reserved before any set, because their size is known now and their entries
    // can only be filled in as the sets are placed.
    const uint32_t table = blob.take(4 * sets, 1);
    const uint32_t moodTable = blob.take(4 * n, 1);
    blob.u32(BatchHeader::scAnimationOffset, table);
    blob.u32(BatchHeader::scMoodModifiedAnimOffset, moodTable);
    for (uint32_t a = 0; a < n; ++a)
    {
        // All ones marks an animation without variants; the loop over mVariants below overwrites
        // the entries of those that have some.
        blob.u32(moodTable + 4 * a, 0xFFFFFFFFu);
    }
    // Records the set under its table index, so tests can find "set0" for the first animation;
    // variants get the names of the entries after the base animations.
    const auto writeSet = [&](uint32_t entry, const Anim& anim)
    {
        const uint32_t set = writeAnimSet(blob, anim, bones, inlineData);
        blob.u32(table + 4 * entry, set);
        mOffsets["set" + std::to_string(entry)] = set;
    };
    for (uint32_t a = 0; a < n; ++a)
    {
        // An id added as null keeps its table entry but has no set, and mOffsets gets no new name
        // for it.
        if (mPresent[a])
        {
            writeSet(a, mAnims[a]);
        }
    }
    // Counts the modified animations in order of id. This number, not the animation id, is what
    // the mood table stores and what selects the entry within each mood's group.
    uint32_t k = 0;
    for (const auto& [anim, variants] : mVariants)
    {
        blob.u32(moodTable + 4 * anim, k);
        for (const auto& [mood, variant] : variants)
        {
            // Variants for mood 0 or for a mood past the count are left out, since the table has
            // no entry for them. Their animation still uses up its k, in line with v counting it.
            if (mood >= 1 && mood < mMoods)
            {
                // With 3 animations, 2 of them modified, and 3 moods there are 7 entries; mood 2
                // of the second modified animation goes to 3 + 1 * 2 + 1 = 6, the last one.
                writeSet(n + (mood - 1u) * v + k, variant);
            }
        }
        ++k;
    }
    const uint32_t hierarchy = writeHierarchy(blob, mBones, mOffsets);
    blob.u32(BatchHeader::scHierarchyOffset, hierarchy);

    // The skeleton data are written while the argument is evaluated, so their offset exists before
    // the field is filled. It counts from the hierarchy header, whereas the batch header's offsets
    // count from the image's start.
    blob.u32(hierarchy + HierarchyHeader::scSkeletonData, writeSkeletonData(blob) - hierarchy);
    blob.u32(BatchHeader::scEndOfData, blob.size());
    return blob.mBytes;
}

AnimWriter AnimWriter::figure()
{
    AnimWriter w;
    // 0 pelvis, 1 spine, 2 head, 3 left foot, 4 right foot.
    w.bone(-1, ClVector3d(0, 0, 5))
        .bone(0, ClVector3d(0, 0, 1))
        .bone(1, ClVector3d(0, 0, 1))
        .bone(0, ClVector3d(-0.5f, 0, -4))
        .bone(0, ClVector3d(0.5f, 0, -4));
    // The two segments together name every bone once. The nearer level of detail keeps all five
    // bones and the one at distance 30 drops the feet.
    w.segment({0, 3, 4}).segment({1, 2});
    w.lod({0, 1, 2, 3, 4}, 0.0f).lod({0, 1, 2}, 30.0f);
    w.slot(scSlotRightFoot, {4}).slot(scSlotLeftFoot, {3}).slot(scSlotBack, {1}).slot(scSlotHead, {2});
    const float lo[3] = {-60, -60, -60};
    const float hi[3] = {60, 60, 60};
    w.headTracking(lo, hi, 0.01f, ClVector3d(0, 1, 0), ClVector3d(0, 0, 1));
    // The simulation has no record, so write() generates one with 3 points and 1 sphere. Two moods
    // are needed for the variant added at the end, as mood 1 would be left out with the default
    // count.
    w.attack(-30, 30, 1.5f).legs(2).box(1).simulation({3, 1}).groundPfx({7, -1, 9}).moods(2);
    Anim walk;
    walk.mEndTime = 1000;
    walk.mFootstepBank = 5;
    walk.mFootstepCue = 6;
    walk.mFlags = 1;
    ClQuaternion q0 = ClQuaternion::scmIdentity;
    ClQuaternion q1;
    q1.set(0.5f, ClVector3d(0, 0, 1));
    // The bones cover the different mixes of keys: bone 0 has rotations and translations, bone 1
    // rotations only, bone 3 translations only, and bones 2 and 4 none.
    walk.mKeys[0] = {{{0, q0}, {500, q1}}, {{0, ClVector3d(0, 0, 0)}, {999, ClVector3d(0, 9.99f, 0)}}};
    walk.mKeys[1] = {{{0, q0}, {500, q1}}, {}};
    walk.mKeys[3] = {{}, {{0, ClVector3d(0, 0, 0)}, {500, ClVector3d(0, 0, -3)}}};
    // The first trigger asks for parameters without giving a record, so it gets 48 bytes that
    // begin with 1; the second has a data size of 0.
    walk.mTriggers = {{0, 3, 11, true}, {500, 4, 12, false}};
    walk.mSounds = {{995, 21, 22, 23}};
    Anim wave;
    wave.mEndTime = 600;
    wave.mFlags = 2;
    wave.mBBoxMin[0] = -2;
    wave.mBBoxMax[0] = 2;
    wave.mKeys[2] = {{{0, q1}}, {}};
    Anim idle;
    idle.mEndTime = 300;
    // The order of these calls fixes the ids 0, 1 and 2. Idle has no keys, so its key data are
    // just the header and the bone table, 28 + 20 = 48 bytes.
    w.addAnim(walk);
    w.addAnim(wave);
    w.addAnim(idle);
    // A copy of the wave that differs only in its end time, 800 against 600, which is how a test
    // can tell which of the two sets was picked. It becomes table entry 3.
    Anim grumpyWave = wave;
    grumpyWave.mEndTime = 800;
    w.moodVariant(1, 1, grumpyWave);
    return w;
}

AnimWriter AnimWriter::fighter()
{
    AnimWriter w = figure();
    // Adds an animation with only a root translation along y, sized so that the distance over the
    // time equals the speed. The run ends at 999 ms with 999 * 0.001 * 6 = 5.994 units; a negative
    // speed moves the root backwards.
    const auto moving = [&w](uint32_t endMs, float speed)
    {
        Anim a;
        a.mEndTime = endMs;
        a.mFlags = 1;
        // The last key a millisecond before the end, as the walk's.
        const uint16_t last = uint16_t(endMs - 1);
        a.mKeys[0] = {{}, {{0, ClVector3d(0, 0, 0)}, {last, ClVector3d(0, float(last) * 0.001f * speed, 0)}}};
        return w.addAnim(a);
    };
    // The figure already holds ids 0 to 2, so these calls return 3 to 7 and must stay in the order
    // of the scFighter constants.
    moving(1000, scRunSpeed);
    moving(600, scAttackSpeed);
    moving(1000, scBlockSpeed);
    moving(400, scHitSpeed);
    moving(800, scKillSpeed);
    return w;
}

namespace
{
// Stores the most significant byte first. A value that does not fit whole is dropped without a
// sign, so a wrong offset shows up as zeros in the record and never makes it longer.
void putBE32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value)
{
    if (offset + 4 <= bytes.size())
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        }
    }
}
} // namespace

TriggerParamWriter& TriggerParamWriter::i32(uint32_t offset, int32_t value)
{
    // The cast keeps the bit pattern, so -1 is stored as four bytes of FF.
    putBE32(mBytes, offset, static_cast<uint32_t>(value));
    return *this;
}

TriggerParamWriter& TriggerParamWriter::f32(uint32_t offset, float value)
{
    uint32_t bits = 0;
    // Copies the bits, as a plain conversion would store the rounded number instead: 1.0 has to
    // come out as 3F 80 00 00.
    std::memcpy(&bits, &value, sizeof(bits));
    putBE32(mBytes, offset, bits);
    return *this;
}

TriggerParamWriter& TriggerParamWriter::text(uint32_t offset, const std::string& text, uint32_t size)
{
    // Stops at the field's size, the end of the text or the end of the record, whichever comes
    // first. Shorter text is followed by zeros because the record starts out zeroed.
    for (uint32_t i = 0; i < size && i < text.size() && offset + i < mBytes.size(); ++i)
    {
        mBytes[offset + i] = static_cast<uint8_t>(text[i]);
    }
    return *this;
}

namespace P = AnimBin::TriggerParams;

std::vector<uint8_t> TriggerParamWriter::oneInt(int32_t value)
{
    // bytes() refers into the temporary writer, which dies at the end of this statement; returning
    // by value makes the copy in time. The other record functions depend on this too. The 4-byte
    // result, given as mParams, makes the trigger's data size 4.
    return TriggerParamWriter(P::OneInt::scSize).i32(P::OneInt::scValue, value).bytes();
}

std::vector<uint8_t> TriggerParamWriter::oneFloat(float value)
{
    return TriggerParamWriter(P::OneFloat::scSize).f32(P::OneFloat::scValue, value).bytes();
}

std::vector<uint8_t> TriggerParamWriter::particle(int32_t type, const ClVector3d& rot, bool relativeVelocity)
{
    using namespace P::Particle;
    // The flag takes a full 32-bit word, 1 or 0, like the other bool arguments in these records.
    return TriggerParamWriter(scSize)
        .i32(scType, type)
        .f32(scRotX, rot.x)
        .f32(scRotY, rot.y)
        .f32(scRotZ, rot.z)
        .i32(scUseRelativeVelocity, relativeVelocity)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::surfaceParticle(int32_t surface, int32_t type, const ClVector3d& rot,
                                                         bool relativeVelocity)
{
    using namespace P::SurfaceParticle;
    // The surface comes first, so the fields shared with the plain particle record sit 4 bytes
    // later and the two layouts cannot stand in for each other.
    return TriggerParamWriter(scSize)
        .i32(scSurfaceType, surface)
        .i32(scPfxType, type)
        .f32(scRotX, rot.x)
        .f32(scRotY, rot.y)
        .f32(scRotZ, rot.z)
        .i32(scUseRelativeVelocity, relativeVelocity)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::cameraShake(const ClVector3d& amplitude, float duration, float freq,
                                                     float radius)
{
    using namespace P::CameraShake;
    return TriggerParamWriter(scSize)
        .f32(scAmpX, amplitude.x)
        .f32(scAmpY, amplitude.y)
        .f32(scAmpZ, amplitude.z)
        .f32(scDuration, duration)
        .f32(scFreq, freq)
        .f32(scRadius, radius)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::cameraFoVLerp(float duration, float fovTarget, float lerpTime)
{
    using namespace P::CameraFoVLerp;
    return TriggerParamWriter(scSize)
        .f32(scDuration, duration)
        .f32(scFoVTarget, fovTarget)
        .f32(scLerpTime, lerpTime)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::cameraBlur(float duration, float maxBlur, float cameraVelocity)
{
    using namespace P::CameraBlur;
    return TriggerParamWriter(scSize)
        .f32(scDuration, duration)
        .f32(scMaxBlur, maxBlur)
        .f32(scCameraVelocity, cameraVelocity)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::padVibrate(int32_t type, float intensity, float duration, float cutoffRadius,
                                                    float intensityAtCutoff)
{
    using namespace P::PadVibrate;
    // Only the type is an integer. Choosing between i32 and f32 matters for every field, since 1
    // and 1.0 have entirely different bytes.
    return TriggerParamWriter(scSize)
        .i32(scType, type)
        .f32(scIntensity, intensity)
        .f32(scDuration, duration)
        .f32(scCutoffRadius, cutoffRadius)
        .f32(scIntensityAtCutoff, intensityAtCutoff)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::timedInput(int32_t input, float duration)
{
    using namespace P::TimedInput;
    return TriggerParamWriter(scSize).i32(scInputType, input).f32(scDuration, duration).bytes();
}

std::vector<uint8_t> TriggerParamWriter::timedInputOnCone(int32_t input, float duration, float distance,
                                                          float coneDegrees)
{
    using namespace P::TimedInputOnCone;
    // Input and duration have the same offsets as in the record of timedInput(). The angle is
    // stored in degrees as given, with no conversion.
    return TriggerParamWriter(scSize)
        .i32(scInputType, input)
        .f32(scDuration, duration)
        .f32(scDistance, distance)
        .f32(scConeAngle, coneDegrees)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::faceTarget(float distance, float degrees)
{
    using namespace P::FaceTarget;
    return TriggerParamWriter(scSize).f32(scDist, distance).f32(scAngle, degrees).bytes();
}

std::vector<uint8_t> TriggerParamWriter::deflectAttackOn(bool forceRecoil, int32_t include, int32_t exclude)
{
    using namespace P::DeflectAttackOn;
    // The forced recoil word comes first here, so the masks are at 4 and 8, while masks() and
    // counterProjectileOn() have them at 0 and 4.
    return TriggerParamWriter(scSize)
        .i32(scForceRecoil, forceRecoil)
        .i32(scIncludeMask, include)
        .i32(scExcludeMask, exclude)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::counterProjectileOn(int32_t include, int32_t exclude, int32_t projectileType)
{
    using namespace P::CounterProjectileOn;
    return TriggerParamWriter(scSize)
        .i32(scIncludeMask, include)
        .i32(scExcludeMask, exclude)
        .i32(scProjectileType, projectileType)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::masks(int32_t include, int32_t exclude)
{
    using namespace P::Masks;
    return TriggerParamWriter(scSize).i32(scIncludeMask, include).i32(scExcludeMask, exclude).bytes();
}

std::vector<uint8_t> TriggerParamWriter::changeHeading(float degrees, float time)
{
    using namespace P::ChangeHeading;
    return TriggerParamWriter(scSize).f32(scDegrees, degrees).f32(scTime, time).bytes();
}

std::vector<uint8_t> TriggerParamWriter::linkAOEAttempt(float radius, int32_t linkType)
{
    using namespace P::LinkAOEAttempt;
    return TriggerParamWriter(scSize).f32(scRadius, radius).i32(scLinkType, linkType).bytes();
}

std::vector<uint8_t> TriggerParamWriter::eventName(const std::string& name)
{
    using namespace P::EventName;
    // The name field is the whole 20-byte record. A name of 19 characters or fewer ends in at
    // least one zero, one of 20 fills the record without a terminator, and a longer one is cut.
    return TriggerParamWriter(scSize).text(scName, name, scSize).bytes();
}

std::vector<uint8_t> TriggerParamWriter::hitPause(float time, float slowDownMultiplier)
{
    using namespace P::HitPause;
    return TriggerParamWriter(scSize).f32(scTime, time).f32(scSlowDownMultiplier, slowDownMultiplier).bytes();
}

std::vector<uint8_t> TriggerParamWriter::playWeaponAnim(int32_t animId, bool looping, int32_t blendTime)
{
    using namespace P::PlayWeaponAnim;
    return TriggerParamWriter(scSize).i32(scAnimId, animId).i32(scLooping, looping).i32(scBlendTime, blendTime).bytes();
}

std::vector<uint8_t> TriggerParamWriter::startWiggle(float timeLimit, float stickThresh, float increment, float decay,
                                                     float amount, int32_t input, int32_t partnerInput)
{
    using namespace P::StartWiggle;
    // Five floats followed by two integers. The floats are told apart only by their position in
    // the call, so the argument order has to be kept when calling.
    return TriggerParamWriter(scSize)
        .f32(scTimeLimit, timeLimit)
        .f32(scStickThresh, stickThresh)
        .f32(scIncrement, increment)
        .f32(scDecay, decay)
        .f32(scAmount, amount)
        .i32(scInput, input)
        .i32(scPartnerInput, partnerInput)
        .bytes();
}

std::vector<uint8_t> TriggerParamWriter::combatFocusCamEx(float duration, float fov, bool playerPosition,
                                                          const ClVector3d& cameraOffset, int32_t cameraBone,
                                                          bool playerTargetLook, const ClVector3d& offsetFromBone,
                                                          int32_t lookBone)
{
    using namespace P::CombatFocusCamEx;
    // A named writer is used because the two vectors need three writes each, at the field's offset
    // plus 0, 4 and 8. At 48 bytes this is the largest layout here and exactly fills the room that
    // writeTriggers() reserves for parameters.
    TriggerParamWriter w(scSize);
    w.f32(scDuration, duration).f32(scFoV, fov).i32(scPlayerPosition, playerPosition);
    w.f32(scCameraOffset, cameraOffset.x)
        .f32(scCameraOffset + 4, cameraOffset.y)
        .f32(scCameraOffset + 8, cameraOffset.z);
    w.i32(scCameraBoneID, cameraBone).i32(scPlayerTargetLook, playerTargetLook);
    w.f32(scOffsetFromBone, offsetFromBone.x)
        .f32(scOffsetFromBone + 4, offsetFromBone.y)
        .f32(scOffsetFromBone + 8, offsetFromBone.z);
    return w.i32(scLookBoneIndex, lookBone).bytes();
}

std::vector<uint8_t> TriggerParamWriter::showRangedReticle(int32_t chargeState, float duration)
{
    using namespace P::ShowRangedReticle;
    return TriggerParamWriter(scSize).i32(scChargeState, chargeState).f32(scDuration, duration).bytes();
}
