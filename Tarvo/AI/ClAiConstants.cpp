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
}

void ClAiConstants::manualInitialize(eType type, const ClAiConstantsAsset* asset)
{
    if (type >= 0 && type < eTypeCount)
    {
        sData.mapTables[type] = asset;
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
