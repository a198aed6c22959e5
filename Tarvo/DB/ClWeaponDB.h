/*
 * Holds the weapon record and its table, which is filled row by row through the two overridden
 * hooks and then searched by name.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A weapon: attack slots, hit-test extents, trails, projectiles and ammunition.
class ClWeaponRecord : public ClDBRecord
{
public:
    // Room for 31 characters and the terminator that the name comparison depends on.
    static constexpr int scNameSize = 32;
    static constexpr int scTrails = 3;
    static constexpr int scAttackSlots = 6;
    static constexpr int scProjectiles = 3;

    char mName[scNameSize];
    float mScale;
    float mDamageMultiplier;
    bool mIsMeleeWeapon;
    bool mIsRangedWeapon;
    bool mIsNetWeapon;
    unsigned int mAttackMaskModifier;
    int mEnchantmentsEnabled;
    // These and the trail extents already include mScale once finishRow has run, so users must not
    // apply it again.
    float mMinExtents[3];
    float mMaxExtents[3];
    int mNumSamples;
    int mSkipObbTest;
    float mDuration;
    float mTrailMinExtents[3];
    float mTrailMaxExtents[3];
    // Per trail: red, green, blue, alpha.
    int32_t mTopLeftColour[scTrails][4];
    int32_t mBottomLeftColour[scTrails][4];
    int32_t mTopRightColour[scTrails][4];
    int32_t mBottomRightColour[scTrails][4];
    // Indexed light, medium, heavy, launcher, special, second special.
    int mWeaponAttackSlots[scAttackSlots];
    int mProjectileTypes[scProjectiles];
    int mChargedProjectileTypes[scProjectiles];
    // Shares its index with the two projectile arrays: 0 primary, 1 secondary, 2 tertiary.
    SYMBOL mAmmoItemNames[scProjectiles];
    SYMBOL mUnlockedAmmoMaskStoreName;
    bool mGiveAllPlayers;
    int mInputWhenGiven;
};

// The "WeaponDB" table.
class ClWeaponDB : public ClDBTable<ClWeaponRecord>
{
public:
    ClWeaponDB();

    static ClWeaponDB& instance();

    // Any case; null for a null name.
    const ClWeaponRecord* getWeaponRecord(const char* name) const;

protected:
    void startRow(ClWeaponRecord& row) override;
    eRow finishRow(ClWeaponRecord& row, const ClEntry* entries, unsigned int count) override;
};
