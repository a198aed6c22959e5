/*
 * A script-placed marker whose activation and deactivation keep it on or off ClFleeManager's list,
 * from which findBestFleeObj draws. It adds no shape or range of its own: the search takes the
 * range from its caller.
 */
#include "Tarvo/AI/Flee/ClFleeObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "Tarvo/AI/Flee/ClFleeManager.h"

const ClRTTI ClFleeObj::msRTTI = {"ClFleeObj", &ClScriptObj::msRTTI};

ClFleeObj::ClFleeObj() : mbIsInActiveFleeObjList(false), mpNextActiveFleeObj(nullptr)
{
    mpRTTI = &msRTTI;
}

void ClFleeObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    ClFleeManager::addToActiveFleeObjList(this);
}

void ClFleeObj::deactivate()
{
    // A marker that is not active leaves both the base class and the list untouched.
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    ClFleeManager::removeFromActiveFleeObjList(this);
}

void ClFleeObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClFleeObj> scaMethods[] = {
        {"sauSetPosition", &ClFleeObj::sauSetPosition},
        {"sauSetRotation", &ClFleeObj::sauSetRotation},
        {"sauSetSector", &ClFleeObj::sauSetSector},
    };
    QzBindScriptMethods("ClFleeObj", scaMethods);
}
