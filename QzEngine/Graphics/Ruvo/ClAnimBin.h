#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzBE.h"

struct ClSimulationHeader;

// Records of the animation binary "aniz" version 10: one character's skeleton,
// animation sets with mood variants, triggers, key streams, bone slots, boxes,
// segments, levels of detail and simulation records. All big-endian, used in
// place; offsets count from the base each record names.

// Four words of one bit per bone: bone b is bit (b % 32) of word b / 32.
struct ClBoneMask
{
    QzBE<uint32_t> maWord[4];

    bool has(unsigned int bone) const { return bone < 128 && (maWord[bone >> 5].get() >> (bone & 31)) & 1; }
};
static_assert(sizeof(ClBoneMask) == 16);

struct ClAnimBatchHeader
{
    static constexpr uint16_t scVersion = 10;

    char maMagic[4];
    QzBE<uint16_t> mVersion;
    QzBE<uint16_t> mNumAnimIds;
    QzBE<uint16_t> mNumMoodIds;
    QzBE<uint16_t> mNumMoodModifiedAnims;
    QzBE<uint32_t> mHierarchyOffset;
    QzBE<uint32_t> mEndOfData;
    QzBE<uint32_t> mAnimationOffset;
    QzBE<uint32_t> mMoodModifiedAnimOffset;
};
static_assert(sizeof(ClAnimBatchHeader) == 28);

struct ClAnimTriggerNode
{
    QzBE<uint16_t> mTime;
    QzBE<uint16_t> mBoneIndex;
};
static_assert(sizeof(ClAnimTriggerNode) == 4);

// The parameters of one trigger kind; the game reads the members.
struct ClTriggerParams
{
    uint8_t maBytes[48];
};
static_assert(sizeof(ClTriggerParams) == 48);

struct ClAnimTriggerData
{
    QzBE<uint16_t> mTriggerType;
    QzBE<uint16_t> mTriggerDataSize;
    // An offset from the trigger data block on disc, an address once resolved.
    QzBEAddr<const ClTriggerParams> mpTriggerParams;
};
static_assert(sizeof(ClAnimTriggerData) == 8);

struct ClSoundTrigHeader
{
    QzBE<uint16_t> mTime;
    uint8_t maPad[2];
    QzBE<int32_t> mSoundBank;
    QzBE<int32_t> mSoundCue;
    QzBE<int32_t> mSoundParam;
};
static_assert(sizeof(ClSoundTrigHeader) == 16);

struct ClAnimQuatNode
{
    QzBE<uint16_t> mQuatInfo;
    QzBE<int16_t> mQuatX;
    QzBE<int16_t> mQuatY;
    QzBE<int16_t> mQuatZ;
};
static_assert(sizeof(ClAnimQuatNode) == 8);

struct ClAnimTransNode
{
    QzBE<uint16_t> mTime;
    QzBE<int16_t> mPosX;
    QzBE<int16_t> mPosY;
    QzBE<int16_t> mPosZ;
};
static_assert(sizeof(ClAnimTransNode) == 8);

struct ClAnimBoneHeader
{
    uint8_t mRotTypeObsolete;
    uint8_t mNumTransFrames;
    uint8_t mNumQuatFrames;
    uint8_t maPad[5];
};
static_assert(sizeof(ClAnimBoneHeader) == 8);

struct ClAnimBoneQuatHeader : ClAnimBoneHeader
{
    const ClAnimQuatNode* getQuaternionStream() const { return reinterpret_cast<const ClAnimQuatNode*>(this + 1); }
    const ClAnimTransNode* getTranslationStream() const
    {
        return reinterpret_cast<const ClAnimTransNode*>(getQuaternionStream() + mNumQuatFrames);
    }
};
static_assert(sizeof(ClAnimBoneQuatHeader) == 8);

