#pragma once
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

class ClCharacterObj;
class ClLadderObj;

// What the action codes share.
namespace ClActionShared
{
// The machine's current record as the action's own type; null for a machine
// without a character or whose data gave this state another kind of record.
template <typename T> T* data(ClStateMachine* pContext)
{
    return pContext && pContext->mpCharacterObj ? dynamic_cast<T*>(pContext->getCurInstanceData()) : nullptr;
}
// An animation with every segment, from the start (cycle type 0) or at the
// replaced one's fraction of its length (1).
void play(ClCharacterObj* character, int anim, int blend, float speed, bool looping, char cycleType = 0);
// A fade-in time read from the state data as the blend `play` takes; one that
// is no whole number in range (NaN, huge) gives -1, the animation's own blend.
int blendOf(float fadeIn);
// x and y of the velocity zeroed, z kept.
void stopLateral(ClCharacterObj* character);
// The record's own animation (its fade-in, speed and looping) with the
// horizontal motion stopped; the record, or null as `data` gives it.
template <typename T> T* playStopped(ClStateMachine* pContext)
{
    T* d = data<T>(pContext);
    if (d)
    {
        play(pContext->mpCharacterObj, d->mAnimId, blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
        stopLateral(pContext->mpCharacterObj);
    }
    return d;
}
// The heading locked when `lock` is set; left as it is otherwise.
void lockHeadingIf(ClCharacterObj* character, bool lock);
// The record's own animation (its fade-in, speed and looping), the heading
// locked when the record asks (another state clears it); the record, or null
// as `data` gives it.
template <typename T> T* playHeadingLocked(ClStateMachine* pContext)
{
    T* d = data<T>(pContext);
    if (d)
    {
        play(pContext->mpCharacterObj, d->mAnimId, blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
        lockHeadingIf(pContext->mpCharacterObj, d->mbHeadingLocked);
    }
    return d;
}
// The character's analog input by name; 0 without an AI or the input.
float analog(ClCharacterObj* character, int id);
// The stick's and the camera's headings, and whether the stick is moved.
float controlHeading(ClCharacterObj* character);
float cameraHeading(ClCharacterObj* character);
bool isMoving(ClCharacterObj* character);
// The heading moved towards the goal by the share dT x rate (radians a second) of the gap.
void turnTowards(ClCharacterObj* character, float goal, float dT, float rate);
// Towards the goal at the turn rate, or at once when instant.
void approach(ClCharacterObj* character, float goal, float dT, bool instant);
// The frame's move of the machine's character.
void collide(ClStateMachine* pContext, float dT);
// The lateral part of the machine's character's velocity damped.
void dampen(ClStateMachine* pContext, float dT);
// The user-face tick: the goal from the stick or a digital angle (radians)
// plus the camera, approached; the velocity damped.
void faceUser(ClCharacterObj* character, bool hasGoal, float angle, float dT, bool instant);
// INP_EVADE and one direction from the stick relative to the heading and the
// camera, scaled by `scale`: front below `front`, back above `back`, else
// left for a negative angle and right otherwise.
void raiseEvade(ClCharacterObj* character, float scale, float front, float back);
// An attack's turn: toward the stick while it moves (for a human or a
// controlled character), then toward a locked target, both at `rate`.
void steerSwing(ClCharacterObj* character, float dT, float rate);
// The heading that faces the climbable face of a ladder (its local -z).
float ladderHeading(const ClLadderObj& ladder);
// The heading lock released and the character turned straight to the ladder.
void faceLadder(ClCharacterObj* character, const ClLadderObj& ladder);
// Onto a climb: the animation from its start, standing still, the secondary
// root bone's lift ignored.
void mountClimb(ClCharacterObj* character, int anim, bool looping);
// How far the animation's root still moves from its current time t0 to its
// end tEnd (milliseconds), in world axes; zero, with tEnd = t0, without a
// figure or the animation's data.
ClVector3d remainingRootMotion(ClCharacterObj* character, int anim, int& t0, int& tEnd);
// Off a climb: the secondary root bone's lift followed again.
void dismountClimb(ClStateMachine* pContext);
// A climb's collision step: only the portals crossed.
void portalsOnly(ClStateMachine* pContext);
// The heading along a wire (its local +y) nearer the current heading;
// backward when that is the wire's -y (more than a quarter turn off +y).
float wireHeading(const ClLadderObj& wire, float heading, bool& backward);
// The character's movement radius; 0 without an enemy record.
float movementRadius(const ClCharacterObj* character);
// Local to world about the vertical by the heading: (x cos h - y sin h,
// x sin h + y cos h, z). A character faces local -y; local +x is its left.
ClVector3d rotateByHeading(const ClVector3d& local, float heading);
// Leaving the ground: collision perceptions cleared, the ground scan off and
// the air scan on, airborne.
void takeOff(ClCharacterObj* character);
// The ground scan off and the air scan on.
void airSenses(ClCharacterObj* character);
// The figure's secondary root bone lift ignored (in the air) or followed.
void ignoreRootBoneLift(ClCharacterObj* character, bool on);
// The point a jump or fall steers at: the current target for NAV_TARGET, the
// objective's destination for NAV_OBJECTIVE; false for anything else.
bool jumpTargetPoint(ClCharacterObj* character, SYMBOL navType, ClVector3d& point);
// The velocity that lands at weapon reach of that point with the current
// vertical speed, the character turned to face it; the velocity as it is
// without a point or while level.
ClVector3d trackJumpTarget(ClCharacterObj* character, SYMBOL navType);
} // namespace ClActionShared
