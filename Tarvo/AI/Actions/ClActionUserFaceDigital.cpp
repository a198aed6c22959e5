/*
 * Turns the character by four on/off direction inputs instead of the stick. Each tick packs the
 * inputs into a bit mask, looks up the mask's angle and hands it to the shared facing step, which
 * adds the camera's heading and damps the velocity. The collision pass does the move.
 */
#include "Tarvo/AI/Actions/ClActionUserFaceDigital.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionUserFaceDigitalInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // The ids come from the data, so each state can name its own four inputs.
    mAiInputLeft = mAiInputRight = mAiInputUp = mAiInputDown = -1;
    mLooping = false;
    mInstant = false;
    aux.integer(mAnimId);
    aux.integer(mAiInputLeft);
    aux.integer(mAiInputRight);
    aux.integer(mAiInputUp);
    aux.integer(mAiInputDown);
    aux.boolean(mLooping);
    aux.boolean(mInstant);
}

namespace
{
// The angle (degrees, left positive) of each mask of left 1, right 2, up 4,
// down 8; the masks left out (opposites, three or four) face the camera.
float digitalAngle(int mask)
{
    // Diagonals are sums of two bits: left 1 + up 4 is 5, halfway between up (0) and left (90), so
    // 45.
    switch (mask)
    {
    case 5:
        return 45.0f;
    case 1:
        return 90.0f;
    case 9:
        return 135.0f;
    case 8:
        return 180.0f;
    case 10:
        return -135.0f;
    case 2:
        return -90.0f;
    case 6:
        return -45.0f;
    default:
        return 0.0f;
    }
}
} // namespace

void ClActionUserFaceDigital::enter(ClStateMachine* pContext)
{
    const auto* d = ClActionShared::data<ClActionUserFaceDigitalInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClActionShared::play(pContext->mpCharacterObj, d->mAnimId, -1, 1.0f, d->mLooping);
}

void ClActionUserFaceDigital::tick(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionShared::data<ClActionUserFaceDigitalInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // All four inputs are sampled in one go, so the mask describes a single moment.
    const int mask = (c->isInputSet(d->mAiInputLeft) ? 1 : 0) | (c->isInputSet(d->mAiInputRight) ? 2 : 0) |
                     (c->isInputSet(d->mAiInputUp) ? 4 : 0) | (c->isInputSet(d->mAiInputDown) ? 8 : 0);
    // Mask 0 means no goal, which sets it apart from left + right (3): that also gives angle 0 but
    // does turn the character to the camera's heading.
    ClActionShared::faceUser(c, mask != 0, digitalAngle(mask) * 0.017453292f, dT, d->mInstant);
}

void ClActionUserFaceDigital::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
