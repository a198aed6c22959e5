/*
 * The first action steers a list: it moves the selection, then passes the remaining input to the
 * selected item. The second passes input from a list item to its destination, with an extra test
 * for pointer input.
 */
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"

#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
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
    // Takes the first highlighted element that the list accepts as an item. The highlight bit is
    // not cleared.
    if (ClCursorWidget* cursor = (mask & MASK_HIGHLIGHT) ? ClCursorWidget::getCurrentCursor() : nullptr)
    {
        const ClHighlightData& highlights = cursor->getHighlightData();
        for (unsigned int i = 0; i < highlights.getCount(); ++i)
        {
            if (mpList->setSelectedListItem(highlights.getElement(i)))
            {
                break;
            }
        }
    }
    // Runs after the moves above, so a mask with both next and select triggers the newly selected
    // item.
    if (mask & (MASK_SELECT | MASK_DRAG_START | MASK_DRAG_END))
    {
        mask = ClTriggerDecorator::triggerElement(mpList->getSelected(), mask);
    }
    // Tests what the first call left, so value bits already consumed there are not sent twice.
    if (mask & (MASK_NEXT_VALUE | MASK_PREV_VALUE))
    {
        mask = ClTriggerDecorator::triggerElement(mpList->getSelected(), mask);
    }
    return mask;
}

int ClListItemForwardAction::trigger(int mask)
{
    if (!mpDestination || !ClTriggerDecorator::findInstance(mpDestination->getTopLayer()))
    {
        return mask;
    }
    mask = ClForwardAction::highlightUnderPointer(mpDestination, mask);
    ClCursorWidget* cursor = ClCursorWidget::getCurrentCursor();
    // A pointer selection counts only over the item itself.
    const int pointed = MASK_SELECT | MASK_NEXT_VALUE | MASK_PREV_VALUE | MASK_DRAG_START;
    // Input without the pointer bit skips the position test, as does a missing list or cursor.
    if (mpList && (mask & MASK_POINTER) && (mask & pointed) && cursor)
    {
        const ClHighlightData& highlights = cursor->getHighlightData();
        if (!QzElementContains(mpDestination, highlights.getLastX(), highlights.getLastY()))
        {
            // Outside the item the selection bits go back unconsumed, though a highlight may
            // already have been cleared above.
            return mask;
        }
    }
    return ClTriggerDecorator::triggerElement(mpDestination, mask);
}
