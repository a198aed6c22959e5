/*
 * Fills sprite rows from a column list and finds them by id, power or name. After the columns are
 * read, finishRow repairs the bone and derives the name symbol, and the name lookups depend on
 * that symbol. Lookups search the loaded rows on each call and hand out pointers into the table's
 * own storage.
 */
#include "Tarvo/DB/ClSpriteDB.h"

namespace
{
using S = ClSpriteRecord;

// Columns are matched by name, so a renamed string silently detaches its field. The second
// argument is the value for a row that lacks the column. The five tracking columns fill one array,
// a slot each, and must agree with scTrackingEffects.
constexpr ClDBColumn<S> scaSpriteColumns[] = {
    column<&S::mDBID>("ID"),
    column<&S::mEffectTrailID>("EFFECT_TRAIL"),
    column<&S::mEffectWingID>("EFFECT_WING"),
    column<&S::mEffectUncapturedID>("EFFECT_UNCAPTURED"),
    column<&S::mEffectOnCaptureID>("EFFECT_ON_CAPTURE"),
    column<&S::mEffectCaptureGameID>("EFFECT_CAPTURE_GAME"),
    column<&S::mBoneID>("BONE_ID", ClSpriteRecord::scDefaultBone),
    column<&S::mScoreValue>("SCORE_VALUE"),
    column<&S::mPowerID>("POWER_ID"),
    column<&S::mNumInGame>("NUM_IN_ENTIRE_GAME"),
    column<&S::mNumForMaxPowerup>("NUM_FOR_MAX_POWERUP"),
    column<&S::mTypeNameSymbol>("TYPE_SYMBOL"),
    column<&S::mWingMaxDist>("EFFECT_WING_MAX_DIST"),
    column<&S::mWingMinDist>("EFFECT_WING_MIN_DIST"),
    column<&S::mTrailMaxDist>("EFFECT_TRAIL_MAX_DIST"),
    column<&S::mTrailMinDist>("EFFECT_TRAIL_MIN_DIST"),
    column<&S::mUncapturedMaxDist>("EFFECT_UNCAPTURED_MAX_DIST"),
    column<&S::mUncapturedMinDist>("EFFECT_UNCAPTURED_MIN_DIST"),
    column<&S::mEffectTracking, 0>("EFFECT_TRACKING_0"),
    column<&S::mEffectTracking, 1>("EFFECT_TRACKING_1"),
    column<&S::mEffectTracking, 2>("EFFECT_TRACKING_2"),
    column<&S::mEffectTracking, 3>("EFFECT_TRACKING_3"),
    column<&S::mEffectTracking, 4>("EFFECT_TRACKING_4"),
    column<&S::mEatsFruitWithinDist>("EATS_FRUIT_WITHIN_DIST", 10.0),
    column<&S::mEatsFruitInSecs>("EATS_FRUIT_IN_SECS", 4.0),
    column<&S::mModelMaxDist>("MODEL_MAX_DIST"),
    column<&S::mModelMinDist>("MODEL_MIN_DIST"),
    column<&S::mpSpriteName>("NAME"),
    column<&S::mpLeisurelyConvictionMotionType>("LEISURELY_MOTION_TYPE"),
    column<&S::mpAggressiveConvictionMotionType>("AGGRESSIVE_MOTION_TYPE"),
    column<&S::mpFlyAwayConvictionMotionType>("FLY_AWAY_MOTION_TYPE"),
    column<&S::mpActivatedConvictionMotionType>("ACTIVATED_MOTION_TYPE"),
    column<&S::mpConfinedConvictionMotionType>("CONFINED_MOTION_TYPE"),
};

ClSpriteDB sSpriteDB;
} // namespace

ClSpriteDB::ClSpriteDB() : ClDBTable("SpriteDB", scaSpriteColumns)
{
}

ClSpriteDB& ClSpriteDB::instance()
{
    return sSpriteDB;
}

ClDBTable<ClSpriteRecord>::eRow ClSpriteDB::finishRow(ClSpriteRecord& row, const ClEntry*, unsigned int)
{
    // The column default covers only an absent BONE_ID. A row that states 0 gets bone 6 here as
    // well.
    if (row.mBoneID == 0)
    {
        row.mBoneID = ClSpriteRecord::scDefaultBone;
    }
    // No column supplies this symbol; it has to be made after NAME has been read into
    // mpSpriteName.
    row.mSpriteSymbol = QzMakeSymbol(row.mpSpriteName);
    return ROW_KEEP;
}

const ClSpriteRecord* ClSpriteDB::getRecordByID(unsigned int id) const
{
    // The signed table id is compared as unsigned, so a row with id -1 answers to 4294967295.
    return findRow([id](const ClSpriteRecord& row) { return unsigned(row.mDBID) == id; });
}

const ClSpriteRecord* ClSpriteDB::getRecordBySpritePower(int power) const
{
    return findRow([power](const ClSpriteRecord& row) { return row.mPowerID == power; });
}

const ClSpriteRecord* ClSpriteDB::getRecordByName(SYMBOL name) const
{
    return findRow([name](const ClSpriteRecord& row) { return row.mSpriteSymbol == name; });
}

const ClSpriteRecord* ClSpriteDB::getRecordByName(const char* name) const
{
    // Goes through the symbol so that both overloads match by the same rule.
    return name ? getRecordByName(QzMakeSymbol(name)) : nullptr;
}
