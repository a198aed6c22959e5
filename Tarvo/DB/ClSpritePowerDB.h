/*
 * Declares the sprite power row, its read accessors and the table that finds it by id. A row is
 * normally filled by loading, but initialize can also prepare a record that comes from no table.
 * The accessors return the stored fields unchanged, so an absent column shows up as its default.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A sprite power: effect, duration, radii, effects, sounds and whirlwind targeting.
class ClSpritePowerRecord : public ClDBRecord
{
public:
    // Discards whatever the record held, the id included, and leaves the column defaults.
    void initialize();

    float getMultiplier() const { return mMultiplier; }
    float getDuration() const { return mDuration; }
    float getHeight() const { return mHeight; }
    float getRadius() const { return mRadius; }
    int getPfxIndex() const { return mPfxIndex; }
    int getSecondaryPfxIndex() const { return mSecondaryPfxIndex; }
    int getPfxIndexHUD() const { return mPfxIndexHUD; }
    SYMBOL getTitleSymbol() const { return mpTitleSymbol; }
    SYMBOL getTitleSymbolHUD() const { return mpTitleSymbolHUD; }
    SYMBOL getDescriptionSymbol() const { return mpDescriptionSymbol; }
    SYMBOL getTextureSymbol() const { return mpTextureSymbol; }
    int getStartupSoundBank() const { return mStartupSoundBank; }
    int getStartupSoundCue() const { return mStartupSoundCue; }
    int getRepeatingSoundBank() const { return mRepeatingSoundBank; }
    int getRepeatingSoundCue() const { return mRepeatingSoundCue; }
    float getWhirlTriggerDistance() const { return mWhirlTriggerDistance; }
    float getWhirlTargetingAngle() const { return mWhirlTargetingAngle; }
    float getWhirlTargetingRange() const { return mWhirlTargetingRange; }
    float getWhirlUntargetedRange() const { return mWhirlUntargetedRange; }
    float getInvulnerabilintyPFXRefireDelay() const { return mInvulnerabilityPFXRefireDelay; }
    bool getSafeInside() const { return mSafeInsideAttack; }

    float mMultiplier;
    float mDuration;
    float mHeight;
    float mRadius;
    // Filled from the ID column and compared by getRecordByID.
    int mDBID;
    int mPfxIndex;
    int mSecondaryPfxIndex;
    int mPfxIndexHUD;
    // No column of the table writes this field.
    SYMBOL mSymbol;
    // A symbol held by value despite the prefix, as are the three after it; there is no pointer to
    // test for null.
    SYMBOL mpTitleSymbol;
    SYMBOL mpTitleSymbolHUD;
    SYMBOL mpDescriptionSymbol;
    SYMBOL mpTextureSymbol;
    // The four sound fields are -1 when the row names no cue or bank, so test for that before
    // using them as an index.
    int mStartupSoundCue;
    int mStartupSoundBank;
    int mRepeatingSoundCue;
    int mRepeatingSoundBank;
    float mWhirlTriggerDistance;
    float mWhirlTargetingAngle;
    float mWhirlTargetingRange;
    float mWhirlUntargetedRange;
    float mInvulnerabilityPFXRefireDelay;
    bool mSafeInsideAttack;
};

// The "SpritePowerDB" table.
class ClSpritePowerDB : public ClDBTable<ClSpritePowerRecord>
{
public:
    ClSpritePowerDB();

    static ClSpritePowerDB& instance();

    // Null when no row has the id. The stored id is signed and is converted to unsigned for the
    // comparison.
    const ClSpritePowerRecord* getRecordByID(unsigned int id) const;
};
