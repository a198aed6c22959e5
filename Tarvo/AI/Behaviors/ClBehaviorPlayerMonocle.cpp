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
    // A second look through the one shared stack would cut the chain below
    // it and link it to itself: the first keeps it.
    data->mPushedCamera = !QzPlayerBehavior::isOnCamera(stack);
    if (data->mPushedCamera)
    {
        stack.mpPrevStack = nullptr;
    }
    else
    {
        ClDevConsole::printf("Monocle: \"%s\" is already on the camera; not pushed again\n", scRow);
    }
    if (character->mpActor)
    {
        character->mpActor->setGlobalSpeed(1.0f);
    }
    character->suspendTargeting();
    QzPlayerBehavior::faceCameraView(character);
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (data->mPushedCamera)
    {
        QzPlayerBehavior::buildStack(stack, scRow);
        stack.setCameraSubjectOnComponents(character);
        if (camera)
        {
            camera->pushComponentStack(&stack);
        }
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
    if (data->mHaveMonocle)
    {
        ClSightManager::setUsingStone(false);
        QzHudManagement::deactivateElementSubtree(scStoneWidget);
    }
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (camera && data->mPushedCamera)
    {
        camera->popComponentStack(&getCameraStack(), false);
    }
    data->mPushedCamera = false;
    character->resumeTargeting();
}
