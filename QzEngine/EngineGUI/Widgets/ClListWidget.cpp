/*
 * Keeps one child selected and moves the selector from item to item. setNext(), setPrevious() and
 * setSelectedListItem() find the new item and pass it to moveSelectedListItem(), which detaches
 * the selector, changes the selection, attaches it again and tells the listeners. mSelectorType
 * decides whether attaching means adding a child or wrapping a decorator, so it must match the
 * selector held.
 */
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClListWidget::scType("list");

void ClListWidget::attachSelector()
{
    if (!mpSelected || !mpSelector)
    {
        return;
    }
    if (mSelectorType == SELECTOR_WIDGET)
    {
        mpSelected->addChild(mpSelector, mpSelectedAnchor);
    }
    else if (mSelectorType == SELECTOR_DECORATOR)
    {
        QzHudManagement::wrap(mpSelected->getTopLayer(), static_cast<ClDecorator*>(mpSelector));
    }
}

void ClListWidget::detachSelector()
{
    if (!mpSelected || !mpSelector)
    {
        return;
    }
    if (mSelectorType == SELECTOR_WIDGET)
    {
        mpSelected->removeChild(mpSelector);
    }
    else if (mSelectorType == SELECTOR_DECORATOR)
    {
        // Unwrapping may change which element stands for the item, so the selection takes over the
        // one returned.
        mpSelected = QzHudManagement::unwrap(mpSelected->getTopLayer(), static_cast<ClDecorator*>(mpSelector));
    }
}

void ClListWidget::setSelector(InHudElement* selector, InAnchor* anchor)
{
    clearSelector();
    mpSelected = getChildByIndex(0);
    // In an empty list the selector is not kept; it has to be set again once there are items.
    if (!mpSelected)
    {
        return;
    }
    mpSelector = selector;
    mpSelectedAnchor = anchor;
    mSelectorType = anchor ? SELECTOR_WIDGET : SELECTOR_DECORATOR;
    attachSelector();
}

void ClListWidget::clearSelector()
{
    if (mpSelected && mpSelector)
    {
        detachSelector();
        mpSelected = nullptr;
        mpSelector = nullptr;
    }
}

void ClListWidget::moveSelectedListItem(InHudElement* item)
{
    if (item == mpSelected)
    {
        return;
    }
    // Detaching works on mpSelected, so it has to come before the selection changes.
    detachSelector();
    mpSelected = item;
    attachSelector();
    if (mpSelector)
    {
        mpSelector->resetLayout();
    }
    mSelectionChangeListeners.notify();
}

void ClListWidget::setNext()
{
    InHudElement* next = getNext();
    if (next && getListSize() >= 2)
    {
        moveSelectedListItem(next);
    }
}

void ClListWidget::setPrevious()
{
    InHudElement* previous = getPrevious();
    if (previous && getListSize() >= 2)
    {
        moveSelectedListItem(previous);
    }
}

int ClListWidget::getListSize() const
{
    return int(getChildCount());
}

InHudElement* ClListWidget::getByRelativeIndex(int offset) const
{
    const int size = getListSize();
    if (size <= 0)
    {
        return nullptr;
    }
    int index = selectedIndex() + offset;
    // In C++ the remainder of a negative number is not positive, so the index is raised first: 3
    // items, item 0 selected, offset -1 gives -1, then 2, the last item.
    while (index < 0)
    {
        index += size;
    }
    return const_cast<ClListWidget*>(this)->getChildByIndex(unsigned(index % size));
}

bool ClListWidget::setSelectedListItem(InHudElement* element)
{
    const ClWidget* widget = element ? element->getWidget() : nullptr;
    if (!widget)
    {
        return false;
    }
    if (isSelectedWidget(widget))
    {
        return true;
    }
    const int size = getListSize();
    for (int i = 0; i < size; ++i)
    {
        InHudElement* child = getChildByIndex(unsigned(i));
        // Widgets are compared, not elements, so an item is found even when the caller holds
        // another layer of its decorator chain.
        if (child && child->getWidget() == widget)
        {
            moveSelectedListItem(child);
            return true;
        }
    }
    return false;
}

InHudElement* ClListWidget::getLastVisibleListItem()
{
    const int size = getListSize();
    return size > 0 ? getChildByIndex(unsigned(size - 1)) : nullptr;
}
