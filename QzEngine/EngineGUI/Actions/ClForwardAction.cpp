/*
 * Hands the mask to another element, after letting the cursor turn a highlight into one inside
 * that element.
 */
#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"

const ClHashedString ClForwardAction::scType("forward");

int ClForwardAction::highlightUnderPointer(InHudElement* destination, int mask)
{
    // Without a current cursor the highlight bit stays set and travels on to the destination.
    ClCursorWidget* cursor = (mask & MASK_HIGHLIGHT) ? ClCursorWidget::getCurrentCursor() : nullptr;
    if (cursor)
    {
        cursor->updateScreenPointerHighlight(destination);
        mask &= ~MASK_HIGHLIGHT;
    }
    return mask;
}

int ClForwardAction::trigger(int mask)
{
    // Checked before the highlight step, so a destination that cannot be triggered leaves the
    // pointer's highlights alone.
    if (!mpDestination || !ClTriggerDecorator::findInstance(mpDestination->getTopLayer()))
    {
        return mask;
    }
    return ClTriggerDecorator::triggerElement(mpDestination, highlightUnderPointer(mpDestination, mask));
}
