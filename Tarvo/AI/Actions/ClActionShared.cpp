/*
 * Gathers steps that character actions have in common: starting animations, reading control and
 * camera headings, turning, colliding, jumping and climbing. The functions here that take the
 * state machine do nothing on a null context or character, while those that take a character
 * expect a valid one. Headings are in radians, with zero along negative y. The climbing calls form
 * a pair: mountClimb turns on a root bone setting that dismountClimb has to turn off.
 */
#include "Tarvo/AI/Actions/ClActionShared.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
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
constexpr SYMBOL scNavTarget = QzMakeSymbol("NAV_TARGET");
constexpr SYMBOL scNavObjective = QzMakeSymbol("NAV_OBJECTIVE");
} // namespace

void ClActionShared::play(ClCharacterObj* character, int anim, int blend, float speed, bool looping, char cycleType)
{
    character->setAnim(anim, blend, cycleType, speed, looping, 0xFFFFFFFFu, 0);
}

void ClActionShared::lockHeadingIf(ClCharacterObj* character, bool lock)
{
    // A false lock leaves an earlier lock in place; it does not release it.
    if (lock)
    {
        character->mLocation.mbHeadingLocked = true;
    }
}

// Drops the fraction, so 2.7 gives 2 and -1.0 stays -1. The bounds guard the cast, because
// converting a float outside the int range is undefined; such values give -1.
int ClActionShared::blendOf(float fadeIn)
{
    // Written so that NaN fails too.
    return fadeIn > -2147483648.0f && fadeIn < 2147483648.0f ? static_cast<int>(fadeIn) : -1;
}

float ClActionShared::analog(ClCharacterObj* character, int id)
{
    const ClAiInputs* inputs = character->mpAI ? character->mpAI->mpInputs : nullptr;
    // The id is tested before the cast, since -1 would turn into 4294967295. Without an AI or its
    // inputs the value is 0.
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
    character->setHeading(ClMathUtil::interpolateTowards(character->mLocation.getRotation().z, goal, rate, dT));
}

void ClActionShared::approach(ClCharacterObj* character, float goal, float dT, bool instant)
{
    if (instant)
    {
        character->setHeading(goal);
        return;
    }
    // getTurnRate is in degrees and turnTowards works in radians: 180 becomes about 3.14.
    turnTowards(character, goal, dT, character->getTurnRate() * ClActionUtils::scDegreesToRadians);
}

void ClActionShared::faceUser(ClCharacterObj* character, bool hasGoal, float angle, float dT, bool instant)
{
    if (hasGoal)
    {
        const float goal = ClActionUtils::updateHeading(character, true, angle, cameraHeading(character));
        approach(character, goal, dT, instant);
    }
    // Runs without a goal too, so a character that keeps its heading still loses lateral speed.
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

// Raises INP_EVADE plus exactly one direction. The angle is the character's heading less the
// control and camera headings, then scaled: heading 0.5, control 1.0 and camera 1.0 give -1.5.
// With scale 1, front 0.8 and back 2.4 that is neither front nor back, and the negative sign picks
// left. An angle equal to a limit counts as a side.
void ClActionShared::raiseEvade(ClCharacterObj* character, float scale, float front, float back)
{
    float r = character->mLocation.getRotation().z - controlHeading(character);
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

void ClActionShared::airSenses(ClCharacterObj* character)
{
    // Clears bit 0 and sets bit 1, leaving the others alone: 0x11 becomes 0x12.
    character->mPerceptions.mEnableFlags = (character->mPerceptions.mEnableFlags & ~1u) | 2u;
}

void ClActionShared::takeOff(ClCharacterObj* character)
{
    character->mPerceptions.clearCollisionFlags();
    airSenses(character);
    character->mAirborne = true;
}

void ClActionShared::ignoreRootBoneLift(ClCharacterObj* character, bool on)
{
    if (ClRuvoActor* actor = character->getRuvoActor())
    {
        actor->ignoreSecondaryRootBoneTranslation(on);
    }
}

// Writes point only when it returns true. NAV_TARGET without a target fails at once and does not
// fall back to the objective.
bool ClActionShared::jumpTargetPoint(ClCharacterObj* character, SYMBOL navType, ClVector3d& point)
{
    if (navType == scNavTarget)
    {
        if (const ClAttributeObj* target = character->getTarget())
        {
            point = target->mLocation.mPosition;
            return true;
        }
        return false;
    }
    if (navType == scNavObjective)
    {
        const ClObjectiveObj* objective = character->mpAI ? character->mpAI->mpObjective : nullptr;
        if (const ClScriptObj* dest = objective ? objective->getDest() : nullptr)
        {
            point = dest->mLocation.mPosition;
            return true;
        }
    }
    return false;
}

// Finds the flight time to the target's height, then the lateral speed that covers the distance in
// that time. The caller has to store the returned velocity, but the heading is already set here.
// With no vertical speed or no target point, the velocity comes back unchanged and the heading is
// not touched.
ClVector3d ClActionShared::trackJumpTarget(ClCharacterObj* character, SYMBOL navType)
{
    const ClVector3d v = character->mCurVelocity;
    ClVector3d target;
    if (v.z == 0.0f || !jumpTargetPoint(character, navType, target))
    {
        return v;
    }
    const float h = ClMathUtil::computeHeading(character->getPosition(), target);
    character->setHeading(h);
    float s = std::sqrt(v.x * v.x + v.y * v.y);
    const ClVector3d d = target - character->getPosition();
    const float disc = v.z * v.z - 2.0f * gGravity * d.z;
    // Without a positive value the arc does not pass through the target's height, so the present
    // lateral speed is kept and only its direction changes.
    if (disc > 0.0f)
    {
        // The plus sign takes the later crossing, on the way down. With gravity 10, v.z 10 and a
        // level target, disc is 100 and t is 2; a distance of 6 and a reach of 1 then give a speed
        // of 2.5.
        const float t = (v.z + std::sqrt(disc)) / gGravity;
        if (t > 0.0f)
        {
            // Arrive at weapon reach, not on top of it.
            const float reach = character->mpEnemyRecord ? character->mpEnemyRecord->mWeaponCollisionRadiusXY : 0.0f;
            s = (std::sqrt(d.x * d.x + d.y * d.y) - reach) / t;
        }
        // Inside the reach the speed comes out negative and would send the character backwards, so
        // it stops at zero.
        s = s > 0.0f ? s : 0.0f;
    }
    return ClVector3d(s * std::sin(h), -s * std::cos(h), v.z);
}

// Both turns can happen in one tick; the second starts from the heading the first has left.
void ClActionShared::steerSwing(ClCharacterObj* character, float dT, float rate)
{
    if (isMoving(character) && (character->isHumanControlled() || character->mpController))
    {
        const float goal =
            ClActionUtils::updateHeading(character, true, controlHeading(character), cameraHeading(character));
        turnTowards(character, goal, dT, rate);
    }
    // A locked target pulls the swing round after the stick has.
    turnTowards(character, ClActionUtils::getTargetLockedHeading(character), dT, rate);
}

ClVector3d ClActionShared::rotateByHeading(const ClVector3d& local, float heading)
{
    // A quarter turn takes local (0, -1, 0) to (1, 0, 0), the same forward direction that
    // trackJumpTarget uses.
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    return ClVector3d(local.x * c - local.y * s, local.x * s + local.y * c, local.z);
}

float ClActionShared::ladderHeading(const ClLadderObj& ladder)
{
    // The row is negated, so the heading points against the ladder's row 2 axis.
    return ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), ladder.mLocation.mMatrix.getRow2() * -1.0f);
}

