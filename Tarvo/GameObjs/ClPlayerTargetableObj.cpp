/*
 * Gives the class a runtime type record chained to ClScriptObj's, and stamps it on each new
 * object.
 */
#include "Tarvo/GameObjs/ClPlayerTargetableObj.h"

const ClRTTI ClPlayerTargetableObj::msRTTI = {"ClPlayerTargetableObj", &ClScriptObj::msRTTI};

ClPlayerTargetableObj::ClPlayerTargetableObj()
{
    mpRTTI = &msRTTI;
}