// Key data of one animation.
struct ClAnimDataHeader
{
    char maMagic[4];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mEndOfData;
    QzBE<uint32_t> mCookedAt15FPS;
    QzBE<uint16_t> mMorphOffset4;
    QzBE<uint16_t> mNumBones;
    QzBE<uint32_t> mBoneOffset;
    QzBE<uint32_t> mEndTime;

    // The bone's key header, or null for a bone outside the data or without keys.
    const ClAnimBoneQuatHeader* getBoneHeader(unsigned int bone) const;
    // True when the key data of `size` bytes from this header are whole: the bone
    // table and every bone's keys lie inside them and the end time is an int.
    bool verify(uint32_t size) const;
};
static_assert(sizeof(ClAnimDataHeader) == 28);

struct ClAnimSetHeader
{
    static constexpr uint32_t scHeadTrackingAllowed = 1u << 0;
    static constexpr uint32_t scHasBBox = 1u << 1;

    char maMagic[4];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mPad2;
    QzBE<uint32_t> mTriggerTime;
    QzBE<uint32_t> mFlags;
    QzBE<uint32_t> mFootstepBankId;
    QzBE<uint32_t> mFootstepCueId;
    QzBE<uint32_t> mEndOfData;
    QzBE<uint32_t> mNumSoundTrigs;
    QzBE<uint32_t> mSoundTrigOffset;
    QzBE<uint32_t> mNumMorphAnims;
    QzBE<uint32_t> mNumTriggerFrames;
    QzBE<uint32_t> mTrigNodeOffset;
    QzBE<uint32_t> mTrigDataOffset;
    QzBE<uint32_t> mAnimLength;
    QzBE<uint16_t> mTransTime;
    int8_t mFootstepType;
    int8_t mAttackType;
    QzBE<float> mBBoxMin[4];
    QzBE<float> mBBoxMax[4];
    QzBEAddr<const ClAnimDataHeader> mpAnimData;
    QzBE<uint32_t> mAnimDataAssetTypeSymbol;
    QzBE<uint32_t> mAnimDataAssetContSymbol;
    char mAnimDataAssetTypeName[32];
    char mAnimDataAssetContName[32];
    char maAnimName[64];
    QzBE<uint32_t> mPad;

    const ClAnimTriggerNode* getTriggerNodes() const
    {
        return reinterpret_cast<const ClAnimTriggerNode*>(bytes() + mTrigNodeOffset.get());
    }
    const ClAnimTriggerData* getTriggerData() const
    {
        return reinterpret_cast<const ClAnimTriggerData*>(bytes() + mTrigDataOffset.get());
    }

private:
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
static_assert(sizeof(ClAnimSetHeader) == 240);

// A 4x4 float matrix of the image, in rows.
struct ClMatrixBE
{
    QzBE<float> m[16];

