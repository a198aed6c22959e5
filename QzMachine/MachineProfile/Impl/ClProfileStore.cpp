/*
 * Keeps a small map from 32-bit keys to 32-bit values in two parallel arrays, sorted by unsigned
 * key for a binary search. Reads and writes both go through findKeyIndex, whose answer must be
 * checked against the key. Loading an image replays its pairs through setEntry, which keeps the
 * order.
 */
#include "QzMachine/MachineProfile/Impl/ClProfileStore.h"

#include <cstring>

ClProfileStore::ClProfileStore()
{
    mMagic = scProfileStoreMagic;
    mVersion = scVersion;
    mMaxEntryCount = scMaxEntryCount;
    clearAllEntries();
}

bool ClProfileStore::clearAllEntries()
{
    mEntryCount = 0;
    std::memset(maKeys, 0, sizeof(maKeys));
    std::memset(maValues, 0, sizeof(maValues));
    return true;
}

bool ClProfileStore::isValidStore(const void* image)
{
    if (!image)
    {
        return false;
    }
    const ClProfileStore* store = static_cast<const ClProfileStore*>(image);
    return store->mMagic == scProfileStoreMagic && store->mVersion == scVersion;
}

// Merges: entries whose keys the image lacks stay as they are. The image's keys need not be
// sorted, and pairs set before a refusal remain.
bool ClProfileStore::load(const void* image)
{
    if (!isValidStore(image))
    {
        return false;
    }
    const ClProfileStore* source = static_cast<const ClProfileStore*>(image);
    // The count comes from a file: the arrays hold no more than the limit.
    const int count = source->mEntryCount < scMaxEntryCount ? source->mEntryCount : scMaxEntryCount;
    bool outcome = true;
    for (int i = 0; i < count && outcome; ++i)
    {
        outcome = setEntry(static_cast<SYMBOL>(source->maKeys[i].get()), source->maValues[i].get());
    }
    return outcome;
}

// With keys 10, 20, 40, a search for 30 tries index 1, then 2, and ends with 0, the same answer as
// a match in the first slot. An empty store starts with high at -1 and skips the loop.
int ClProfileStore::findKeyIndex(SYMBOL key) const
{
    int low = 0;
    int high = int(mEntryCount) - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const uint32_t found = maKeys[middle].get();
        if (found == uint32_t(key))
        {
            return middle;
        }
        if (uint32_t(key) < found)
        {
            high = middle - 1;
        }
        else
        {
            low = middle + 1;
        }
    }
    return 0;
}

bool ClProfileStore::hasEntry(SYMBOL key) const
{
    // The count test matters for key 0: a cleared first slot also holds 0 and would match in an
    // empty store.
    return mEntryCount > 0 && maKeys[findKeyIndex(key)].get() == uint32_t(key);
}

int ClProfileStore::getEntry(SYMBOL key) const
{
    return hasEntry(key) ? maValues[findKeyIndex(key)].get() : 0;
}

bool ClProfileStore::setEntry(SYMBOL key, int value)
{
    const int index = findKeyIndex(key);
    if (index < mEntryCount && maKeys[index].get() == uint32_t(key))
    {
        maValues[index] = value;
        return true;
    }
    if (mEntryCount >= scMaxEntryCount)
    {
        return false;
    }
    int at = 0; // the key is new, so the search gave 0
    while (at < mEntryCount && maKeys[at].get() <= uint32_t(key))
    {
        ++at;
    }
    // Moves from the end down so that no pair is overwritten before it is copied. Inserting 30
    // into 10, 20, 40 gives at = 2: 40 moves to index 3.
    for (int i = mEntryCount; i > at; --i)
    {
        maKeys[i] = maKeys[i - 1].get();
        maValues[i] = maValues[i - 1].get();
    }
    maKeys[at] = uint32_t(key);
    maValues[at] = value;
    ++mEntryCount;
    return true;
}

float ClProfileStore::getFloat(SYMBOL key) const
{
    const int bits = getEntry(key);
    float value;
    // Copies the bits without converting the number: 0x3F800000 reads as 1.0.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

bool ClProfileStore::setFloat(SYMBOL key, float value)
{
    int bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return setEntry(key, bits);
}
