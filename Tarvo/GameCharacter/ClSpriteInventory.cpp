#include "Tarvo/GameCharacter/ClSpriteInventory.h"

#include "QzMachine/Dev/QzCallLog.h"

ClSpriteInventory& ClSpriteInventory::instance()
{
    static ClSpriteInventory sInventory;
    return sInventory;
}

void ClSpriteInventory::initialize()
{
    QzCallLog::record("ClSpriteInventory::initialize");
}

void ClSpriteInventory::reset()
{
    QzCallLog::record("ClSpriteInventory::reset");
}

void ClSpriteInventory::tickInstance()
{
    QzCallLog::record("ClSpriteInventory::tickInstance");
}
