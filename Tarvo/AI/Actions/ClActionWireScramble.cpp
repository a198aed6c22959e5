/*
 * Keeps a character on a horizontal wire and reports its situation as inputs. Entry starts the
 * climb animation; each tick snaps the heading along the wire and the position onto it, then
 * raises inputs for a wire end reached and for the stick pointing along the wire or against it.
 * Since the tick places the character, the collision pass handles portals only. Exit undoes the
 * root bone setting made on entry.
 */
#include "Tarvo/AI/Actions/ClActionWireScramble.h"

#include <cmath>

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

void ClActionWireScrambleInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = true;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
}

namespace
{
ClAiConstantId sInpWireEnd{ClAiConstants::eInputs, "INP_WIRE_END"};
ClAiConstantId sInpWireStart{ClAiConstants::eInputs, "INP_WIRE_START"};
ClAiConstantId sInpWireMoveForward{ClAiConstants::eInputs, "INP_WIRE_MOVE_FORWARD"};
ClAiConstantId sInpWireMoveBackward{ClAiConstants::eInputs, "INP_WIRE_MOVE_BACKWARD"};
} // namespace

void ClActionWireScramble::enter(ClStateMachine* pContext)
{
    if (auto* d = ClActionShared::data<ClActionWireScrambleInstanceData>(pContext))
    {
        ClActionShared::mountClimb(pContext->mpCharacterObj, d->mAnimId, d->mLooping);
    }
}

void ClActionWireScramble::tick(ClStateMachine* pContext, float)
{
    auto* d = ClActionShared::data<ClActionWireScrambleInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    const ClLadderObj* wire = c ? c->mpHorizontalWireObj : nullptr;
    if (!wire)
    {
        return;
    }
    bool backward = false;
    // Worked out from the present heading each tick, so a character facing the wire's -y keeps
    // facing that way.
    const float w = ClActionShared::wireHeading(*wire, c->mLocation.getRotation().z, backward);
    c->mLocation.mbHeadingLocked = false;
    c->setHeading(w);
    // Receives the place along the wire, 0 at one end and 1 at the other. Facing +y, 1 is the end
    // and 0 the start; backward, 0 is the end and 1 the start.
    float t = 0.0f;
    const float offset = c->mpEnemyRecord ? c->mpEnemyRecord->mWireScrambleHeightOffset : 0.0f;
    c->setPosition(wire->clampToWire(offset, c->getPosition(), &t));
    // The end is the one faced.
    if (backward ? t <= 0.0f : t >= 1.0f)
    {
        c->setInput(sInpWireEnd.get());
    }
    if (backward ? t >= 1.0f : t <= 0.0f)
    {
        c->setInput(sInpWireStart.get());
    }
    if (ClActionShared::isMoving(c))
    {
        float r =
            ClActionUtils::updateHeading(c, true, ClActionShared::controlHeading(c), ClActionShared::cameraHeading(c)) -
            c->mLocation.getRotation().z;
        // Wrapped before fabs: heading 3.0 and goal -3.0 differ by -6.0, which is really 0.28, a
        // stick pointing forward.
        ClActionUtils::clampHeading(r);
        r = std::fabs(r);
        // Within 45 degrees of the heading is forward, beyond 135 is backward; a stick held
        // sideways raises neither.
        if (r < 0.7853982f)
        {
            c->setInput(sInpWireMoveForward.get());
        }
        else if (r > 2.3561945f)
        {
            c->setInput(sInpWireMoveBackward.get());
        }
    }
}

void ClActionWireScramble::tickCollision(ClStateMachine* pContext, float)
{
    ClActionShared::portalsOnly(pContext);
}

void ClActionWireScramble::exit(ClStateMachine* pContext, int)
{
    ClActionShared::dismountClimb(pContext);
}
