/*
 * Reads an anchor's world position and its s and t map coordinates from script parameters, through
 * two natives bound under the class name.
 */
#include "Tarvo/GameObjs/Misc/ClMapAnchorTarget.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClMapAnchorTarget::msRTTI = {"ClMapAnchorTarget", &ClScriptObj::msRTTI};

ClMapAnchorTarget::ClMapAnchorTarget()
{
    mpRTTI = &msRTTI;
}

void ClMapAnchorTarget::sauSetPosition()
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    ClScript::getParam(position);
    setPosition(position);
}

void ClMapAnchorTarget::sauSetSt()
{
    // The order of these two reads is the order of the script's arguments: s, then t.
    ClScript::getParam(mS);
    ClScript::getParam(mT);
}

void ClMapAnchorTarget::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClMapAnchorTarget> scaMethods[] = {
        {"sauSetPosition", &ClMapAnchorTarget::sauSetPosition},
        {"sauSetSt", &ClMapAnchorTarget::sauSetSt},
    };
    QzBindScriptMethods("ClMapAnchorTarget", scaMethods);
}
