/*
 * Describes a row of the enemy table and the class that fills and searches it. For a field with a
 * plain column, its type decides how the value is read: an int saturates, a bool tests the raw
 * word, a char array copies and cuts the text. Changing a type therefore changes what the table
 * data means. Fields without a column get their values from initialize or finishRow.
 */
#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// One kind of fighting creature or character: hit points, flight, collision
// radii, framing, perception and combat ranges, bosses, blocking, effects,
// sounds, score and music threat. Its id is the hash of its name.
class ClEnemyRecord : public ClDBRecord
{
public:
    // Counts the terminating zero, so a name keeps at most 31 characters.
    static constexpr int scNameSize = 32;

    // Drops all current contents, so call it before filling the record, not after.
    void initialize();

    // Made from the cut mName in finishRow; mID is taken from it.
    ClHashedString mHashedName;
    // Copied from mUntouchedMaxHitPoints when the row is finished.
    int mMaxHitPoints;
    // Every meta attack hurts unless the table lists some.
    unsigned int mMetaAttackVulnerabilityMask;
    unsigned int mSpellImmunityMask;
    char mName[scNameSize];
    int mSoundID;
    int mSize;
    // The MAX_HP column, 1 when absent.
    int mUntouchedMaxHitPoints;
    int mMaxManaPoints;
    int mMpRefreshStartDelay;
    int mMpInterRefreshDelay;
    float mFollowDistance;
    float mVerticalOffset;
    float mMaxAccelerationX;
    float mMaxDecelerationX;
    float mNaturalDecelerationX;
    float mMaxAccelerationY;
    float mMaxDecelerationY;
    float mNaturalDecelerationY;
    // Radians in a finished row, degrees in the table.
    float mMaxRoll;
    float mRollLerpFactor;
    // Radians as well, converted together with mMaxRoll.
    float mMaxTilt;
    float mTiltLerpFactor;
    int mClawBlockRamAttackId;
    int mNormalRamAttackId;
    int mSpeedBoostRamAttackId;
    int mMaxBodyPart1HitPoints;
    int mMaxBodyPart2HitPoints;
    int mMaxBodyPart3HitPoints;
    float mSeparationCollisionRadiusXY;
    float mMovementCollisionRadiusXY;
    float mMovementCollisionRadiusZ;
    float mWeaponCollisionRadiusXY;
    float mWeaponCollisionRadiusZ;
    float mWireScrambleHeightOffset;
    float mHangCollisionRadiusFlight;
    float mHangCollisionRadiusJump;
    float mCameraFramingHeight;
    float mCameraFramingWidth;
    float mCameraFramingOffsetZ;
    float mMass;
    int mDefendID;
    int mFactionID;
    int mVoiceLogicID;
    float mEngageRange;
    float mCloseMeleeRange;
    float mFarMeleeRange;
    float mCloseFollowRange;
    float mFarFollowRange;
    float mExtremeFollowRange;
    float mVisionRange;
    // An int, so values other than 0 and 1 survive reading.
    int mFlight;
    float mStandardTurnRate;
    float mNavTurnRate;
    float mSlingshotCamPitchRate;
    float mSlingshotCamMaxPitch;
    float mSlingshotCamMinPitch;
    float mSlingshotAcquireTargetAngle;
    float mProjTargMarkHgt;
    float mProjectileRange;
    float mCloseObjectiveRange;
    float mFarObjectiveRange;
    float mTargetInFrontAngle;
    float mTargetBehindAngle;
    // Stays in the table's unit, unlike roll and tilt; 120 when absent.
    float mVisionCone;
    float mManualTargetCone;
    float mBlockingCone;
    float mTargetingUpdateBaseTime;
    float mTargetingUpdateTimeVariance;
    float mKillMoveThreshDist;
    float mKillMoveStabDist;
    float mKillMoveStabTime;
    float mKillMoveVictimDistAdjX;
    float mKillMoveVictimDistAdjY;
    float mSneakAttackThresh;
    float mSneakAttackDist;
    float mSneakAttackTime;
    float mRunDistanceThreshold;
    float mWalkDistanceThreshold;
    float mCloseHealthRange;
    float mFarHealthRange;
    float mCloseShadowRange;
    float mFarShadowRange;
    float mLookAheadNearDist;
    float mLookAheadFarDist;
    int mHealthRegenRate;
    float mNavWallHeight;
    int mBoss;
    float mBossGetStruckWindowStart;
    float mBossGetStruckWindowDuration;
    // Without its column this is -1, like the two values below, so 0 stays distinct from "not
    // given".
    int mBossTargetAvgDamage;
    int mBossClearAvgDamage;
    int mBossClearTotDamage;
    int mBloodPierceParticleId;
    int mBloodSlashParticleId;
    int mDeflectParticleId;
    int mSwitchFromPfxID;
    int mSwitchToPfxID;
    int mTeamupAttackPfxID;
    bool mHasRangedAttack;
    bool mDamageOnlyFromChargedProjectile;
    float mMeterPoints;
    int mWaterSloshBankID;
    int mWaterSloshCueID;
    int mWaterSloshPfxId;
    int mWaterCliffPfxId;
    int mWaterThrashPfxId;
    int mSuperchargeBodyPfxId;
    int mSuperchargeWeaponPfxId;
    int mBreathParticleId;
    float mBreathFrequency;
    // Indexes 0 to 4 are BLOCKA to BLOCKE, here and in mBlockTimeMin. An absent level gives -1, an
    // absent time 0.
    int mBlockLevelMax[5];
    float mBlockTimeMin[5];
    float mBlockTimeout;
    float mProjectileFiringRate;
    float mProjectileDamageMultiplier;
    float mCharProximityDist;
    float mMpCostInHp;
    float mTeamupMomentumIncrement;
    float mTeamupMomentumMax;
    float mTargetingVerticalOffset;
    bool mIsOneShotWhenAttackerIsMounted;
    float mAllyDamageMultiplier;
    float mAllyTakeDamageMultiplier_50_100;
    float mAllyTakeDamageMultiplier_25_50;
    float mAllyTakeDamageMultiplier_0_25;
    bool mDoNotAdjustAlphaForCamera;
    bool mbAffectedBySightMode;
    bool mbSelfIllum;
    // Index 0 is easy, 1 normal, 2 hard; each is 1.0 when absent.
    float mDifficultyDamageAmplifier[3];
    int mMaxLoopTimes;
    int mScoreValue;
    int mMusicThreatLevel;
    // Read as a raw word: column() does not hash text for a SYMBOL field, hashed() does.
    SYMBOL mHudNameStringId;
    SYMBOL mTalkToStringId;
    float mColorAdjustH;
    float mColorAdjustS;
    float mColorAdjustL;
    bool mbProximityDuck;
    bool mSkipProjectileObbTest;
    bool mbIsGoblin;
};

// The "EnemyDB" table.
class ClEnemyDB : public ClDBTable<ClEnemyRecord>
{
public:
    ClEnemyDB();

    static ClEnemyDB& instance();

    // Any case; null for a null name.
    const ClEnemyRecord* getEnemyRecord(const char* name) const;

protected:
    // Runs before the columns are read and rebuilds the row.
    void startRow(ClEnemyRecord& row) override;
    // Runs after the columns are read and keeps the row in every case.
    eRow finishRow(ClEnemyRecord& row, const ClEntry* entries, unsigned int count) override;
};