void ClActionShared::faceLadder(ClCharacterObj* character, const ClLadderObj& ladder)
{
    character->mLocation.mbHeadingLocked = false;
    character->setHeading(ladderHeading(ladder));
}

// Stops the character before the climb, so that no earlier velocity carries into it. Whoever calls
// this has to call dismountClimb on leaving, or the root bone setting stays on.
void ClActionShared::mountClimb(ClCharacterObj* character, int anim, bool looping)
{
    play(character, anim, -1, 1.0f, looping);
    character->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    ignoreRootBoneLift(character, true);
}

float ClActionShared::movementRadius(const ClCharacterObj* character)
{
    return character->mpEnemyRecord ? character->mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
}

void ClActionShared::stopLateral(ClCharacterObj* character)
{
    character->mCurVelocity.x = 0.0f;
    character->mCurVelocity.y = 0.0f;
}

// How far the animation's root still moves from t0 to tEnd, in world axes;
// the times in milliseconds. Zero without a figure or its animation data.
ClVector3d ClActionShared::remainingRootMotion(ClCharacterObj* c, int anim, int& t0, int& tEnd)
{
    // Cleared first, so that the early return reports an empty time span along with the zero
    // motion.
    t0 = tEnd = 0;
    const ClRuvoActor* actor = c->getRuvoActor();
    const ClRuvoSkeleton* skeleton = actor ? actor->getSkeleton() : nullptr;
    if (!skeleton || anim < 0)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    const unsigned int mood = actor->getMoodIndex();
    t0 = static_cast<int>(actor->animTime(anim));
    tEnd = skeleton->getEndTime(anim, mood);
    const ClAnimBin* data = skeleton->dataFor(anim);
    if (!data || tEnd < 0)
    {
        // Keeps the span empty here too, instead of handing back a negative end time.
        tEnd = t0;
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    unsigned char frame = 0;
    const int id = anim & 0x7FFF;
    const ClVector3d from =
        ClRuvoSkeleton::SampleRootBoneTranslation(data, id, mood, static_cast<unsigned int>(t0), false, frame, false);
    const ClVector3d to =
        ClRuvoSkeleton::SampleRootBoneTranslation(data, id, mood, static_cast<unsigned int>(tEnd), false, frame, false);
    // A displacement is only rotated into world axes; the character's position must not be added.
    return c->mLocation.mMatrix.transform3x3(to - from);
}

void ClActionShared::dismountClimb(ClStateMachine* pContext)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ignoreRootBoneLift(c, false);
    }
}

void ClActionShared::portalsOnly(ClStateMachine* pContext)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        ClActionUtils::testPortalCollision(c);
    }
}

// Gives the wire's direction that is nearer to the heading, and tells through backward whether
// that is against its row 1 axis. For a wire at 0 and a heading of 3.0 the difference exceeds a
// quarter turn, so backward is true and the result is about 3.14. The result is not clamped after
// the half turn is added.
float ClActionShared::wireHeading(const ClLadderObj& wire, float heading, bool& backward)
{
    float w = ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), wire.mLocation.mMatrix.getRow1());
    float off = w - heading;
    ClActionUtils::clampHeading(off);
    backward = std::fabs(off) > ClActionUtils::scPi * 0.5f;
    if (backward)
    {
        w += ClActionUtils::scPi;
    }
    return w;
}
