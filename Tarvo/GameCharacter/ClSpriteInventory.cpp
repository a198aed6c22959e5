#include "Tarvo/GameCharacter/ClSpriteInventory.h"

#include <cstdio>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

ClSpriteInventory& ClSpriteInventory::instance()
{
    static ClSpriteInventory sInventory;
    return sInventory;
}

ClSpriteInventory* ClSpriteInventory::smpClSpriteInventoryInstance = &ClSpriteInventory::instance();

void ClSpriteInventory::attachSpriteToPlayer(ClPlayerObj*, ClSpritePowerObj*)
{
    QzCallLog::record("ClSpriteInventory::attachSpriteToPlayer");
}

bool ClSpriteInventory::hasBeenCaptured(int) const
{
    return false;
}

int ClSpriteInventory::generateUniqueSpriteID(const char* name) const
{
    char joined[256];
    std::snprintf(joined, sizeof(joined), "%.*s%s", static_cast<int>(ClPersistentStore::scLevelNameLength),
                  ClPersistentStore::sCurrentStore.maLevelName, name ? name : "");
    return static_cast<int>(QzMakeSymbol(joined));
}

int ClSpriteInventory::generateUniqueSpriteID(const ClCapturableObj* creature) const
{
    if (creature->mTransientID != 0)
    {
        return static_cast<int>(creature->mTransientID);
    }
    return generateUniqueSpriteID(creature->mpObjName);
}

ClSpriteObj* ClSpriteInventory::getNearestInUse(int, const ClVector3d&) const
{
    return nullptr;
}

void ClSpriteInventory::initialize()
{
    QzCallLog::record("ClSpriteInventory::initialize");
}

void ClSpriteInventory::reset()
{
    QzCallLog::record("ClSpriteInventory::reset");
}

void ClSpriteInventory::cheat(ClPlayerObj&, int, int, int)
{
    QzCallLog::record("ClSpriteInventory::cheat");
}

void ClSpriteInventory::tickInstance()
{
    QzCallLog::record("ClSpriteInventory::tickInstance");
}
