/*
 * Connects attribute objects with the script machine. Activation changes the active flag and sends
 * an event to the script when a header is set, while the sau methods read parameters from ClScript
 * or return values to it. Two helpers give tick and draw registrations back to their managers.
 * resolveWrapper and resolveReference turn a script's reference into the native object it stands
 * for.
 */
#include "QzEngine/Game/Objects/ClScriptObj.h"

#include "QzEngine/Game/Objects/ClDrawManager.h"

#include <cmath>

#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClScriptObj::msRTTI = {"ClScriptObj", &ClAttributeObj::msRTTI};
const ClRTTI ClScriptObjWrapper::msRTTI = {"ClScriptObjWrapper", &ClScriptObj::msRTTI};

ClScriptObj::ClScriptObj() : mActive(false), mpObjHeader(nullptr)
{
    // A derived constructor runs after this one and puts its own record in its place, as
    // ClScriptObjWrapper does below.
    mpRTTI = &msRTTI;
}

void ClScriptObj::releaseTickAttrib(ClTickAttrib*& attrib)
{
    if (!attrib)
    {
        return;
    }
    // Removal comes first because the manager still reads the attribute's phase functions and
    // links to unlink it. The null at the end makes a second call return at the test above.
    ClTickManager::smManager.removeAttribute(attrib, false);
    ClTickManager::smManager.releaseToPool(attrib, false);
    attrib = nullptr;
}

void ClScriptObj::releaseDrawAttrib(ClDrawAttrib*& attrib)
{
    if (!attrib)
    {
        return;
    }
    ClDrawManager::smManager.removeAttribute(attrib, false);
    ClDrawManager::smManager.releaseHeld(attrib);
}

bool ClScriptObj::handleMessage(const ClMsg* msg)
{
    return msg->handleByScript();
}

void ClScriptObj::activate()
{
    if (isActive())
    {
        return;
    }
    // Set before the event is sent, while deactivate clears it after its event, so mActive is true
    // when either handleEvent call is made.
    mActive = true;
    attachToNode(nullptr);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Activate");
    }
}

void ClScriptObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Deactivate");
    }
    attachToNode(nullptr);
    mActive = false;
}

void ClScriptObj::sauSetPosition()
{
    ClVector3d v;
    ClScript::getParam(v);
    setPosition(v);
    // Virtual, so a derived object can pass the jump on, as ClParticlePlacementObj does to its
    // system.
    teleported();
}

void ClScriptObj::sauSetRotation()
{
    ClVector3d v;
    ClScript::getParam(v);
    setRotation(v);
    teleported();
}

void ClScriptObj::sauSetSector()
{
    int sector;
    ClScript::getParam(sector);
    setSectorIndex(sector);
}

void ClScriptObj::sauGetPosition()
{
    ClScript::returnValue(mLocation.mPosition);
}

void ClScriptObj::sauGetRotation()
{
    ClScript::returnValue(mLocation.getRotation());
}

void ClScriptObj::sauGetSector()
{
    ClScript::returnValue(mSectorIndex);
}

void ClScriptObj::sauIsActive()
{
    ClScript::returnValue(isActive());
}

void ClScriptObj::sauIsObjectActive()
{
    ClScriptObj* object;
    ClScript::getParam(object);
    ClScript::returnValue(object ? object->isActive() : false);
}

void ClScriptObj::sauGetFacing()
{
    // Uses rotation z alone, as an angle from +x: 0 gives (1, 0, 0). QzCalcHeading measures from
    // +y instead.
    const float h = mLocation.getRotation().z;
    ClScript::returnValue(ClVector3d(static_cast<float>(std::cos(static_cast<double>(h))),
                                     static_cast<float>(std::sin(static_cast<double>(h))), 0.0f));
}

void ClScriptObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClScriptObj> scaMethods[] = {
        {"sauSetPosition", &ClScriptObj::sauSetPosition}, {"sauSetRotation", &ClScriptObj::sauSetRotation},
        {"sauSetSector", &ClScriptObj::sauSetSector},     {"sauGetPosition", &ClScriptObj::sauGetPosition},
        {"sauGetRotation", &ClScriptObj::sauGetRotation}, {"sauGetSector", &ClScriptObj::sauGetSector},
        {"sauIsActive", &ClScriptObj::sauIsActive},       {"sauIsObjectActive", &ClScriptObj::sauIsObjectActive},
        {"sauGetFacing", &ClScriptObj::sauGetFacing},
    };
    QzBindScriptMethods("ClScriptObj", scaMethods);
}

ClScriptObjWrapper::ClScriptObjWrapper() : mUnused(0)
{
    mpRTTI = &msRTTI;
}

ClScriptObj* resolveWrapper(ClScriptObj* object)
{
    return object && object->isKindOf(&ClScriptObjWrapper::msRTTI) ? QzPlayerObjectManagement::getPlayerObject(1)
                                                                   : object;
}

ClScriptObj* resolveReference(ClObjHeader* header, const ClRTTI* c)
{
    ClScriptObj* object = header ? resolveWrapper(ClScript::getNativeObject(header)) : nullptr;
    // The class test is made on the resolved object, so a wrapper passes when the player's object
    // is of class c.
    return object && object->isKindOf(c) ? object : nullptr;
}
