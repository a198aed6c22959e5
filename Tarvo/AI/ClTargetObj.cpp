/*
 * Lets a placed marker take part in targeting. activate registers its attribute with the
 * targetable manager and puts the marker on the active list; deactivate undoes both. Target
 * messages change the attribute's attacker list, and isInView answers the view test.
 */
#include "Tarvo/AI/ClTargetObj.h"

#include <cmath>

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameMsg/ClMsgGame.h"

const ClRTTI ClTargetObj::msRTTI = {"ClTargetObj", &ClScriptObj::msRTTI};

ClTargetObj::ClTargetObj()
{
    mpRTTI = &msRTTI;
    mTargetableAttrib.mTargetMeList.initialize(this);
    mTargetableAttrib.mTargetMeList.clear();
    mTargetableAttrib.mFactionID = mFactionID;
}

bool ClTargetObj::handleMessage(const ClMsg* msg)
{
    if (msg && msg->mType == MSG_TARGET)
    {
        const auto* target = static_cast<const ClMsgTarget*>(msg);
        if (target->mType == TARGET_ADD)
        {
            mTargetableAttrib.mTargetMeList.addToTargetMeList(target->mpObj);
        }
        else if (target->mType == TARGET_REMOVE)
        {
            mTargetableAttrib.mTargetMeList.removeFromTargetMeList(target->mpObj);
        }
        // Target messages end here, even of another type or when the pool had no node left.
        return true;
    }
    return ClScriptObj::handleMessage(msg);
}

void ClTargetObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    ClTargeting::addToActiveTargetObjList(this);
}

void ClTargetObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    ClTargeting::removeFromActiveTargetObjList(this);
}

bool ClTargetObj::isInView(const ClVector3d& viewer, float heading, float radius, float maxHeight, float fov) const
{
    constexpr float scPi = 3.1415927f;
    constexpr float scTwoPi = 6.2831855f;
    const ClVector3d d = mLocation.mPosition - viewer;
    // Radius is measured in the x-y plane and height apart, so the volume is a cylinder around the
    // viewer.
    if (d.x * d.x + d.y * d.y >= radius * radius || std::fabs(d.z) >= maxHeight)
    {
        return false;
    }
    if (fov >= scTwoPi)
    {
        return true;
    }
    // Heading 0 looks along negative y and grows toward positive x. The difference is wrapped into
    // -pi to pi: bearing 3.0 and heading -3.0 differ by 6.0, which becomes about -0.28.
    float a = std::atan2(d.x, -d.y) - heading;
    // Bounded, so a wild heading cannot loop for long.
    for (int i = 0; i < 64 && a < -scPi; ++i)
    {
        a += scTwoPi;
    }
    for (int i = 0; i < 64 && a >= scPi; ++i)
    {
        a -= scTwoPi;
    }
    return std::fabs(a) < fov * 0.5f;
}

void ClTargetObj::sauInit()
{
    int faction = 0;
    int maxAttackers = 1;
    ClScript::getParam(faction);
    ClScript::getParam(maxAttackers);
    // The faction is kept on the marker and on its attribute, so both are set together.
    mFactionID = faction;
    mTargetableAttrib.mFactionID = faction;
    mTargetableAttrib.mTargetMeList.mMaxAttackers = maxAttackers;
}

void ClTargetObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClTargetObj> scaMethods[] = {
        {"sauInit", &ClTargetObj::sauInit},
        {"sauSetPosition", &ClTargetObj::sauSetPosition},
    };
    QzBindScriptMethods("ClTargetObj", scaMethods);
}
