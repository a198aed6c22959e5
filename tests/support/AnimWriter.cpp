#include "support/AnimWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"
#include "support/ImageBytes.h"

namespace
{
void append(std::vector<uint8_t>& image, uint32_t bytes)
{
    image.resize(image.size() + bytes);
}

void align(std::vector<uint8_t>& image)
{
    image.resize((image.size() + 3) & ~size_t(3));
}

void putFloat(std::vector<uint8_t>& image, uint32_t at, float value)
{
    QzWriteBEFloat(image.data() + at, value);
}

void appendFloat(std::vector<uint8_t>& image, float value)
{
    append(image, 4);
    putFloat(image, uint32_t(image.size() - 4), value);
}

void appendMatrix(std::vector<uint8_t>& image, const ClMatrix& m)
{
    for (float f : m.m)
    {
        appendFloat(image, f);
    }
}

void appendMask(std::vector<uint8_t>& image, const std::vector<uint32_t>& bones)
{
    uint32_t words[4] = {0, 0, 0, 0};
    for (uint32_t b : bones)
    {
        words[b / 32] |= 1u << (b % 32);
    }
    for (uint32_t w : words)
    {
        QzImageAppend32(image, w);
    }
}

int16_t clampShort(float value)
{
    const float r = std::round(value);
    return static_cast<int16_t>(r > 32767.0f ? 32767.0f : r < -32768.0f ? -32768.0f : r);
}
} // namespace

void AnimWriter::encodeQuat(uint8_t* out, uint16_t time, const ClQuaternion& q)
{
    // The stored components are those of the quaternion with w >= 0; the sign
    // bit flips it back.
    const bool negative = q.maQuaternion[3] < 0.0f;
    const float s = negative ? -1.0f : 1.0f;
    QzWriteBE16(out, static_cast<uint16_t>((time & 0x7FFF) | (negative ? 0x8000 : 0)));
    for (int i = 0; i < 3; ++i)
    {
        QzWriteBE16(out + 2 + 2 * i, static_cast<uint16_t>(clampShort(q.maQuaternion[i] * s * 32768.0f)));
    }
}

void AnimWriter::encodeTrans(uint8_t* out, uint16_t time, const ClVector3d& v)
{
    QzWriteBE16(out, time);
    QzWriteBE16(out + 2, static_cast<uint16_t>(clampShort(v.x * 128.0f)));
    QzWriteBE16(out + 4, static_cast<uint16_t>(clampShort(v.y * 128.0f)));
    QzWriteBE16(out + 6, static_cast<uint16_t>(clampShort(v.z * 128.0f)));
}

std::vector<uint8_t> AnimWriter::keyData(const Anim& anim, uint32_t bones)
{
    std::vector<uint8_t> data(28, 0);
    std::memcpy(data.data(), "anid", 4);
    QzImageWrite16(data, 18, static_cast<uint16_t>(bones));
    QzImageWrite32(data, 20, 28);
    QzImageWrite32(data, 24, anim.mEndTime);
    append(data, 4 * bones);
    for (const auto& [bone, keys] : anim.mKeys)
    {
        QzImageWrite32(data, 28 + 4 * bone, static_cast<uint32_t>(data.size()));
        const uint32_t at = static_cast<uint32_t>(data.size());
        append(data, 8 + 8 * uint32_t(keys.mRotations.size() + keys.mTranslations.size()));
        data[at + 1] = static_cast<uint8_t>(keys.mTranslations.size());
        data[at + 2] = static_cast<uint8_t>(keys.mRotations.size());
        uint32_t key = at + 8;
        for (const QuatKey& q : keys.mRotations)
        {
            encodeQuat(data.data() + key, q.mTime, q.mRotation);
            key += 8;
        }
        for (const TransKey& t : keys.mTranslations)
        {
            encodeTrans(data.data() + key, t.mTime, t.mPosition);
            key += 8;
        }
    }
    QzImageWrite32(data, 8, static_cast<uint32_t>(data.size()));
    return data;
}

AnimWriter& AnimWriter::bone(int parent, const ClMatrix& first, const ClMatrix& second)
{
    mBones.push_back({parent, first, second});
    return *this;
}

AnimWriter& AnimWriter::bone(int parent, const ClVector3d& offset)
{
    ClMatrix first;
    first.loadIdentity();
    ClMatrix second;
    second.loadIdentity();
    second.translate(offset);
    return bone(parent, first, second);
}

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
    mHead = {minDegrees[0], minDegrees[1], minDegrees[2], maxDegrees[0], maxDegrees[1], maxDegrees[2], maxVelocity,
             facing.x,      facing.y,      facing.z,      up.x,          up.y,          up.z};
    return *this;
}

AnimWriter& AnimWriter::attack(float minPitch, float maxPitch, float height)
{
    mAttack = {minPitch, maxPitch, height};
    return *this;
}

