/*
 * Lays out the payloads of animation triggers so that a pointer into the loaded image can be used
 * directly, with no separate parsing step. Numbers are held in QzBE wrappers, and a field's offset
 * is simply the sum of the field sizes before it. Field order and width are therefore the data
 * format: changing either changes what is read from existing animations. Flags take a full int32_t
 * for the same reason, and several kinds with equal layouts share one through an empty derived
 * struct.
 */
#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

// The parameter records of the animation trigger kinds, read in place in the
// animation image (big-endian, byte-aligned). Each kind reads only its own
// record, and only when the trigger's data size covers it.

struct ClProjectileShowParams
{
    QzBE<int32_t> mHeldProjectileIndex;
};
// Adds no fields, so it stays 4 bytes; a field added to the base would change both kinds.
struct ClProjectileHideParams : ClProjectileShowParams
{
};
struct ClProjectileLaunchParams
{
    QzBE<int32_t> mProjectileType;
};
struct ClParticleParams
{
    QzBE<int32_t> mType;
    QzBE<float> mRotX;
    QzBE<float> mRotY;
    QzBE<float> mRotZ;
    QzBE<int32_t> mUseRelativeVelocity;
};
// Not a ClParticleParams with extras at the end: the surface type comes first, so mPfxType sits at
// byte 4 where ClParticleParams has mType at byte 0.
struct ClParticleSurfaceParams
{
    QzBE<int32_t> mSurfaceType;
    QzBE<int32_t> mPfxType;
    QzBE<float> mRotX;
    QzBE<float> mRotY;
    QzBE<float> mRotZ;
    QzBE<int32_t> mUseRelativeVelocity;
};
struct ClCameraShakeParams
{
    QzBE<float> mAmpX;
    QzBE<float> mAmpY;
    QzBE<float> mAmpZ;
    QzBE<float> mDuration;
    QzBE<float> mFreq;
    QzBE<float> mRadius;
};
struct ClCameraFoVLerpParams
{
    QzBE<float> mDuration;
    QzBE<float> mFoVTarget;
    QzBE<float> mfLerpTime;
};
struct ClCameraBlurParams
{
    QzBE<float> mDuration;
    QzBE<float> mMaxBlur;
    QzBE<float> mCameraVelocity;
};
struct ClPadVibrateParams
{
    QzBE<int32_t> mType;
    QzBE<float> mIntensity;
    QzBE<float> mDuration;
    QzBE<float> mCutoffRadius;
    QzBE<float> mIntensityAtCutoffRadius;
};
struct ClCollisionOnParams
{
    QzBE<int32_t> mWeaponAttackSlot;
};
struct ClNotifyTargetParams : ClCollisionOnParams
{
};
struct ClAOEDamageParams : ClCollisionOnParams
{
};
struct ClNotifyAOEDamageParams : ClCollisionOnParams
{
};
struct ClAiInputOnParams
{
    QzBE<int32_t> mAiInputId;
};
struct ClAiInputOffParams : ClAiInputOnParams
{
};
struct ClSetInputParams
{
    QzBE<int32_t> mInput;
};
struct ClSetTimedInputParams
{
    QzBE<int32_t> mInputType;
    QzBE<float> mDuration;
};
struct ClSetTimedInputOnTargetParams : ClSetTimedInputParams
{
};
// Repeats the two fields of ClSetTimedInputParams and adds two floats, 8 + 8 = 16 bytes.
struct ClSetTimedInputOnConeParams
{
    QzBE<int32_t> mInputType;
    QzBE<float> mDuration;
    QzBE<float> mDistance;
    QzBE<float> mConeAngle; // degrees
};
struct ClLegIKOnParams
{
    QzBE<float> mBlendTime;
};
struct ClLegIKOffParams : ClLegIKOnParams
{
};
struct ClFaceTargetParams
{
    QzBE<float> mDist;
    QzBE<float> mAngle; // degrees
};
// The masks start at byte 4, after the flag; in ClCounterProjectileOnParams they start at byte 0,
// so the two 12-byte records are not interchangeable.
struct ClDeflectAttackOnParams
{
    QzBE<int32_t> mbForceRecoil;
    QzBE<int32_t> mIncludeMask;
    QzBE<int32_t> mExcludeMask;
};
struct ClCounterProjectileOnParams
{
    QzBE<int32_t> mIncludeMask;
    QzBE<int32_t> mExcludeMask;
    QzBE<int32_t> mProjectileType;
};
struct ClReactToAttackParams
{
    QzBE<int32_t> mMask;
};
struct ClInvulnerableOnParams
{
    QzBE<int32_t> mIncludeMask;
    QzBE<int32_t> mExcludeMask;
};
struct ClUnstrikeableOnParams : ClInvulnerableOnParams
{
};
struct ClOnGroundOnParams
{
    QzBE<int32_t> mbOnBack;
};
struct ClChangeHeadingParams
{
    QzBE<float> mDegrees;
    // Must stay although unread: it is part of the record's 8 bytes.
    QzBE<float> mTime; // not read
};
struct ClLinkAttemptParams
{
    QzBE<int32_t> mLinkType;
};
// The radius leads, so this cannot derive from ClLinkAttemptParams: there mLinkType is at byte 0,
// here at byte 4.
struct ClLinkAOEAttemptParams
{
    QzBE<float> mRadius;
    QzBE<int32_t> mLinkType;
};
struct ClLinkDamageParams
{
    QzBE<int32_t> mAttackType;
};
struct ClLinkAOEDamageParams : ClLinkDamageParams
{
};
struct ClLinkSteeringOnParams
{
    QzBE<float> mAngularOffsetDeg;
};
struct ClLinkCollisionOffParams
{
    QzBE<int32_t> mbDisableWorldCollision;
};
struct ClCharEventParams
{
    // A static member takes no room in the record, so the size stays 20.
    static constexpr int scNameSize = 20;
    // Holds 19 characters at most plus the NUL. Plain bytes need no swapping, but a name that
    // fills all 20 has no terminator, so a reader must stop at scNameSize.
    char mEventName[scNameSize]; // NUL-terminated when the data is sound
};
struct ClBrainEventParams : ClCharEventParams
{
};
struct ClDropArmorParams
{
    QzBE<int32_t> mArmorPiece;
};
struct ClDropWeaponParams
{
    QzBE<int32_t> mWeaponSlot;
};
struct ClHitPauseParams
{
    QzBE<float> mTime;
    QzBE<float> mSlowDownMultiplier;
};
struct ClPlayWeaponAnimParams
{
    QzBE<int32_t> mAnimId;
    QzBE<int32_t> mLooping;
    // An integer here, while ClLegIKOnParams has a float of the same name; reading one as the
    // other gives a wrong time.
    QzBE<int32_t> mBlendTime;
};
struct ClStartWiggleServiceParams
{
    QzBE<float> mTimeLimit;
    QzBE<float> mStickThresh;
    QzBE<float> mIncrement;
    QzBE<float> mDecay;
    QzBE<float> mAmount;
    QzBE<int32_t> mInput;
    QzBE<int32_t> mPartnerInput;
};
struct ClCombatFocusCamParams
{
    QzBE<float> mTime;
};
struct ClCombatFocusCamExParams
{
    QzBE<float> mDuration;
    QzBE<float> mFoV;
    QzBE<int32_t> mPlayerPosition;
    // Three floats at bytes 12 to 23; with mOffsetFromBone at bytes 32 to 43 and the single fields
    // the record comes to 48 bytes.
    QzBE<float> mCameraOffset[3];
    QzBE<int32_t> mCameraBoneID;
    QzBE<int32_t> mPlayerTargetLook;
    QzBE<float> mOffsetFromBone[3];
    QzBE<int32_t> mLookBoneIndex;
};
struct ClShowRangedReticleParams
{
    QzBE<int32_t> mChargeState;
    QzBE<float> mDuration; // not read
};
struct ClDisintegrateParams
{
    QzBE<float> mDuration;
};
struct ClVoiceLogicParams
{
    QzBE<int32_t> mLine;
};

