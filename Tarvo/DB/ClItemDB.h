#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/DB/ClDBTable.h"

// A collectible item: its names, store keys, prop, effects and placement.
class ClItemRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 64;

    // The key of the collected count; the goblin-teeth placeholder stands for
    // one key per character, formed with that character's name.
    SYMBOL getCountStoreName() const { return mCountStoreName; }
    SYMBOL getCountStoreName(const char* character) const;
    // The first three elements of the placement arrays; each element the array
    // lacks keeps its default: offset (0, 0, 0), scale (1, 1, 1), up (0, 0, 1).
    ClVector3d getOffset() const;
    ClVector3d getScale() const;
    ClVector3d getUp() const;
    // Degrees in the table, radians here; (0, 0, 1) without the column.
    ClVector3d getOrientation() const;

    char maName[scNameSize];
    SYMBOL mHashedName;
    SYMBOL mNameStringId;
    SYMBOL mDescriptionStringId;
    SYMBOL mCollectedStoreName;
    ClHashedString mPropAssetName;
    ClHashedString mCharOfInterest;
    ClHashedString mCharOfInterestCollectedStoreName;
    int mVoiceLogicFound;
    int mVoiceLogicFoundFirst;
    int mCanPickUpPfxId;
    int mCannotPickUpPfxId;
    float mPfxOffsetX;
    float mPfxOffsetY;
    float mPfxOffsetZ;
    int mIdleBankId;
    int mIdleCueId;
    int mApplyPfxId;
    int mApplyBankId;
    int mApplyCueId;
    ClDB::ClArray<float>* mpOffset;
    ClDB::ClArray<float>* mpScale;
    ClDB::ClArray<float>* mpUp;
    ClDB::ClArray<float>* mpOrientation;
    SYMBOL mCountStoreName;
};

// The "ItemDB" table: collectible items found by name.
class ClItemDB : public ClDBTable<ClItemRecord>
{
public:
    ClItemDB();

    static ClItemDB& instance();

    const ClItemRecord* getItemRecord(SYMBOL name) const;
    // Null for a null name.
    const ClItemRecord* getItemRecord(const char* name) const;

protected:
    eRow finishRow(ClItemRecord& row, const ClEntry* entries, unsigned int count) override;
};
