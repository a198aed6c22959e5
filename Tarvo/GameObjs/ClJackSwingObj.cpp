/*
 * Connects a swing target to its script and to the player's aim. activate registers a tick that
 * raises the script's event, and the script can then ask isTargeting for the result of the aim
 * test and switch the HUD through the sau methods. The aim test and the reticle changes both go
 * through aimingCharacter. smTargetedCount is shared by the targets, so that the reticle comes
 * back only when the last one leaves HUD mode.
 */
#include "Tarvo/GameObjs/ClJackSwingObj.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingActivationWidget.h"

const ClRTTI ClJackSwingObj::msRTTI = {"ClJackSwingObj", &ClScriptObj::msRTTI};
int ClJackSwingObj::smTargetedCount = 0;

namespace
{
ClAiConstantId sBehaviorAimedWeapon(ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON");
const ClHashedString scReticle("reticle");
const ClHashedString scBillboard("jackswingbillboard");
} // namespace

ClJackSwingObj::ClJackSwingObj()
{
    mpRTTI = &msRTTI;
}

void ClJackSwingObj::staticReset()
{
    QzCallLog::record("ClJackSwingObj::staticReset");
    smTargetedCount = 0;
}

void ClJackSwingObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // An attribute still held is used again. When the pool is empty the object stays active but
    // gets no tick, and a further activate returns early until deactivate has run.
    if (!m_pTickAttrib)
    {
        m_pTickAttrib = ClTickManager::smManager.allocateFromPool();
        if (!m_pTickAttrib)
        {
            ClDevConsole::printf("ClJackSwingObj: {yWARNING}: no free tick attribute for \"%s\": no \"Tick\"\n",
                                 mpObjName ? mpObjName : "");
            return;
        }
    }
    m_pTickAttrib->setPhasedTick(scTickPhase, static_cast<ClTickFunc>(&ClJackSwingObj::tick));
    ClTickManager::smManager.addAttribute(m_pTickAttrib, this, false);
}

void ClJackSwingObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseTickAttrib(m_pTickAttrib);
}

void ClJackSwingObj::tick(float)
{
    ClScript::handleEvent(mpObjHeader, "Tick");
}

ClCharacterObj* ClJackSwingObj::aimingCharacter() const
{
    ClCharacterObj* character = ClCharacterManager::getNearestHumanControlledCharacter(mLocation.mPosition);
    // A negative id matches no behaviour, even if the character's current type were the same
    // number.
    const int aimed = sBehaviorAimedWeapon.get();
    return character && aimed >= 0 && character->getCurBehaviorType() == aimed ? character : nullptr;
}

bool ClJackSwingObj::isTargeting() const
{
    const ClCharacterObj* character = aimingCharacter();
    if (!character || !character->mpAI)
    {
        return false;
    }
    // The cast is unchecked: it relies on aimingCharacter having confirmed the aimed-weapon
    // behaviour, whose instance data has this type.
    const auto* data = static_cast<const ClBehaviorPlayerRangedInstanceData*>(
        character->mpAI->mBehaviorStackMachine.getCurInstanceData());
    // Squared values are compared, which saves a square root. With a radius of 3, a ray passing 2
    // away gives 4 < 9 and hits, while one exactly 3 away misses. The initial radius of 0 can
    // never be hit.
    return data && data->mTargetRayValid &&
           ClMathUtil::distanceSquaredPointToLineSegment(mLocation.mPosition, data->mTargetRayNear,
                                                         data->mTargetRayFar) < mRadiusSquared;
}

void ClJackSwingObj::sauActivateHUD()
{
    // The flag lets each object count once, however often its script repeats the call.
    if (mbHudActive)
    {
        return;
    }
    if (aimingCharacter())
    {
        QzHudManagement::deactivateElementSubtree(scReticle);
    }
    mbHudActive = true;
    ++smTargetedCount;
}

void ClJackSwingObj::sauDeactivateHUD()
{
    if (!mbHudActive)
    {
        return;
    }
    // The count is tested before it is lowered, so 1 means this is the last target. With two
    // targets in HUD mode, the first to leave finds 2 and keeps the reticle hidden; the second
    // finds 1 and shows it again, provided the nearest player is still aiming.
    if (smTargetedCount == 1 && aimingCharacter())
    {
        QzHudManagement::activateElementSubtree(scReticle, QzHudManagement::PRIORITY_HUD);
    }
    mbHudActive = false;
    --smTargetedCount;
}

void ClJackSwingObj::sauActivateBillboard()
{
    // The billboard is one named element shared by the swing targets, so it is attached to this
    // object before it is shown.
    if (auto* widget = QzHudManagement::getNamedElement<ClJackSwingActivationWidget>(scBillboard))
    {
        widget->attachToObject(this);
        QzHudManagement::activateElementSubtree(scBillboard, QzHudManagement::PRIORITY_HUD);
    }
}

void ClJackSwingObj::sauDeactivateBillboard()
{
    QzHudManagement::deactivateElementSubtree(scBillboard);
}

void ClJackSwingObj::sauIsTargeting()
{
    ClScript::returnValue(isTargeting());
}

void ClJackSwingObj::sauSetTargetableRadius()
{
    ClScript::getParam(mRadius);
    // isTargeting reads only the square, so a change to mRadius must update both.
    mRadiusSquared = mRadius * mRadius;
}

void ClJackSwingObj::sauSetPosition()
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    ClScript::getParam(position);
    setPosition(position);
}

void ClJackSwingObj::sauHighlightTarget()
{
    bool targeted = false;
    ClScript::getParam(targeted);
    if (auto* widget = QzHudManagement::getNamedElement<ClJackSwingActivationWidget>(scBillboard))
    {
        widget->setTargeted(targeted);
    }
}

void ClJackSwingObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClJackSwingObj> scaMethods[] = {
        {"sauActivate", &ClJackSwingObj::sauActivate},
        {"sauDeactivate", &ClJackSwingObj::sauDeactivate},
        {"sauActivateHUD", &ClJackSwingObj::sauActivateHUD},
        {"sauDeactivateHUD", &ClJackSwingObj::sauDeactivateHUD},
        {"sauActivateBillboard", &ClJackSwingObj::sauActivateBillboard},
        {"sauDeactivateBillboard", &ClJackSwingObj::sauDeactivateBillboard},
        {"sauIsTargeting", &ClJackSwingObj::sauIsTargeting},
        {"sauSetTargetableRadius", &ClJackSwingObj::sauSetTargetableRadius},
        {"sauSetPosition", &ClJackSwingObj::sauSetPosition},
        {"sauHighlightTarget", &ClJackSwingObj::sauHighlightTarget},
    };
    QzBindScriptMethods("ClJackSwingObj", scaMethods);
}
