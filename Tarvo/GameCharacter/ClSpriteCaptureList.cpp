/*
 * Mirrors the captured sprite ids between an array and numbered keys in the store. init loads the
 * array and creates the key of the running total, so it must come before add, which extends the
 * array, writes it back and raises that total. The per-type counts are separate: they work
 * directly on their own store keys and never touch the array.
 */
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"

#include <cstdio>

#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClSpriteDB.h"

namespace
{
// "/SpriteCaptures/" and at most two digits.
SYMBOL indexKey(unsigned int index)
{
    // The prefix takes 16 characters, leaving room for two digits and the terminator: index 99
    // fits exactly, while 100 is cut short and yields the null symbol.
    char key[19];
    const int length = std::snprintf(key, sizeof(key), "/SpriteCaptures/%u", index);
    // Indices stay below the list's 100 entries; one that does not fit names nothing.
    if (length < 0 || length >= int(sizeof(key)))
    {
        return SYMBOL_NULL;
    }
    return QzMakeSymbol(key);
}
} // namespace

void ClSpriteCaptureList::init()
{
    mArray.clear();
    readStore();
    mSymbolForTotalCaught = QzMakeSymbol("/SpriteCaptures/TotalCaught");
}

bool ClSpriteCaptureList::hasBeenCaptured(unsigned int spriteNameHash) const
{
    return mArray.contains(spriteNameHash);
}

bool ClSpriteCaptureList::add(unsigned int spriteNameHash)
{
    if (hasBeenCaptured(spriteNameHash))
    {
        return false;
    }
    // A full list must not report a capture it did not keep: the sprite would
    // be caught and counted again.
    if (!mArray.addMember(spriteNameHash))
    {
        ClDevConsole::printf("ClSpriteCaptureList: {rERROR}: the list of %u captures is full; 0x%08x is not kept\n",
                             scMaxCaptures, spriteNameHash);
        return false;
    }
    writeStore();
    // Reached only for an id that is new and was kept, so a repeated capture leaves the total
    // alone.
    QzStore::writeInt(mSymbolForTotalCaught, QzStore::readInt(mSymbolForTotalCaught) + 1);
    return true;
}

void ClSpriteCaptureList::writeStore()
{
    for (unsigned int i = 0; i < mArray.getCount(); ++i)
    {
        QzStore::writeInt(indexKey(i), static_cast<int>(mArray[i]));
    }
}

void ClSpriteCaptureList::readStore()
{
    for (unsigned int i = 0; i < scMaxCaptures; ++i)
    {
        const unsigned int id = static_cast<unsigned int>(QzStore::readInt(indexKey(i)));
        // Zero marks an unused entry.
        if (id != 0)
        {
            mArray.addMember(id);
        }
    }
}

SYMBOL ClSpriteCaptureList::getTypeCountHash(int spriteDbId)
{
    char key[128];
    std::snprintf(key, sizeof(key), "/SpriteCaptures/TypeCounts/%d", spriteDbId);
    return QzMakeSymbol(key);
}

int ClSpriteCaptureList::typeCount(SYMBOL key)
{
    return QzStore::readInt(key);
}

int ClSpriteCaptureList::typeCount(const char* spriteName)
{
    const ClSpriteRecord* record = ClSpriteDB::instance().getRecordByName(spriteName);
    return record ? typeCount(getTypeCountHash(record->mDBID)) : 0;
}

int ClSpriteCaptureList::typeIncrement(SYMBOL typeCountKey, int spriteDbId)
{
    // A negative index means the store does not define the key, so nothing is written.
    if (ClPersistentStore::getIndex(typeCountKey) < 0)
    {
        return 0;
    }
    const int count = QzStore::readInt(typeCountKey) + 1;
    QzStore::writeInt(typeCountKey, count);
    const ClSpriteRecord* record =
        spriteDbId >= 0 ? ClSpriteDB::instance().getRecordByID(static_cast<unsigned int>(spriteDbId)) : nullptr;
    // With three of a type in the game, the third capture sets the flag and any later one sets it
    // again. A negative or unknown sprite id still counts but never sets it.
    if (record && count >= record->mNumInGame)
    {
        char key[128];
        std::snprintf(key, sizeof(key), "/SpriteCaptures/TypeBoolsAllCaught/%d", spriteDbId);
        QzStore::writeBool(QzMakeSymbol(key), true);
    }
    return count;
}
