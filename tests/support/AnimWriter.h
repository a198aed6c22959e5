#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"

// Writes animation binaries ("aniz" version 10) and the key data of their
// animations, keys encoded from quaternions and vectors.
class AnimWriter
{
public:
    struct Bone
    {
        int mParent; // -1: the root matrix
        ClMatrix mFirst;
        ClMatrix mSecond;
    };
    struct QuatKey
    {
        uint16_t mTime;
        ClQuaternion mRotation;
    };
    struct TransKey
    {
        uint16_t mTime;
        ClVector3d mPosition;
    };
    struct BoneKeys
    {
        std::vector<QuatKey> mRotations;
        std::vector<TransKey> mTranslations;
    };
    struct Trigger
    {
        uint16_t mTime;
        uint16_t mBone;
        uint16_t mType;
        bool mHasParams;
    };
    struct Sound
    {
        uint16_t mTime;
        int32_t mBank;
        int32_t mCue;
        int32_t mParam;
    };
    struct Anim
    {
        uint32_t mEndTime = 1000;
        // The set's own length; -1 writes the end time.
        int64_t mAnimLength = -1;
        uint16_t mTransTime = 0;
        uint32_t mFlags = 0;
        uint32_t mFootstepBank = 0;
        uint32_t mFootstepCue = 0;
        int8_t mAttackType = 0;
        float mBBoxMin[3] = {0, 0, 0};
        float mBBoxMax[3] = {0, 0, 0};
        std::map<uint32_t, BoneKeys> mKeys;
        std::vector<Trigger> mTriggers;
        std::vector<Sound> mSounds;
        // The asset collection that holds the key data as "anim" (key data kept apart).
        std::string mCollection;
        bool mKeyData = true;
    };
    // A record of `mControlPoints` points in one strip and `mSpheres` spheres;
    // or, when `mRecord` is given (SimulationWriter), that record as it stands.
    struct Simulation
    {
        int32_t mControlPoints;
        int32_t mSpheres;
        std::vector<uint8_t> mRecord = {};
    };

    // Rotation and translation keys as the binary stores them.
    static void encodeQuat(uint8_t* out, uint16_t time, const ClQuaternion& q);
    static void encodeTrans(uint8_t* out, uint16_t time, const ClVector3d& v);
    // The key data of one animation for a skeleton of `bones` bones.
    static std::vector<uint8_t> keyData(const Anim& anim, uint32_t bones);

    AnimWriter& bone(int parent, const ClMatrix& first, const ClMatrix& second);
    // A bone whose rest pose is a translation from its parent.
    AnimWriter& bone(int parent, const ClVector3d& offset);
    AnimWriter& slot(unsigned int slot, const std::vector<uint32_t>& bones);
    AnimWriter& segment(const std::vector<uint32_t>& bones);
    AnimWriter& lod(const std::vector<uint32_t>& bones, float distance);
    AnimWriter& headTracking(const float minDegrees[3], const float maxDegrees[3], float maxVelocity,
                             const ClVector3d& facing, const ClVector3d& up);
    AnimWriter& attack(float minPitch, float maxPitch, float height);
    AnimWriter& legs(int count);
    AnimWriter& box(uint32_t bone);
    AnimWriter& simulation(const Simulation& simulation);
    AnimWriter& footDownHeight(float height);
    AnimWriter& bounds(const ClVector3d& min, const ClVector3d& max);
    AnimWriter& groundPfx(const std::vector<int16_t>& ids);
    AnimWriter& moods(uint16_t count);
    // The next animation id; an empty slot when `anim` is null.
    uint32_t addAnim(const Anim* anim);
    uint32_t addAnim(const Anim& anim) { return addAnim(&anim); }
    // A variant of `anim` for mood m (1 ..), which makes `anim` mood-modified.
    AnimWriter& moodVariant(uint32_t anim, uint16_t mood, const Anim& variant);

    // A stored animation or mood variant, to change before writing.
    Anim& anim(uint32_t id) { return mAnims[id]; }
    Anim& variant(uint32_t anim, uint16_t mood) { return mVariants[anim][mood]; }

    // The image; with `inlineData` every set's key data follow it.
    std::vector<uint8_t> write(bool inlineData = true) const;

    // The standard figure: 5 bones (pelvis, spine, head, left foot, right foot),
    // 2 segments (pelvis and feet; spine and head), 2 moods, 2 levels of detail,
    // head tracking, attack, two legs, a box, a simulation record, and three
    // animations: 0 walk (looping keys, triggers, sounds, footsteps), 1 wave
    // (mood variant), 2 idle.
    static AnimWriter figure();

    // Offsets of the last write, for tests that corrupt one field.
    mutable std::map<std::string, uint32_t> mOffsets;

private:
    std::vector<Bone> mBones;
    std::map<unsigned int, std::vector<uint32_t>> mSlots;
    std::vector<std::vector<uint32_t>> mSegments;
    std::vector<std::pair<std::vector<uint32_t>, float>> mLODs;
    std::vector<float> mHead;
    std::vector<float> mAttack;
    int mLegs = 0;
    std::vector<uint32_t> mBoxes;
    std::vector<Simulation> mSimulations;
    float mFootDown = 3.0f;
    float mBBox[6] = {-1, -1, 0, 1, 1, 2};
    std::vector<int16_t> mGroundPfx;
    uint16_t mMoods = 1;
    std::vector<Anim> mAnims;
    std::vector<bool> mPresent;
    std::map<uint32_t, std::map<uint16_t, Anim>> mVariants;
};
