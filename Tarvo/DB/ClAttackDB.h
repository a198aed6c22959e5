#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// The hit sounds of an attack for the characters it strikes.
struct ClSoundEffectMap
{
    static constexpr int scMaxCharacters = 16;

    int32_t mCharacterIndexCount;
    SYMBOL maCharacterHashedNames[scMaxCharacters];
    int32_t mBankID;
    int32_t mCueID;
    int32_t mNoDamageBankID;
    int32_t mNoDamageCueID;
    int32_t mKilledBankID;
    int32_t mKilledCueID;
    int32_t mArmorAbsorbedBankID;
    int32_t mArmorAbsorbedCueID;
};

// One attack: damage, masks, areas of effect, damage over time and hit sounds.
class ClAttackRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 32;
    static constexpr int scMaxInputs = 8;

    void initialize();
    // The first entry for that character, or an entry for any character (no
    // names); only an entry's first name is compared.
    const ClSoundEffectMap* getSoundEffectMapForCharacter(const ClHashedString& character) const;

    char mName[scNameSize];
    unsigned int mAttackMask;
    int mDamage;
    unsigned int mAOEAttackMask;
    float mAOERadius;
    float mAOEFOV;
    float mAOEDirection;
    int mAOEDamage;
    unsigned int mAOEAttackMask_2;
    float mAOERadius_2;
    int mAOEDamage_2;
    int mLockHeading;
    int mDamagesFriends;
    int mDamagesEnemies;
    int mDotCount;
    float mDotInterval;
    int mDotAmount;
    int mDotPfx;
    int mDotRnd;
    float mPropDamageMultiplier;
    float mPlayerDamageMultiplier;
    float mSuperchargeDamageMultiplier;
    unsigned int mSuperchargeAttackMask;
    unsigned int mMetaAttackMask;
    float mMeterPoints;
    int mBlockLevelIncrement;
    int mBlockType;
    int mEvadeType;
    float mStunTime;
    float mMomentum;
    unsigned int mAOEMetaAttackMask;
    int mImpactPfx;
    int mNumInputs;
    int mInputs[scMaxInputs];
    int mSoundEffectMapCount;
    ClSoundEffectMap* mpSoundEffectMap;
};

// The "AttackDB" table.
class ClAttackDB : public ClDBTable<ClAttackRecord>
{
public:
    ClAttackDB();

    static ClAttackDB& instance();

    // Any case; null for a null name.
    const ClAttackRecord* getRecord(const char* name) const;
    const ClAttackRecord* getRecord(unsigned int id) const;

protected:
    void startRow(ClAttackRecord& row) override;
    eRow finishRow(ClAttackRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    bool loadSoundEffectMapIntoRecord(ClAttackRecord& row, const ClEntry* entries, unsigned int count);
};
