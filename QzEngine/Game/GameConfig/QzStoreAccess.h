#pragma once
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"

// Access to the current store by key: a key the definition lacks reads 0
// (false) and is not written; every write fires the key's watchers.
namespace QzStore
{
inline int readInt(SYMBOL key)
{
    const int index = ClPersistentStore::getIndex(key);
    return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
}

inline bool readBool(SYMBOL key)
{
    const int index = ClPersistentStore::getIndex(key);
    return index >= 0 && *ClPersistentStore::sCurrentStore.getBoolData(index);
}

// False when the key is not defined.
inline bool writeInt(SYMBOL key, int value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index < 0)
    {
        return false;
    }
    *ClPersistentStore::sCurrentStore.getIntData(index) = value;
    ClPersistentStore::triggerWatchers(index);
    return true;
}

inline bool writeBool(SYMBOL key, bool value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index < 0)
    {
        return false;
    }
    *ClPersistentStore::sCurrentStore.getBoolData(index) = value;
    ClPersistentStore::triggerWatchers(index);
    return true;
}
} // namespace QzStore
