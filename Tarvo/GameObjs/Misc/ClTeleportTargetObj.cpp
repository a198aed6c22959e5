/*
 * Keeps the active teleport destinations in a singly linked list that runs through the objects
 * themselves. Activation puts an object at the head and deactivation unlinks it, while a flag on
 * the object records whether it is linked. Scripts set the ranged value and the enemy filter.
 */
#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClEnemyDB.h"

const ClRTTI ClTeleportTargetObj::msRTTI = {"ClTeleportTargetObj", &ClScriptObj::msRTTI};
ClTeleportTargetObj* ClTeleportTargetObj::smpActiveTeleportTargetObjRoot = nullptr;

ClTeleportTargetObj::ClTeleportTargetObj()
{
    mpRTTI = &msRTTI;
}

void ClTeleportTargetObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    addToActiveTeleportTargetObjList(this);
}

void ClTeleportTargetObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    removeFromActiveTeleportTargetObjList(this);
}

void ClTeleportTargetObj::staticInitialize()
{
    QzCallLog::record("ClTeleportTargetObj::staticInitialize");
    smpActiveTeleportTargetObjRoot = nullptr;
}

void ClTeleportTargetObj::staticReset()
{
    QzCallLog::record("ClTeleportTargetObj::staticReset");
    smpActiveTeleportTargetObjRoot = nullptr;
}

void ClTeleportTargetObj::addToActiveTeleportTargetObjList(ClTeleportTargetObj* object)
{
    // The flag is needed because the link cannot tell: the last object in the list has a null next
    // pointer, just like one outside it.
    if (object->mbIsInActiveTeleportTargetObjList)
    {
        return;
    }
    // The old head must be saved in the object before the root moves, or the object would point to
    // itself. Adding C to B, A gives C, B, A.
    object->mpNextActiveTeleportTargetObj = smpActiveTeleportTargetObjRoot;
    smpActiveTeleportTargetObjRoot = object;
    object->mbIsInActiveTeleportTargetObjList = true;
}

void ClTeleportTargetObj::removeFromActiveTeleportTargetObjList(ClTeleportTargetObj* object)
{
    if (!object->mbIsInActiveTeleportTargetObjList)
    {
        return;
    }
    // link is the address of the pointer that leads to the current object, so the root needs no
    // special case. Removing B from C, B, A writes A into C's next pointer.
    for (ClTeleportTargetObj** link = &smpActiveTeleportTargetObjRoot; *link;
         link = &(*link)->mpNextActiveTeleportTargetObj)
    {
        if (*link == object)
        {
            *link = object->mpNextActiveTeleportTargetObj;
            break;
        }
    }
    object->mbIsInActiveTeleportTargetObjList = false;
    // Cleared only after the loop, which needs this pointer to join the two neighbours.
    object->mpNextActiveTeleportTargetObj = nullptr;
}

void ClTeleportTargetObj::sauInitialize()
{
    ClScript::getParam(mbRanged);
}

void ClTeleportTargetObj::sauSetFilter()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    if (const ClEnemyRecord* record = ClEnemyDB::instance().getEnemyRecord(name))
    {
        mEnemyDBID = record->mID;
    }
}

void ClTeleportTargetObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClTeleportTargetObj> scaMethods[] = {
        {"sauInitialize", &ClTeleportTargetObj::sauInitialize},
        {"sauSetPosition", &ClTeleportTargetObj::sauSetPosition},
        {"sauSetSector", &ClTeleportTargetObj::sauSetSector},
        {"sauSetFilter", &ClTeleportTargetObj::sauSetFilter},
    };
    QzBindScriptMethods("ClTeleportTargetObj", scaMethods);
}
