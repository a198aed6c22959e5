/*
 * Maps the projectile table's columns onto record fields and finds a projectile by its id. The
 * base table takes the column list in the constructor; finishRow then corrects each row whose
 * inaccuracy limits are in the wrong order. Code that reads a finished record can therefore rely
 * on each minimum being no greater than its maximum.
 */
#include "Tarvo/DB/ClProjectileDB.h"

namespace
{
using P = ClProjectileRecord;

// Each entry ties a field to the column that fills it, with an optional default. An id that
// defaults to -1 can be told apart from a real id 0 when its column is left out. Four flags
// default to true (character collision, done on geometry impact, collision, soft kill of effects),
// so a row has to switch them off explicitly. Some column names differ from their field:
// PROJECTILE_ATTACK_TYPE fills mAttackID and PROJECTILE_GROUND_SPEED fills mLinearSpeed. The two
// SPHERE_PROJECTILE columns do not start with PROJECTILE_ like the rest.
constexpr ClDBColumn<P> scaProjectileColumns[] = {
    column<&P::mID>("PROJECTILE_ID", -1),
    column<&P::mName>("PROJECTILE_NAME"),
    column<&P::mFlyType>("PROJECTILE_FLY_TYPE"),
    column<&P::mAttackID>("PROJECTILE_ATTACK_TYPE", -1),
    column<&P::mSpeed>("PROJECTILE_SPEED", 50.0),
    column<&P::mAngle>("PROJECTILE_ANGLE", 45.0),
    column<&P::mRotationSpeed>("PROJECTILE_ROT_SPEED"),
    column<&P::mGravity>("PROJECTILE_GRAVITY", 32.0),
    column<&P::mLength>("PROJECTILE_LENGTH"),
    column<&P::mRange>("PROJECTILE_RANGE", 75.0),
    column<&P::mMaxLifeTime>("PROJECTILE_MAX_LIFETIME", 5.0),
    column<&P::mInitialDampen>("PROJECTILE_INITIAL_DAMPEN", 2.1),
    column<&P::mExplosionScale>("PROJECTILE_EXPLOSION_SCALE"),
    column<&P::mMaxTurnRate>("PROJECTILE_SEEK_MAX_TURN_RATE", 100000.0),
    column<&P::mSeekOffDist>("PROJECTILE_SEEK_OFF_DIST", 1.0),
    column<&P::mManaCost>("PROJECTILE_MANA_COST"),
    column<&P::mLinearSpeed>("PROJECTILE_GROUND_SPEED"),
    column<&P::mVerticalSpeed>("PROJECTILE_VERTICAL_SPEED"),
    column<&P::mPreFlyParticleID>("PROJECTILE_PREFLYPARTICLEID", -1),
    column<&P::mFlyParticleID>("PROJECTILE_FLYPARTICLEID", -1),
    column<&P::mImpactExplosionID>("PROJECTILE_IMPACTEXPLOSIONID", -1),
    column<&P::mImpactParticleID>("PROJECTILE_IMPACTPARTICLEID", -1),
    column<&P::mWaterImpactParticleID>("PROJECTILE_WATER_IMPACTPARTICLEID", -1),
    column<&P::mBankID>("PROJECTILE_BANK_ID", -1),
    column<&P::mCueID>("PROJECTILE_CUE_ID", -1),
    column<&P::mImpactBankID>("PROJECTILE_IMPACT_BANK_ID", -1),
    column<&P::mImpactCueID>("PROJECTILE_IMPACT_CUE_ID", -1),
    column<&P::mDeflectBankID>("PROJECTILE_DEFLECT_BANK_ID", -1),
    column<&P::mDeflectCueID>("PROJECTILE_DEFLECT_CUE_ID", -1),
    column<&P::mMagicAttackTrailRadius>("PROJECTILE_MAGICATTACKTRAIL_RADIUS"),
    column<&P::mMagicAttackTrailFreq>("PROJECTILE_MAGICATTACKTRAIL_FREQ"),
    column<&P::mMagicAttackTrailAmp>("PROJECTILE_MAGICATTACKTRAIL_AMP"),
    column<&P::mMagicAttackTrailRatio>("PROJECTILE_MAGICATTACKTRAIL_RATIO"),
    column<&P::mMagicAttackTrailAlpha>("PROJECTILE_MAGICATTACKTRAIL_ALPHA"),
    column<&P::mHeightInaccuracyMin>("PROJECTILE_HEIGHT_INACCURACY_MIN"),
    column<&P::mHeightInaccuracyMax>("PROJECTILE_HEIGHT_INACCURACY_MAX"),
    column<&P::mRangeInaccuracyMin>("PROJECTILE_RANGE_INACCURACY_MIN"),
    column<&P::mRangeInaccuracyMax>("PROJECTILE_RANGE_INACCURACY_MAX"),
    column<&P::mSecondaryDelay>("PROJECTILE_SECONDARY_DELAY"),
    column<&P::mSecondaryDelayParticleId>("PROJECTILE_SECONDARY_DELAY_PFX"),
    column<&P::mSecondaryDuration>("PROJECTILE_SECONDARY_DURATION"),
    column<&P::mSecondaryDurationParticleId>("PROJECTILE_SECONDARY_DURATION_PFX"),
    column<&P::mSecondaryAttackId>("PROJECTILE_SECONDARY_ATTACK_ID", -1),
    column<&P::mbIgnoreTarget>("PROJECTILE_IGNORE_TARGET"),
    column<&P::mbCollideCharacters>("PROJECTILE_COLLIDE_CHARACTERS", true),
    column<&P::mbDoneOnImpact>("PROJECTILE_DONE_ON_IMPACT"),
    column<&P::mbDoneOnGeoImpact>("PROJECTILE_DONE_ON_GEO_IMPACT", true),
    column<&P::mbStickOnStrike>("PROJECTILE_STICK_ON_STRIKE"),
    column<&P::mSpriteAttractRadius>("PROJECTILE_SPRITE_ATTRACT_RADIUS"),
    column<&P::mbHideMissile>("PROJECTILE_HIDE_MISSILE"),
    column<&P::mHasSecondary>("PROJECTILE_HAS_SECONDARY"),
    column<&P::mListenerSphereTrigger>("PROJECTILE_LISTENER_SPHERE_TRIGGER"),
    column<&P::mDoCollision>("PROJECTILE_DO_COLLISION", true),
    column<&P::mDoesFlameDamage>("PROJECTILE_DOES_FLAME_DAMAGE"),
    column<&P::mIsMagicTargetable>("PROJECTILE_IS_MAGIC_TARGETABLE"),
    column<&P::mIsReturnedOnDeflect>("PROJECTILE_RETURN_TO_SENDER_ON_DEFLECT"),
    column<&P::mbDestroyOnFrustumExit>("PROJECTILE_DESTROY_ON_LEAVE_FRUSTUM"),
    column<&P::mbSkipOBBTest>("PROJECTILE_SKIP_OBB_TEST"),
    column<&P::mbDoSoftKillPFXOnDestroy>("PROJECTILE_SOFT_KILL_PFX_ON_DESTROY", true),
    column<&P::mSphereProjectileRadius>("SPHERE_PROJECTILE_RADIUS", 1.0),
    column<&P::mSphereProjectileGrowthRate>("SPHERE_PROJECTILE_GROWTH_RATE"),
    column<&P::mStrikeNotifyDistance>("PROJECTILE_STRIKE_NOTIFY_DISTANCE"),
};

// The one table that instance() hands out. It is built during static initialization, so static
// initializers in other source files should not rely on it.
ClProjectileDB sProjectileDB;
} // namespace

