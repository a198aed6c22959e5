/*
 * Maps the prop table's columns onto record fields and finds a prop by its hashed name. The
 * finishing step derives what no single column gives: the hashed name, the sound banks that fall
 * back to a shared one, and whether the bounding box is usable. It needs the raw entries as well
 * as the filled record, because the record alone cannot show whether a column was present.
 */
#include "Tarvo/DB/ClPropDB.h"

namespace
{
using R = ClPropRecord;

// The second template argument picks an array element, so three columns fill one vector. BANK_ID
// is not listed because it has no field of its own; finishRow reads it.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mName>("NAME"),
    column<&R::mDamageBID>("DAMAGE_BID"),
    column<&R::mDamageCID>("DAMAGE_CID"),
    column<&R::mDamageBID2>("DAMAGE_BID2"),
    column<&R::mDamageCID2>("DAMAGE_CID2"),
    column<&R::mExplodeBID>("EXPLODE_BID"),
    column<&R::mExplodeCID>("EXPLODE_CID"),
    column<&R::mExplodeBID2>("EXPLODE_BID2"),
    column<&R::mExplodeCID2>("EXPLODE_CID2"),
    column<&R::mFactionID>("FACTION_ID", -1),
    column<&R::mOnStrikeParticleID>("ON_STRIKE_PFX", -1),
    column<&R::mOnDamageParticleID>("ON_DAMAGE_PFX", -1),
    column<&R::mOnDestroyParticleID>("ON_DESTROY_PFX", -1),
    column<&R::mOnIdleParticleID>("ON_IDLE_PFX", -1),
    column<&R::mBBoxMin, 0>("BBOX_MIN_X"),
    column<&R::mBBoxMin, 1>("BBOX_MIN_Y"),
    column<&R::mBBoxMin, 2>("BBOX_MIN_Z"),
    column<&R::mBBoxMax, 0>("BBOX_MAX_X"),
    column<&R::mBBoxMax, 1>("BBOX_MAX_Y"),
    column<&R::mBBoxMax, 2>("BBOX_MAX_Z"),
    column<&R::mIsOneShotWhenAttackerIsMounted>("ONE_SHOT_WHEN_ATTACKER_IS_MOUNTED"),
    column<&R::mProjectileTargetOffsetX>("PROJ_TARGET_OFFSET_X"),
    column<&R::mProjectileTargetOffsetY>("PROJ_TARGET_OFFSET_Y"),
    column<&R::mProjectileTargetOffsetZ>("PROJ_TARGET_OFFSET_Z"),
    column<&R::maRotVel, 0>("ROTATION_VEL_X"),
    column<&R::maRotVel, 1>("ROTATION_VEL_Y"),
    column<&R::maRotVel, 2>("ROTATION_VEL_Z"),
    mask<&R::mIncludeAttackMask>("INCLUDE_ATTACK_MASK"),
    mask<&R::mIncludeMetaAttackMask>("INCLUDE_META_ATTACK_MASK"),
    column<&R::mActivateBID>("ACTIVATE_BID"),
    column<&R::mActivateCID>("ACTIVATE_CID"),
};

ClPropDB sPropDB;
} // namespace

ClPropDB::ClPropDB() : ClDBTable("PropDB", scaColumns)
{
}

ClPropDB& ClPropDB::instance()
{
    return sPropDB;
}

ClDBTable<ClPropRecord>::eRow ClPropDB::finishRow(ClPropRecord& row, const ClEntry* entries, unsigned int count)
{
    row.mHashedName = row.mName;
    // "BANK_ID" is the bank of all four sounds unless a sound names its own.
    int bank = 0;
    // Stays 0 when the row has no BANK_ID, and 0 turns the fallback off.
    setEntryData("BANK_ID", entries, count, bank);
    struct Sound
    {
        const char* mpColumn;
        int& mBank;
    };
    for (const Sound& sound : {Sound{"DAMAGE_BID", row.mDamageBID}, Sound{"DAMAGE_BID2", row.mDamageBID2},
                               Sound{"EXPLODE_BID", row.mExplodeBID}, Sound{"EXPLODE_BID2", row.mExplodeBID2}})
    {
        // Tests whether the column is present, not its value, so a sound that explicitly names
        // bank 0 keeps it. With BANK_ID 12 and only DAMAGE_BID given, as 7, the damage sound keeps
        // 7 and the other three get 12.
        if (bank != 0 && !findEntry(sound.mpColumn, entries, count))
        {
            // mBank is a reference, so this writes straight into the row.
            sound.mBank = bank;
        }
    }
    row.mBBoxValid = true;
    for (int axis = 0; axis < 3; ++axis)
    {
        // One flat or inverted axis makes the whole box invalid. A minimum of -1 and a maximum of
        // 1 pass; equal values do not.
        row.mBBoxValid = row.mBBoxValid && row.mBBoxMax[axis] - row.mBBoxMin[axis] > 0.0f;
    }
    return ROW_KEEP;
}

const ClPropRecord* ClPropDB::getPropRecordBySymbol(SYMBOL name) const
{
    return findRow([name](const ClPropRecord& row) { return row.mHashedName.getSymbol() == name; });
}