AnimWriter& AnimWriter::legs(int count)
{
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
    mMoods = count;
    return *this;
}

uint32_t AnimWriter::addAnim(const Anim* anim)
{
    mAnims.push_back(anim ? *anim : Anim());
    mPresent.push_back(anim != nullptr);
    return static_cast<uint32_t>(mAnims.size() - 1);
}

AnimWriter& AnimWriter::moodVariant(uint32_t anim, uint16_t mood, const Anim& variant)
{
    mVariants[anim][mood] = variant;
    return *this;
}

std::vector<uint8_t> AnimWriter::write(bool inlineData) const
{
    const uint32_t n = static_cast<uint32_t>(mAnims.size());
    const uint32_t v = static_cast<uint32_t>(mVariants.size());
    const uint32_t sets = n + (mMoods > 1 ? (mMoods - 1u) * v : 0);
    const uint32_t bones = static_cast<uint32_t>(mBones.size());
    std::vector<uint8_t> image(28, 0);
    std::memcpy(image.data(), "aniz", 4);
    QzImageWrite16(image, 4, 10);
    QzImageWrite16(image, 6, static_cast<uint16_t>(n));
    QzImageWrite16(image, 8, mMoods);
    QzImageWrite16(image, 10, static_cast<uint16_t>(v));
    const uint32_t table = 28;
    const uint32_t moodTable = table + 4 * sets;
    QzImageWrite32(image, 20, table);
    QzImageWrite32(image, 24, moodTable);
    append(image, 4 * sets + 4 * n);
    for (uint32_t a = 0; a < n; ++a)
    {
        QzImageWrite32(image, moodTable + 4 * a, 0xFFFFFFFFu);
    }
    const auto writeSet = [&](uint32_t entry, const Anim& anim)
    {
        align(image);
        const uint32_t set = static_cast<uint32_t>(image.size());
        QzImageWrite32(image, table + 4 * entry, set);
        append(image, 240);
        std::memcpy(image.data() + set, "anis", 4);
        QzImageWrite32(image, set + 16, anim.mFlags);
        QzImageWrite32(image, set + 20, anim.mFootstepBank);
        QzImageWrite32(image, set + 24, anim.mFootstepCue);
        QzImageWrite32(image, set + 56, anim.mAnimLength < 0 ? anim.mEndTime : static_cast<uint32_t>(anim.mAnimLength));
        QzImageWrite16(image, set + 60, anim.mTransTime);
        image[set + 63] = static_cast<uint8_t>(anim.mAttackType);
        for (int i = 0; i < 3; ++i)
        {
            putFloat(image, set + 64 + 4 * i, anim.mBBoxMin[i]);
            putFloat(image, set + 80 + 4 * i, anim.mBBoxMax[i]);
        }
        if (!anim.mCollection.empty())
        {
            QzImageWrite32(image, set + 104, static_cast<uint32_t>(QzMakeSymbol(anim.mCollection.c_str())));
        }
        const uint32_t t = static_cast<uint32_t>(anim.mTriggers.size());
        QzImageWrite32(image, set + 44, t);
        QzImageWrite32(image, set + 48, static_cast<uint32_t>(image.size()) - set);
        for (const Trigger& trigger : anim.mTriggers)
        {
            QzImageAppend32(image, (uint32_t(trigger.mTime) << 16) | trigger.mBone);
        }
        const uint32_t data = static_cast<uint32_t>(image.size());
        QzImageWrite32(image, set + 52, data - set);
        append(image, 8 * t);
        for (uint32_t i = 0; i < t; ++i)
        {
            QzImageWrite16(image, data + 8 * i, anim.mTriggers[i].mType);
            QzImageWrite16(image, data + 8 * i + 2, anim.mTriggers[i].mHasParams ? 48 : 0);
            if (anim.mTriggers[i].mHasParams)
            {
                QzImageWrite32(image, data + 8 * i + 4, static_cast<uint32_t>(image.size()) - data);
                append(image, 48);
                image[image.size() - 48] = static_cast<uint8_t>(i + 1);
            }
        }
        const uint32_t s = static_cast<uint32_t>(anim.mSounds.size());
        const uint32_t sounds = static_cast<uint32_t>(image.size());
        QzImageWrite32(image, set + 32, s);
        QzImageWrite32(image, set + 36, sounds - set);
        append(image, 4 * s);
        for (uint32_t i = 0; i < s; ++i)
        {
            QzImageWrite32(image, sounds + 4 * i, static_cast<uint32_t>(image.size()) - sounds);
            QzImageWrite16(image, static_cast<uint32_t>(image.size()), anim.mSounds[i].mTime);
            append(image, 2);
            QzImageAppend32(image, static_cast<uint32_t>(anim.mSounds[i].mBank));
            QzImageAppend32(image, static_cast<uint32_t>(anim.mSounds[i].mCue));
            QzImageAppend32(image, static_cast<uint32_t>(anim.mSounds[i].mParam));
        }
        if (inlineData && anim.mKeyData)
        {
            align(image);
            QzImageWrite32(image, set + 28, static_cast<uint32_t>(image.size()) - set);
            const std::vector<uint8_t> keys = keyData(anim, bones);
            image.insert(image.end(), keys.begin(), keys.end());
        }
        mOffsets["set" + std::to_string(entry)] = set;
    };
    for (uint32_t a = 0; a < n; ++a)
    {
        if (mPresent[a])
        {
            writeSet(a, mAnims[a]);
        }
    }
    uint32_t k = 0;
    for (const auto& [anim, variants] : mVariants)
    {
        QzImageWrite32(image, moodTable + 4 * anim, k);
        for (const auto& [mood, variant] : variants)
        {
            if (mood >= 1 && mood < mMoods)
            {
                writeSet(n + (mood - 1u) * v + k, variant);
            }
        }
        ++k;
    }
    // Hierarchy: header, bone list, parent list, skeleton data.
    align(image);
    const uint32_t hierarchy = static_cast<uint32_t>(image.size());
    QzImageWrite32(image, 12, hierarchy);
    mOffsets["hierarchy"] = hierarchy;
    append(image, 24);
    QzImageWrite32(image, hierarchy + 8, bones);
    QzImageWrite32(image, hierarchy + 12, 24);
    for (const Bone& b : mBones)
    {
        appendMatrix(image, b.mFirst);
        appendMatrix(image, b.mSecond);
        ClMatrix unused;
        unused.loadIdentity();
        appendMatrix(image, unused);
    }
    QzImageWrite32(image, hierarchy + 16, static_cast<uint32_t>(image.size()) - hierarchy);
    mOffsets["parents"] = static_cast<uint32_t>(image.size());
    for (const Bone& b : mBones)
    {
        image.push_back(static_cast<uint8_t>(b.mParent + 1));
    }
    align(image);
    const uint32_t skeleton = static_cast<uint32_t>(image.size());
    mOffsets["skeleton"] = skeleton;
    QzImageWrite32(image, hierarchy + 20, skeleton - hierarchy);
    append(image, 88);
    putFloat(image, skeleton + 4, mFootDown);
    for (int i = 0; i < 6; ++i)
    {
        putFloat(image, skeleton + 32 + 4 * i, mBBox[i]);
    }
    for (int16_t id : mGroundPfx)
    {
        QzImageWrite16(image, static_cast<uint32_t>(image.size()), static_cast<uint16_t>(id));
    }
    align(image);
    const auto here = [&]() { return static_cast<uint32_t>(image.size()); };
    // Bone slots.
    const uint32_t slotCount = mSlots.empty() ? 0 : mSlots.rbegin()->first + 1;
    QzImageWrite32(image, skeleton + 8, slotCount);
    QzImageWrite32(image, skeleton + 12, here() - skeleton);
    const uint32_t slots = here();
    mOffsets["slots"] = slots;
    append(image, 4 * slotCount);
    for (const auto& [slot, list] : mSlots)
    {
        QzImageWrite32(image, slots + 4 * slot, here() - slots);
        QzImageAppend32(image, static_cast<uint32_t>(list.size()));
        for (uint32_t b : list)
        {
            QzImageAppend32(image, b);
        }
    }
    // Oriented boxes: unit cubes around their bones.
    QzImageWrite32(image, skeleton + 20, static_cast<uint32_t>(mBoxes.size()));
    QzImageWrite32(image, skeleton + 24, here() - skeleton);
    mOffsets["boxes"] = here();
    for (uint32_t b : mBoxes)
    {
        QzImageAppend32(image, b);
        // A unit cube in the engine's box layout: corners 0-3 on the -x face,
        // 4-7 on the +x face; normals -x, +x, +y, -y, -z, +z.
        const float corners[8][3] = {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f},
                                     {-0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, -0.5f, -0.5f},
                                     {0.5f, -0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
        for (const auto& corner : corners)
        {
            for (float f : corner)
            {
                appendFloat(image, f);
            }
        }
        const float normals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
        for (const auto& nrm : normals)
        {
            for (float f : nrm)
            {
                appendFloat(image, f);
            }
        }
    }
    if (!mAttack.empty())
    {
        QzImageWrite32(image, skeleton + 28, here() - skeleton);
        QzImageAppend32(image, 4);
        for (float f : mAttack)
        {
            appendFloat(image, f);
        }
    }
    if (!mHead.empty())
    {
        QzImageWrite32(image, skeleton + 56, here() - skeleton);
        for (float f : mHead)
        {
            appendFloat(image, f);
        }
    }
    QzImageWrite32(image, skeleton + 64, static_cast<uint32_t>(mSegments.size()));
    QzImageWrite32(image, skeleton + 68, here() - skeleton);
    mOffsets["segments"] = here();
    for (const auto& list : mSegments)
    {
        appendMask(image, list);
    }
    QzImageWrite32(image, skeleton + 72, static_cast<uint32_t>(mLODs.size()));
    QzImageWrite32(image, skeleton + 76, here() - skeleton);
    for (const auto& [list, distance] : mLODs)
    {
        appendMask(image, list);
        appendFloat(image, distance);
    }
    if (mLegs)
    {
        QzImageWrite32(image, skeleton + 80, here() - skeleton);
        QzImageAppend32(image, 4);
        QzImageAppend32(image, static_cast<uint32_t>(mLegs) << 24);
    }
    if (!mSimulations.empty())
    {
        const uint32_t block = here();
        mOffsets["simulations"] = block;
        QzImageWrite32(image, skeleton + 84, block - skeleton);
        QzImageAppend32(image, static_cast<uint32_t>(mSimulations.size()));
        append(image, 4 * uint32_t(mSimulations.size()));
        for (size_t i = 0; i < mSimulations.size(); ++i)
        {
            const Simulation& sim = mSimulations[i];
            const uint32_t at = here();
            QzImageWrite32(image, block + 4 + 4 * uint32_t(i), at - block);
            if (!sim.mRecord.empty())
            {
                image.insert(image.end(), sim.mRecord.begin(), sim.mRecord.end());
                continue;
            }
            append(image, 52);
            QzImageWrite32(image, at + 0, 1);
            QzImageWrite32(image, at + 8, static_cast<uint32_t>(sim.mControlPoints));
            putFloat(image, at + 16, 9.8f);
            putFloat(image, at + 20, 0.5f);
            QzImageWrite32(image, at + 24, static_cast<uint32_t>(sim.mSpheres));
            QzImageWrite32(image, at + 36, 1);
            QzImageWrite32(image, at + 40, 52 + 48 * static_cast<uint32_t>(sim.mControlPoints));
            for (int32_t p = 0; p < sim.mControlPoints; ++p)
            {
                const uint32_t point = here();
                append(image, 48);
                QzImageWrite32(image, point, static_cast<uint32_t>(p));
                image[point + 4] = p == 0 ? 1 : 0;
                putFloat(image, point + 8, 1.0f);
                putFloat(image, point + 24, static_cast<float>(p));
                putFloat(image, point + 36, 1.0f);
                QzImageWrite32(image, point + 40, p == 0 ? 2u : 0xFFFFFFFFu);
            }
            for (int32_t s = 0; s < sim.mSpheres; ++s)
            {
                const uint32_t sphere = here();
                append(image, 32);
                QzImageWrite32(image, sphere, 1);
                putFloat(image, sphere + 4, 0.25f);
                QzImageWrite32(image, sphere + 12, 1);
            }
        }
    }
    QzImageWrite32(image, 16, static_cast<uint32_t>(image.size()));
    return image;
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
    w.segment({0, 3, 4}).segment({1, 2});
    w.lod({0, 1, 2, 3, 4}, 0.0f).lod({0, 1, 2}, 30.0f);
    w.slot(BONE_RIGHT_FOOT, {4}).slot(BONE_LEFT_FOOT, {3}).slot(BONE_BACK, {1}).slot(BONE_HEAD, {2});
    const float lo[3] = {-60, -60, -60};
    const float hi[3] = {60, 60, 60};
    w.headTracking(lo, hi, 0.01f, ClVector3d(0, 1, 0), ClVector3d(0, 0, 1));
    w.attack(-30, 30, 1.5f).legs(2).box(1).simulation({3, 1}).groundPfx({7, -1, 9}).moods(2);
    Anim walk;
    walk.mEndTime = 1000;
    walk.mFootstepBank = 5;
    walk.mFootstepCue = 6;
    walk.mFlags = 1;
    ClQuaternion q0 = ClQuaternion::scmIdentity;
    ClQuaternion q1;
    q1.set(0.5f, ClVector3d(0, 0, 1));
    walk.mKeys[0] = {{{0, q0}, {500, q1}}, {{0, ClVector3d(0, 0, 0)}, {999, ClVector3d(0, 9.99f, 0)}}};
    walk.mKeys[1] = {{{0, q0}, {500, q1}}, {}};
    walk.mKeys[3] = {{}, {{0, ClVector3d(0, 0, 0)}, {500, ClVector3d(0, 0, -3)}}};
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
    w.addAnim(walk);
    w.addAnim(wave);
    w.addAnim(idle);
    Anim grumpyWave = wave;
    grumpyWave.mEndTime = 800;
    w.moodVariant(1, 1, grumpyWave);
    return w;
}
