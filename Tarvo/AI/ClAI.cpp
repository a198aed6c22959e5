#include "Tarvo/AI/ClAI.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

void ClAI::initialize()
{
    QzCallLog::record("ClAI::initialize");
    const ClAssetCollection* level = QzAssetRepository::getAssetCollection("Level");
    if (!level)
    {
        return;
    }
    ClNavManager::initialize();
    const ClNavMeshAsset* nav = level->getAsset<ClNavMeshAsset>("nav");
    if (!nav)
    {
        return;
    }
    ClNavManager::setup(nav);
    if (!ClNavManager::isLoaded())
    {
        return;
    }
    int meshes = 0, links = 0, triangles = 0;
    if (ClNavManager::getMetrics(meshes, links, triangles))
    {
        ClDevConsole::printf("INFO: Nav Meshes loaded.  %d Meshes, %d Intermesh, %d Total Nav Triangles.\n", meshes,
                             links, triangles);
    }
    else
    {
        ClDevConsole::printf("INFO: Nav Meshes loaded\n");
    }
}

bool ClAI::calcTargetPos(ClCharacterObj*, SYMBOL, ClVector3d&, const ClAttributeObj**, bool*)
{
    return false;
}

int ClAI::getFactionID(const ClAttributeObj* object)
{
    if (!object)
    {
        return -1;
    }
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        return static_cast<const ClCharacterObj*>(object)->getFactionID();
    }
    if (object->isKindOf(&ClPropObj::msRTTI))
    {
        const ClPropRecord* record = static_cast<const ClPropObj*>(object)->mpRecord;
        return record ? record->mFactionID : -1;
    }
    return -1;
}

bool ClAI::areFriends(const ClAttributeObj* a, const ClAttributeObj* b)
{
    return a && b && areFriends(getFactionID(a), getFactionID(b));
}

bool ClAI::areEnemies(const ClAttributeObj* a, const ClAttributeObj* b)
{
    return a && b && areEnemies(getFactionID(a), getFactionID(b));
}

bool ClAI::areFriends(const ClAttributeObj* object, int faction)
{
    return object && getFactionID(object) == faction;
}
