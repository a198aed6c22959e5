/*
 * Starting stores a target and an attack and takes a tick attribute; each tick then tests a
 * segment from this object to the target and sends a device strike to the owner of each volume the
 * query lists. Holding the tick attribute is what counts as zapping, and a stop, teardown or a
 * lost target releases it. Positions and radius are read afresh every tick, so a script may change
 * them while the beam runs.
 */
#include "Tarvo/GameObjs/ClZapperObj.h"

#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClZapperObj::msRTTI = {"ClZapperObj", &ClScriptObj::msRTTI};

ClZapperObj::ClZapperObj()
{
    mpRTTI = &msRTTI;
}

void ClZapperObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

void ClZapperObj::tickAction(float)
{
    // A start without a target while zapping leaves no far end.
    if (!mpTarget)
    {
        return;
    }
    // Must come before the target's position is read, since a freed character leaves a dangling
    // pointer. The cast holds because the flag is set only for a target that passed the character
    // type test.
    if (mbTargetIsDynamicCharacter && !ClCharacterManager::isValidCharacter(static_cast<ClCharacterObj*>(mpTarget)))
    {
        ClDevConsole::printf("ClZapperObj: \"%s\": its target is gone: zapping stops\n", mpObjName ? mpObjName : "");
        mpTarget = nullptr;
        mbTargetIsDynamicCharacter = false;
        releaseTickAttrib(mpTickAttrib);
        return;
    }
    ClCollisionIntersectionArg arg;
    arg.setSegment(mLocation.mPosition, mpTarget->mLocation.mPosition);
    arg.mObjectInclusionMask = scCharacterMask;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    // Drawn in this order; the first draw is the offset's z.
    const float r1 = QzRandf();
    const float r2 = QzRandf();
    const float r3 = QzRandf();
    ClVector3d v(r3 - 0.5f, r2 - 0.5f, r1 - 0.5f);
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    // A zero vector cannot be normalized; it stays zero and the beam runs unshifted for this tick.
    if (squared != 0.0f && v.magnitude3d() > 0.0f)
    {
        normalize3d(v);
    }
    // The radius is the exact length of the shift, not its upper limit: draws giving (0.25, 0, 0)
    // normalize to (1, 0, 0), and radius 2 makes that (2, 0, 0). Both ends move by the same
    // vector, so the beam stays parallel to the line between the objects.
    v = v * mRadius;
    arg.mPosition = arg.mPosition + v;
    arg.mEndPosition = arg.mEndPosition + v;
    arg.mCollObjCount = 0;
    ClCollisionManager::smManager.isPointIntersectionObject(arg);
    if (!arg.mIsCollision)
    {
        return;
    }
    // Clamped so the loop stays within the listed volumes even if the count runs past the limit.
    const int count = arg.mCollObjCount < ClCollisionIntersectionArg::scMaxCollObjs
                          ? arg.mCollObjCount
                          : ClCollisionIntersectionArg::scMaxCollObjs;
    for (int i = 0; i < count; ++i)
    {
        const ClAttackRecord* attack = ClAttackDB::instance().getRecord(unsigned(mAttackId));
        ClAttributeObj* owner = arg.mapCollObj[i] ? arg.mapCollObj[i]->mpOwner : nullptr;
        // A volume without an owner is passed over, and an unknown attack id strikes nothing while
        // the beam keeps ticking.
        if (!attack || !owner)
        {
            continue;
        }
        ClMsgStruckByDevice msg;
        msg.mpInstigator = this;
        msg.mpAttackRecord = attack;
        msg.mDamage = attack->mDamage;
        msg.mAttackMask = int(attack->mAttackMask);
        // The message lives on the stack, so a receiver can use it only during this call.
        owner->handleMessage(&msg);
    }
}

void ClZapperObj::sauSetRadius()
{
    ClScript::getParam(mRadius);
}

void ClZapperObj::sauStartZapping()
{
    ClScriptObj* target = nullptr;
    ClScript::getParam(target);
    ClScript::getParam(mAttackId);
    // Target, attack and flag are replaced before the early return below, which is how a start
    // while zapping switches the beam over.
    mpTarget = target;
    mbTargetIsDynamicCharacter =
        target && target->isKindOf(&ClCharacterObj::msRTTI) && static_cast<ClCharacterObj*>(target)->mIsDynamic;
    // A null target takes no tick attribute when idle. While zapping, the held one stays and
    // tickAction returns early until a start names a target.
    if (!target || mpTickAttrib)
    {
        return;
    }
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClZapperObj: {yWARNING}: no free tick attribute for \"%s\": it does not zap\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    // The tick function is set before the attribute is added to the manager.
    mpTickAttrib->setPhasedTick(scTickPhase, static_cast<ClTickFunc>(&ClZapperObj::tickAction));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
}

// Target and attack stay stored, but the next start replaces both.
void ClZapperObj::sauStopZapping()
{
    releaseTickAttrib(mpTickAttrib);
}

void ClZapperObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClZapperObj> scaMethods[] = {
        {"sauSetRadius", &ClZapperObj::sauSetRadius},       {"sauSetPosition", &ClZapperObj::sauSetPosition},
        {"sauSetRotation", &ClZapperObj::sauSetRotation},   {"sauSetSector", &ClZapperObj::sauSetSector},
        {"sauStartZapping", &ClZapperObj::sauStartZapping}, {"sauStopZapping", &ClZapperObj::sauStopZapping},
    };
    QzBindScriptMethods("ClZapperObj", scaMethods);
}
