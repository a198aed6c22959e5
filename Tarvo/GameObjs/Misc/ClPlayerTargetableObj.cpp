/*
 * Lets scripts set an object's position, charge delay and targetability count, and hooks the
 * object into debug drawing. Activation and deactivation pass to the base class only when they
 * change the state.
 */
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClPlayerTargetableObj::msRTTI = {"ClPlayerTargetableObj", &ClScriptObj::msRTTI};

ClPlayerTargetableObj::ClPlayerTargetableObj()
{
    mpRTTI = &msRTTI;
}

void ClPlayerTargetableObj::initializeAttributes()
{
    // The cast turns a pointer to this class's method into the manager's general function type, so
    // the object handed over with it must be of this class.
    mDebugDrawAttrib.mpFunc = static_cast<ClDebugDrawFunc>(&ClPlayerTargetableObj::debugDraw);
    ClDebugDrawManager::smManager.addAttribute(&mDebugDrawAttrib, this, false);
}

void ClPlayerTargetableObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
}

void ClPlayerTargetableObj::activate()
{
    // A second call while active must not run the base activation again.
    if (!isActive())
    {
        ClScriptObj::activate();
    }
}

void ClPlayerTargetableObj::deactivate()
{
    if (isActive())
    {
        ClScriptObj::deactivate();
    }
}

void ClPlayerTargetableObj::sauSetChargeDelay()
{
    ClScript::getParam(mChargeDelay);
}

void ClPlayerTargetableObj::sauSetTargetabilityCount()
{
    ClScript::getParam(mTargetabilityCount);
}

void ClPlayerTargetableObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPlayerTargetableObj> scaMethods[] = {
        {"sauSetPosition", &ClPlayerTargetableObj::sauSetPosition},
        {"sauSetChargeDelay", &ClPlayerTargetableObj::sauSetChargeDelay},
        {"sauSetTargetabilityCount", &ClPlayerTargetableObj::sauSetTargetabilityCount},
    };
    QzBindScriptMethods("ClPlayerTargetableObj", scaMethods);
}
