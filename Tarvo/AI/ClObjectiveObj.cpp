/*
 * Takes an objective's settings from the script and hands the objective to whoever is to carry it
 * out. The setters only store values; sauAttach then gives the objective to a character directly
 * or to a spawner by message. sauInit returns the location matrix to identity, so a script has to
 * place the objective after calling it.
 */
#include "Tarvo/AI/ClObjectiveObj.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClSpawnerObj.h"

const ClRTTI ClObjectiveObj::msRTTI = {"ClObjectiveObj", &ClScriptObj::msRTTI};

ClObjectiveObj::ClObjectiveObj()
{
    mpRTTI = &msRTTI;
}

ClScriptObj* ClObjectiveObj::getObj() const
{
    // mpObj is the script's object, so the native one is looked up on each call instead of being
    // kept.
    return mpObj ? ClScript::getNativeObject(mpObj) : nullptr;
}

const ClScriptObj* ClObjectiveObj::getDest() const
{
    const ClScriptObj* obj = getObj();
    // Without a separate object the objective itself is the destination, so the result is never
    // null.
    return obj ? obj : this;
}

void ClObjectiveObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    mLocation.mMatrix = identity;
    // Called after the matrix is written, so it acts on the new location.
    teleported();
}

void ClObjectiveObj::sauInit()
{
    ClScript::getParam(mType);
    reset();
}

void ClObjectiveObj::sauSetNext()
{
    ClScriptObj* next = nullptr;
    ClScript::getParam(next);
    // Null or an object of another kind ends the chain here, replacing any earlier link.
    mpNextObjective = next && next->isKindOf(&ClObjectiveObj::msRTTI) ? static_cast<ClObjectiveObj*>(next) : nullptr;
}

void ClObjectiveObj::sauSetDuration()
{
    ClScript::getParam(mTime);
}

void ClObjectiveObj::sauSetDirection()
{
    ClScript::getParam(mDir);
}

void ClObjectiveObj::sauSetObj()
{
    ClScript::getParam(mpObj);
}

void ClObjectiveObj::sauSetNumTimes()
{
    ClScript::getParam(mNumTimes);
}

void ClObjectiveObj::sauSetUseNavMesh()
{
    ClScript::getParam(mUseNavMesh);
}

void ClObjectiveObj::sauSetFollowTerrain()
{
    ClScript::getParam(mFollowTerrain);
}

void ClObjectiveObj::sauSetAttackType()
{
    ClScript::getParam(mAttackType);
}

void ClObjectiveObj::sauSetMotionType()
{
    ClScript::getParam(mMotionType);
}

void ClObjectiveObj::sauAttach()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    object = resolveWrapper(object);
    // Past this point a character takes the objective directly, a spawner is asked by message, and
    // any other kind of object is ignored.
    if (!object)
    {
        return;
    }
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        static_cast<ClCharacterObj*>(object)->setObjective(this);
        return;
    }
    if (object->isKindOf(&ClSpawnerObj::msRTTI))
    {
        ClMsgObject msg;
        msg.setName("TriggerForEachCharacter");
        // The objective travels as the instigator, which is how the receiver can tell which
        // objective is meant.
        msg.setInstigator(this);
        msg.setReceiver(object);
        object->handleMessage(&msg);
    }
}

void ClObjectiveObj::registerScriptMethods()
{
    using O = ClObjectiveObj;
    static const ClScriptMethodEntry<O> scaMethods[] = {
        {"sauSetPosition", &O::sauSetPosition},
        {"sauInit", &O::sauInit},
        {"sauSetNext", &O::sauSetNext},
        {"sauSetDuration", &O::sauSetDuration},
        {"sauSetDirection", &O::sauSetDirection},
        {"sauSetObj", &O::sauSetObj},
        {"sauSetNumTimes", &O::sauSetNumTimes},
        {"sauSetUseNavMesh", &O::sauSetUseNavMesh},
        {"sauSetFollowTerrain", &O::sauSetFollowTerrain},
        {"sauSetAttackType", &O::sauSetAttackType},
        {"sauSetMotionType", &O::sauSetMotionType},
        {"sauAttach", &O::sauAttach},
    };
    QzBindScriptMethods("ClObjectiveObj", scaMethods);
}
