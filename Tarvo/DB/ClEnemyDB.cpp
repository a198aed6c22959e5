/*
 * Builds one ClEnemyRecord for each record of the "EnemyDB" image and finds rows by name. The
 * column list ties table columns to fields and gives the value of a field whose column is absent.
 * For each record ClDBTable::load calls startRow, reads the columns over the defaults, then calls
 * finishRow for what has to be derived: the hashed name, the id, the hit points, two angles in
 * radians and the vulnerability mask. Rows stay in file order, and lookups return pointers into
 * them, so a caller must not hold one longer than the table stays loaded.
 */
#include "Tarvo/DB/ClEnemyDB.h"

#include <strings.h>

#include "Tarvo/AI/ClActionUtils.h"

namespace
{
using R = ClEnemyRecord;

// Roll and tilt are given in degrees and kept in radians.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mName>("NAME"),
    column<&R::mSoundID>("SOUND_ID"),
    column<&R::mSize>("SIZE"),
    column<&R::mUntouchedMaxHitPoints>("MAX_HP", 1),
    column<&R::mMaxManaPoints>("MAX_MP"),
    column<&R::mMpRefreshStartDelay>("MP_REFRESH_START_DELAY"),
    column<&R::mMpInterRefreshDelay>("MP_INTER_REFRESH_DELAY"),
    column<&R::mFollowDistance>("FLIGHT_FOLLOW_DISTANCE", 80.0),
    column<&R::mVerticalOffset>("FLIGHT_VERTICAL_OFFSET"),
    column<&R::mMaxAccelerationX>("FLIGHT_MAX_ACCEL_X", 120.0),
    column<&R::mMaxDecelerationX>("FLIGHT_MAX_DECEL_X", 120.0),
    column<&R::mNaturalDecelerationX>("FLIGHT_NATURAL_DECEL_X", 60.0),
    column<&R::mMaxAccelerationY>("FLIGHT_MAX_ACCEL_Y", 120.0),
    column<&R::mMaxDecelerationY>("FLIGHT_MAX_DECEL_Y", 120.0),
    column<&R::mNaturalDecelerationY>("FLIGHT_NATURAL_DECEL_Y", 60.0),
    column<&R::mMaxRoll>("FLIGHT_MAX_ROLL", 60.0),
    column<&R::mRollLerpFactor>("FLIGHT_ROLL_LERP_FACTOR", 6.0),
    column<&R::mMaxTilt>("FLIGHT_MAX_TILT", 30.0),
    column<&R::mTiltLerpFactor>("FLIGHT_TILT_LERP_FACTOR", 6.0),
    column<&R::mClawBlockRamAttackId>("FLIGHT_CLAW_BLOCK_RAM_ATTACK_ID", -1),
    column<&R::mNormalRamAttackId>("FLIGHT_CLAW_NORMAL_ATTACK_ID", -1),
    column<&R::mSpeedBoostRamAttackId>("FLIGHT_CLAW_SPEED_BOOST_ATTACK_ID", -1),
    column<&R::mMaxBodyPart1HitPoints>("MAX_BODYPART_1_HP", 1),
    column<&R::mMaxBodyPart2HitPoints>("MAX_BODYPART_2_HP", 1),
    column<&R::mMaxBodyPart3HitPoints>("MAX_BODYPART_3_HP", 1),
    column<&R::mSeparationCollisionRadiusXY>("SEPARATION_COLLISION_RADIUS_XY", 1.0),
    column<&R::mMovementCollisionRadiusXY>("MOVEMENT_COLLISION_RADIUS_XY", 1.0),
    column<&R::mMovementCollisionRadiusZ>("MOVEMENT_COLLISION_RADIUS_Z", 1.5),
    column<&R::mWeaponCollisionRadiusXY>("WEAPON_COLLISION_RADIUS_XY", 1.0),
    column<&R::mWeaponCollisionRadiusZ>("WEAPON_COLLISION_RADIUS_Z", 1.5),
    column<&R::mWireScrambleHeightOffset>("WIRE_SCRAMBLE_HEIGHT_OFFSET", 5.0),
    column<&R::mHangCollisionRadiusFlight>("HANG_COLLISION_RADIUS_FLIGHT"),
    column<&R::mHangCollisionRadiusJump>("HANG_COLLISION_RADIUS_JUMP"),
    column<&R::mCameraFramingHeight>("CAMERA_FRAMING_HEIGHT", 6.0),
    column<&R::mCameraFramingWidth>("CAMERA_FRAMING_WIDTH", 4.0),
    column<&R::mCameraFramingOffsetZ>("CAMERA_FRAMING_OFFSETZ", 2.0),
    column<&R::mMass>("MASS", 100.0),
    column<&R::mDefendID>("DEFEND_ID", -1),
    column<&R::mFactionID>("FACTION_ID", 1),
    column<&R::mVoiceLogicID>("VOICE_LOGIC_ID", -1),
    column<&R::mEngageRange>("ENGAGE_RANGE", 13.0),
    column<&R::mCloseMeleeRange>("CLOSE_MELEE_RANGE", 5.0),
    column<&R::mFarMeleeRange>("FAR_MELEE_RANGE", 8.0),
    column<&R::mCloseFollowRange>("CLOSE_FOLLOW_RANGE", 5.0),
    column<&R::mFarFollowRange>("FAR_FOLLOW_RANGE", 8.0),
    column<&R::mExtremeFollowRange>("EXTREME_FOLLOW_RANGE", 20.0),
    column<&R::mVisionRange>("VISION_RANGE", 15.0),
    column<&R::mFlight>("FLIGHT"),
    column<&R::mStandardTurnRate>("TURN_RATE", 300.0),
    column<&R::mNavTurnRate>("NAV_TURN_RATE", 300.0),
    column<&R::mSlingshotCamPitchRate>("SLINGSHOT_CAM_PITCH_RATE", 300.0),
    column<&R::mSlingshotCamMaxPitch>("SLINGSHOT_CAM_MAX_PITCH", 50.0),
    column<&R::mSlingshotCamMinPitch>("SLINGSHOT_CAM_MIN_PITCH", 50.0),
    column<&R::mSlingshotAcquireTargetAngle>("SLINGSHOT_MAX_HOMING_TARGET_ANGLE", 10.0),
    column<&R::mProjTargMarkHgt>("PROJ_TARG_MARK_HGT", 1.0),
    column<&R::mProjectileRange>("PROJECTILE_RANGE", 15.0),
    column<&R::mCloseObjectiveRange>("CLOSE_OBJECTIVE_RANGE", 2.0),
    column<&R::mFarObjectiveRange>("FAR_OBJECTIVE_RANGE", 8.0),
    column<&R::mTargetInFrontAngle>("TARGET_INFRONT_ANGLE", 8.11),
    column<&R::mTargetBehindAngle>("TARGET_BEHIND_ANGLE", 45.0),
    column<&R::mVisionCone>("VISION_CONE", 120.0),
    column<&R::mManualTargetCone>("MANUAL_TARGET_CONE", 120.0),
    column<&R::mBlockingCone>("BLOCKING_CONE", 360.0),
    column<&R::mTargetingUpdateBaseTime>("TARGETTING_BASE_TIME", 1.0),
    column<&R::mTargetingUpdateTimeVariance>("TARGETTING_VAR_TIME", 1.0),
    column<&R::mKillMoveThreshDist>("KILL_MOVE_THRESH_DIST"),
    column<&R::mKillMoveStabDist>("KILL_MOVE_STAB_DIST"),
    column<&R::mKillMoveStabTime>("KILL_MOVE_STAB_TIME"),
    column<&R::mKillMoveVictimDistAdjX>("KILL_MOVE_VICTIM_DIST_ADJ_X"),
    column<&R::mKillMoveVictimDistAdjY>("KILL_MOVE_VICTIM_DIST_ADJ_Y"),
    column<&R::mSneakAttackThresh>("SNEAK_ATTACK_THRESH"),
    column<&R::mSneakAttackDist>("SNEAK_ATTACK_DIST"),
    column<&R::mSneakAttackTime>("SNEAK_ATTACK_TIME"),
    column<&R::mRunDistanceThreshold>("RUN_DISTANCE_THRESHOLD", 8.0),
    column<&R::mWalkDistanceThreshold>("WALK_DISTANCE_THRESHOLD", 1.0),
    column<&R::mCloseHealthRange>("CLOSE_HEALTH_RANGE", 10.0),
    column<&R::mFarHealthRange>("FAR_HEALTH_RANGE", 40.0),
    column<&R::mCloseShadowRange>("CLOSE_SHADOW_RANGE", 5.0),
    column<&R::mFarShadowRange>("FAR_SHADOW_RANGE", 50.0),
    column<&R::mLookAheadNearDist>("LOOK_AHEAD_NEAR_DIST", 5.0),
    column<&R::mLookAheadFarDist>("LOOK_AHEAD_FAR_DIST", 10.0),
    column<&R::mHealthRegenRate>("HEALTH_REGEN_RATE"),
    column<&R::mNavWallHeight>("NAV_WALL_HEIGHT", 6.0),
    column<&R::mBoss>("BOSS"),
    column<&R::mBossGetStruckWindowStart>("BOSS_GET_STRUCK_WINDOW_START"),
    column<&R::mBossGetStruckWindowDuration>("BOSS_GET_STRUCK_WINDOW_DURATION"),
    column<&R::mBossTargetAvgDamage>("BOSS_TARGET_AVG_DAMAGE", -1),
    column<&R::mBossClearAvgDamage>("BOSS_CLEAR_AVG_DAMAGE", -1),
    column<&R::mBossClearTotDamage>("BOSS_CLEAR_TOT_DAMAGE", -1),
    column<&R::mBloodPierceParticleId>("BLOOD_PIERCE_PARTICLE_ID"),
    column<&R::mBloodSlashParticleId>("BLOOD_SLASH_PARTICLE_ID"),
    column<&R::mDeflectParticleId>("DEFLECT_PARTICLE_ID"),
    column<&R::mSwitchFromPfxID>("SWITCH_FROM_PFX_ID"),
    column<&R::mSwitchToPfxID>("SWITCH_TO_PFX_ID"),
    column<&R::mTeamupAttackPfxID>("TEAMUP_ATTACK_PFX_ID"),
    column<&R::mHasRangedAttack>("HAS_RANGED_ATTACK"),
    column<&R::mDamageOnlyFromChargedProjectile>("DAMAGED_ONLY_BY_CHARGED_PROJECTILE"),
    column<&R::mMeterPoints>("METER_POINTS", 5.0),
    column<&R::mWaterSloshBankID>("WATER_SLOSH_BANK_ID"),
    column<&R::mWaterSloshCueID>("WATER_SLOSH_CUE_ID"),
    column<&R::mWaterSloshPfxId>("WATER_SLOSH_PFX_ID"),
    column<&R::mWaterCliffPfxId>("WATER_CLIFF_PFX_ID"),
    column<&R::mWaterThrashPfxId>("WATER_THRASH_PFX_ID"),
    column<&R::mSuperchargeBodyPfxId>("SUPERCHARGE_BODY_PFX_ID"),
    column<&R::mSuperchargeWeaponPfxId>("SUPERCHARGE_WEAPON_PFX_ID"),
    column<&R::mBreathParticleId>("BREATH_PARTICLE_ID"),
    column<&R::mBreathFrequency>("BREATH_FREQUENCY"),
    column<&R::mBlockLevelMax, 0>("BLOCKA_MAX_LEVEL", -1),
    column<&R::mBlockLevelMax, 1>("BLOCKB_MAX_LEVEL", -1),
    column<&R::mBlockLevelMax, 2>("BLOCKC_MAX_LEVEL", -1),
    column<&R::mBlockLevelMax, 3>("BLOCKD_MAX_LEVEL", -1),
    column<&R::mBlockLevelMax, 4>("BLOCKE_MAX_LEVEL", -1),
    column<&R::mBlockTimeMin, 0>("BLOCKA_MIN_TIME"),
    column<&R::mBlockTimeMin, 1>("BLOCKB_MIN_TIME"),
    column<&R::mBlockTimeMin, 2>("BLOCKC_MIN_TIME"),
    column<&R::mBlockTimeMin, 3>("BLOCKD_MIN_TIME"),
    column<&R::mBlockTimeMin, 4>("BLOCKE_MIN_TIME"),
    column<&R::mBlockTimeout>("BLOCK_TIMEOUT", -1.0),
    column<&R::mProjectileFiringRate>("PROJECTILE_FIRING_RATE"),
    column<&R::mProjectileDamageMultiplier>("PROJECTILE_DAMAGE_MULTIPLIER", 1.0),
    column<&R::mCharProximityDist>("CHAR_PROXIMITY_DIST", 6.0),
    column<&R::mMpCostInHp>("MP_COST_IN_HP"),
    column<&R::mTeamupMomentumIncrement>("TEAMUP_MOMEMTUM_INCREMENT", 5.0),
    column<&R::mTeamupMomentumMax>("TEAMUP_MOMENTUM_MAX", 10.0),
    column<&R::mTargetingVerticalOffset>("TARGETING_VERTICAL_OFFSET"),
    column<&R::mIsOneShotWhenAttackerIsMounted>("ONE_SHOT_WHEN_ATTACKER_IS_MOUNTED"),
    column<&R::mAllyDamageMultiplier>("NPC_ALLY_DAMAGE_MULTIPLIER", 1.0),
    column<&R::mAllyTakeDamageMultiplier_50_100>("NPC_ALLY_TAKE_DAMAGE_MULTIPLIER_50_100", 1.0),
    column<&R::mAllyTakeDamageMultiplier_25_50>("NPC_ALLY_TAKE_DAMAGE_MULTIPLIER_25_50", 1.0),
    column<&R::mAllyTakeDamageMultiplier_0_25>("NPC_ALLY_TAKE_DAMAGE_MULTIPLIER_0_25", 1.0),
    column<&R::mDoNotAdjustAlphaForCamera>("DO_NOT_ADJUST_ALPHA_FOR_CAMERA"),
    column<&R::mbAffectedBySightMode>("AFFECTED_BY_SIGHT_MODE"),
    column<&R::mbSelfIllum>("SELF_ILLUM"),
    column<&R::mDifficultyDamageAmplifier, 0>("CHAR_DAMAGE_MULTIPLIER_EASY_DIFF", 1.0),
    column<&R::mDifficultyDamageAmplifier, 1>("CHAR_DAMAGE_MULTIPLIER_NORMAL_DIFF", 1.0),
    column<&R::mDifficultyDamageAmplifier, 2>("CHAR_DAMAGE_MULTIPLIER_HARD_DIFF", 1.0),
    column<&R::mMaxLoopTimes>("INITIAL_LOOP_MAX"),
    column<&R::mScoreValue>("SCORE_VALUE"),
    column<&R::mMusicThreatLevel>("MUSIC_THREAT_LEVEL"),
    column<&R::mHudNameStringId>("HUD_NAME_STRING_ID"),
    column<&R::mTalkToStringId>("TALK_TO_STRING_ID"),
    column<&R::mColorAdjustH>("COLOR_ADJUST_H"),
    column<&R::mColorAdjustS>("COLOR_ADJUST_S"),
    column<&R::mColorAdjustL>("COLOR_ADJUST_L"),
    column<&R::mbProximityDuck>("PROXIMITY_DUCK"),
    column<&R::mSkipProjectileObbTest>("SKIP_PROJECTILE_OBB_TEST"),
    column<&R::mbIsGoblin>("IS_GOBLIN"),
};

