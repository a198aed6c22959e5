/*
 * Stands between the controllers and the HUD: two validators in the controller lists, active and
 * inactive, both lead to handleInput. For each control state it first moves that port's cursor and
 * its highlights, then, if an element has the focus, blocks the game's movement flags and sends
 * the focus player's buttons to ClHudManager::trigger. The cursor update has to come first,
 * because it chooses the cursor that the trigger receives. One shared instance serves all HUD
 * managers, which register and unregister in pairs.
 */
#include "QzEngine/EngineGUI/ClHudInputManager.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/MachineHID/InScreenPointer.h"

ClHudInputManager& ClHudInputManager::instance()
{
    static ClHudInputManager sInstance;
    return sInstance;
}

// Called once by each HUD manager's constructor. Only the first call for a controller manager adds
// the validators; attachValidators ignores the rest.
void ClHudInputManager::registerValidator()
{
    ++mRegistrationCount;
    attachValidators();
}

void ClHudInputManager::unregisterValidator()
{
    // With two managers the first call takes the count from 2 to 1 and changes nothing else. At 0
    // a further call does nothing, so the unsigned count cannot wrap.
    if (mRegistrationCount > 0 && --mRegistrationCount == 0)
    {
        // Removal makes sense only in the lists that were joined. If the controller manager has
        // changed since, its lists do not hold these validators.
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
    // Makes repeated calls harmless: nothing happens without a registration, without a controller
    // manager, or when this generation is already joined.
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

// Clears what disableScreenPointer set. With showCursor false the pointer counts as enabled, but
// updateCursor still treats the cursor as not shown and updates no highlights.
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

void ClHudInputManager::updateCursor(ClControlState& state)
{
    // Cleared first, so that every early return leaves the trigger without a cursor instead of
    // with another port's.
    mpCurrentCursor = nullptr;
    const ClInputController* controller =
        ClMachine::supportsScreenPointers() ? QzControllerManagement::getController(state.mPort) : nullptr;
    const InScreenPointer* pointer = controller ? controller->findScreenPointer() : nullptr;
    ClCursorWidget* cursor = pointer ? ClCursorWidget::getCursorForPort(state.mPort) : nullptr;
    if (!cursor)
    {
        return;
    }
    const ClPlayer* player = state.getPlayer();
    const bool shown = QzHudManagement::getFocus().hasBeenSet() && player &&
                       player->getIndex() == QzHudManagement::getFocusPlayerIndex() && pointer->isActive() &&
                       isScreenPointerEnabled() && !isCursorHidden();
    cursor->show(shown);
    ClHighlightData& highlights = cursor->getHighlightData();
    if (!shown)
    {
        // Highlights are dropped at the change from shown to hidden, not again at each later
        // update.
        if (mbCursorShown && highlights.getCount() > 0)
        {
            highlights.clearHighlightedElements(true);
        }
        mbCursorShown = false;
        return;
    }
    mbCursorShown = true;
    mpCurrentCursor = cursor;
    const float x = pointer->getScreenX() * QzHudDisplay::getDisplayWidth();
    const float y = pointer->getScreenY() * QzHudDisplay::getDisplayHeight();
    // Highlights stay put while the pointer trembles.
    if (std::max(std::fabs(x - highlights.getLastX()), std::fabs(y - highlights.getLastY())) < 3.0f)
    {
        return;
    }
    highlights.setLastPosition(x, y);
    // Copied before the clearing, to find what the pointer left. If A and B were highlighted and
    // now B and C are, only A gets MASK_UNHIGHLIGHT.
    const ClHighlightData before = highlights;
    highlights.clearHighlightedElements(false);
    cursor->updateScreenPointerHighlight(QzHudManagement::getUntypedNamedElement(QzHudManagement::getFocus()), x, y,
                                         0);
    for (unsigned int i = 0; i < before.getCount(); ++i)
    {
        if (!highlights.contains(before.getElement(i)))
        {
            ClTriggerDecorator::triggerElement(before.getElement(i), MASK_UNHIGHLIGHT);
        }
    }
}

bool ClHudInputManager::handleInput(ClControlState& state)
{
    // The port is set only around the calls that may run element code, which can ask for it, and
    // is -1 otherwise.
    mCurrentControllerPort = int(state.mPort);
    updateCursor(state);
    mCurrentControllerPort = -1;
    if (!QzHudManagement::getFocus().hasBeenSet())
    {
        return true;
    }
    // Taken from every controller while an element has the focus, not just the focus player's, and
    // also while the UI is locked.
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

// The registration count and attached generation are kept, so the validators stay in the lists
// they joined.
void ClHudInputManager::hostReset()
{
    mCurrentControllerPort = -1;
    mFlags = 0;
    mpCurrentCursor = nullptr;
    mbCursorShown = false;
}
