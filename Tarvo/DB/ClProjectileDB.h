/*
 * Holds the projectile record, a flat set of values filled from one table row, and the table that
 * looks records up by id. The id, mID, is inherited from ClDBRecord.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A projectile kind, found by its type id.
class ClProjectileRecord : public ClDBRecord
{
public:
    // Counts the terminating zero, so a name has room for 31 characters.
    static constexpr int scNameSize = 32;

    // Stored inside the record itself, not as a pointer to text held elsewhere.
    char mName[scNameSize];
    int mFlyType;
    // Filled from PROJECTILE_ATTACK_TYPE; -1 when the row gives none.
    int mAttackID;
    float mSpeed;
    float mAngle;
    float mRotationSpeed;
    float mGravity;
    float mLength;
    float mRange;
    float mMaxLifeTime;
    float mInitialDampen;
    float mExplosionScale;
    float mMaxTurnRate;
    float mSeekOffDist;
    int mManaCost;
    float mLinearSpeed;
    float mVerticalSpeed;
    int mPreFlyParticleID;
    int mFlyParticleID;
    int mImpactExplosionID;
    int mImpactParticleID;
    int mWaterImpactParticleID;
    int mBankID;
    int mCueID;
    int mImpactBankID;
    int mImpactCueID;
    int mDeflectBankID;
    int mDeflectCueID;
    float mMagicAttackTrailRadius;
    float mMagicAttackTrailFreq;
    float mMagicAttackTrailAmp;
    float mMagicAttackTrailRatio;
    float mMagicAttackTrailAlpha;
    float mHeightInaccuracyMin;
    // Never below mHeightInaccuracyMin once finishRow has run; the same holds for the range pair.
    float mHeightInaccuracyMax;
    float mRangeInaccuracyMin;
    float mRangeInaccuracyMax;
    float mSecondaryDelay;
    int mSecondaryDelayParticleId;
    float mSecondaryDuration;
    int mSecondaryDurationParticleId;
    // Defaults to -1, like mAttackID.
    int mSecondaryAttackId;
    bool mbIgnoreTarget;
    bool mbCollideCharacters;
    bool mbDoneOnImpact;
    bool mbDoneOnGeoImpact;
    bool mbStickOnStrike;
    float mSpriteAttractRadius;
    bool mbHideMissile;
    bool mHasSecondary;
    bool mListenerSphereTrigger;
    bool mDoCollision;
    bool mDoesFlameDamage;
    bool mIsMagicTargetable;
    bool mIsReturnedOnDeflect;
    bool mbDestroyOnFrustumExit;
    bool mbSkipOBBTest;
    bool mbDoSoftKillPFXOnDestroy;
    float mSphereProjectileRadius;
    float mSphereProjectileGrowthRate;
    float mStrikeNotifyDistance;
};

// The "ProjectileDB" table.
class ClProjectileDB : public ClDBTable<ClProjectileRecord>
{
public:
    ClProjectileDB();

    static ClProjectileDB& instance();

    const ClProjectileRecord* getRecordFromType(int type) const;

protected:
    // Puts the inaccuracy limits in order and keeps every row.
    eRow finishRow(ClProjectileRecord& row, const ClEntry* entries, unsigned int count) override;
};
