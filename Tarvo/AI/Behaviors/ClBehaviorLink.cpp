/*
 * Runs one character's side of a linked move, attacker or victim, as the actor's linked data says.
 * The attacker's entry drives the victim's behavior machine, so the victim's entry can run nested
 * inside it. Entry also decides between sliding to the final point and jumping there, and the
 * instance data carries that choice to the ticks. Each tick first sets the inputs and then
 * advances the slide; exit undoes the root bone setting and drops the partner pointer.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorLink.h"

#include <algorithm>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sInpLinkVictim{ClAiConstants::eInputs, "INP_LINK_VICTIM"};
ClAiConstantId sInpLinkAttack{ClAiConstants::eInputs, "INP_LINK_ATTACK"};
ClAiConstantId sInpReturn{ClAiConstants::eInputs, "INP_RETURN"};
ClAiConstantId sInpLinkPartnerDied{ClAiConstants::eInputs, "INP_LINK_PARTNER_DIED"};
ClAiConstantId sInpLinkKill{ClAiConstants::eInputs, "INP_LINK_KILL"};
ClAiConstantId sInpLinkPartnerHasMeleeWeapon{ClAiConstants::eInputs, "INP_LINK_PARTNER_HAS_MELEE_WEAPON"};
ClAiConstantId sInpLinkPartnerPlayerControl{ClAiConstants::eInputs, "INP_LINK_PARTNER_PLAYER_CONTROL"};

constexpr float scNearbyRadius = 20.0f;
constexpr float scNearbyHeight = 5.0f;

// The cast is unchecked: a record in the linked data must be a ClLinkedAnimRecord.
const ClLinkedAnimRecord* recordOf(const ClRuvoActor* actor)
{
    return actor ? static_cast<const ClLinkedAnimRecord*>(actor->mLinkedData.mpRecord) : nullptr;
}

// The record's own inputs; its count comes from the table, so it is bounded.
void setRecordInputs(ClCharacterObj* c, const ClLinkedAnimRecord* record)
{
    if (!record)
    {
        return;
    }
    const int count = std::min(record->mNumInputs, ClLinkedAnimRecord::scMaxIds);
    for (int i = 0; i < count; ++i)
    {
        c->setInput(record->mInputs[i]);
    }
}

// The victim taken into its link behavior now: its live inputs cleared (not
// the latch, which would drop what a player's controller buffered), the
// victim inputs set and its behavior machine driven once.
void pullIn(ClCharacterObj* victim)
{
    if (victim->mpAI && victim->mpAI->mpInputs)
    {
        victim->mpAI->mpInputs->ClInputs::clearInputs(nullptr);
    }
    victim->setInput(sInpLinkVictim.get());
    setRecordInputs(victim, recordOf(victim->getRuvoActor()));
    if (victim->mpAI)
    {
        ClBehaviorStackMachine& machine = victim->mpAI->mBehaviorStackMachine;
        // The inputs must be set before this point, because evaluate chooses the state from them.
        // The second handleStateEnter enters the state just chosen, so that the attacker can check
        // the victim straight afterwards.
        machine.handleStateEnter();
        machine.evaluate();
        machine.handleStateEnter();
    }
}
} // namespace

void ClBehaviorLink::enter(ClStateMachine* pContext)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    auto* d = c ? dynamic_cast<ClBehaviorLinkInstanceData*>(pContext->getCurInstanceData()) : nullptr;
    if (!d)
    {
        return;
    }
    ClRuvoActor* actor = c->getRuvoActor();
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    if (actor)
    {
        actor->setGlobalSpeed(1.0f);
    }
    c->mLocation.mbHeadingLocked = true;
    c->mLinkSteeringEnabled = false;
    c->mLinkCollisionEnabled = true;
    c->mLinkWorldCollisionEnabled = true;
    c->mLinkGravityEnabled = true;
    d->mbFailedToInitiate = false;
    ClCharacterObj* partner = c->getLinkPartner();
    c->mpLinkedMovePartner = partner;
    if (!actor)
    {
        return;
    }
    const ClRuvoActor::ClLinkedData& link = actor->mLinkedData;
    // The check on the partner must follow the pull, since it asks whether the victim did get into
    // the move. A missing partner counts as a failure too. The victim's side leaves the flag
    // false.
    if (!link.mbVictim)
    {
        // The victim's own entry drives nothing back: only an attacker pulls.
        if (partner)
        {
            pullIn(partner);
        }
        d->mbFailedToInitiate = !partner || !partner->isInLinkedMove();
    }
    const ClLinkedAnimRecord* record = recordOf(actor);
    const float start = record ? record->mPosBlendStartTime : -1.0f;
    const float end = record ? record->mPosBlendEndTime : -1.0f;
    // A slide needs both times set and a window longer than zero, which also keeps the division in
    // tick from dividing by zero. Times of 0.2 and 0.6 slide; 0.2 and 0.2, or no record, jump to
    // the final position at once.
    if (start >= 0.0f && end >= 0.0f && start < end)
    {
        d->mPosBlendCurDelta = ClVector3d(0.0f, 0.0f, 0.0f);
        d->mPosBlendCurTime = 0.0f;
    }
    else
    {
        d->mPosBlendCurTime = -1.0f;
        c->setPosition(link.mFinalPosition);
    }
    actor->ignoreSecondaryRootBoneTranslation(true);
    // The lock taken above is lifted just for this heading change, then put back for the rest of
    // the move.
    c->mLocation.mbHeadingLocked = false;
    c->setHeading(link.mFacing);
    c->mLocation.mbHeadingLocked = true;
    // Sent from the attacker's side only, so a pair announces its move once.
    if (!link.mbVictim)
    {
        ClAI::sendAiEvent(c, scNearbyRadius, scNearbyHeight, "OnAiLinkedMoveNearby", true, nullptr, false);
    }
    if (c->mpAI && c->mpAI->mpScriptObj)
    {
        c->mpAI->mpScriptObj->handleAiEvent(link.mbVictim ? "OnAiLinkVictim" : "OnAiLinkAttacker");
    }
}

void ClBehaviorLink::tick(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    auto* d = c ? dynamic_cast<ClBehaviorLinkInstanceData*>(pContext->getCurInstanceData()) : nullptr;
    if (!d)
    {
        return;
    }
    // Entry only records the failure; the input that leads out of the state is set here, on every
    // tick while the flag stands.
    if (d->mbFailedToInitiate)
    {
        c->setInput(sInpReturn.get());
    }
    ClRuvoActor* actor = c->getRuvoActor();
    const ClLinkedAnimRecord* record = recordOf(actor);
    setRecordInputs(c, record);
    ClCharacterObj* partner = c->getLinkPartner();
    const bool victim = actor && actor->mLinkedData.mbVictim;
    if (partner && partner->isInLinkedMove())
    {
        c->setInput(victim ? sInpLinkVictim.get() : sInpLinkAttack.get());
    }
    else if (actor)
    {
        // Only the stored link is cleared. The local partner is still set, so the checks below run
        // on it for this tick.
        actor->mLinkedData.mpPartner = nullptr; // it has left the link: forgotten for good
    }
    if (partner)
    {
        if (!partner->isAlive())
        {
            c->setInput(sInpLinkPartnerDied.get());
        }
        // The threshold itself counts: at 20, a partner with 20 HP sets the kill input and one
        // with 21 does not.
        if (record && partner->mCharacterStats.mHP <= record->mKillDamageThreshold)
        {
            c->setInput(sInpLinkKill.get());
        }
        const ClWeaponObj* weapon = partner->mpWeapon[0];
        if (weapon && weapon->isActive())
        {
            c->setInput(sInpLinkPartnerHasMeleeWeapon.get());
        }
        if (partner->isHumanControlled())
        {
            c->setInput(sInpLinkPartnerPlayerControl.get());
        }
    }
    // A negative time means there is no slide. A finished one stops here as well, because the time
    // below is clamped to exactly the end.
    if (!record || !actor || d->mPosBlendCurTime < 0.0f || d->mPosBlendCurTime >= record->mPosBlendEndTime)
    {
        return;
    }
    const float start = record->mPosBlendStartTime, end = record->mPosBlendEndTime;
    // Clamped so that a long frame cannot carry the ratio past 1 and the character past the final
    // point.
    d->mPosBlendCurTime = std::min(d->mPosBlendCurTime + dT, end);
    if (d->mPosBlendCurTime > start)
    {
        const float ratio = (d->mPosBlendCurTime - start) / (end - start);
        const ClRuvoActor::ClLinkedData& link = actor->mLinkedData;
        const ClVector3d delta = (link.mFinalPosition - link.mStartPosition) * ratio;
        // Only the change since the last tick is added, so movement from other sources is kept. On
        // a path of 4 units with a window from 0.2 to 0.6, time 0.4 gives ratio 0.5 and moves 2;
        // time 0.5 gives 0.75 and moves 1 more.
        c->setPosition(c->mLocation.mPosition - d->mPosBlendCurDelta + delta);
        d->mPosBlendCurDelta = delta;
    }
}

void ClBehaviorLink::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    if (ClRuvoActor* actor = c->getRuvoActor())
    {
        actor->ignoreSecondaryRootBoneTranslation(false);
    }
    c->mpLinkedMovePartner = nullptr;
}