// These checks catch a field added, removed or resized at build time. They cannot see two fields
// of equal size swapped, as the total stays the same, so compare the order with the data by hand.
static_assert(sizeof(ClProjectileShowParams) == 4 && sizeof(ClProjectileHideParams) == 4);
static_assert(sizeof(ClProjectileLaunchParams) == 4);
static_assert(sizeof(ClParticleParams) == 20 && sizeof(ClParticleSurfaceParams) == 24);
static_assert(sizeof(ClCameraShakeParams) == 24 && sizeof(ClCameraFoVLerpParams) == 12);
static_assert(sizeof(ClCameraBlurParams) == 12 && sizeof(ClPadVibrateParams) == 20);
static_assert(sizeof(ClCollisionOnParams) == 4 && sizeof(ClNotifyTargetParams) == 4);
static_assert(sizeof(ClAOEDamageParams) == 4 && sizeof(ClNotifyAOEDamageParams) == 4);
static_assert(sizeof(ClAiInputOnParams) == 4 && sizeof(ClAiInputOffParams) == 4 && sizeof(ClSetInputParams) == 4);
static_assert(sizeof(ClSetTimedInputParams) == 8 && sizeof(ClSetTimedInputOnTargetParams) == 8);
static_assert(sizeof(ClSetTimedInputOnConeParams) == 16);
static_assert(sizeof(ClLegIKOnParams) == 4 && sizeof(ClLegIKOffParams) == 4 && sizeof(ClFaceTargetParams) == 8);
static_assert(sizeof(ClDeflectAttackOnParams) == 12 && sizeof(ClCounterProjectileOnParams) == 12);
static_assert(sizeof(ClReactToAttackParams) == 4 && sizeof(ClInvulnerableOnParams) == 8);
static_assert(sizeof(ClUnstrikeableOnParams) == 8 && sizeof(ClOnGroundOnParams) == 4);
static_assert(sizeof(ClChangeHeadingParams) == 8 && sizeof(ClLinkAttemptParams) == 4);
static_assert(sizeof(ClLinkAOEAttemptParams) == 8 && sizeof(ClLinkDamageParams) == 4);
static_assert(sizeof(ClLinkAOEDamageParams) == 4 && sizeof(ClLinkSteeringOnParams) == 4);
static_assert(sizeof(ClLinkCollisionOffParams) == 4);
static_assert(sizeof(ClCharEventParams) == 20 && sizeof(ClBrainEventParams) == 20);
static_assert(sizeof(ClDropArmorParams) == 4 && sizeof(ClDropWeaponParams) == 4 && sizeof(ClHitPauseParams) == 8);
static_assert(sizeof(ClPlayWeaponAnimParams) == 12 && sizeof(ClStartWiggleServiceParams) == 28);
static_assert(sizeof(ClCombatFocusCamParams) == 4 && sizeof(ClCombatFocusCamExParams) == 48);
static_assert(sizeof(ClShowRangedReticleParams) == 8 && sizeof(ClDisintegrateParams) == 4);
static_assert(sizeof(ClVoiceLogicParams) == 4);
