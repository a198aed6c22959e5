/*
 * Turns the rows of the "WeaponDB" table into weapon records and finds a weapon by name. Plain
 * columns go into fields through the static column list given to the base table. The trail colours
 * are not in that list: startRow gives them starting values and finishRow reads them under names
 * it builds. finishRow also scales the extents, so it relies on the scale and extent columns
 * having been read by then. One table object, reached through instance(), serves the whole
 * program.
 */
#include "Tarvo/DB/ClWeaponDB.h"

#include <strings.h>

#include "QzMath/QzString.h"

namespace
{
using W = ClWeaponRecord;

// A second template argument is the element of an array field, so the X, Y and Z extents land in
// elements 0, 1 and 2. The order of the attack slots and projectiles is fixed here too:
// WEAPON_ATTACK_SPECIAL_2 fills slot 5, the last of the six.
constexpr ClDBColumn<W> scaWeaponColumns[] = {
    column<&W::mID>("ID", -1),
    column<&W::mName>("NAME"),
    column<&W::mScale>("SCALE", 1.0),
    column<&W::mDamageMultiplier>("DAMAGE_MULTIPLIER", 1.0),
    column<&W::mIsMeleeWeapon>("IS_MELEE_WEAPON"),
    column<&W::mIsRangedWeapon>("IS_RANGED_WEAPON"),
    column<&W::mIsNetWeapon>("IS_NET_WEAPON"),
    mask<&W::mAttackMaskModifier>("ATTACK_MASK_MODIFIER"),
    column<&W::mEnchantmentsEnabled>("ENCHANTMENTS_ENABLED", 1),
    column<&W::mMinExtents, 0>("MINX_EXTENTS"),
    column<&W::mMinExtents, 1>("MINY_EXTENTS"),
    column<&W::mMinExtents, 2>("MINZ_EXTENTS"),
    column<&W::mMaxExtents, 0>("MAXX_EXTENTS"),
    column<&W::mMaxExtents, 1>("MAXY_EXTENTS"),
    column<&W::mMaxExtents, 2>("MAXZ_EXTENTS"),
    column<&W::mNumSamples>("NUM_SAMPLES", 5),
    column<&W::mSkipObbTest>("SKIP_OBB_TEST"),
    column<&W::mDuration>("TRAIL_DURATION"),
    column<&W::mTrailMinExtents, 0>("TRAIL_MINX_EXTENTS"),
    column<&W::mTrailMinExtents, 1>("TRAIL_MINY_EXTENTS"),
    column<&W::mTrailMinExtents, 2>("TRAIL_MINZ_EXTENTS"),
    column<&W::mTrailMaxExtents, 0>("TRAIL_MAXX_EXTENTS"),
    column<&W::mTrailMaxExtents, 1>("TRAIL_MAXY_EXTENTS"),
    column<&W::mTrailMaxExtents, 2>("TRAIL_MAXZ_EXTENTS"),
    column<&W::mWeaponAttackSlots, 0>("WEAPON_ATTACK_LIGHT", -1),
    column<&W::mWeaponAttackSlots, 1>("WEAPON_ATTACK_MEDIUM", -1),
    column<&W::mWeaponAttackSlots, 2>("WEAPON_ATTACK_HEAVY", -1),
    column<&W::mWeaponAttackSlots, 3>("WEAPON_ATTACK_LAUNCHER", -1),
    column<&W::mWeaponAttackSlots, 4>("WEAPON_ATTACK_SPECIAL", -1),
    column<&W::mWeaponAttackSlots, 5>("WEAPON_ATTACK_SPECIAL_2", -1),
    column<&W::mProjectileTypes, 0>("PRIMARY_PROJECTILE"),
    column<&W::mProjectileTypes, 1>("SECONDARY_PROJECTILE"),
    column<&W::mProjectileTypes, 2>("TERTIARY_PROJECTILE"),
    column<&W::mChargedProjectileTypes, 0>("PRIMARY_PROJECTILE_CHARGED"),
    column<&W::mChargedProjectileTypes, 1>("SECONDARY_PROJECTILE_CHARGED"),
    column<&W::mChargedProjectileTypes, 2>("TERTIARY_PROJECTILE_CHARGED"),
    // Read through a 128-byte buffer.
    hashed<&W::mAmmoItemNames, 0>("PRIMARY_AMMO_ITEM_NAME", 127),
    hashed<&W::mAmmoItemNames, 1>("SECONDARY_AMMO_ITEM_NAME", 127),
    hashed<&W::mAmmoItemNames, 2>("TERTIARY_AMMO_ITEM_NAME", 127),
    hashed<&W::mUnlockedAmmoMaskStoreName>("UNLOCKED_AMMO_MASK_STORE_NAME"),
    column<&W::mGiveAllPlayers>("ASSIGN_ALL_PLAYERS"),
    column<&W::mInputWhenGiven>("INPUT_WHEN_GIVEN", -1),
};

// Constructed during static initialization; the column list is constexpr, so it is ready before
// this constructor takes it.
ClWeaponDB sWeaponDB;

// Rows found by name ignoring case.
template <typename R> bool sameName(const R& row, const char* name)
{
    // strcasecmp needs two real strings, so the null check on the name has to come before any row
    // is compared.
    return strcasecmp(row.mName, name) == 0;
}
} // namespace

