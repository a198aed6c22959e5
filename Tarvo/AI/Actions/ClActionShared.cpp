#include "Tarvo/AI/Actions/ClActionShared.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

namespace
{
ClAiConstantId sCameraHeading{ClAiConstants::eAnalogInputs, "AINP_CAMERA_HEADING"};
ClAiConstantId sControlHeading{ClAiConstants::eAnalogInputs, "AINP_CONTROL_HEADING"};
ClAiConstantId sInpMoving{ClAiConstants::eInputs, "INP_MOVING"};
ClAiConstantId sInpEvade{ClAiConstants::eInputs, "INP_EVADE"};
ClAiConstantId sInpEvadeFront{ClAiConstants::eInputs, "INP_EVADE_FRONT"};
ClAiConstantId sInpEvadeBack{ClAiConstants::eInputs, "INP_EVADE_BACK"};
ClAiConstantId sInpEvadeLeft{ClAiConstants::eInputs, "INP_EVADE_LEFT"};
ClAiConstantId sInpEvadeRight{ClAiConstants::eInputs, "INP_EVADE_RIGHT"};
} // namespace

void ClActionShared::play(ClCharacterObj* character, int anim, int blend, float speed, bool looping, char cycleType)
{
    character->setAnim(anim, blend, cycleType, speed, looping, 0xFFFFFFFFu, 0);
}

int ClActionShared::blendOf(float fadeIn)
{
    // Written so that NaN fails too.
    return fadeIn > -2147483648.0f && fadeIn < 2147483648.0f ? static_cast<int>(fadeIn) : -1;
}

float ClActionShared::analog(ClCharacterObj* character, int id)
{
    const ClAiInputs* inputs = character->mpAI ? character->mpAI->mpInputs : nullptr;
    return inputs && id >= 0 ? inputs->getAnalogInput(static_cast<unsigned int>(id)) : 0.0f;
}

float ClActionShared::controlHeading(ClCharacterObj* character)
{
    return analog(character, sControlHeading.get());
}

float ClActionShared::cameraHeading(ClCharacterObj* character)
{
    return analog(character, sCameraHeading.get());
}

bool ClActionShared::isMoving(ClCharacterObj* character)
{
    return character->isInputSet(sInpMoving.get());
}

void ClActionShared::turnTowards(ClCharacterObj* character, float goal, float dT, float rate)
{
    character->setHeading(ClMathUtil::interpolateTowards(character->mLocation.mRotation.z, goal, rate, dT));
}

void ClActionShared::approach(ClCharacterObj* character, float goal, float dT, bool instant)
{
    if (instant)
    {
        character->setHeading(goal);
        return;
    }
    turnTowards(character, goal, dT, character->getTurnRate() * ClActionUtils::scDegreesToRadians);
}

void ClActionShared::faceUser(ClCharacterObj* character, bool hasGoal, float angle, float dT, bool instant)
{
    if (hasGoal)
    {
        const float goal = ClActionUtils::updateHeading(character, true, angle, cameraHeading(character));
        approach(character, goal, dT, instant);
    }
    ClActionUtils::dampenLateralMotion(character->mCurVelocity, dT);
}

void ClActionShared::collide(ClStateMachine* pContext, float dT)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    }
}

void ClActionShared::dampen(ClStateMachine* pContext, float dT)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
    }
}

void ClActionShared::raiseEvade(ClCharacterObj* character, float scale, float front, float back)
{
    float r = character->mLocation.mRotation.z - controlHeading(character);
    ClActionUtils::clampHeading(r);
    r -= cameraHeading(character);
    ClActionUtils::clampHeading(r);
    r *= scale;
    character->setInput(sInpEvade.get());
    if (std::fabs(r) < front)
    {
        character->setInput(sInpEvadeFront.get());
    }
    else if (std::fabs(r) > back)
    {
        character->setInput(sInpEvadeBack.get());
    }
    else
    {
        character->setInput(r < 0.0f ? sInpEvadeLeft.get() : sInpEvadeRight.get());
    }
}