    void get(ClMatrix& out) const;
};
static_assert(sizeof(ClMatrixBE) == 64);

struct ClHierNode
{
    ClMatrixBE maMatrix[3];
};
static_assert(sizeof(ClHierNode) == 192);

struct ClHierarchyDataHeader
{
    QzBE<uint32_t> maUnread[2];
    QzBE<uint32_t> mNumBones;
    QzBE<uint32_t> mBoneListOffset;
    QzBE<uint32_t> mParentListOffset;
    QzBE<uint32_t> mSkeletonDataOffset;
};
static_assert(sizeof(ClHierarchyDataHeader) == 24);

struct ClSkeletonDataHeader
{
    QzBE<uint32_t> mUnread0;
    QzBE<float> mFootDownHeight;
    QzBE<uint32_t> mNumBoneSlots;
    QzBE<uint32_t> mBoneSlotOffset;
    QzBE<uint32_t> mUnread16;
    QzBE<uint32_t> mNumOrientedBBoxes;
    QzBE<uint32_t> mOrientedBBoxOffset;
    QzBE<uint32_t> mAttackOffset;
    QzBE<float> mBBoxMin[3];
    QzBE<float> mBBoxMax[3];
    QzBE<uint32_t> mHeadTrackingOffset;
    QzBE<uint32_t> mUnread60;
    QzBE<uint32_t> mNumSegments;
    QzBE<uint32_t> mSegmentOffset;
    QzBE<uint32_t> mNumLODs;
    QzBE<uint32_t> mLODOffset;
    QzBE<uint32_t> mIKOffset;
    QzBE<uint32_t> mSimulationOffset;
    // Followed by one s16 particle effect id per ground type.
};
static_assert(sizeof(ClSkeletonDataHeader) == 88);

struct ClOrientedBBox
{
    QzBE<uint32_t> mBoneIndex;
    QzBE<float> maCorner[8][3];
    QzBE<float> maNormal[6][3];
};
static_assert(sizeof(ClOrientedBBox) == 172);

struct ClAttackInfo
{
    QzBE<float> mMinPitch;
    QzBE<float> mMaxPitch;
    QzBE<float> mAimHeight;
};
static_assert(sizeof(ClAttackInfo) == 12);

struct ClHeadTrackingInfo
{
    QzBE<float> mMinAngleRotations[3];
    QzBE<float> mMaxAngleRotations[3];
    QzBE<float> mMaxVelocity;
    QzBE<float> mFacingAxis[3];
    QzBE<float> mUpAxis[3];
};
static_assert(sizeof(ClHeadTrackingInfo) == 52);

struct ClSegmentInfo
{
    ClBoneMask mBoneMask;
};
static_assert(sizeof(ClSegmentInfo) == 16);

struct ClLODInfo
{
    ClBoneMask mBoneMask;
    QzBE<float> mDistance;
};
static_assert(sizeof(ClLODInfo) == 20);

// The leg block: its first word is the offset from the block of the leg count.
struct ClIKInfo
{
    QzBE<uint32_t> mLegCountOffset;

    int getNumLegs() const;
};
static_assert(sizeof(ClIKInfo) == 4);

struct ClMorphAnimHeader
{
    QzBE<uint16_t> mId;
    QzBE<uint16_t> mNumTargets;
    QzBE<uint32_t> mTargetOffset;

    const void* getMorphTargets() const;
};
static_assert(sizeof(ClMorphAnimHeader) == 8);

enum BONE_INDEX_TYPE
{
    BONE_RIGHT_HAND = 0,
    BONE_LEFT_HAND = 1,
    BONE_RIGHT_FOOT = 2,
    BONE_LEFT_FOOT = 3,
    BONE_UPPER_LIP = 4,
    BONE_LOWER_LIP = 5,
    BONE_BACK = 6,
    BONE_ON_FIRE = 7,
    BONE_HEAD = 8,
    BONE_BUTTOCKS = 9,
    BONE_PROJECTILE = 10,
    BONE_CHEST = 11,
    BONE_KICK = 12,
    BONE_RIGHT_SHEATH = 13,
    BONE_LEFT_SHEATH = 14,
    BONE_RIGHT_LEG = 15,
    BONE_LEFT_LEG = 16,
    BONE_RIGHT_EYE = 17,
    BONE_LEFT_EYE = 18,
    BONE_RIGHT_FOREARM = 19,
    BONE_LEFT_FOREARM = 20,
    BONE_ARMOR_CHEST_PLATE_LOWER = 21,
    BONE_ARMOR_CHEST_PLATE_UPPER = 22,
    BONE_ARMOR_GAUNTLET_LEFT = 23,
    BONE_ARMOR_GAUNTLET_RIGHT = 24,
    BONE_ARMOR_HELMET = 25,
    BONE_ARMOR_REAR_SKIRT = 26,
    BONE_ARMOR_SHIN_GUARD_LEFT = 27,
    BONE_ARMOR_SHIN_GUARD_RIGHT = 28,
    BONE_ARMOR_BELT = 29,
    BONE_SADDLE = 30,
    BONE_PARENT = 31,
    BONE_TAIL = 32,
    BONE_RIGHT_WEAPON = 33,
    BONE_LEFT_WEAPON = 34,
    BONE_ARMOR_SHOULDER_LEFT = 35,
    BONE_ARMOR_SHOULDER_RIGHT = 36,
    BONE_QUIVER = 37,
    BONE_MAX_NUM = 38
};

// The animation binary, used in place: a view whose first bytes are the header.
// verifyData checks the whole image before correctPointers writes anything;
// after that the accessors trust it.
class ClAnimBin
{
public:
    // A slot bone index that names no bone.
    static constexpr uint32_t scNoBone = 0xFFFFFFFFu;
    static constexpr unsigned int scMaxBones = 128;
    static constexpr unsigned int scMaxSegments = 32;

