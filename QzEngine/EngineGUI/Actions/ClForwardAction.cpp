#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"

const ClHashedString ClForwardAction::scType("forward");

int ClForwardAction::trigger(int mask)
{
    if (!mpDestination || !ClTriggerDecorator::findInstance(mpDestination->getTopLayer()))
    {
        return mask;
    }
    ClCursorWidget* cursor = ClCursorWidget::getCurrentCursor();
    if ((mask & MASK_HIGHLIGHT) && cursor)
    {
        // What lies under the pointer inside the destination is highlighted too.
        cursor->updateScreenPointerHighlight(mpDestination);
        mask &= ~MASK_HIGHLIGHT;
    }
    return ClTriggerDecorator::triggerElement(mpDestination, mask);
}
