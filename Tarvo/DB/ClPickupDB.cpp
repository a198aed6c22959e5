/*
 * Describes how the pickup table's columns map onto record fields, completes each row after its
 * columns are read, and finds a pickup by its hashed name.
 */
#include "Tarvo/DB/ClPickupDB.h"

namespace
{
using R = ClPickupRecord;

// The second argument of column is the field's default; that of hashed is a length. mHealthPercent
// has no column and is set in finishRow.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mID>("ID", -1),
    // Hashed from a 256-byte buffer.
    hashed<&R::mHashedName>("NAME", 255),
    column<&R::mUntouchedHealthPercent>("HEALTH_PERCENT"),
    column<&R::mLifeSpan>("LIFE_SPAN", 10.0),
    column<&R::mFadeTime>("FADE_TIME", 1.0),
    column<&R::mPickupRadius>("PICKUP_RADIUS", 1.5),
    column<&R::mSuckRadius>("SUCK_RADIUS"),
    column<&R::mVisibilityRange>("VISIBILITY_RANGE", 30.0),
    column<&R::mZOffset>("Z_OFFSET"),
    column<&R::mBounceHeight>("BOUNCE_HEIGHT", 6.0),
    hashed<&R::mItemName>("ITEM_NAME"),
    hashed<&R::mPropAssetName>("PROP_ASSET"),
    column<&R::mAttractSpriteRadius>("PICKUP_SPRITE_ATTRACT_RADIUS"),
    column<&R::mPfxID>("PARTICLE_EFFECT"),
    column<&R::mBankID>("BANK_ID"),
    column<&R::mCueID>("CUE_ID"),
};

ClPickupDB sPickupDB;
} // namespace

ClPickupDB::ClPickupDB() : ClDBTable("PickupDB", scaColumns)
{
}

ClPickupDB& ClPickupDB::instance()
{
    return sPickupDB;
}

ClDBTable<ClPickupRecord>::eRow ClPickupDB::finishRow(ClPickupRecord& row, const ClEntry*, unsigned int)
{
    // Must run after the columns are read, since it copies the value that HEALTH_PERCENT put
    // there.
    row.mHealthPercent = row.mUntouchedHealthPercent;
    return ROW_KEEP;
}

const ClPickupRecord* ClPickupDB::getRecord(SYMBOL name) const
{
    // Compares symbols, not text, so the caller hashes the name first.
    return findRow([name](const ClPickupRecord& row) { return row.mHashedName.getSymbol() == name; });
}
