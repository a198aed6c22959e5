/*
 * Adds one deflection rule that is tested before the inherited one, and binds the inherited script
 * methods under this class's own name.
 */
#include "Tarvo/GameObjs/Character/ClBogMawObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"

const ClRTTI ClBogMawObj::msRTTI = {"ClBogMawObj", &ClCharacterObj::msRTTI};

ClBogMawObj::ClBogMawObj()
{
    mpRTTI = &msRTTI;
}

bool ClBogMawObj::isDeflecting(int mask)
{
    // With a melee weapon in hand, mask 0x00000001 is deflected at once, while 0x08000001 carries
    // the excepted bit and gets the base class's answer.
    if (isHoldingMeleeWeapon() && (mask & scUndeflectedKind) == 0)
    {
        return true;
    }
    return ClCharacterObj::isDeflecting(mask);
}

void ClBogMawObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClBogMawObj> scaMethods[] = {
        {"sauCharacterInit", &ClBogMawObj::sauCharacterInit}, {"sauAddArmorPiece", &ClBogMawObj::sauAddArmorPiece},
        {"sauSetPosition", &ClBogMawObj::sauSetPosition},     {"sauSetRotation", &ClBogMawObj::sauSetRotation},
        {"sauSetSector", &ClBogMawObj::sauSetSector},         {"sauSetWeapon", &ClBogMawObj::sauSetWeapon},
    };
    QzBindScriptMethods("ClBogMawObj", scaMethods);
}