    // True when the `size` bytes of the image are a whole version 10 binary:
    // magic, version, every offset, count and index inside, parents before
    // children, bone 0 in a segment. With `inlineData` each set's key data
    // follow it in the image and are checked too (a set whose end of data is 0
    // has none); otherwise they come from the animation assets, which check
    // their own. Logs what is wrong.
    bool verifyData(uint32_t size, bool inlineData) const;
    // Resolves the references of a verified image of `size` bytes: key data and
    // trigger parameters. Writing the same references again changes nothing.
    // False, with a log line, when a write moved a set read after it out of
    // the image; the image is then refused.
    bool correctPointers(uint32_t size, bool inlineData);
    // True when every resolved key data reference is what correctPointers gives:
    // run after it, with verifyData, so that no write of it landed in a record.
    bool verifyPointers(bool inlineData) const;
    // The whole load of an image: checked, resolved, checked again. False, with
    // a log line, for an image to refuse.
    bool prepare(uint32_t size, bool inlineData);

    const ClAnimBatchHeader& getHeader() const { return mHeader; }
    const ClAnimSetHeader* getAnimSetHeader(unsigned int anim, unsigned int mood) const;
    bool animExistsForModel(unsigned int anim) const;
    int getEndTime(unsigned int anim, unsigned int mood) const;
    const ClAnimBoneQuatHeader* getAnimBoneHeader(unsigned int anim, unsigned int mood, unsigned int bone) const;
    const ClSoundTrigHeader* getSoundTrigHeader(unsigned int anim, unsigned int mood, unsigned int i) const;
    static const ClAnimDataHeader* getAnimData(const ClAnimSetHeader* set);

    unsigned int getNumBones() const;
    const ClHierNode* getBoneList() const;
    const uint8_t* getParentList() const;
    const ClSkeletonDataHeader* getSkeletonDataHeader() const;
    const QzBE<uint32_t>* getBoneIndex(unsigned int slot, unsigned int& count) const;
    // The first bone of a slot, or -1 for an empty or missing slot.
    int getFirstBone(unsigned int slot) const;
    const ClOrientedBBox* getOrientedBBoxArray(unsigned short& count) const;
    const ClAttackInfo* getAttackInfo() const;
    const ClHeadTrackingInfo* getHeadTrackingInfo() const;
    const ClIKInfo* getIKInfo() const;
    unsigned int getNumSegments() const;
    const ClSegmentInfo* getSegmentInfo(unsigned int i) const;
    unsigned int getNumLevelsOfDetail() const;
    const ClLODInfo* getLODInfo(unsigned int i) const;
    unsigned int getCharacterSimulationDataCount() const;
    // With `size`, the bytes from the record to the end of the image.
    const ClSimulationHeader* getDataForNthSimulation(int n, uint32_t* size = nullptr) const;
    // The particle effect of a ground type; -1 for a type past the image.
    int getGroundPfx(int groundType) const;

private:
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint32_t word(uint32_t offset) const { return QzReadBE32(bytes() + offset); }
    uint32_t setCount() const;
    const ClAnimSetHeader* setAt(uint32_t entry) const;
    uint32_t skeletonOffset() const;
    // The key data a set's references name: inline behind it, or the "anim"
    // asset of its collection; null without.
    const ClAnimDataHeader* findAnimData(const ClAnimSetHeader* set, bool inlineData) const;

    ClAnimBatchHeader mHeader;
};
