/*
 * Each tick measures the character against its objective, sets range, facing and result inputs,
 * and then reads the result inputs back to decide whether the objective is over. The order
 * matters, because the time, count and type checks report only through those inputs. When it is
 * over, the next objective is installed before the finished one gets its message. Without an
 * objective nothing runs, the timer included.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorObjective.h"

#include <cmath>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
using O = ClObjectiveObj;

// About 8 degrees either side of the facing.
constexpr float scInFront = 0.99f;

ClAiConstantId sInpFarObjective{ClAiConstants::eInputs, "INP_FAR_OBJECTIVE"};
ClAiConstantId sInpCloseObjective{ClAiConstants::eInputs, "INP_CLOSE_OBJECTIVE"};
ClAiConstantId sInpObjectiveInFront{ClAiConstants::eInputs, "INP_OBJECTIVE_INFRONT"};
ClAiConstantId sInpSuccess{ClAiConstants::eInputs, "INP_SUCCESS"};
ClAiConstantId sInpFailure{ClAiConstants::eInputs, "INP_FAILURE"};

// These types use the melee ranges; the rest use the objective ranges.
bool isMelee(int type)
{
    return type == O::OBJECTIVE_ATTACK || type == O::OBJECTIVE_ATTACK_THIS || type == O::OBJECTIVE_CHARGE;
}

float separationRadius(const ClAttributeObj* object)
{
    if (!object->isKindOf(&ClCharacterObj::msRTTI))
    {
        return 0.0f;
    }
    const ClEnemyRecord* record = static_cast<const ClCharacterObj*>(object)->mpEnemyRecord;
    return record ? record->mSeparationCollisionRadiusXY : 0.0f;
}

// False without an input set or a held id, so a character lacking inputs never finishes an
// objective here.
bool isSet(const ClCharacterObj* c, ClAiConstantId& id)
{
    const ClInputs* inputs = c->mpAI ? c->mpAI->mpInputs : nullptr;
    return inputs && id.isHeld() && inputs->testInput(id.getUnsigned());
}
} // namespace

void ClBehaviorObjective::tick(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    ClAIObj* ai = c ? c->mpAI : nullptr;
    ClObjectiveObj* objective = ai ? ai->mpObjective : nullptr;
    if (!objective)
    {
        return;
    }
    ai->mObjectiveTimer += dT;
    const int type = objective->mType;
    const ClEnemyRecord* record = c->mpEnemyRecord;
    const float close = !record ? 0.0f : isMelee(type) ? record->mCloseMeleeRange : record->mCloseObjectiveRange;
    const float far = !record ? 0.0f : isMelee(type) ? record->mFarMeleeRange : record->mFarObjectiveRange;
    // These three are measured to the character's current target. The others,
    // OBJECTIVE_ATTACK_THIS included, are measured to the objective's own destination.
    const bool atTarget = type == O::OBJECTIVE_SHOOT || type == O::OBJECTIVE_ATTACK || type == O::OBJECTIVE_CHARGE;
    const ClAttributeObj* dest = atTarget ? c->getTarget() : objective->getDest();
    float distance = 0.0f;
    if (dest)
    {
        const ClVector3d gap = dest->mLocation.mPosition - c->mLocation.mPosition;
        distance = gap.magnitude3d();
        if (dest->isKindOf(&ClCharacterObj::msRTTI))
        {
            distance -= separationRadius(c) + separationRadius(dest);
        }
        if (distance < far)
        {
            c->setInput(sInpFarObjective.get());
        }
        if (distance < close)
        {
            c->setInput(sInpCloseObjective.get());
        }
        // Height is dropped, so something straight ahead but higher up still counts as in front.
        ClVector3d flat(gap.x, gap.y, 0.0f);
        normalize3d(flat);
        const float heading = c->mLocation.getRotation().z;
        // The facing is (sin, -cos) of the heading, and this is its dot product with the
        // direction. At heading 0 the character faces -y: a destination at -y gives 1 and sets the
        // input, one at +x gives 0.
        if (std::sin(heading) * flat.x - std::cos(heading) * flat.y > scInFront)
        {
            c->setInput(sInpObjectiveInFront.get());
        }
    }
    switch (type)
    {
    case O::OBJECTIVE_WALK_TO:
    case O::OBJECTIVE_RUN_TO:
    case O::OBJECTIVE_SIDESTEP:
    case O::OBJECTIVE_SPRITE_FLY_TO:
        // With no destination the distance is still 0, which is inside any positive close range.
        if (record && distance < record->mCloseObjectiveRange)
        {
            c->setInput(sInpSuccess.get());
        }
        break;
    case O::OBJECTIVE_ATTACK:
    case O::OBJECTIVE_ATTACK_THIS:
    case O::OBJECTIVE_CHARGE:
        // Nothing left to attack ends the objective as a failure.
        if (!dest)
        {
            c->setInput(sInpFailure.get());
        }
        break;
    case O::OBJECTIVE_SHOOT_THIS:
        if (c->mpTargeting)
        {
            c->mpTargeting->overrideTarget(objective, true, false);
        }
        break;
    default:
        break;
    }
    // Releases the override a shoot-this objective made, once an objective of another type is
    // running.
    if (type != O::OBJECTIVE_SHOOT_THIS && c->mpTargeting && c->mpTargeting->mbTargetOverride)
    {
        c->mpTargeting->overrideTarget(nullptr, true, false);
    }
    // A time or a count of 0 or less sets no limit.
    if (objective->mTime > 0.0f && ai->mObjectiveTimer >= objective->mTime)
    {
        c->setInput(sInpSuccess.get());
    }
    if (objective->mNumTimes > 0 && ai->mObjectiveCounter >= objective->mNumTimes)
    {
        c->setInput(sInpSuccess.get());
    }
    // Read from the inputs rather than from the checks above, so a result set elsewhere counts as
    // well. Success wins when both are set.
    const bool success = isSet(c, sInpSuccess);
    if (!success && !isSet(c, sInpFailure))
    {
        return;
    }
    // Done before the message, so an objective that the script sets in reply is not overwritten by
    // the chain's next one.
    c->setObjective(objective->mpNextObjective);
    ClMsgObject msg;
    msg.setName(success ? "OnSuccess" : "OnFailure");
    msg.setInstigator(c);
    // Addressed, or the marker's script never hears it.
    msg.setReceiver(objective);
    objective->handleMessage(&msg);
}
