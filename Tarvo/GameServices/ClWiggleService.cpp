/*
 * Adds up a character's shaking over successive frames and starts inputs once the sum passes
 * mAmount. Each process call ages the service, reads the owner's shake input, raises mCurAmount
 * and then drains it, so the sum carries over from call to call until the service is done.
 */
#include "Tarvo/GameServices/ClWiggleService.h"

#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
ClAiConstantId sShakeInput{ClAiConstants::eAnalogInputs, "AINP_SHAKE_INTENSITY"};

int shakeInputId()
{
    return sShakeInput.get();
}
} // namespace

void ClWiggleService::process(float dt)
{
    if (isDone())
    {
        return;
    }
    mAge += dt;
    // Running out of time ends the service but not this call, so shaking in the last frame can
    // still start the inputs.
    if (mAge >= mLifeSpan)
    {
        setDone(true);
    }
    ClCharacterObj* owner =
        mpOwner && mpOwner->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(mpOwner) : nullptr;
    const float raw = owner && owner->mpAI && owner->mpAI->mpInputs ? owner->mpAI->mpInputs->getAnalogInput(shakeInputId()) : 0.0f;
    mLastRawAmount = raw;
    if (raw > mStickThresh)
    {
        // The increment is per frame, not scaled by dt, and the test below is strict: with
        // increment 1, amount 3 and no decay, the fourth shaken frame succeeds.
        mCurAmount += mIncrement;
    }
    if (mCurAmount > mAmount)
    {
        setDone(true);
        if (owner && mInput != 0)
        {
            owner->startPersistentInput(scInputSource, mInput);
        }
        if (owner && mPartnerInput != 0 && owner->isInLinkedMove())
        {
            ClCharacterObj* partner = owner->getLinkedMovePartner();
            // A character made while the level runs may be gone already.
            if (partner && (!partner->mIsDynamic || ClCharacterManager::isValidCharacter(partner)))
            {
                partner->startPersistentInput(scInputSource, mPartnerInput);
            }
        }
    }
    mCurAmount -= mDecay * dt;
    if (mCurAmount < 0.0f)
    {
        mCurAmount = 0.0f;
    }
}