// The table keeps only a span over scaColumns, so the list must outlive it. Both have static
// storage, and the list, being constexpr, is ready before this object is constructed.
ClEnemyDB sEnemyDB;
} // namespace

// Brings the record to the state it has before its columns are read: a value-initialized copy
// clears the old contents, then come the column defaults, then the mask that has no entry in the
// list. The assignment has to be first, since it wipes whatever was set before it. Roll and tilt
// are still in degrees afterwards, 60 and 30, because the conversion waits for finishRow.
void ClEnemyRecord::initialize()
{
    *this = ClEnemyRecord();
    // Reaches only fields named in scaColumns: mUntouchedMaxHitPoints becomes 1, while
    // mMaxHitPoints stays 0 until finishRow copies it.
    ClDB::setDefaults<ClEnemyRecord>(*this, scaColumns);
    // All 32 bits set. A mask column is made with a default of 0, which would turn "nothing
    // listed" into "nothing hurts", so this default is set by hand. Another field with a nonzero
    // default and no column would be set here too.
    mMetaAttackVulnerabilityMask = 0xFFFFFFFFu;
}

// No key column is passed, so load never takes its early exit: each record goes through
// readColumns and finishRow, and one without a NAME still gives a row.
ClEnemyDB::ClEnemyDB() : ClDBTable("EnemyDB", scaColumns)
{
}

