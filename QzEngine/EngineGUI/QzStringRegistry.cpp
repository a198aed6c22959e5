/*
 * Looks up texts by symbol in a fixed array of collection pointers that are stored but not owned,
 * so a collection must stay alive while it is registered. initialize has to run before
 * addCollection, because the zeroed capacity admits nothing; it also drops the collections, the
 * map and the list of ids already logged. get sends the id through the optional map and then asks
 * the collections in order. The controller map calls back into contains, which does not use the
 * map and so cannot recurse.
 */
#include "QzEngine/EngineGUI/QzStringRegistry.h"

#include "QzEngine/AssetRepository/ClStringCollection.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"

namespace
{
struct ClStringRegistryData
{
    unsigned int mCapacity;
    unsigned int mCount;
    const ClStringCollection* mapCollections[QzStringRegistry::scMaxCollections];
    const InStringMap* mpMap;
    SYMBOL maMissing[16];
    unsigned int mMissingCount;
};
ClStringRegistryData sData;
constexpr unsigned int scMissingLogged = 16;

// The last field of the Classic Controller's device type id.
constexpr uint64_t scClassicType = 2;
} // namespace

void QzStringRegistry::initialize(unsigned int collectionCount)
{
    ClDevConsole::printf("QzStringRegistry: Initialize (%u collections)\n", collectionCount);
    sData = {};
    // A request for 20 gives 16, the size of the array, which keeps addCollection from writing
    // past its end.
    sData.mCapacity = collectionCount < scMaxCollections ? collectionCount : scMaxCollections;
}

unsigned int QzStringRegistry::getCapacity()
{
    return sData.mCapacity;
}

bool QzStringRegistry::setStringMap(const InStringMap* map)
{
    sData.mpMap = map;
    return true;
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

bool QzStringRegistry::removeCollection(const ClStringCollection* collection)
{
    for (unsigned int i = 0; i < sData.mCount; ++i)
    {
        if (sData.mapCollections[i] == collection)
        {
            // Later entries move down one place instead of the last one filling the gap, because
            // the order decides which collection's text wins. Of a collection added twice, only
            // the first entry goes.
            for (unsigned int j = i + 1; j < sData.mCount; ++j)
            {
                sData.mapCollections[j - 1] = sData.mapCollections[j];
            }
            sData.mapCollections[--sData.mCount] = nullptr;
            return true;
        }
    }
    return false;
}

bool QzStringRegistry::contains(SYMBOL id)
{
    for (unsigned int i = 0; id != SYMBOL_NULL && i < sData.mCount; ++i)
    {
        if (sData.mapCollections[i]->findString(id))
        {
            return true;
        }
    }
    return false;
}

const char* QzStringRegistry::get(SYMBOL id)
{
    if (sData.mCount == 0)
    {
        return scMissingDb;
    }
    SYMBOL mapped = id;
    if (sData.mpMap)
    {
        sData.mpMap->mapString(mapped);
    }
    if (mapped == SYMBOL_NULL)
    {
        return scNullString;
    }
    // Both names are tried in one collection before the next is asked, so a plain text in the
    // first collection beats a "_WII" text in the second.
    const SYMBOL variant = QzExtendSymbol(mapped, "_WII");
    for (unsigned int i = 0; i < sData.mCount; ++i)
    {
        const ClStringCollection* collection = sData.mapCollections[i];
        if (const char* text = collection->findString(variant))
        {
            return text;
        }
        if (const char* text = collection->findString(mapped))
        {
            return text;
        }
    }
    // A text the data lack is named once in the log (the first few of them).
    bool named = false;
    for (unsigned int i = 0; i < sData.mMissingCount && !named; ++i)
    {
        named = sData.maMissing[i] == mapped;
    }
    // Once 16 ids are stored, further missing ones are neither stored nor logged until initialize
    // clears the list.
    if (!named && sData.mMissingCount < scMissingLogged)
    {
        sData.maMissing[sData.mMissingCount++] = mapped;
        ClDevConsole::printf("QzStringRegistry: {yWARNING}: no string 0x%08x in the loaded string tables\n",
                             unsigned(mapped));
    }
    return scMissingString;
}

void ClControllerStringMap_WII::mapString(SYMBOL& id) const
{
    // Players count from 1, devices from 0: no player gives no device.
    const unsigned int player = QzHudManagement::getFocusPlayerIndex();
    const InInputDevice* device = InInputDeviceManager::instance().getInputDevice(player - 1);
    if (!device || device->getTypeId().getData4() != scClassicType)
    {
        return;
    }
    const SYMBOL candidate = QzExtendSymbol(id, "_WC");
    // The id changes only when the variant exists, so a string without one still shows its plain
    // text instead of the placeholder.
    if (QzStringRegistry::contains(candidate))
    {
        id = candidate;
    }
}
