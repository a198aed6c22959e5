#pragma once
#include "Tarvo/DB/ClDBTable.h"

// A move the attack list shows: its character, strings, icon and the store
// key (with a count) that unlocks it.
class ClCharacterMoveRecord : public ClDBRecord
{
public:
    SYMBOL getHashedCharacter() const { return mHashedCharacter; }
    SYMBOL getHashedStringID() const { return mHashedStringID; }
    SYMBOL getHashedDescription() const { return mHashedDescription; }
    SYMBOL getPStoreTag() const { return mPStoreTag; }
    int getPStoreCount() const { return mPStoreCount; }
    SYMBOL getHashedWeaponIcon() const { return mHashedWeaponIcon; }

    SYMBOL mHashedCharacter;
    SYMBOL mHashedStringID;
    SYMBOL mHashedDescription;
    SYMBOL mPStoreTag;
    int mPStoreCount;
    SYMBOL mHashedWeaponIcon;
};

// The "CharacterMoveDB" table.
class ClCharacterMoveDB : public ClDBTable<ClCharacterMoveRecord>
{
public:
    ClCharacterMoveDB();

    static ClCharacterMoveDB& instance();

    uint32_t getRecordCount() const { return getRowCount(); }
    const ClCharacterMoveRecord* getRecord(unsigned int index) const { return getRow(index); }
};
