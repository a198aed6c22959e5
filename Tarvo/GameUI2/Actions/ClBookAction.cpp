/*
 * Turns input bits into movements of the book, and closes the book on back. ClBookAction::trigger
 * works through the mask in a fixed order and clears the bits it handles, so a later step sees
 * what the earlier ones left. It also records whether the page consumed back;
 * ClClosePauseMenuAction reads that through the book widget, so the book action has to see the
 * input first.
 */
#include "Tarvo/GameUI2/Actions/ClBookAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"

int ClBookAction::trigger(int mask)
{
    // Cleared on each call, even one that returns early, so the flag speaks of this input alone.
    mbPageTookBack = false;
    if (!mpBook)
    {
        mpBook = QzHudManagement::getNamedElement<ClBookWidget>(ClBookWidget::scType);
        if (!mpBook)
        {
            return mask;
        }
    }
    if (mask & MASK_GOTFOCUS)
    {
        mpBook->onFocus();
        mask &= ~MASK_GOTFOCUS;
    }
    if (mask & MASK_LOSTFOCUS)
    {
        mpBook->onLostFocus();
        mask &= ~MASK_LOSTFOCUS;
    }
    // Back drops the other bits: back pressed together with next section turns no section.
    if (mask & MASK_BACK)
    {
        mask = MASK_BACK;
    }
    InHudElement* const page = mpBook->getCurrentPage();
    if (page && page->getChild())
    {
        ClTriggerDecorator* const decorator = ClTriggerDecorator::findInstance(page->getChild());
        // A highlight updates the pointer and is not passed to the page's decorator. Without a
        // port or cursor the call ends here, leaving select and section bits unhandled.
        if (mask & MASK_HIGHLIGHT)
        {
            const int port = QzHudManagement::getCurrentControllerPort();
            ClCursorWidget* const cursor =
                port < 0 ? nullptr : ClCursorWidget::getCursorForPort(static_cast<unsigned int>(port));
            if (!cursor)
            {
                return mask;
            }
            float x = 0.0f;
            float y = 0.0f;
            ClBookManager::instance().updateScreenPointerPosition(cursor, x, y);
            if (decorator)
            {
                cursor->updateScreenPointerHighlight(page, x, y, static_cast<unsigned int>(cursor->getPort()));
            }
        }
        else if (decorator)
        {
            const int before = mask;
            mask = decorator->trigger(mask);
            // The page took back if the bit was set before its trigger ran and is gone afterwards.
            mbPageTookBack = (before & MASK_BACK) && !(mask & MASK_BACK);
        }
    }
    if (mask & MASK_SELECT)
    {
        mpBook->select();
        // Section and drag bits go too, so one input cannot both select and turn a section.
        mask &= ~(MASK_SELECT | MASK_NEXT_SECTION | MASK_PREV_SECTION | MASK_DRAG_START);
    }
    if (mask & MASK_NEXT_VALUE)
    {
        mpBook->setFocusOnRightPage();
        mask &= ~MASK_NEXT_VALUE;
    }
    if (mask & MASK_PREV_VALUE)
    {
        mpBook->setFocusOnLeftPage();
        mask &= ~MASK_PREV_VALUE;
    }
    if (mask & MASK_NEXT_SECTION)
    {
        mpBook->flipSectionNext();
        mask &= ~MASK_NEXT_SECTION;
    }
    if (mask & MASK_PREV_SECTION)
    {
        mpBook->flipSectionPrev();
        mask &= ~MASK_PREV_SECTION;
    }
    return mask;
}

int ClClosePauseMenuAction::trigger(int mask)
{
    const unsigned int bits = static_cast<unsigned int>(mask) & mMask;
    const ClBookWidget* const book =
        mpSubtree ? ClBookWidget::findInstance(const_cast<InHudElement*>(mpSubtree)) : nullptr;
    if (book && book->mpBookAction && book->mpBookAction->mbPageTookBack)
    {
        return mask;
    }
    if (bits && mpSubtree && QzHudManagement::getElementName(mpSubtree).hasBeenSet())
    {
        ClBookManager::instance().exit();
        mask = static_cast<int>(static_cast<unsigned int>(mask) & ~mMask);
    }
    return mask;
}
