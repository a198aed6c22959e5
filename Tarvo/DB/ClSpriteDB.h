/*
 * Declares the sprite row and its table, whose lookups return a pointer to a row or null when none
 * fits. Most fields come straight from columns, while finishRow completes the bone and the name
 * symbol during loading. Callers should therefore look sprites up only once the table is loaded.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// One sprite kind: its effects and their distances, bone, score, power and motions.
class ClSpriteRecord : public ClDBRecord
{
public:
    static constexpr int scTrackingEffects = 5;
    // The bone a sprite rides when the table gives none (or 0).
    static constexpr int scDefaultBone = 6;

    int mDBID;
    int mEffectTrailID;
    int mEffectWingID;
    int mEffectUncapturedID;
    int mEffectOnCaptureID;
    int mEffectCaptureGameID;
    int mBoneID;
    int mScoreValue;
    int mPowerID;
    int mNumInGame;
    int mNumForMaxPowerup;
    SYMBOL mTypeNameSymbol;
    float mWingMaxDist;
    float mWingMinDist;
    float mTrailMaxDist;
    float mTrailMinDist;
    float mUncapturedMaxDist;
    float mUncapturedMinDist;
    // Slot n comes from the column EFFECT_TRACKING_n, with n from 0 to 4.
    int mEffectTracking[scTrackingEffects];
    float mEatsFruitWithinDist;
    float mEatsFruitInSecs;
    float mModelMaxDist;
    float mModelMinDist;
    const char* mpSpriteName;
    // Derived from mpSpriteName in finishRow; the name lookup compares this and not the text.
    SYMBOL mSpriteSymbol;
    const char* mpLeisurelyConvictionMotionType;
    const char* mpAggressiveConvictionMotionType;
    const char* mpFlyAwayConvictionMotionType;
    const char* mpActivatedConvictionMotionType;
    const char* mpConfinedConvictionMotionType;
};

// The "SpriteDB" table.
class ClSpriteDB : public ClDBTable<ClSpriteRecord>
{
public:
    ClSpriteDB();

    static ClSpriteDB& instance();

    const ClSpriteRecord* getRecordByID(unsigned int id) const;
    // The default sprite is the row whose id is 0, not the row at position 0; null when the table
    // has no such id.
    const ClSpriteRecord* getDefaultRecord() const { return getRecordByID(0); }
    const ClSpriteRecord* getRecordBySpritePower(int power) const;
    const ClSpriteRecord* getRecordByName(SYMBOL name) const;
    // Null for a null name.
    const ClSpriteRecord* getRecordByName(const char* name) const;

protected:
    eRow finishRow(ClSpriteRecord& row, const ClEntry* entries, unsigned int count) override;
};
