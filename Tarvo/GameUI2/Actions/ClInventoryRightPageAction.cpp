/*
 * Keeps one line of a page selected and moves a single highlight widget onto it. trigger() turns
 * the next and previous bits into scanForward() and scanBackward(), and the pointer's highlighted
 * elements into setHighlightByWidget(). Each successful move ends in setHighlight(), which hangs
 * the widget under the line, tells the page and hands the line's symbol to the book manager. Page,
 * validity and symbols are expected before activate(), because it reads them at once.
 */
#include "Tarvo/GameUI2/Actions/ClInventoryRightPageAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMachine/ClMachine.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"

ClInventoryRightPageAction::ClInventoryRightPageAction()
{
    // Without a selector element the widget stays null; setHighlight() then still reports the line
    // but draws nothing.
    InHudElement* const pointer = ClBookTheme::instance().assembleListSelector(1.0f);
    mpHighlightWidget = pointer ? pointer->getWidget() : nullptr;
    mpHighlightAnchor = QzWidgetBuild::anchor(2.45f, 0.5f, 0.0f, 0.5f);
}

void ClInventoryRightPageAction::setSymbol(int line, SYMBOL description)
{
    if (inRange(line))
    {
        maSymbols[line] = description;
    }
}

void ClInventoryRightPageAction::setTitle(int line, SYMBOL title)
{
    if (inRange(line))
    {
        maTitleSymbols[line] = title;
    }
}

void ClInventoryRightPageAction::setValidity(int line, bool valid)
{
    if (inRange(line))
    {
        mabValid[line] = valid;
    }
}

bool ClInventoryRightPageAction::scanForward()
{
    for (int line = mCurrentIndex + 1; line < scLineCount; ++line)
    {
        if (mabValid[line])
        {
            mCurrentIndex = line;
            return true;
        }
    }
    return false;
}

bool ClInventoryRightPageAction::scanBackward()
{
    for (int line = mCurrentIndex - 1; line >= 0; --line)
    {
        if (mabValid[line])
        {
            mCurrentIndex = line;
            return true;
        }
    }
    return false;
}

void ClInventoryRightPageAction::activate()
{
    mbActive = true;
    // A line that still holds something keeps the selection from the last activation; only
    // otherwise is a later one looked for.
    if (!inRange(mCurrentIndex) || !mabValid[mCurrentIndex])
    {
        scanForward();
    }
    setHighlight(true);
}

void ClInventoryRightPageAction::deactivate()
{
    mbActive = false;
    setHighlight(false);
}

void ClInventoryRightPageAction::setHighlight(bool on)
{
    // One widget serves all lines, so it has to leave its old parent before it is added to
    // another. When switching off, this removal is the whole job.
    if (mpHighlightWidget && mpHighlightWidget->getParent())
    {
        mpHighlightWidget->getParent()->removeChild(mpHighlightWidget);
    }
    // A non-null line also proves that the page is set and the index is in range, which the calls
    // at the end of the method rely on.
    InHudElement* const line = mpPage && inRange(mCurrentIndex) ? mpPage->getHighlightByIndex(mCurrentIndex) : nullptr;
    if (!on || !line)
    {
        return;
    }
    if (mpHighlightWidget)
    {
        mpHighlightWidget->setWidth(line->getWidth());
        mpHighlightWidget->setHeight(line->getHeight());
        line->addChild(mpHighlightWidget, mpHighlightAnchor);
    }
    mpPage->lineChanged(mCurrentIndex);
    ClBookManager::instance().setInventoryDescription(maSymbols[mCurrentIndex]);
}

bool ClInventoryRightPageAction::setHighlightByWidget(InHudElement* element, bool on)
{
    if (!element || !mpPage)
    {
        return false;
    }
    for (int line = 0; line < scLineCount; ++line)
    {
        InHudElement* const candidate = mpPage->getHighlightByIndex(line);
        // Both sides are reduced to their widget, so two different elements over the same widget
        // still match.
        if (candidate && candidate->getWidget() == element->getWidget() && mabValid[line])
        {
            mCurrentIndex = line;
            setHighlight(on);
            return true;
        }
    }
    return false;
}

int ClInventoryRightPageAction::trigger(int mask)
{
    if (!mbActive)
    {
        return mask;
    }
    if (mask & MASK_NEXT)
    {
        // The bit is consumed even when no further line is valid; only a real move plays the
        // sound.
        mask &= ~MASK_NEXT;
        if (scanForward())
        {
            setHighlight(true);
            QzWidgetBuild::playHook("ListScroll");
        }
    }
    if (mask & MASK_PREV)
    {
        mask &= ~MASK_PREV;
        if (scanBackward())
        {
            setHighlight(true);
            QzWidgetBuild::playHook("ListScroll");
        }
    }
    // A negative port means no controller, and must be ruled out before the cast to unsigned.
    const int port = QzHudManagement::getCurrentControllerPort();
    if (ClMachine::supportsScreenPointers() && (mask & MASK_HIGHLIGHT) && port >= 0)
    {
        if (ClCursorWidget* const cursor = ClCursorWidget::getCursorForPort(static_cast<unsigned int>(port)))
        {
            const ClHighlightData& highlights = cursor->getHighlightData();
            for (unsigned int i = 0; i < highlights.getCount(); ++i)
            {
                // The first highlighted element that belongs to a valid line wins. MASK_HIGHLIGHT
                // itself stays in the returned mask.
                if (setHighlightByWidget(highlights.getElement(i), true))
                {
                    break;
                }
            }
        }
    }
    return mask;
}
