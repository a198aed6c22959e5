/*
 * Puts a shared wire camera on the game camera for the length of a state visit. Initializing the
 * instance data builds the stack from its named row; enter claims and pushes it, then locks the
 * camera's stack; exit unlocks, pops and restarts blending. Since the stack is shared,
 * mPushedCamera records whether this visit has to take it off again.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorWireScramble.h"

#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
constexpr const char* scRow = "Wire Scramble Camera";

ClBehaviorWireScrambleInstanceData* dataOf(ClStateMachine* machine)
{
    return machine ? dynamic_cast<ClBehaviorWireScrambleInstanceData*>(machine->getCurInstanceData()) : nullptr;
}
} // namespace

ClCamComponentStack& ClBehaviorWireScramble::getCameraStack()
{
    static ClCamComponentStack sWireScrambleCamera;
    return sWireScrambleCamera;
}

void ClBehaviorWireScrambleInstanceData::initialize(const ClStateData*)
{
    QzPlayerBehavior::buildStack(ClBehaviorWireScramble::getCameraStack(), scRow);
}

void ClBehaviorWireScramble::enter(ClStateMachine* pContext)
{
    ClBehaviorWireScrambleInstanceData* data = dataOf(pContext);
    if (!data || !pContext->mpCharacterObj)
    {
        return;
    }
    ClCamComponentStack& stack = getCameraStack();
    // A failed claim leaves the flag false, and exit then leaves the stack where it is.
    data->mPushedCamera = QzPlayerBehavior::claimStack(stack, "Wire scramble", scRow);
    if (data->mPushedCamera)
    {
        QzPlayerBehavior::pushStack(stack, scRow, pContext->mpCharacterObj);
    }
    // The lock is set whether or not the stack was pushed here, so exit clears it in both cases
    // too.
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mLockStack = 1;
    }
}

void ClBehaviorWireScramble::exit(ClStateMachine* pContext, int)
{
    ClBehaviorWireScrambleInstanceData* data = dataOf(pContext);
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!data || !camera)
    {
        return;
    }
    camera->mLockStack = 0;
    if (data->mPushedCamera)
    {
        camera->popComponentStack(&getCameraStack(), true);
    }
    data->mPushedCamera = false;
    // Asked for after the pop, so this is the stack that takes over, and its blend starts from a
    // first frame.
    if (ClCamComponentStack* active = camera->getComponentStack())
    {
        active->doLerpFirstFrame();
    }
    camera->updateSectorIndex();
}
