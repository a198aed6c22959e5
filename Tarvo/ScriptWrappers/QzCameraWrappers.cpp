/*
 * Lets scripts drive the game camera through a table of native functions. A native reads its
 * parameters one after another in the order its table row spells out (v vector, f float, i int, b
 * bool, o object), then configures a camera component or changes the active component stack. The
 * components are shared objects, so a second call changes the same one instead of making another.
 * The co-op and turn-to cameras take two steps: a create call fills in the values and an add call
 * puts the component on the stack. QzRegCameraWrappers binds the table.
 */
#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_FreezeEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Lerp.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TurnTo.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/ScriptWrappers/QzCameraWrappers.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Shared by every call for the whole run; scripts add and remove them.
ClCamComponent_TurnTo sTurnTo(QzMakeSymbol("Sauce TurnTo Camera"), nullptr);
// Its tick duration outlives one use: sauAddLerpComponent may leave it alone, and
// sauRemoveLerpComponent puts it back to zero.
ClCamComponent_Lerp sLerp(QzMakeSymbol("Sauce Lerp Effect"), nullptr);
ClCamComponent_LerpedFovZoomEffect sFovLerp(QzMakeSymbol("Sauce FoV Lerp"), nullptr);
ClCamComponent_FreezeEffect sFreeze(QzMakeSymbol("Sauce Freeze Effect"), nullptr);
// Holds several shakes at once in numbered slots, so it goes on the stack as one component however
// many are running.
ClCamComponent_Shake sShake(QzMakeSymbol("Shake"), nullptr);

// The game camera must exist before a script calls a native that uses this, since the pointer is
// dereferenced without a test.
ClGameCamera& camera()
{
    return *ClCameraMgr::getGameCamera();
}

// Only prepares the co-op camera; sauAddCoopComponent is what puts it on the stack and switches to
// it.
void sauCreateCoopComponent()
{
    const ClVector3d a = QzScriptParam<ClVector3d>();
    const ClVector3d b = QzScriptParam<ClVector3d>();
    // Indexed by the position of the script parameter: the two vectors are 1 and 2, so the eleven
    // floats fill p[3] to p[13] and the first three entries stay unused.
    float p[14] = {};
    for (int i = 3; i <= 13; ++i)
    {
        p[i] = QzScriptParam<float>();
    }
    ClCamComponent_Coop& coop = camera().mCoopCamera;
    coop.reset();
    // The order of setup's arguments is not the script's order: script parameter 11 comes first
    // and 12 sits between 8 and 9. Changing either side means remapping these indices.
    coop.setup(p[11], p[3], p[4], p[5], p[6], p[7], p[8], p[12], p[9], p[10], p[13]);
    coop.generatePushOutVector(a, b);
}

void sauSetCameraSector()
{
    camera().mSectorIndex = QzScriptParam<int>();
}

void sauAddCoopComponent()
{
    ClGameCamera& game = camera();
    game.addComponentToActiveStack(&game.mCoopCamera, false);
    game.useCoopCam(true);
}

void sauRemoveCoopComponent()
{
    camera().resumeFromCoop();
}

// The other human player when `known` is the first one, else the first one.
ClCharacterObj* otherHuman(const ClScriptObj* known)
{
    ClCharacterObj* first = ClCharacterManager::getFirstHumanControlledCharacter();
    if (first && known == first)
    {
        return ClCharacterManager::getNextHumanControlledCharacter(first);
    }
    return first;
}

// Objects the script leaves null are filled in with human players. With only one object given, the
// partner is a human other than it; with neither, the first two humans are used. Whichever slot
// finds no human stays null and is passed on that way.
void sauCreateTurnToComponent()
{
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const float minZoom = QzScriptParam<float>();
    const float maxZoom = QzScriptParam<float>();
    const float speed = QzScriptParam<float>();
    ClScriptObj* first = QzScriptParam<ClScriptObj*>();
    ClScriptObj* second = QzScriptParam<ClScriptObj*>();
    if (!first && second)
    {
        first = otherHuman(second);
    }
    else if (first && !second)
    {
        second = otherHuman(first);
    }
    else if (!first && !second)
    {
        ClCharacterObj* human = ClCharacterManager::getFirstHumanControlledCharacter();
        first = human;
        second = human ? ClCharacterManager::getNextHumanControlledCharacter(human) : nullptr;
    }
    // The script gives the minimum zoom first, but this call takes the maximum first.
    sTurnTo.SetObjectsAndValues(position, maxZoom, minZoom, speed, first, second);
}

void sauAddTurnToComponent()
{
    ClGameCamera& game = camera();
    // Popping first means a repeated add does not leave an earlier entry of the same component on
    // the stack.
    game.popComponentFromActiveStack(&sTurnTo, true);
    game.addComponentToActiveStack(&sTurnTo, true);
    // Set after the push and cleared again by sauRemoveTurnToComponent before its pop, so the two
    // calls belong in pairs.
    game.mLockStack = 1;
}

void sauRemoveTurnToComponent()
{
    ClGameCamera& game = camera();
    game.mLockStack = 0;
    game.popComponentFromActiveStack(&sTurnTo, true);
}

