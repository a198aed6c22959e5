#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"

const ClHashedString ClListDefaultAction::scType("listdefault");
const ClHashedString ClListItemForwardAction::scType("listitemforward");

int ClListDefaultAction::trigger(int mask)
{
    if (!mpList)
    {
        return mask;
    }
    if (mask & MASK_NEXT)
    {
        mpList->setNext();
        mask &= ~MASK_NEXT;
    }
    if (mask & MASK_PREV)
    {
        mpList->setPrevious();
        mask &= ~MASK_PREV;
    }
    if (mask & (MASK_SELECT | MASK_DRAG_START | MASK_DRAG_END))
    {
        mask = ClTriggerDecorator::triggerElement(mpList->getSelected(), mask);
    }
    if (mask & (MASK_NEXT_VALUE | MASK_PREV_VALUE))
    {
        mask = ClTriggerDecorator::triggerElement(mpList->getSelected(), mask);
    }
    return mask;
}

int ClListItemForwardAction::trigger(int mask)
{
    return mpDestination ? ClTriggerDecorator::triggerElement(mpDestination, mask) : mask;
}
