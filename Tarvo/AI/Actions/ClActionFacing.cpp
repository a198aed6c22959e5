/*
 * Helpers for actions that turn a character, working directly on the character passed in. A
 * user-driven turn combines an angle with the camera heading into a goal, moves the heading
 * towards it and damps the velocity. Moving the character is a separate call for the collision
 * pass.
 */
#include "Tarvo/AI/Actions/ClActionFacing.h"

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

namespace
{
ClAiConstantId sCameraHeading{ClAiConstants::eAnalogInputs, "AINP_CAMERA_HEADING"};
} // namespace

void ClActionFacing::play(ClCharacterObj* character, int anim, int blend, float speed, bool looping)
{
    character->setAnim(anim, blend, 0, speed, looping, 0xFFFFFFFFu, 0);
}

float ClActionFacing::analog(ClCharacterObj* character, int id)
{
    const ClAiInputs* inputs = character->mpAI ? character->mpAI->mpInputs : nullptr;
    // The sign test must come before the cast, which would turn an unknown id of -1 into a huge
    // index.
    return inputs && id >= 0 ? inputs->getAnalogInput(static_cast<unsigned int>(id)) : 0.0f;
}

void ClActionFacing::approach(ClCharacterObj* character, float goal, float dT, bool instant)
{
    // The turn rate is in degrees and headings are in radians: a rate of 180 becomes about 3.14.
    // An instant turn ignores both the rate and dT.
    const float heading = instant ? goal
                                  : ClMathUtil::interpolateTowards(character->mLocation.mRotation.z, goal,
                                                                   character->getTurnRate() * 0.017453292f, dT);
    character->setHeading(heading);
}

void ClActionFacing::faceUser(ClCharacterObj* character, bool hasGoal, float angle, float dT, bool instant)
{
    // Without a goal the heading stays as it is, but the velocity is still damped.
    if (hasGoal)
    {
        const float goal = ClActionUtils::updateHeading(character, true, angle, analog(character, sCameraHeading.get()));
        approach(character, goal, dT, instant);
    }
    ClActionUtils::dampenLateralMotion(character->mCurVelocity, dT);
}

void ClActionFacing::collide(ClStateMachine* pContext, float dT)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    }
}
