#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"

// Field offsets of the animation binary's records (big-endian). Offsets held
// in the header and the animation table count from the image's start; those
// of a set from the set, those of the skeleton data from its header.
namespace AnimBin
{
namespace BatchHeader
{
constexpr uint32_t scMagic = 0; // "aniz"
constexpr uint32_t scVersion = 4;
constexpr uint32_t scNumAnimIds = 6;
constexpr uint32_t scNumMoodIds = 8;
constexpr uint32_t scNumMoodModifiedAnims = 10;
constexpr uint32_t scHierarchyOffset = 12;
constexpr uint32_t scEndOfData = 16;
constexpr uint32_t scAnimationOffset = 20;
constexpr uint32_t scMoodModifiedAnimOffset = 24;
constexpr uint32_t scSize = 28;
} // namespace BatchHeader
namespace SetHeader
{
constexpr uint32_t scMagic = 0;
constexpr uint32_t scFlags = 16;
constexpr uint32_t scFootstepBankId = 20;
constexpr uint32_t scFootstepCueId = 24;
constexpr uint32_t scEndOfData = 28; // the inline key data
constexpr uint32_t scNumSoundTrigs = 32;
constexpr uint32_t scSoundTrigOffset = 36;
constexpr uint32_t scNumMorphAnims = 40;
constexpr uint32_t scNumTriggerFrames = 44;
constexpr uint32_t scTrigNodeOffset = 48;
constexpr uint32_t scTrigDataOffset = 52;
constexpr uint32_t scAnimLength = 56;
constexpr uint32_t scTransTime = 60;  // 16 bits
constexpr uint32_t scAttackType = 63; // signed 8 bits
constexpr uint32_t scBBoxMin = 64;
constexpr uint32_t scBBoxMax = 80;
constexpr uint32_t scpAnimData = 96;
constexpr uint32_t scAnimDataAssetContSymbol = 104;
constexpr uint32_t scAnimName = 172; // 64 characters
constexpr uint32_t scSize = 240;
} // namespace SetHeader
namespace TriggerNode
{
constexpr uint32_t scTime = 0; // 16 bits
constexpr uint32_t scBone = 2; // 16 bits
constexpr uint32_t scSize = 4;
} // namespace TriggerNode
namespace TriggerData
{
constexpr uint32_t scTriggerType = 0;     // 16 bits
constexpr uint32_t scTriggerDataSize = 2; // 16 bits
constexpr uint32_t scpTriggerParams = 4;  // from the trigger data block
constexpr uint32_t scSize = 8;
constexpr uint32_t scParamsSize = 48;
} // namespace TriggerData
namespace SoundTrig
{
constexpr uint32_t scTime = 0; // 16 bits
constexpr uint32_t scBank = 4;
constexpr uint32_t scCue = 8;
constexpr uint32_t scParam = 12;
constexpr uint32_t scSize = 16;
} // namespace SoundTrig
namespace DataHeader
{
constexpr uint32_t scMagic = 0; // "anid"
constexpr uint32_t scEndOfData = 8;
constexpr uint32_t scNumBones = 18; // 16 bits
constexpr uint32_t scBoneOffset = 20;
constexpr uint32_t scEndTime = 24;
constexpr uint32_t scSize = 28;
} // namespace DataHeader
namespace BoneHeader
{
constexpr uint32_t scNumTransFrames = 1; // 8 bits
constexpr uint32_t scNumRotFrames = 2;   // 8 bits
constexpr uint32_t scSize = 8;           // the rotation keys follow, then the translation keys
constexpr uint32_t scKeySize = 8;
} // namespace BoneHeader
namespace HierarchyHeader
{
constexpr uint32_t scBoneCount = 8;
constexpr uint32_t scBoneList = 12;
constexpr uint32_t scParentList = 16;
constexpr uint32_t scSkeletonData = 20;
constexpr uint32_t scSize = 24;
constexpr uint32_t scHierNodeSize = 192; // three matrices
} // namespace HierarchyHeader
namespace SkeletonData
{
constexpr uint32_t scFootDownHeight = 4;
constexpr uint32_t scNumSlots = 8;
constexpr uint32_t scSlots = 12; // from the slot table: {count, bones}
constexpr uint32_t scNumBoxes = 20;
constexpr uint32_t scBoxes = 24;
constexpr uint32_t scAttack = 28;
constexpr uint32_t scBBoxMin = 32;
constexpr uint32_t scBBoxMax = 44;
constexpr uint32_t scHeadTracking = 56;
constexpr uint32_t scNumSegments = 64;
constexpr uint32_t scSegments = 68;
constexpr uint32_t scNumLevelsOfDetail = 72;
constexpr uint32_t scLevelsOfDetail = 76;
constexpr uint32_t scLegs = 80;
constexpr uint32_t scSimulations = 84; // {count, offsets from the block}
constexpr uint32_t scGroundPfx = 88;   // signed 16 bits a ground type
constexpr uint32_t scSize = 88;        // the fixed fields; the ground effects follow
} // namespace SkeletonData
namespace OrientedBBox
{
constexpr uint32_t scBone = 0;
constexpr uint32_t scCorners = 4;
constexpr uint32_t scNormals = 100;
constexpr uint32_t scSize = 172;
} // namespace OrientedBBox
constexpr uint32_t scBoneMaskSize = 16;
constexpr uint32_t scLODInfoSize = 20; // a bone mask, then the distance
constexpr uint32_t scHeadTrackingInfoSize = 52;
// The simulation record the writer makes by itself: one strip of points.
namespace SimulationHeader
{
constexpr uint32_t scVersionMajor = 0;
constexpr uint32_t scControlPointCount = 8;
constexpr uint32_t scGravity = 16;
constexpr uint32_t scSpringConstant = 20;
constexpr uint32_t scCollisionSphereCount = 24;
constexpr uint32_t scSimType = 36;
constexpr uint32_t scSpheresOffset = 40;
constexpr uint32_t scSize = 52;
} // namespace SimulationHeader
namespace ControlPoint
{
constexpr uint32_t scInitId = 0;
constexpr uint32_t scHasRootDirection = 4; // 8 bits
constexpr uint32_t scMass = 8;
constexpr uint32_t scPosition = 16;
constexpr uint32_t scRootDirection = 28;
constexpr uint32_t scBoneId = 40;
constexpr uint32_t scSize = 48;
} // namespace ControlPoint
namespace CollisionSphere
{
constexpr uint32_t scBone = 0;
constexpr uint32_t scRadius = 4;
constexpr uint32_t scGroup = 12;
constexpr uint32_t scSize = 32;
} // namespace CollisionSphere
// Bone slots the standard figure fills.
constexpr unsigned int scSlotRightFoot = 2;
constexpr unsigned int scSlotLeftFoot = 3;
constexpr unsigned int scSlotBack = 6;
constexpr unsigned int scSlotHead = 8;
// Field offsets of the trigger kinds' parameter records (big-endian, from the
// record's start), each with its size.
namespace TriggerParams
{
namespace OneInt // held projectile, projectile type, attack slot, AI input, input,
{                // reaction mask, on-back flag, link type, attack type, world
                 // collision flag, armour piece, weapon slot, voice line
constexpr uint32_t scValue = 0;
constexpr uint32_t scSize = 4;
} // namespace OneInt
namespace OneFloat // leg IK blend time, steering offset, disintegration time
{
constexpr uint32_t scValue = 0;
constexpr uint32_t scSize = 4;
} // namespace OneFloat
namespace Particle
{
constexpr uint32_t scType = 0, scRotX = 4, scRotY = 8, scRotZ = 12, scUseRelativeVelocity = 16, scSize = 20;
}
namespace SurfaceParticle
{
constexpr uint32_t scSurfaceType = 0, scPfxType = 4, scRotX = 8, scRotY = 12, scRotZ = 16;
constexpr uint32_t scUseRelativeVelocity = 20, scSize = 24;
} // namespace SurfaceParticle
namespace CameraShake
{
constexpr uint32_t scAmpX = 0, scAmpY = 4, scAmpZ = 8, scDuration = 12, scFreq = 16, scRadius = 20, scSize = 24;
}
namespace CameraFoVLerp
{
constexpr uint32_t scDuration = 0, scFoVTarget = 4, scLerpTime = 8, scSize = 12;
}
namespace CameraBlur
{
constexpr uint32_t scDuration = 0, scMaxBlur = 4, scCameraVelocity = 8, scSize = 12;
}
namespace PadVibrate
{
constexpr uint32_t scType = 0, scIntensity = 4, scDuration = 8, scCutoffRadius = 12, scIntensityAtCutoff = 16;
constexpr uint32_t scSize = 20;
} // namespace PadVibrate
namespace TimedInput // also on the target
{
constexpr uint32_t scInputType = 0, scDuration = 4, scSize = 8;
}
namespace TimedInputOnCone
{
constexpr uint32_t scInputType = 0, scDuration = 4, scDistance = 8, scConeAngle = 12, scSize = 16;
}
namespace FaceTarget
{
constexpr uint32_t scDist = 0, scAngle = 4, scSize = 8;
}
namespace DeflectAttackOn
{
constexpr uint32_t scForceRecoil = 0, scIncludeMask = 4, scExcludeMask = 8, scSize = 12;
}
namespace CounterProjectileOn
{
constexpr uint32_t scIncludeMask = 0, scExcludeMask = 4, scProjectileType = 8, scSize = 12;
}
namespace Masks // invulnerable and unstrikeable windows
{
constexpr uint32_t scIncludeMask = 0, scExcludeMask = 4, scSize = 8;
}
namespace ChangeHeading
{
constexpr uint32_t scDegrees = 0, scTime = 4, scSize = 8;
}
namespace LinkAOEAttempt
{
constexpr uint32_t scRadius = 0, scLinkType = 4, scSize = 8;
}
namespace EventName // character and brain events
{
constexpr uint32_t scName = 0, scSize = 20;
}
namespace HitPause
{
constexpr uint32_t scTime = 0, scSlowDownMultiplier = 4, scSize = 8;
}
namespace PlayWeaponAnim
{
constexpr uint32_t scAnimId = 0, scLooping = 4, scBlendTime = 8, scSize = 12;
}
namespace StartWiggle
{
constexpr uint32_t scTimeLimit = 0, scStickThresh = 4, scIncrement = 8, scDecay = 12, scAmount = 16;
constexpr uint32_t scInput = 20, scPartnerInput = 24, scSize = 28;
} // namespace StartWiggle
namespace CombatFocusCamEx
{
constexpr uint32_t scDuration = 0, scFoV = 4, scPlayerPosition = 8, scCameraOffset = 12, scCameraBoneID = 24;
constexpr uint32_t scPlayerTargetLook = 28, scOffsetFromBone = 32, scLookBoneIndex = 44, scSize = 48;
} // namespace CombatFocusCamEx
namespace ShowRangedReticle
{
constexpr uint32_t scChargeState = 0, scDuration = 4, scSize = 8;
}
} // namespace TriggerParams
} // namespace AnimBin

