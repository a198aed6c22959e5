#include "Tarvo/AI/Actions/ClActionUserFace.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionFacing.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionUserFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mInstant = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.boolean(mInstant);
}

namespace
{
ClAiConstantId sControlHeading{ClAiConstants::eAnalogInputs, "AINP_CONTROL_HEADING"};
} // namespace

void ClActionUserFace::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionFacing::data<ClActionUserFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionFacing::play(pContext->mpCharacterObj, d->mAnimId, -1, 1.0f, d->mLooping);
}

void ClActionUserFace::tick(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionFacing::data<ClActionUserFaceInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionFacing::faceUser(c, true, ClActionFacing::analog(c, sControlHeading.get()), dT, d->mInstant);
}

void ClActionUserFace::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionFacing::collide(pContext, dT);
}
