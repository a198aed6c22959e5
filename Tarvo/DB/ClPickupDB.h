/*
 * Holds the pickup record and its table, in which rows are looked up by hashed name.
 */
#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// A health or item pickup.
class ClPickupRecord : public ClDBRecord
{
public:
    // The key that getRecord compares.
    ClHashedString mHashedName;
    // The health value as read from the table; finishRow copies it and leaves it unchanged.
    int mUntouchedHealthPercent;
    // The working copy of mUntouchedHealthPercent.
    int mHealthPercent;
    float mLifeSpan;
    float mFadeTime;
    float mPickupRadius;
    float mSuckRadius;
    float mVisibilityRange;
    float mZOffset;
    float mBounceHeight;
    ClHashedString mItemName;
    ClHashedString mPropAssetName;
    float mAttractSpriteRadius;
    int mPfxID;
    int mBankID;
    int mCueID;
};

// The "PickupDB" table.
class ClPickupDB : public ClDBTable<ClPickupRecord>
{
public:
    ClPickupDB();

    static ClPickupDB& instance();

    const ClPickupRecord* getRecord(SYMBOL name) const;

protected:
    // Sets mHealthPercent, the one field here without a column.
    eRow finishRow(ClPickupRecord& row, const ClEntry* entries, unsigned int count) override;
};
