#pragma once
#include "Tarvo/DB/ClDBTable.h"

// An automatic traversal move (a jump, say): animations and angular limits.
class ClAutoTraverseRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 64;

    char maName[scNameSize];
    SYMBOL mHashedName;
    bool mbJump;
    int mAnimId;
    int mAnimBlendTime;
    int mWalkAnimId;
    bool mbCollide;
    bool mbAutoCorrect;
    float mfAngularThreshold;
    int mFailureAnimId;
    float mfFailureAngularThreshold;
    bool mbSnapCamera;
};

// The "AutoTraverseDB" table: rows found by traversal id (0 to 31) or name. A
// row without an id in that range is refused with a log line.
class ClAutoTraverseDB : public ClDBTable<ClAutoTraverseRecord>
{
public:
    static constexpr int scMaxRecords = 32;

    ClAutoTraverseDB();

    static ClAutoTraverseDB& instance();

    bool reset() override;
    // Null for an id no row had.
    const ClAutoTraverseRecord* getRecord(int id) const;
    // Null for a null name.
    const ClAutoTraverseRecord* getRecord(const char* name) const;

protected:
    eRow finishRow(ClAutoTraverseRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    static ClAutoTraverseRecord* smpRecords[scMaxRecords];
};