// The bytes of one trigger parameter record, written by field offset.
class TriggerParamWriter
{
public:
    explicit TriggerParamWriter(uint32_t size) : mBytes(size, 0) {}
    TriggerParamWriter& i32(uint32_t offset, int32_t value);
    TriggerParamWriter& f32(uint32_t offset, float value);
    // At most `size` bytes of the text; no terminator is added past them.
    TriggerParamWriter& text(uint32_t offset, const std::string& text, uint32_t size);
    const std::vector<uint8_t>& bytes() const { return mBytes; }

    // One writer per record layout.
    static std::vector<uint8_t> oneInt(int32_t value);
    static std::vector<uint8_t> oneFloat(float value);
    static std::vector<uint8_t> particle(int32_t type, const ClVector3d& rot, bool relativeVelocity);
    static std::vector<uint8_t> surfaceParticle(int32_t surface, int32_t type, const ClVector3d& rot,
                                                bool relativeVelocity);
    static std::vector<uint8_t> cameraShake(const ClVector3d& amplitude, float duration, float freq, float radius);
    static std::vector<uint8_t> cameraFoVLerp(float duration, float fovTarget, float lerpTime);
    static std::vector<uint8_t> cameraBlur(float duration, float maxBlur, float cameraVelocity);
    static std::vector<uint8_t> padVibrate(int32_t type, float intensity, float duration, float cutoffRadius,
                                           float intensityAtCutoff);
    static std::vector<uint8_t> timedInput(int32_t input, float duration);
    static std::vector<uint8_t> timedInputOnCone(int32_t input, float duration, float distance, float coneDegrees);
    static std::vector<uint8_t> faceTarget(float distance, float degrees);
    static std::vector<uint8_t> deflectAttackOn(bool forceRecoil, int32_t include, int32_t exclude);
    static std::vector<uint8_t> counterProjectileOn(int32_t include, int32_t exclude, int32_t projectileType);
    static std::vector<uint8_t> masks(int32_t include, int32_t exclude);
    static std::vector<uint8_t> changeHeading(float degrees, float time);
    static std::vector<uint8_t> linkAOEAttempt(float radius, int32_t linkType);
    static std::vector<uint8_t> eventName(const std::string& name);
    static std::vector<uint8_t> hitPause(float time, float slowDownMultiplier);
    static std::vector<uint8_t> playWeaponAnim(int32_t animId, bool looping, int32_t blendTime);
    static std::vector<uint8_t> startWiggle(float timeLimit, float stickThresh, float increment, float decay,
                                            float amount, int32_t input, int32_t partnerInput);
    static std::vector<uint8_t> combatFocusCamEx(float duration, float fov, bool playerPosition,
                                                 const ClVector3d& cameraOffset, int32_t cameraBone,
                                                 bool playerTargetLook, const ClVector3d& offsetFromBone,
                                                 int32_t lookBone);
    static std::vector<uint8_t> showRangedReticle(int32_t chargeState, float duration);

private:
    std::vector<uint8_t> mBytes;
};

class FileBlob;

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
        // Written as the record, its size the data size, when given.
        std::vector<uint8_t> mParams = {};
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
        // The set's own name (`maAnimName`).
        std::string mName;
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
    // The standard figure and five looping animations whose root (bone 0)
    // moves along +y at a known speed in units a second: 3 run (scRunSpeed),
    // 4 attack (a lunge), 5 block (still), 6 hit (thrown back), 7 kill (a stab).
    static constexpr uint32_t scFighterRun = 3, scFighterAttack = 4, scFighterBlock = 5, scFighterHit = 6,
                              scFighterKill = 7;
    static constexpr float scRunSpeed = 6.0f, scAttackSpeed = 1.5f, scBlockSpeed = 0.0f, scHitSpeed = -2.0f,
                           scKillSpeed = 3.0f;
    static AnimWriter fighter();
    // How many animation ids are taken (slots included).
    uint32_t animCount() const { return uint32_t(mAnims.size()); }

    // Offsets of the last write, for tests that corrupt one field.
    mutable std::map<std::string, uint32_t> mOffsets;

private:
    uint32_t writeSkeletonData(FileBlob& blob) const;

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
