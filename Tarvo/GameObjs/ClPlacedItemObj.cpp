#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClPlacedItemObj::msRTTI = {"ClPlacedItemObj", &ClScriptObj::msRTTI};
ClPlacedItemObj* ClPlacedItemObj::mpRoot = nullptr;

namespace
{
float distanceSquared(const ClVector3d& a, const ClVector3d& b)
{
    const ClVector3d d = a - b;
    return dotProduct3d(d, d);
}
} // namespace

ClPlacedItemObj::ClPlacedItemObj()
{
    mpRTTI = &msRTTI;
}

void ClPlacedItemObj::allow()
{
    if (mbAllowed)
    {
        return;
    }
    mbAllowed = true;
    mpPrev = nullptr;
    mpNext = mpRoot;
    if (mpRoot)
    {
        mpRoot->mpPrev = this;
    }
    mpRoot = this;
}

void ClPlacedItemObj::disallow()
{
    if (!mbAllowed)
    {
        return;
    }
    mbAllowed = false;
    if (mpPrev)
    {
        mpPrev->mpNext = mpNext;
    }
    else if (mpRoot == this)
    {
        mpRoot = mpNext;
    }
    if (mpNext)
    {
        mpNext->mpPrev = mpPrev;
    }
    mpPrev = nullptr;
    mpNext = nullptr;
}

void ClPlacedItemObj::check(ClCharacterObj* character) const
{
    if (!character || distanceSquared(character->mLocation.mPosition, mLocation.mPosition) > mRangeRadius * mRangeRadius)
    {
        return;
    }
    ClScript::handleEvent(mpObjHeader, "CheckItem", 1, ClScriptParam(character->mpObjHeader));
}

ClPlacedItemObj* ClPlacedItemObj::getNearestPlacedItem(const ClVector3d& point)
{
    ClPlacedItemObj* nearest = nullptr;
    float best = 0.0f;
    for (ClPlacedItemObj* item = mpRoot; item; item = item->mpNext)
    {
        const float d = distanceSquared(point, item->mLocation.mPosition);
        if (!nearest || d < best)
        {
            nearest = item;
            best = d;
        }
    }
    return nearest;
}

void ClPlacedItemObj::checkAll(ClCharacterObj* character)
{
    if (!character)
    {
        return;
    }
    if (const ClPlacedItemObj* item = getNearestPlacedItem(character->mLocation.mPosition))
    {
        item->check(character);
    }
}

void ClPlacedItemObj::staticReset()
{
    QzCallLog::record("ClPlacedItemObj::staticReset");
    // The items went with the last level's memory: only the list is dropped.
    mpRoot = nullptr;
}

void ClPlacedItemObj::sauInit()
{
    const char* name = nullptr;
    float range = 0.0f;
    ClScript::getParam(name);
    ClScript::getParam(range);
    mpItemRecord = name ? ClItemDB::instance().getItemRecord(name) : nullptr;
    mRangeRadius = range;
}

void ClPlacedItemObj::sauGetCanPickUpPfxId()
{
    ClScript::returnValue(mpItemRecord ? mpItemRecord->mCanPickUpPfxId : 0);
}

void ClPlacedItemObj::sauGetCannotPickUpPfxId()
{
    ClScript::returnValue(mpItemRecord ? mpItemRecord->mCannotPickUpPfxId : 0);
}

void ClPlacedItemObj::sauGetPfxPosition()
{
    ClVector3d at = mLocation.mPosition;
    if (mpItemRecord)
    {
        at += ClVector3d(mpItemRecord->mPfxOffsetX, mpItemRecord->mPfxOffsetY, mpItemRecord->mPfxOffsetZ);
    }
    ClScript::returnValue(at);
}

void ClPlacedItemObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClPlacedItemObj> scaMethods[] = {
        {"sauSetPosition", &ClPlacedItemObj::sauSetPosition},
        {"sauSetRotation", &ClPlacedItemObj::sauSetRotation},
        {"sauSetSector", &ClPlacedItemObj::sauSetSector},
        {"sauInit", &ClPlacedItemObj::sauInit},
        {"sauAllow", &ClPlacedItemObj::sauAllow},
        {"sauDisallow", &ClPlacedItemObj::sauDisallow},
        {"sauGetCanPickUpPfxId", &ClPlacedItemObj::sauGetCanPickUpPfxId},
        {"sauGetCannotPickUpPfxId", &ClPlacedItemObj::sauGetCannotPickUpPfxId},
        {"sauGetPfxPosition", &ClPlacedItemObj::sauGetPfxPosition},
    };
    QzBindScriptMethods("ClPlacedItemObj", scaMethods);
}
