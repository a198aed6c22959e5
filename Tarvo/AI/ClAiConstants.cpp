#include "Tarvo/AI/ClAiConstants.h"

#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
struct ClAiConstantsData
{
    const ClAiConstantsAsset* mapTables[ClAiConstants::eTypeCount];
};
ClAiConstantsData sData;
// Starts at 1: a cached id's generation 0 means not cached.
unsigned int sIdGeneration = 1;

const ClAiConstantsAsset* table(ClAiConstants::eType type)
{
    return type >= 0 && type < ClAiConstants::eTypeCount ? sData.mapTables[type] : nullptr;
}
} // namespace

void ClAiConstants::staticInitialize()
{
    QzCallLog::record("ClAiConstants::staticInitialize");
}

void ClAiConstants::staticTerminate()
{
    QzCallLog::record("ClAiConstants::staticTerminate");
    sData = ClAiConstantsData{};
    resetIds();
}

void ClAiConstants::manualInitialize(eType type, const ClAiConstantsAsset* asset)
{
    if (type >= 0 && type < eTypeCount)
    {
        sData.mapTables[type] = asset;
        resetIds();
    }
}

int ClAiConstants::stringToId(eType type, const char* name)
{
    const ClAiConstantsAsset* asset = table(type);
    const int id = asset && name ? asset->getId(name) : -1;
    return id == -1 ? 0 : id;
}

const char* ClAiConstants::idToString(eType type, int id)
{
    const ClAiConstantsAsset* asset = table(type);
    return asset ? asset->getString(id) : nullptr;
}

int ClAiConstants::getMaxId(eType type)
{
    const ClAiConstantsAsset* asset = table(type);
    return asset ? asset->getMaxId() : 0;
}

bool ClAiConstants::isBound(eType type)
{
    return table(type) != nullptr;
}

void ClAiConstants::resetIds()
{
    if (++sIdGeneration == 0)
    {
        sIdGeneration = 1;
    }
}

unsigned int ClAiConstants::getIdGeneration()
{
    return sIdGeneration;
}
