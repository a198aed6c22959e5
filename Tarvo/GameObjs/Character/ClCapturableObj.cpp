#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

#include "QzMath/ClSymbol.h"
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
