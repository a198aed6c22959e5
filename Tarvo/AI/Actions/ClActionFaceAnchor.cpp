/*
 * Entry loops the state's single animation at normal speed and brings the character to rest. The
 * state adds no steps of its own after that.
 */
#include "Tarvo/AI/Actions/ClActionFaceAnchor.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionFaceAnchorInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}

void ClActionFaceAnchor::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionShared::data<ClActionFaceAnchorInstanceData>(pContext);
    // Without a matching record the velocity is kept as well, not just the animation.
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, -1, 1.0f, true);
    // Clears the vertical part too, so a character entering in mid-air loses its falling speed.
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}