// The column list is a constexpr array with static storage, so it is ready before this constructor
// runs and outlives the table.
ClProjectileDB::ClProjectileDB() : ClDBTable("ProjectileDB", scaProjectileColumns)
{
}

ClProjectileDB& ClProjectileDB::instance()
{
    return sProjectileDB;
}

ClDBTable<ClProjectileRecord>::eRow ClProjectileDB::finishRow(ClProjectileRecord& row, const ClEntry*, unsigned int)
{
    // The maximum is raised to the minimum; the two are not swapped. A row with minimum 3 and
    // maximum 1 ends up with 3 and 3, a range of zero width, while -2 and 0 stay as they are.
    if (row.mHeightInaccuracyMax < row.mHeightInaccuracyMin)
    {
        row.mHeightInaccuracyMax = row.mHeightInaccuracyMin;
    }
    // The same rule for the range pair, applied independently: correcting one pair does not touch
    // the other.
    if (row.mRangeInaccuracyMax < row.mRangeInaccuracyMin)
    {
        row.mRangeInaccuracyMax = row.mRangeInaccuracyMin;
    }
    return ROW_KEEP;
}

const ClProjectileRecord* ClProjectileDB::getRecordFromType(int type) const
{
    // The type is the PROJECTILE_ID value, not the row's position, so rows can be reordered
    // without changing what a type finds.
    return findRow([type](const ClProjectileRecord& row) { return row.mID == type; });
}
