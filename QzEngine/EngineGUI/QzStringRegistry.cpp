#include "QzEngine/EngineGUI/QzStringRegistry.h"

#include "QzEngine/AssetRepository/ClStringCollection.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClStringRegistryData
{
    unsigned int mCapacity;
    unsigned int mCount;
    const ClStringCollection* mapCollections[QzStringRegistry::scMaxCollections];
};
ClStringRegistryData sData;
} // namespace

void QzStringRegistry::initialize(unsigned int collectionCount)
{
    ClDevConsole::printf("QzStringRegistry: Initialize (%u collections)\n", collectionCount);
    sData = {};
    sData.mCapacity = collectionCount < scMaxCollections ? collectionCount : scMaxCollections;
}

unsigned int QzStringRegistry::getCapacity()
{
    return sData.mCapacity;
}

bool QzStringRegistry::addCollection(const ClStringCollection* collection)
{
    if (!collection || sData.mCount >= sData.mCapacity)
    {
        return false;
    }
    sData.mapCollections[sData.mCount++] = collection;
    return true;
}

void QzStringRegistry::removeCollection(const ClStringCollection* collection)
{
    for (unsigned int i = 0; i < sData.mCount; ++i)
    {
        if (sData.mapCollections[i] == collection)
        {
            for (unsigned int j = i + 1; j < sData.mCount; ++j)
            {
                sData.mapCollections[j - 1] = sData.mapCollections[j];
            }
            --sData.mCount;
            return;
        }
    }
}

const char* QzStringRegistry::get(SYMBOL id)
{
    for (unsigned int i = 0; i < sData.mCount; ++i)
    {
        if (const char* text = sData.mapCollections[i]->findString(id))
        {
            return text;
        }
    }
    return nullptr;
}
