#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClCharacterObj;
class ClCamComponentStack;

// The code of BEHAVIOR_PLAYER_UNARMED, BEHAVIOR_PRIMARY_WEAPON and BEHAVIOR_NET
// states: the closest enemy in front becomes the target and the active weapon
// is picked for the behavior; the action machine does the rest.
class ClBehaviorPlayerControl final : public InStateCode
{
public:
    void enter(ClStateMachine* machine) override;
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine* machine, int) override;
};

class ClBehaviorPlayerControlInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}

    int mSavedTargetingType = 0;
};

// Shared by the player behaviors with a camera of their own.
namespace QzPlayerBehavior
{
// Whether the character is a player character (the sprite character too).
bool isPlayer(const ClCharacterObj* character);
// Whether it sees through the truelens (sight mode 1 or 2).
bool hasTruelens(const ClCharacterObj* character);
// The character turned at once toward the point 100 units ahead of the game camera.
void faceCameraView(ClCharacterObj* character);
// Builds the stack from the named camera row when there is one, with a near
// plane of 1.0; false without the row.
bool buildStack(ClCamComponentStack& stack, const char* row);
// Whether the stack is in the game camera's chain.
bool isOnCamera(const ClCamComponentStack& stack);
// A visit's claim on a shared stack: false, with a line naming `owner`, when
// it is already on the camera (pushing it again would cut the chain below it
// and link it to itself); else its link below is cleared.
bool claimStack(ClCamComponentStack& stack, const char* owner, const char* row);
// Built from the row, given the character and pushed on the game camera.
void pushStack(ClCamComponentStack& stack, const char* row, ClCharacterObj* character,
               const ClVector3d& offsetShift = ClVector3d(0.0f, 0.0f, 0.0f));
// Popped without first-frame interpolation; nothing unless claimed.
void popStack(ClCamComponentStack& stack, bool claimed);
// The actor's global animation speed back to 1.0.
void resetSpeed(ClCharacterObj* character);
} // namespace QzPlayerBehavior
