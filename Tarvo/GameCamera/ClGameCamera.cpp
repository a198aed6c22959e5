/*
 * Runs the game camera as a chain of component stacks linked through mpPrevStack, of which the top
 * one computes mMyParams. A tick runs that stack's phases, ticks the engine camera, then tests the
 * way from the old parameters to the new ones for a portal crossing. Pushes and pops meet in
 * setActiveComponentStack, which hands the current parameters from the leaving stack to the
 * entering one. The cinematic and two-player flags decide which of these changes are let through,
 * so the order in which they are set and cleared matters.
 */
#include "Tarvo/GameCamera/ClGameCamera.h"

#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameProfile/QzCheats.h"

namespace
{
ClCamComponentStack sRudiComponentStack;
ClAiConstantId sBehindPlayerInput(ClAiConstants::eInputs, "INP_CAMERA_BEHIND_PLAYER");

// The translation of the world and local matrices combined, so that a local offset counts in the
// portal test too.
ClVector3d fullPosition(const ClCameraParams& params)
{
    ClMatrix m = params.worldMatrix;
    m.multMatrixLocal(params.mCameraLocalMatrix);
    return ClVector3d(m._41, m._42, m._43);
}

void changeSector(int& sector, int now)
{
    if (now != sector)
    {
        ClDevConsole::printf("Sector Changed: was %d now %d\n", sector, now);
        sector = now;
    }
}
} // namespace

ClCamComponentStack& ClGameCamera::getRudiComponentStack()
{
    return sRudiComponentStack;
}

// The bit-fields have no initial values in the class. reset leaves mbStackChanged alone, so its
// starting value comes from here.
ClGameCamera::ClGameCamera()
    : mUseCoopCam(0), mUseRudiCam(0), mUsingSpline(0), mbStackChanged(0), mLockStack(0), mbSectorUpdated(0),
      mCoopCamera(QzMakeSymbol("Cooperative Camera"), nullptr)
{
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    mDebugModulePosition = zero;
    mDebugModuleTarget = zero;
    mCoopCamera.onInitialize();
    reset();
}

void ClGameCamera::initialize(const ClVector3d& position, ClAttributeObj*)
{
    // This goes to the file's static stack, not to mpComponentStack, which is null after the
    // reset.
    sRudiComponentStack.addComponentToStackBottom(QzMakeSymbol("Rudi"));
    reset();
    // Set after the reset, which zeroes both positions.
    mModulePosition = position;
    mLastModulePosition = position;
    mCamera.init();
    mCamera.mbFreeCam = 0;
    ClCamera::setActive(&mCamera);
}

void ClGameCamera::reset()
{
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    mModulePosition = zero;
    mModuleTarget = zero;
    mLastModulePosition = zero;
    mLastModuleTarget = zero;
    mSectorIndex = 0;
    mUseCoopCam = 0;
    mUseRudiCam = 0;
    mUsingSpline = 0;
    mLockStack = 0;
    mbSectorUpdated = 0;
    mMyParams.fov = 45.0f;
    mMyOldParams = mMyParams;
    // Just the pointers are dropped: no onDeactivate runs, and the links between the stacks stay
    // as they are.
    mpComponentStack = nullptr;
    mpSavedComponentStack = nullptr;
}

void ClGameCamera::initViewport(int width, int height, int x, int y, ViewportType type)
{
    QzCallLog::record("ClGameCamera::initViewport");
    mCamera.initViewport(width, height, x, y, ClViewport::ViewportType(type));
}

void ClGameCamera::setFogState()
{
    QzCallLog::record("ClGameCamera::setFogState");
    ClFog::setState(mCamera);
}

void ClGameCamera::debugDraw(float dt)
{
    QzCallLog::record("ClGameCamera::debugDraw");
    if (mpComponentStack && !QzCheats::isEnabled(QzCheats::NOHUD))
    {
        mpComponentStack->debugDraw(dt, &mMyParams);
    }
}

