/*
 * Holds a count with an initial and a target value; the methods here store what the script passes
 * and compare nothing.
 */
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClCounterObj::msRTTI = {"ClCounterObj", &ClScriptObj::msRTTI};

ClCounterObj::ClCounterObj()
{
    mpRTTI = &msRTTI;
}

void ClCounterObj::sauSetCount()
{
    ClScript::getParam(mCount);
}

// Script arguments: initial, target. The count is left alone, so a script that wants it to start
// at the initial value sets it separately.
void ClCounterObj::sauSetInitialAndTargetValues()
{
    ClScript::getParam(mInitialValue);
    ClScript::getParam(mTargetValue);
}

void ClCounterObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClCounterObj> scaMethods[] = {
        {"sauSetCount", &ClCounterObj::sauSetCount},
        {"sauSetInitialAndTargetValues", &ClCounterObj::sauSetInitialAndTargetValues},
    };
    QzBindScriptMethods("ClCounterObj", scaMethods);
}