ClEnemyDB& ClEnemyDB::instance()
{
    return sEnemyDB;
}

// By the time load calls this, the column defaults are already in the row; initialize clears them,
// writes them again and adds the vulnerability mask. Called after readColumns, it would erase the
// values read.
void ClEnemyDB::startRow(ClEnemyRecord& row)
{
    row.initialize();
}

// Derives the fields that depend on the columns, once readColumns has filled the row. It may run
// only once per row: a second pass would scale the angles again, taking 60 degrees to 1.047 and
// then to 0.018. The raw entries come along for a column that scaColumns does not list.
ClDBTable<ClEnemyRecord>::eRow ClEnemyDB::finishRow(ClEnemyRecord& row, const ClEntry* entries, unsigned int count)
{
    // The name is already cut to 31 characters here, so the hash covers the cut text: two table
    // names that agree in their first 31 characters get the same hash and the same id.
    row.mHashedName = row.mName;
    // Needs the hash from the line above. A hash with its top bit set becomes a negative id, so
    // convert the id back to SYMBOL before comparing it with one.
    row.mID = int(row.mHashedName.getSymbol());
    // Both fields start equal: a MAX_HP of 250 gives 250 in each, and an absent MAX_HP gives 1 in
    // each.
    row.mMaxHitPoints = row.mUntouchedMaxHitPoints;
    constexpr float scRadians = 3.14159265f / 180.0f;
    // Scales the value whether it came from the table or from the default: 60 becomes about 1.047
    // and 30 about 0.524. The other angle and cone columns, such as VISION_CONE, keep the number
    // as read.
    row.mMaxRoll *= scRadians;
    row.mMaxTilt *= scRadians;
    const char* vulnerable = getStringData("META_ATTACK_VULNERABILITIES", entries, count);
    // A null or empty text leaves the full mask that startRow set.
    if (vulnerable && *vulnerable)
    {
        // Replaces the full mask instead of adding to it, so the text alone decides which attacks
        // hurt.
        row.mMetaAttackVulnerabilityMask = ClActionUtils::parseAttackMask(vulnerable);
    }
    // No record is skipped or refused here, so records with the same name all become rows, and the
    // first hides the later ones from getEnemyRecord.
    return ROW_KEEP;
}

// Compares the text, not the hash, and walks the rows in file order, so the cost grows with the
// table. Stored names have at most 31 characters: a 35-character name is kept cut, and searching
// for it in full finds nothing. The result is also null when no row matches.
const ClEnemyRecord* ClEnemyDB::getEnemyRecord(const char* name) const
{
    // The null test comes first because strcasecmp needs two valid strings.
    return name ? findRow([name](const ClEnemyRecord& row) { return strcasecmp(row.mName, name) == 0; }) : nullptr;
}