void ClGameCamera::tick(float dt)
{
    // A push raises this flag. The sector is then taken from the player's character, with no
    // portal crossing needed, except under the cinematic camera.
    if (mbSectorUpdated && !mUseRudiCam)
    {
        if (ClCharacterObj* character = ClCharacterManager::getFirstHumanControlledCharacter())
        {
            changeSector(mSectorIndex, character->mSectorIndex);
            // The next portal test starts from the character.
            const ClVector3d& at = character->mLocation.mPosition;
            mMyOldParams.worldMatrix._41 = at.x;
            mMyOldParams.worldMatrix._42 = at.y;
            mMyOldParams.worldMatrix._43 = at.z;
        }
    }
    mbSectorUpdated = 0;
    if (mpComponentStack)
    {
        mpComponentStack->tickPhase_ClearStack(dt, &mMyParams);
        // The changed flag stays up until a tick in which this phase returns 0.
        if (mpComponentStack->tickPhase_AddComponents(dt, &mMyParams) == 0)
        {
            mbStackChanged = 0;
        }
        mpComponentStack->tickPhase_ComponentStack(dt, &mMyParams, &mCamera);
    }
    mCamera.tick();
    debugDraw(dt);
    // Must come before the copy below: the test runs from the last frame's place to this one's,
    // and after the copy the two would be the same point.
    updateSectorIndex();
    mMyOldParams = mMyParams;
}

void ClGameCamera::updateSectorIndex()
{
    const ClVector3d from = fullPosition(mMyOldParams);
    const ClVector3d to = fullPosition(mMyParams);
    ClCollisionArg arg;
    arg.setSegment(from, to);
    arg.mRadius = 1.5f;
    arg.mRadiusXY = 1.5f;
    arg.mRadiusZ = 1.5f;
    arg.mRadiusSquared = 1.0f;
    arg.mDeltaRatio = (to - from).magnitude3d();
    arg.mSectorIndex = mSectorIndex;
    bool teleport = false;
    ClMatrix transform;
    transform.loadIdentity();
    ClWorld::isPortalCollision(mSectorIndex, arg, teleport, transform);
    // A hit that brings a negative sector index leaves the sector as it was.
    if (arg.mIsCollision && arg.mSectorIndex >= 0)
    {
        changeSector(mSectorIndex, arg.mSectorIndex);
    }
}

void ClGameCamera::notifyOfPlayerSwitch(ClCharacterObj* character) const
{
    // The whole chain is told, not just the top, so a stack uncovered by a later pop already has
    // the new subject.
    for (ClCamComponentStack* stack = mpComponentStack; stack; stack = stack->mpPrevStack)
    {
        stack->setCameraSubjectOnComponents(character);
    }
}

void ClGameCamera::activateForRudi()
{
    if (mUseRudiCam)
    {
        return;
    }
    // Pops down to the bottom stack: with A over B over C, two pops leave C, and the cinematic
    // stack goes on top of it.
    while (mpComponentStack && mpComponentStack->mpPrevStack)
    {
        popComponentStack(false);
    }
    pushComponentStack(&sRudiComponentStack);
    // Raised after the push, because pushComponentStack returns at once while this flag is set.
    mUseRudiCam = 1;
}

void ClGameCamera::resumeFromRudi(bool lerp)
{
    // Cleared first, or the pop further down would be refused.
    mUseRudiCam = 0;
    if (ClCamComponentStack* below = mpComponentStack ? mpComponentStack->mpPrevStack : nullptr)
    {
        if (lerp)
        {
            below->doRudiLerp();
        }
        below->setFirstFrame();
    }
    if (const ClCharacterObj* character = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        const ClVector3d at = character->mLocation.mPosition + ClVector3d(0.0f, 0.0f, 4.3f);
        // Old and new parameters get the same point, 4.3 above the character's position. This is
        // done before the pop, which hands mMyParams on to the stack below.
        mMyParams.lookAtPoint = at;
        mMyOldParams.lookAtPoint = at;
    }
    popComponentStack(&sRudiComponentStack, false);
    // Needed when no stack was active: the pop then returns at once without touching the link.
    sRudiComponentStack.mpPrevStack = nullptr;
}

void ClGameCamera::addComponentToActiveStack(ClCamComponent* component, bool force)
{
    if (!component || (!force && (mUseCoopCam || mLockStack)) || !mpComponentStack)
    {
        return;
    }
    mpComponentStack->addComponentToStackBottom(component);
    // Input and output are the same object, so the component writes straight into the parameters
    // in use.
    component->onActivate(mMyParams, mMyParams);
}

void ClGameCamera::popComponentFromActiveStack(ClCamComponent* component, bool force)
{
    if ((!force && (mUseCoopCam || mLockStack)) || !component)
    {
        return;
    }
    // Called before the removal, and whether or not the top stack holds the component.
    component->onDeactivate(mMyParams, mMyParams);
    if (!mpComponentStack || !mpComponentStack->removeComponentFromStack(component, &mMyParams))
    {
        // A queued component then enters the active list but is never expired.
        component->setTickDuration(-1.0f);
    }
}

