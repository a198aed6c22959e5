/*
 * A script-driven cover marker: init stores its shape, and activation puts it on ClCoverManager's
 * list, where findBestCoverObj reads its range and cosine. Both state changes run the base class
 * first and then update the list.
 */
#include "Tarvo/AI/Cover/ClCoverObj.h"

#include <cmath>

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/Cover/ClCoverManager.h"

const ClRTTI ClCoverObj::msRTTI = {"ClCoverObj", &ClScriptObj::msRTTI};

ClCoverObj::ClCoverObj()
    : mType(CT_NONE), mRange(0.0f), mAngle(0.0f), mCosHalfAngle(1.0f), mbIsInActiveCoverObjList(false),
      mpNextActiveCoverObj(nullptr)
{
    mpRTTI = &msRTTI;
}

void ClCoverObj::activate()
{
    // A repeated call returns before the base class sees it.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    ClCoverManager::addToActiveCoverObjList(this);
}

void ClCoverObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    ClCoverManager::removeFromActiveCoverObjList(this);
}

void ClCoverObj::init(int type, float range, float angle)
{
    mType = static_cast<COVER_TYPE>(type);
    mRange = range;
    mAngle = angle;
    // Turns degrees into radians and halves the opening, once here instead of in each search: 90
    // degrees gives cos(0.785), about 0.707. Writing mAngle directly would leave this value stale.
    mCosHalfAngle = std::cos(0.0174533f * 0.5f * angle);
}

void ClCoverObj::sauInit()
{
    int type = 0;
    float range = 0.0f;
    float angle = 0.0f;
    // The fetch order must match the order of the script's arguments.
    ClScript::getParam(type);
    ClScript::getParam(range);
    ClScript::getParam(angle);
    init(type, range, angle);
}

void ClCoverObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClCoverObj> scaMethods[] = {
        {"sauInit", &ClCoverObj::sauInit},
        {"sauSetPosition", &ClCoverObj::sauSetPosition},
        {"sauSetRotation", &ClCoverObj::sauSetRotation},
        {"sauSetSector", &ClCoverObj::sauSetSector},
    };
    QzBindScriptMethods("ClCoverObj", scaMethods);
}
