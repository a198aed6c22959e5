/*
 * Declares the record that ties a hashed name to a bank, cue and priority, and the table that owns
 * such records; getHook hands out a pointer into that table, not a copy.
 */
#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

// A named sound hook: bank, cue and priority.
class ClAudioHookRecord : public ClDBRecord
{
public:
    const ClHashedString& getHash() const { return mHash; }
    int getBankId() const { return mBankId; }
    int getCueId() const { return mCueId; }
    int getPriority() const { return mPriority; }

    ClHashedString mHash;
    int mBankId;
    int mCueId;
    int mPriority;
};

// The "AudioHookDB" table.
class ClAudioHookDB : public ClDBTable<ClAudioHookRecord>
{
public:
    ClAudioHookDB();

    static ClAudioHookDB& instance();

    const ClAudioHookRecord* getHook(const ClHashedString& name) const;
};
