#pragma once
#include "Tarvo/StateMachine/ClStateMachine.h"

class ClCharacterObj;

// What the facing and turning actions share.
namespace ClActionFacing
{
// The machine's current record as the action's own type; null for a machine
// without a character or whose data gave this state another kind of record.
template <typename T> T* data(ClStateMachine* pContext)
{
    return pContext && pContext->mpCharacterObj ? dynamic_cast<T*>(pContext->getCurInstanceData()) : nullptr;
}
// An animation from the start with every segment.
void play(ClCharacterObj* character, int anim, int blend, float speed, bool looping);
// The character's analog input by name; 0 without an AI or the input.
float analog(ClCharacterObj* character, int id);
// Towards the goal at the turn rate, or at once when instant.
void approach(ClCharacterObj* character, float goal, float dT, bool instant);
// The frame's move of the machine's character.
void collide(ClStateMachine* pContext, float dT);
// The user-face tick: the goal from the stick or a digital angle (radians)
// plus the camera, approached; the velocity damped.
void faceUser(ClCharacterObj* character, bool hasGoal, float angle, float dT, bool instant);
} // namespace ClActionFacing
