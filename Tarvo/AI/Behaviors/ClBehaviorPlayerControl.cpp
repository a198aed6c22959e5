/*
 * Holds helpers for player behaviors, then the player control state itself. The camera helpers
 * work as a sequence: claimStack says whether a stack may be pushed, pushStack builds and pushes
 * it, and popStack takes it off if the claim succeeded. The state resets the animation speed,
 * swaps the targeting type on entry and restores it on exit.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CameraSettings.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
constexpr int scClosestInFrontEnemy = 1;
constexpr float scLookAhead = 100.0f;

ClBehaviorPlayerControlInstanceData* dataOf(ClStateMachine* machine)
{
    // Unchecked, unlike a dynamic_cast: the machine's current instance data must be of this type
    // whenever it is not null.
    return static_cast<ClBehaviorPlayerControlInstanceData*>(machine->getCurInstanceData());
}
} // namespace

bool QzPlayerBehavior::isPlayer(const ClCharacterObj* character)
{
    return character && character->isKindOf(&ClPlayerObj::msRTTI);
}

bool QzPlayerBehavior::hasTruelens(const ClCharacterObj* character)
{
    if (!isPlayer(character))
    {
        return false;
    }
    const int mode = static_cast<const ClPlayerObj*>(character)->getSightMode();
    return mode == 1 || mode == 2;
}

// Turns the character towards a point 100 units along the view from the camera, not parallel to
// the view. The camera may stand to one side, and this way both aim at the same point.
void QzPlayerBehavior::faceCameraView(ClCharacterObj* character)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!camera)
    {
        return;
    }
    const ClMatrix m = camera->getCameraMatrix();
    // The matrix keeps the position in its fourth row and the view direction in its second.
    const ClVector3d eye(m._41, m._42, m._43);
    const ClVector3d view(m._21, m._22, m._23);
    character->setHeading(ClMathUtil::computeHeading(character->mLocation.mPosition, eye + view * scLookAhead));
}

// False when the row does not exist; the stack then keeps whatever it held before.
bool QzPlayerBehavior::buildStack(ClCamComponentStack& stack, const char* row)
{
    const ClCameraRecord* record = ClCameraDB::instance().getRecordByName(row);
    if (!record)
    {
        return false;
    }
    stack.buildFromRecord(record);
    if (auto* settings = stack.getCamComponent<ClCamComponent_CameraSettings>(QzMakeSymbol("CameraSettings")))
    {
        settings->mNearPlane = 1.0f;
    }
    return true;
}

bool QzPlayerBehavior::isOnCamera(const ClCamComponentStack& stack)
{
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    // Follows the links from the current stack down, so a stack buried under others is found too.
    for (const ClCamComponentStack* s = camera ? camera->getComponentStack() : nullptr; s; s = s->mpPrevStack)
    {
        if (s == &stack)
        {
            return true;
        }
    }
    return false;
}

// A stack has a single link to the one below it, so it can be on the camera only once; pushing it
// again would break the chain. The caller keeps the result and hands it to popStack.
bool QzPlayerBehavior::claimStack(ClCamComponentStack& stack, const char* owner, const char* row)
{
    if (isOnCamera(stack))
    {
        ClDevConsole::printf("%s: \"%s\" is already on the camera; not pushed again\n", owner, row);
        return false;
    }
    // Cleared only after the check, since on a stack in use this would cut off all the stacks
    // below it.
    stack.mpPrevStack = nullptr;
    return true;
}

void QzPlayerBehavior::pushStack(ClCamComponentStack& stack, const char* row, ClCharacterObj* character,
                                 const ClVector3d& offsetShift)
{
    // Only a stack rebuilt from its row is shifted, so visits never add up shifts.
    if (buildStack(stack, row) && (offsetShift.x != 0.0f || offsetShift.y != 0.0f || offsetShift.z != 0.0f))
    {
        // The shift is added to the row's own offset: (0, -5, 2) shifted by (1, 0, 0) gives (1,
        // -5, 2). A zero shift or a missing row skips this, but the stack is pushed either way.
        if (auto* relative = stack.getCamComponent<ClCamComponent_RelativePositionFixedOffset>(
                QzMakeSymbol("RelativePosition")))
        {
            relative->setLocalOffsetPosition(relative->getLocalOffsetPosition() + offsetShift);
        }
    }
    // Follows the build, so that the components it has just made get the subject too.
    stack.setCameraSubjectOnComponents(character);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->pushComponentStack(&stack);
    }
}

void QzPlayerBehavior::popStack(ClCamComponentStack& stack, bool claimed)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    // An unclaimed stack belongs to an earlier push and is left for that one to remove.
    if (camera && claimed)
    {
        camera->popComponentStack(&stack, false);
    }
}

void QzPlayerBehavior::resetSpeed(ClCharacterObj* character)
{
    if (character->mpActor)
    {
        character->mpActor->setGlobalSpeed(1.0f);
    }
}

void ClBehaviorPlayerControl::enter(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    ClBehaviorPlayerControlInstanceData* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    QzPlayerBehavior::resetSpeed(character);
    if (character->mpTargeting)
    {
        // Saved before the change, since exit relies on this value.
        data->mSavedTargetingType = character->mpTargeting->getTargetingType();
        character->mpTargeting->setTargetingType(scClosestInFrontEnemy);
    }
    if (QzPlayerBehavior::isPlayer(character))
    {
        // The cast relies on the isPlayer check just above.
        static_cast<ClPlayerObj*>(character)->updateActiveWeapon();
    }
}

void ClBehaviorPlayerControl::exit(ClStateMachine* machine, int)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    const ClBehaviorPlayerControlInstanceData* data = dataOf(machine);
    if (character && data && character->mpTargeting)
    {
        character->mpTargeting->setTargetingType(data->mSavedTargetingType);
    }
}
