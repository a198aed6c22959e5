/*
 * While active, the object holds a tick attribute whose function passes every tick to the script
 * as an event. Head tracking is separate: the script switches it by its own call, with an
 * attribute that is a member and not drawn from a pool.
 */
#include "Tarvo/GameObjs/Misc/ClActivationObjectObj.h"

#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClActivationObjectObj::msRTTI = {"ClActivationObjectObj", &ClScriptObj::msRTTI};

ClActivationObjectObj::ClActivationObjectObj()
{
    mpRTTI = &msRTTI;
}

void ClActivationObjectObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

void ClActivationObjectObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    // With the pool empty the object still counts as active, but its script gets no ticks.
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClActivationObjectObj: {yWARNING}: no free tick attribute for \"%s\": no \"Tick\"\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    // tickAction is virtual, so this member pointer reaches a derived class's override.
    mpTickAttrib->setPhasedTick(scTickPhase, static_cast<ClTickFunc>(&ClActivationObjectObj::tickAction));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
}

void ClActivationObjectObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    // The base deactivates first, then the tick attribute is released.
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
}

void ClActivationObjectObj::tickAction(float)
{
    ClScript::handleEvent(mpObjHeader, "Tick");
}

void ClActivationObjectObj::sauMakeCurrentForCharacter()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // Null or an object that is not a character is ignored. A character's earlier activation
    // object is simply replaced.
    if (object && object->isKindOf(&ClCharacterObj::msRTTI))
    {
        static_cast<ClCharacterObj*>(object)->mpCurrentActivationObj = this;
    }
}

void ClActivationObjectObj::sauMarkAsVisibleByPlayer()
{
    bool visible = false;
    ClScriptObj* parent = nullptr;
    // Both arguments are read before any branch, though the parent is used only when visible.
    ClScript::getParam(visible);
    ClScript::getParam(parent);
    // The attribute's manager pointer tells whether it is registered, so repeated calls are
    // harmless. Visible with parent A, visible with B, hidden, hidden: the first adds it, the
    // second only changes the subject, the third removes it and the last does nothing.
    const bool registered = mHeadTrackableAttrib.mpAttributeManager != nullptr;
    if (visible)
    {
        mHeadTrackableAttrib.setSubject(parent);
        if (!registered)
        {
            ClHeadTrackableManager::smManager.addAttribute(&mHeadTrackableAttrib, this, false);
        }
    }
    else if (registered)
    {
        ClHeadTrackableManager::smManager.removeAttribute(&mHeadTrackableAttrib, false);
    }
}

void ClActivationObjectObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClActivationObjectObj> scaMethods[] = {
        {"sauSetPosition", &ClActivationObjectObj::sauSetPosition},
        {"sauIsObjectActive", &ClActivationObjectObj::sauIsObjectActive},
        {"sauMakeCurrentForCharacter", &ClActivationObjectObj::sauMakeCurrentForCharacter},
        {"sauMarkAsVisibleByPlayer", &ClActivationObjectObj::sauMarkAsVisibleByPlayer},
    };
    QzBindScriptMethods("ClActivationObjectObj", scaMethods);
}
