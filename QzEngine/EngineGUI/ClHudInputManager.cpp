#include "QzEngine/EngineGUI/ClHudInputManager.h"

#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"

ClHudInputManager& ClHudInputManager::instance()
{
    static ClHudInputManager sInstance;
    return sInstance;
}

void ClHudInputManager::registerValidator()
{
    ++mRegistrationCount;
    attachValidators();
}

void ClHudInputManager::unregisterValidator()
{
    if (mRegistrationCount > 0 && --mRegistrationCount == 0)
    {
        if (mAttachedGeneration != 0 && mAttachedGeneration == QzControllerManagement::getGeneration())
        {
            QzControllerManagement::removeActiveControllerValidator(mActiveValidator);
            QzControllerManagement::removeInactiveControllerValidator(mInactiveValidator);
        }
        mAttachedGeneration = 0;
    }
}

void ClHudInputManager::attachValidators()
{
    const unsigned int generation = QzControllerManagement::getGeneration();
    if (mRegistrationCount == 0 || generation == 0 || generation == mAttachedGeneration)
    {
        return;
    }
    // Links left from a manager that is gone would make the new lists refuse them.
    mActiveValidator.mpNext = nullptr;
    mInactiveValidator.mpNext = nullptr;
    QzControllerManagement::addActiveControllerValidator(mActiveValidator);
    QzControllerManagement::addInactiveControllerValidator(mInactiveValidator);
    mAttachedGeneration = generation;
}

void ClHudInputManager::enableScreenPointer(bool showCursor)
{
    mFlags &= ~scFlagPointerOff;
    if (showCursor)
    {
        mFlags &= ~scFlagCursorHidden;
    }
    else
    {
        mFlags |= scFlagCursorHidden;
    }
}

void ClHudInputManager::updateCursor(ClControlState&)
{
    // No cursor widget is registered for any port until the pointer cursor
    // exists, so the update ends here.
    mpCurrentCursor = nullptr;
}

bool ClHudInputManager::handleInput(ClControlState& state)
{
    mCurrentControllerPort = int(state.mPort);
    updateCursor(state);
    mCurrentControllerPort = -1;
    if (!QzHudManagement::getFocus().hasBeenSet())
    {
        return true;
    }
    state.mAllowCameraMovement = false;
    state.mAllowCharacterMovement = false;
    state.mAllowCharacterControl = false;
    const ClPlayer* player = state.getPlayer();
    if (!player || player->getIndex() != QzHudManagement::getFocusPlayerIndex() || isUILocked())
    {
        return true;
    }
    mCurrentControllerPort = int(state.mPort);
    ClHudManager::trigger(unsigned(ClTriggerDecorator::buildMask(state)), mpCurrentCursor);
    mCurrentControllerPort = -1;
    return true;
}

void ClHudInputManager::hostReset()
{
    mCurrentControllerPort = -1;
    mFlags = 0;
    mpCurrentCursor = nullptr;
}