ClWeaponDB::ClWeaponDB() : ClDBTable("WeaponDB", scaWeaponColumns)
{
}

ClWeaponDB& ClWeaponDB::instance()
{
    return sWeaponDB;
}

void ClWeaponDB::startRow(ClWeaponRecord& row)
{
    // Every corner of all three trails starts as opaque white, 255 in each channel, before the
    // row's own colours are applied.
    for (int trail = 0; trail < ClWeaponRecord::scTrails; ++trail)
    {
        for (int channel = 0; channel < 4; ++channel)
        {
            row.mTopLeftColour[trail][channel] = row.mBottomLeftColour[trail][channel] =
                row.mTopRightColour[trail][channel] = row.mBottomRightColour[trail][channel] = 255;
        }
    }
}

ClDBTable<ClWeaponRecord>::eRow ClWeaponDB::finishRow(ClWeaponRecord& row, const ClEntry* entries, unsigned int count)
{
    // Trail 0 has no number in its column names: its first column is TRAIL_TOP_LEFT_RED, while the
    // same one for trail 1 is TRAIL_1_TOP_LEFT_RED.
    static const char* const scaTrails[] = {"", "1_", "2_"};
    // The order must match the channel index of the colour arrays, where 0 is red and 3 is alpha.
    static const char* const scaChannels[] = {"RED", "GREEN", "BLUE", "ALPHA"};
    struct Corner
    {
        const char* mpName;
        // Points at the record's own array, so a value read through it is stored straight in the
        // row.
        int32_t (*mpColours)[4];
    };
    const Corner corners[] = {{"TOP_LEFT", row.mTopLeftColour},
                              {"BOTTOM_LEFT", row.mBottomLeftColour},
                              {"TOP_RIGHT", row.mTopRightColour},
                              {"BOTTOM_RIGHT", row.mBottomRightColour}};
    for (int trail = 0; trail < ClWeaponRecord::scTrails; ++trail)
    {
        for (const Corner& corner : corners)
        {
            for (int channel = 0; channel < 4; ++channel)
            {
                // The longest name, such as TRAIL_2_BOTTOM_RIGHT_GREEN, takes 26 characters and a
                // terminator, well within the buffer.
                char name[48];
                QzSnprintf(name, sizeof(name), "TRAIL_%s%s_%s", scaTrails[trail], corner.mpName, scaChannels[channel]);
                setEntryData(name, entries, count, corner.mpColours[trail][channel]);
            }
        }
    }
    // Scaled in place, so this may run only once per row: an extent of 2.0 at scale 1.5 becomes
    // 3.0, and a second pass would make it 4.5.
    for (float* extents : {row.mMinExtents, row.mMaxExtents, row.mTrailMinExtents, row.mTrailMaxExtents})
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            extents[axis] *= row.mScale;
        }
    }
    return ROW_KEEP;
}

const ClWeaponRecord* ClWeaponDB::getWeaponRecord(const char* name) const
{
    return name ? findRow([name](const ClWeaponRecord& row) { return sameName(row, name); }) : nullptr;
}
