#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"

const ClRTTI ClCapturableObj::msRTTI = {"ClCapturableObj", &ClCharacterObj::msRTTI};

ClCapturableObj::ClCapturableObj()
{
    mpRTTI = &msRTTI;
}

void ClCapturableObj::setTransientName(const char* name)
{
    if (name && name[0] != '\0')
    {
        mTransientID = QzMakeSymbol(name);
    }
    const ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
    mUniqueSpriteID = inventory.generateUniqueSpriteID(this);
    mbHasBeenCaptured = inventory.hasBeenCaptured(mUniqueSpriteID);
}

bool ClCapturableObj::beckon(const ClVector3d& target)
{
    mBeckonTargetLocation = target;
    mbBeckoned = true;
    return mpSpriteRecord && mBeckonedTotalTime > mpSpriteRecord->mEatsFruitInSecs;
}