void sauAddLerpComponent()
{
    const float seconds = QzScriptParam<float>();
    // Zero or a negative time keeps the duration already in sLerp, which is zero after
    // sauRemoveLerpComponent.
    if (seconds > 0.0f)
    {
        sLerp.setTickDuration(seconds);
    }
    camera().addComponentToActiveStack(&sLerp, false);
}

void sauRemoveLerpComponent()
{
    camera().popComponentFromActiveStack(&sLerp, true);
    sLerp.setTickDuration(0.0f);
}

void sauAddFoVLerpComponent()
{
    const float target = QzScriptParam<float>();
    const float interpolation = QzScriptParam<float>();
    const float seconds = QzScriptParam<float>();
    // Unlike the plain lerp, all three values are overwritten on every add, with no test for zero,
    // and before the component goes on the stack.
    sFovLerp.mfTargetFoV = target;
    sFovLerp.mfInterpolationDuration = interpolation;
    sFovLerp.setTickDuration(seconds);
    camera().addComponentToActiveStack(&sFovLerp, false);
}

void sauRemoveFovLerpComponent()
{
    camera().popComponentFromActiveStack(&sFovLerp, true);
    sFovLerp.setTickDuration(0.0f);
}

void sauResetThirdPerson()
{
    ClCamComponentStack* stack = camera().getComponentStack();
    if (!stack)
    {
        return;
    }
    // Marks the stack as being on its first frame, then points its components at the first human
    // player. Unlike sauDetectSubject, this passes the player on even when it is null.
    stack->setFirstFrame();
    stack->setCameraSubjectOnComponents(ClCharacterManager::getFirstHumanControlledCharacter());
}

void sauApplyFreezeEffect()
{
    camera().addComponentToActiveStack(&sFreeze, true);
}

void sauRemoveFreezeEffect()
{
    camera().popComponentFromActiveStack(&sFreeze, false);
}

void sauDetectSubject()
{
    ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    ClCamComponentStack* stack = camera().getComponentStack();
    if (player && stack)
    {
        stack->setCameraSubjectOnComponents(player);
    }
}

// Stops one shake, named by the slot sauAddShakeEffect returned. The component itself stays on the
// stack; sauDisableAllShakeEffects takes it off.
void sauRemoveShakeEffect()
{
    // The shake checks the slot against its five.
    sShake.stop(QzScriptParam<int>());
}

void sauAddShakeEffect()
{
    // Parameters are read into locals, one statement each, because C++ does not fix the order in
    // which function arguments are evaluated and the reads must follow the script's order.
    const ClVector3d epicenter = QzScriptParam<ClVector3d>();
    const ClVector3d amplitude = QzScriptParam<ClVector3d>();
    const float duration = QzScriptParam<float>();
    const float frequency = QzScriptParam<float>();
    const float radius = QzScriptParam<float>();
    const bool track = QzScriptParam<bool>();
    const int slot = sShake.setCameraShake(epicenter, amplitude, duration, frequency, radius, track);
    camera().addComponentToActiveStack(&sShake, false);
    // The script must keep this slot number to stop this one shake later.
    ClScript::returnValue(slot);
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauCreateCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfffffffffff", .mResult = '-', .mpFunc = &sauCreateCoopComponent},
    {.mpName = "sauSetCameraSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetCameraSector},
    {.mpName = "sauAddCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauAddCoopComponent},
    {.mpName = "sauRemoveCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRemoveCoopComponent},
    {.mpName = "sauCreateTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vfffoo", .mResult = '-', .mpFunc = &sauCreateTurnToComponent},
    {.mpName = "sauAddTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauAddTurnToComponent},
    {.mpName = "sauRemoveTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRemoveTurnToComponent},
    {.mpName = "sauAddLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauAddLerpComponent},
    {.mpName = "sauRemoveLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRemoveLerpComponent},
    {.mpName = "sauAddFoVLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fff", .mResult = '-', .mpFunc = &sauAddFoVLerpComponent},
    {.mpName = "sauRemoveFovLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRemoveFovLerpComponent},
    {.mpName = "sauResetThirdPerson", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauResetThirdPerson},
    {.mpName = "sauApplyFreezeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauApplyFreezeEffect},
    {.mpName = "sauRemoveFreezeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRemoveFreezeEffect},
    {.mpName = "sauDetectSubject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauDetectSubject},
    {.mpName = "sauRemoveShakeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauRemoveShakeEffect},
    {.mpName = "sauDisableAllShakeEffects", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauDisableAllShakeEffects},
    {.mpName = "sauAddShakeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfffb", .mResult = 'i', .mpFunc = &sauAddShakeEffect},
};
} // namespace

// Outside the unnamed namespace because other code calls it through the header, while the table
// above binds the same function for scripts.
void sauDisableAllShakeEffects()
{
    camera().popComponentFromActiveStack(&sShake, false);
}

// The count comes from the table, so a new native needs just a row, whose parameter string must
// match the reads in its function.
void QzRegCameraWrappers()
{
    QzCallLog::record("QzRegCameraWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
