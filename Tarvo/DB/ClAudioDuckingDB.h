#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// A named request to lower an audio category.
class ClAudioDuckingRecord : public ClDBRecord
{
public:
    ClHashedString mName;
    int mCategory;
    float mTimeIn;
    float mTimeOut;
    float mVolume;
};

// The "AudioDuckingDB" table (lower-case columns).
class ClAudioDuckingDB : public ClDBTable<ClAudioDuckingRecord>
{
public:
    ClAudioDuckingDB();

    static ClAudioDuckingDB& instance();

    // Every row of that name ducks (or restores) its category.
    void duck(const ClHashedString& name) const;
    void unduck(const ClHashedString& name) const;

protected:
    eRow finishRow(ClAudioDuckingRecord& row, const ClEntry* entries, unsigned int count) override;
};
