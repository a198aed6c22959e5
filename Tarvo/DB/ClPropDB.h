#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// A breakable or interactive prop: sounds, effects, faction, box and the
// attacks that hurt it.
class ClPropRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 32;

    char mName[scNameSize];
    ClHashedString mHashedName;
    int mDamageBID;
    int mDamageCID;
    int mDamageBID2;
    int mDamageCID2;
    int mExplodeBID;
    int mExplodeCID;
    int mExplodeBID2;
    int mExplodeCID2;
    int mFactionID;
    int mOnStrikeParticleID;
    int mOnDamageParticleID;
    int mOnDestroyParticleID;
    int mOnIdleParticleID;
    float mBBoxMin[3];
    float mBBoxMax[3];
    // The box has a positive extent on every axis.
    bool mBBoxValid;
    bool mIsOneShotWhenAttackerIsMounted;
    float mProjectileTargetOffsetX;
    float mProjectileTargetOffsetY;
    float mProjectileTargetOffsetZ;
    float maRotVel[3];
    unsigned int mIncludeAttackMask;
    unsigned int mIncludeMetaAttackMask;
    int mActivateBID;
    int mActivateCID;
};

// The "PropDB" table.
class ClPropDB : public ClDBTable<ClPropRecord>
{
public:
    ClPropDB();

    static ClPropDB& instance();

    const ClPropRecord* getPropRecordBySymbol(SYMBOL name) const;

protected:
    eRow finishRow(ClPropRecord& row, const ClEntry* entries, unsigned int count) override;
};
