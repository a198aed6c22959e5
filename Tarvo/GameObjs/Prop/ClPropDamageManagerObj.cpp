/*
 * Compares a prop's hit points with a stored value on each action tick and reports a difference to
 * the script. setPropObj picks the prop and takes its present hit points as the starting value.
 * activate does this again, so changes made while the watcher was inactive are not reported.
 * Because it polls, several hits between two ticks arrive as one event.
 */
#include "Tarvo/GameObjs/Prop/ClPropDamageManagerObj.h"

#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

const ClRTTI ClPropDamageManagerObj::msRTTI = {"ClPropDamageManagerObj", &ClScriptObj::msRTTI};

namespace
{
constexpr int scTickAction = 2;
}

ClPropDamageManagerObj::ClPropDamageManagerObj() : mpTickAttrib(nullptr), mpPropObj(nullptr), mPreviousHitPoints(0)
{
    mpRTTI = &msRTTI;
}

void ClPropDamageManagerObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

void ClPropDamageManagerObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(scTickAction, static_cast<ClTickFunc>(&ClPropDamageManagerObj::tickAction));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    else
    {
        // The object stays active without a tick attribute, but it then raises no events.
        ClDevConsole::printf("ClPropDamageManagerObj: {yWARNING}: no free tick attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
    }
    setPropObj(mpPropObj);
}

void ClPropDamageManagerObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
}

void ClPropDamageManagerObj::setPropObj(ClPropObj* prop)
{
    mpPropObj = prop;
    // A null prop only ends the watching. The old hit point value may stay, since tickAction
    // returns before reading it.
    if (mpPropObj)
    {
        int maximum = 0;
        mpPropObj->getHitPoints(maximum, mPreviousHitPoints);
    }
}

void ClPropDamageManagerObj::tickAction(float)
{
    if (!mpPropObj)
    {
        return;
    }
    int maximum = 0;
    int current = 0;
    mpPropObj->getHitPoints(maximum, current);
    if (current == mPreviousHitPoints)
    {
        return;
    }
    // Positive for a loss, negative for a gain: from 100 to 70 reports 30, and healing from 70 to
    // 90 reports -20.
    const int damage = mPreviousHitPoints - current;
    // Stored before the event. If the handler chooses another prop, the starting value taken by
    // setPropObj would otherwise be overwritten with the old prop's.
    mPreviousHitPoints = current;
    ClScript::handleEvent(mpObjHeader, "OnDamage", 3, ClScriptParam(damage), ClScriptParam(current),
                          ClScriptParam(maximum));
}

void ClPropDamageManagerObj::sauInit()
{
    deactivate();
    mpPropObj = nullptr;
    mPreviousHitPoints = 0;
}

void ClPropDamageManagerObj::sauSetPropObj()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // The type is checked before the cast, since a script can pass an object of another kind. Such
    // an object, or none, clears the watch.
    setPropObj(object && object->isKindOf(&ClPropObj::msRTTI) ? static_cast<ClPropObj*>(object) : nullptr);
}

void ClPropDamageManagerObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPropDamageManagerObj> scaMethods[] = {
        {"sauInit", &ClPropDamageManagerObj::sauInit},
        {"sauSetPropObj", &ClPropDamageManagerObj::sauSetPropObj},
        {"sauActivate", &ClPropDamageManagerObj::sauActivate},
        {"sauDeactivate", &ClPropDamageManagerObj::sauDeactivate},
    };
    QzBindScriptMethods("ClPropDamageManagerObj", scaMethods);
}
