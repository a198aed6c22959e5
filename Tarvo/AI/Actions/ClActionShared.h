#pragma once
#include "Tarvo/StateMachine/ClStateMachine.h"

class ClCharacterObj;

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
} // namespace ClActionShared
