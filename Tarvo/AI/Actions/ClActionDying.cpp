/*
 * Starts the dying animation, squares up the character and notifies its script, all on entry.
 * Later ticks only damp the sideways motion left over from before.
 */
#include "Tarvo/AI/Actions/ClActionDying.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionDyingInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}

void ClActionDying::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionDyingInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, -1, d->mSpeed, d->mLooping);
    c->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
    // A character without an object header has no script to tell, so the event is skipped.
    if (c->mpObjHeader)
    {
        ClScript::handleEvent(c->mpObjHeader, "Death");
    }
}

void ClActionDying::tick(ClStateMachine* pContext, float dT)
{
    // Needs only the character, not the record, so damping works even when the data gave the state
    // another kind of record.
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    }
}