void ClGameCamera::setActiveComponentStack(ClCamComponentStack* stack)
{
    if (mUseCoopCam)
    {
        return;
    }
    if (mpComponentStack)
    {
        // The stack reads mMyParams and writes to the copy, so it cannot read back a value it has
        // just overwritten. The entering stack below is treated the same way.
        ClCameraParams copy = mMyParams;
        mpComponentStack->onDeactivate(mMyParams, copy);
        mMyParams = copy;
    }
    if (mpComponentStack != stack)
    {
        // Stack-change listeners hear of it after the next tick.
        mbStackChanged = 1;
    }
    mpComponentStack = stack;
    if (stack)
    {
        ClCameraParams copy = mMyParams;
        stack->onActivate(mMyParams, copy);
        mMyParams = copy;
    }
    // With old and new made equal, the switch itself does not count as movement in the portal
    // test.
    mMyOldParams = mMyParams;
}

void ClGameCamera::pushComponentStack(ClCamComponentStack* stack)
{
    QzCallLog::record("ClGameCamera::pushComponentStack");
    if (mUseRudiCam || !stack)
    {
        return;
    }
    // A stack already in the chain is taken out first, since linking it in twice would close the
    // chain into a loop. With A over B, pushing B unlinks it from under A and then puts it over A.
    popComponentStack(stack, false);
    ClCamComponentStack* below = mpComponentStack;
    stack->mpPrevStack = below;
    stack->inheritTickingComponents(below);
    setActiveComponentStack(stack);
    // Makes the tick below take over the sector of the player's character.
    mbSectorUpdated = 1;
    updateSectorIndex();
    // Noted before the stack runs, to tell afterwards whether it brought a different near plane.
    const float nearPlane = mCamera.mNearPlane;
    stack->tickPhase_AddComponents(0.1f, &mMyParams);
    tick(0.0f);
    // The push's own tick is not the one the listeners wait for.
    mbStackChanged = 1;
    if (mMyParams.nearPlane != nearPlane)
    {
        ClFog::tick(0.0f, ClFog::isEnabled());
        mCamera.tick();
    }
    updateSectorIndex();
}

void ClGameCamera::popComponentStack(bool lerp)
{
    QzCallLog::record("ClGameCamera::popComponentStack");
    if (mUseRudiCam || !mpComponentStack)
    {
        return;
    }
    ClCamComponentStack* below = mpComponentStack->mpPrevStack;
    mpComponentStack->mpPrevStack = nullptr;
    if (lerp && below)
    {
        // Asked for before the stack below is activated, so the request is in place when its
        // onActivate runs.
        below->doLerpFirstFrame();
    }
    setActiveComponentStack(below);
}

// The top stack takes the full pop. One deeper in the chain is just unlinked and deactivated: the
// view does not change, so lerp has no effect. With A over B over C, popping B leaves A over C.
void ClGameCamera::popComponentStack(ClCamComponentStack* stack, bool lerp)
{
    if (!mpComponentStack)
    {
        return;
    }
    if (stack == mpComponentStack)
    {
        popComponentStack(lerp);
        return;
    }
    for (ClCamComponentStack* upper = mpComponentStack; upper->mpPrevStack; upper = upper->mpPrevStack)
    {
        if (upper->mpPrevStack == stack)
        {
            upper->mpPrevStack = stack->mpPrevStack;
            stack->mpPrevStack = nullptr;
            stack->onDeactivate(mMyParams, mMyParams);
            return;
        }
    }
    if (stack)
    {
        stack->mpPrevStack = nullptr;
    }
}

void ClGameCamera::clearComponentStack(ClCamComponentStack* stack)
{
    // Each link is cut, but mpComponentStack still points at the old top, which stays active and
    // ends up beneath a stack pushed here.
    for (ClCamComponentStack* s = mpComponentStack; s;)
    {
        ClCamComponentStack* next = s->mpPrevStack;
        s->mpPrevStack = nullptr;
        s = next;
    }
    if (stack)
    {
        pushComponentStack(stack);
    }
}

ClMatrix ClGameCamera::getCameraMatrix() const
{
    ClMatrix m = mMyParams.mCameraLocalMatrix;
    m.multMatrix(mMyParams.worldMatrix);
    return m;
}

void ClGameCamera::resumeFromCoop()
{
    if (!mUseCoopCam)
    {
        return;
    }
    // Cleared before the pop, which is not forced and would be refused while the flag is set; a
    // locked stack still refuses it.
    mUseCoopCam = 0;
    popComponentFromActiveStack(&mCoopCamera, false);
    if (ClCharacterObj* character = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        character->setInput(sBehindPlayerInput.get());
    }
}
