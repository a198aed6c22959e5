#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A paired animation between an attacker and a victim (a kill move, say):
// who may take part, the distances, facing and inputs that allow it.
class ClLinkedAnimRecord : public ClDBRecord
{
public:
    static constexpr int scMaxNames = 5;
    static constexpr int scMaxIds = 8;

    // The asking character, victim and attacker each in their list (all five
    // slots compared), and the animation type.
    bool match(SYMBOL character, int victim, int attacker, unsigned int animType) const;
    // Only the attacker and victim lists.
    bool match(SYMBOL attacker, int victim) const;

    int mNumMyEnemyDBIDs;
    int mMyEnemyDBSymbols[scMaxNames];
    int mNumVictimEnemyDBIDs;
    int mVictimEnemyDBSymbols[scMaxNames];
    int mNumAttackerEnemyDBIDs;
    int mAttackerEnemyDBSymbols[scMaxNames];
    int mAnimType;
    int mAttackType;
    float mIdealDist;
    float mMinDist;
    float mMaxDist;
    float mIdealFacing;
    float mMinFacing;
    float mMaxFacing;
    int mFromAnimId[scMaxIds];
    int mNumFromAnimIds;
    int mExcludeAnimId[scMaxIds];
    int mNumExcludeAnimIds;
    int mInputs[scMaxIds];
    int mNumInputs;
    int mRequiredInputs[scMaxIds];
    int mNumRequiredInputs;
    int mProhibitedInputs[scMaxIds];
    int mNumProhibitedInputs;
    float mMinWindow;
    float mMaxWindow;
    float mHeightThreshold;
    float mHeadingAdjust;
    float mPosBlendStartTime;
    float mPosBlendEndTime;
    int mKillDamageThreshold;
    float mSteeringRate;
    bool mAnchored;
};

// The "LinkedAnimDB" table.
class ClLinkedAnimDB : public ClDBTable<ClLinkedAnimRecord>
{
public:
    ClLinkedAnimDB();

    static ClLinkedAnimDB& instance();

    // The index-th matching row (from 0) in table order; null at once when the
    // asking character is neither the attacker nor the victim.
    const ClLinkedAnimRecord* getLinkedAnimRecord(const char* character, const char* victim, const char* attacker,
                                                  unsigned int animType, int index) const;
    bool doesRecordExist(SYMBOL attacker, SYMBOL victim) const;

protected:
    void startRow(ClLinkedAnimRecord& row) override;
    eRow finishRow(ClLinkedAnimRecord& row, const ClEntry* entries, unsigned int count) override;
};
