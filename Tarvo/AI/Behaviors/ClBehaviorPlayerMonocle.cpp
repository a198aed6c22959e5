/*
 * Runs a look-around view for as long as its state lasts. Entering claims the shared camera stack,
 * turns the character to the current view and pushes the stack, then adds the sight overlay for a
 * character with the truelens. Ticks only steer the heading from the aim stick. Leaving undoes
 * what entering recorded in the instance data, so both flags must keep their values from enter to
 * exit.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerMonocle.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sVerticalAim{ClAiConstants::eAnalogInputs, "AINP_VERTICAL_AIM"};
ClAiConstantId sHorizontalAim{ClAiConstants::eAnalogInputs, "AINP_HORIZONTAL_AIM"};
constexpr const char* scRow = "MonocleCamera";
constexpr const char* scStoneWidget = "stonewidget";

// The cast is unchecked, so it holds only while this behavior's state is current. Null passes
// through, and enter and exit test for it.
ClBehaviorPlayerMonocleInstanceData* dataOf(ClStateMachine* machine)
{
    return static_cast<ClBehaviorPlayerMonocleInstanceData*>(machine->getCurInstanceData());
}
} // namespace

ClCamComponentStack& ClBehaviorPlayerMonocle::getCameraStack()
{
    static ClCamComponentStack sMonocleCamera;
    return sMonocleCamera;
}

void ClBehaviorPlayerMonocleInstanceData::initialize(const ClStateData*)
{
    QzPlayerBehavior::buildStack(ClBehaviorPlayerMonocle::getCameraStack(), scRow);
}

void ClBehaviorPlayerMonocle::enter(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    ClBehaviorPlayerMonocleInstanceData* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    ClCamComponentStack& stack = getCameraStack();
    // The claim comes before the push and its result is kept, because exit may pop only a stack
    // that this visit pushed.
    data->mPushedCamera = QzPlayerBehavior::claimStack(stack, "Monocle", scRow);
    QzPlayerBehavior::resetSpeed(character);
    character->suspendTargeting();
    QzPlayerBehavior::faceCameraView(character);
    if (data->mPushedCamera)
    {
        QzPlayerBehavior::pushStack(stack, scRow, character);
    }
    data->mHaveMonocle = QzPlayerBehavior::hasTruelens(character);
    if (data->mHaveMonocle)
    {
        QzHudManagement::activateElementSubtree(scStoneWidget, QzHudManagement::PRIORITY_UNDERLAY);
        ClSightManager::setUsingStone(true);
    }
}

void ClBehaviorPlayerMonocle::tick(ClStateMachine* machine, float dT)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    if (!character)
    {
        return;
    }
    const float vertical = ClActionShared::analog(character, sVerticalAim.get());
    const float horizontal = ClActionShared::analog(character, sHorizontalAim.get());
    // The stick is scaled here but not multiplied by dT, which goes in separately: a half-pushed
    // vertical stick of 0.5 passes -0.75.
    character->setHeading(
        ClActionUtils::updateTargetingModeHeading(character, -1.5f * vertical, -2.0f * horizontal, dT));
}

void ClBehaviorPlayerMonocle::exit(ClStateMachine* machine, int)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    ClBehaviorPlayerMonocleInstanceData* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    // Tests the flag saved on entry, not the present sight mode, so the overlay is taken down even
    // if the mode changed during the visit.
    if (data->mHaveMonocle)
    {
        ClSightManager::setUsingStone(false);
        QzHudManagement::deactivateElementSubtree(scStoneWidget);
    }
    QzPlayerBehavior::popStack(getCameraStack(), data->mPushedCamera);
    data->mPushedCamera = false;
    character->resumeTargeting();
}
