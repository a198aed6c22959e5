/*
 * Shows a window of a longer list through a row of slots, each with a position, an alpha and
 * decorators that slide and fade an item in from another slot. The first and last slots are the
 * edges; the selection rests on those between, and when it would reach an edge, the contents shift
 * by one slot instead. With a data source the same children stay in their slots and are refilled
 * with other rows; without one the children themselves pass from slot to slot. setPositionList()
 * must supply the slots before anything can be shown, and indexChanged() reports the outcome of
 * each step.
 */
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"

#include <algorithm>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClScrollListWidget::scType("scroll_list");

namespace
{
// The type tag is compared before the cast; any other anchor, or none, gives null and its owner is
// left where it is.
ClParentAnchor* parentAnchorOf(InAnchor* anchor)
{
    return anchor && anchor->getAnchorType() == ClParentAnchor::scType ? static_cast<ClParentAnchor*>(anchor)
                                                                        : nullptr;
}

// Takes the decorator off whatever chain it is on.
void takeOff(ClDecorator& decorator)
{
    if (decorator.getWrappedComponent())
    {
        QzHudManagement::unwrap(decorator.getTopLayer(), &decorator);
    }
}
} // namespace

// Start and end coincide, so the slot causes no movement until setItem() supplies another slot as
// the start.
ClScrollListWidget::ClPositionNode::ClPositionNode()
{
    mTrans.setParentStartPos(mX, mY);
    mTrans.setParentEndPos(mX, mY);
    mTrans.setChildStartPos(0.5f, 0.5f);
    mTrans.setChildEndPos(0.5f, 0.5f);
    mTrans.setTotalTime(mTime);
    mTrans.setAnimMode(ClTranslateDecorator::ANIM_EASEIN);
}

void ClScrollListWidget::ClPositionNode::setNode(float childX, float childY, float x, float y, float alpha,
                                                 ClPositionNode* next)
{
    mTrans.setChildStartPos(childX, childY);
    mTrans.setChildEndPos(childX, childY);
    setNode(x, y, alpha, next);
}

void ClScrollListWidget::ClPositionNode::setNode(float x, float y, float alpha, ClPositionNode* next)
{
    mX = x;
    mY = y;
    mAlpha = alpha;
    mpNext = next;
    mTrans.setParentStartPos(x, y);
    mTrans.setParentEndPos(x, y);
    // The fade gets half of mTime, which the constructor gives the slide in full, so an item
    // reaches its alpha halfway along.
    mColor.setAlphaModulation(alpha, mTime * 0.5f);
    mColor.setStartAlpha(alpha);
}

// Puts an item into this slot, in one of three ways. Without a widget the slot is emptied. Without
// `from` the item's own anchor is set to the slot's point, with no decorators and no change of
// visibility. Otherwise the item is shown and slides and fades from `from` to here; passing the
// slot itself as `from` makes it stand still.
void ClScrollListWidget::ClPositionNode::setItem(InHudElement* item, ClPositionNode* from)
{
    ClWidget* widget = item ? item->getWidget() : nullptr;
    if (!widget)
    {
        mpItem = nullptr;
        return;
    }
    if (!from)
    {
        if (ClParentAnchor* anchor = parentAnchorOf(widget->getAnchor()))
        {
            anchor->setParentXPos(mX);
            anchor->setParentYPos(mY);
        }
        mpItem = item;
        return;
    }
    widget->setVisible(true);
    // The widget names the chain: the slot's decorators may be on it already.
    takeOff(mColor);
    takeOff(mTrans);
    QzHudManagement::wrap(widget->getTopLayer(), &mTrans);
    // The top layer is asked for again because the first wrap changed it; the colour ends up
    // outside the translation.
    QzHudManagement::wrap(widget->getTopLayer(), &mColor);
    // Only the start is replaced. The end is still this slot's own point from setNode(), so a slot
    // at y 0.4 given one at y 0.6 moves its item from 0.6 to 0.4.
    mTrans.setParentStartPos(from->mX, from->mY);
    mTrans.resetCurTime();
    mColor.setStartAlpha(from->mAlpha);
    mColor.resetCurTime();
    mpItem = widget->getTopLayer();
}

// Takes the slot's decorators off but keeps the item, now as its undecorated top layer. Callers
// that held the old top layer must read getItem() again. Null means there was no item or no
// translation on a chain.
InHudElement* ClScrollListWidget::ClPositionNode::clear()
{
    if (!mpItem || !mTrans.getWrappedComponent())
    {
        return nullptr;
    }
    ClWidget* widget = mpItem->getWidget();
    takeOff(mColor);
    takeOff(mTrans);
    mpItem = widget ? widget->getTopLayer() : nullptr;
    return mpItem;
}

int ClScrollListScrollInterface::canScroll() const
{
    if (!mpList)
    {
        return SCROLL_NONE;
    }
    int directions = mpList->getDataOffset() >= 0 ? SCROLL_UP : SCROLL_NONE;
    // The last slot's row decides: with 5 slots and offset -1 that is row 3, so a list of 4 can
    // scroll down and a list of 3 cannot.
    if (mpList->getDataOffset() + mpList->getTotalPositions() - 1 < mpList->getListSize())
    {
        directions |= SCROLL_DOWN;
    }
    return directions;
}

void ClScrollListScrollInterface::scroll(eScrollDirection direction)
{
    if (!mpList)
    {
        return;
    }
    // The directions are bits and are tested one by one. Each moves the selection by one; the
    // window follows only when an edge is reached.
    if (direction & SCROLL_UP)
    {
        mpList->setPrevious();
    }
    if (direction & SCROLL_DOWN)
    {
        mpList->setNext();
    }
}

// Slots are reached by pointer arithmetic but counted along their next links, so the nodes must
// lie in one array and be linked in array order. An index outside gives null, which setItem()
// takes as no starting slot.
ClScrollListWidget::ClPositionNode* ClScrollListWidget::slot(int index) const
{
    return index >= 0 && index < mTotalPositions ? mpPositionList + index : nullptr;
}

int ClScrollListWidget::itemCount() const
{
    const int children = int(getChildCount());
    // A widget selector is a child of the list itself and must not count as an item: 7 children
    // with a selector are 6 items.
    return mSelectorType == SELECTOR_WIDGET && mpSelector ? children - 1 : children;
}

int ClScrollListWidget::getListSize() const
{
    return mpDataSource ? int(mpDataSource->getTotal()) : itemCount();
}

// Unlike the base class this does not wrap: null is returned past either end. The base's setNext()
// and setPrevious() come through here too, so they also stop at the ends.
InHudElement* ClScrollListWidget::getByRelativeIndex(int offset) const
{
    const int index = selectedIndex() + offset;
    if (index < 0 || index >= itemCount())
    {
        return nullptr;
    }
    return const_cast<ClScrollListWidget*>(this)->getChildByIndex(unsigned(index));
}

void ClScrollListWidget::setSelector(InHudElement* selector, InAnchor* anchor)
{
    if (anchor)
    {
        clearSelector();
        mSelectorType = SELECTOR_WIDGET;
        mpSelector = selector;
        mpSelectedAnchor = anchor;
        mpSelected = getChildByIndex(0);
        if (selector)
        {
            selector->setVisible(true);
            // The selector hangs on the list, not on the selected item as in the base class, so
            // updateSelectorPosition() can move it by its anchor alone.
            addChild(selector, anchor);
        }
    }
    else
    {
        ClListWidget::setSelector(selector, nullptr);
    }
    notifyContentsChanged(-1);
}

void ClScrollListWidget::clearSelector()
{
    if (mpSelected && mpSelector && mpSelectedAnchor)
    {
        // The base would look for the selector under the selected item, but here it is a child of
        // the list, so it is removed directly.
        removeChild(mpSelector);
        mpSelected = nullptr;
        mpSelector = nullptr;
        mpSelectedAnchor = nullptr;
        return;
    }
    ClListWidget::clearSelector();
}

// Needs a data source; the calls in notifyContentsChanged() and fillSlots() are made only with one
// set.
void ClScrollListWidget::fill(int slotIndex) const
{
    ClPositionNode* node = slot(slotIndex);
    InHudElement* item = node ? node->getItem() : nullptr;
    if (!item)
    {
        return;
    }
    // Only rows that exist: the slots before the first and after the last stay empty.
    const int row = mDataOffset + slotIndex;
    const bool shown = row >= 0 && row < getListSize();
    item->setVisible(shown);
    if (shown)
    {
        mpDataSource->fillItem(item, unsigned(row));
    }
}

void ClScrollListWidget::notifyContentsChanged(int offset)
{
    if (mpDataSource)
    {
        mDataOffset = offset;
        // Slot 0 is the upper edge, so the selection starts at slot 1; with offset -1 that slot
        // shows row 0.
        mSelectedPosition = 1;
        for (int j = 0; j < mTotalPositions; ++j)
        {
            fill(j);
        }
        ClPositionNode* first = slot(1);
        mpSelected = first ? first->getItem() : nullptr;
        updateSelectorPosition();
        return;
    }
    mpSelected = getChildByIndex(0);
    // All children are hidden first, and setItem() shows again those that get a slot. With 5 slots
    // and offset -1, slot 0 stays empty and slots 1 to 4 take children 0 to 3.
    for (InHudElement* child = getChild(); child; child = child->getSibling())
    {
        child->setVisible(false);
    }
    if (mpSelector)
    {
        mpSelector->setVisible(true);
    }
    for (int j = 0; j < mTotalPositions; ++j)
    {
        InHudElement* item = getByRelativeIndex(offset + j);
        slot(j)->setItem(item == mpSelector ? nullptr : item, slot(j));
    }
    updateSelectorPosition();
}

// Moves child and slot together so that they keep naming the same item. Callers check that the
// neighbour exists, since a step past the end would leave nothing selected.
void ClScrollListWidget::selectChild(int offset)
{
    mpSelected = getByRelativeIndex(offset);
    mSelectedPosition += offset;
}

void ClScrollListWidget::fillSlots(ClPositionNode* (*from)(ClScrollListWidget&, int))
{
    for (int j = 0; j < mTotalPositions; ++j)
    {
        fill(j);
        ClPositionNode* node = slot(j);
        // The item stays in its slot with new data; starting it at the neighbouring slot makes the
        // rows appear to move by one.
        node->setItem(node->getItem(), from(*this, j));
    }
}

void ClScrollListWidget::setNext()
{
    if (mpDataSource)
    {
        const int children = itemCount();
        const int selected = selectedIndex();
        InHudElement* next = getByRelativeIndex(1);
        // This counts on slot 1's item being child 0 and on the last two children serving the edge
        // slots. With 5 children the selection moves over children 0 to 2, then the rows move
        // instead.
        if (selected < children - 3 && selected < getListSize() - 1)
        {
            if (next && next != mpSelector)
            {
                selectChild(1);
                updateSelectorPosition();
            }
        }
        else if (mDataOffset + selected + 2 < getListSize())
        {
            ++mDataOffset;
            fillSlots([](ClScrollListWidget& list, int j) { return list.slot(j + 1); });
        }
    }
    else if (mSelectorType == SELECTOR_WIDGET)
    {
        InHudElement* next = getByRelativeIndex(1);
        if (next && next != mpSelector)
        {
            selectChild(1);
            // The selection has stepped into the lower edge slot. With 5 slots, position 4 goes
            // back to 3, and each item takes the slot above its old one.
            if (mSelectedPosition >= mTotalPositions - 1)
            {
                mSelectedPosition = mTotalPositions - 2;
                ++mDataOffset;
                if (ClPositionNode* leaving = slot(0); leaving && leaving->getItem())
                {
                    // The item of slot 0 gets no slot in the new arrangement, so nothing later
                    // would hide it.
                    leaving->getItem()->setVisible(false);
                }
                // All slots let go before any is filled again, or an item could carry the
                // decorators of its old and its new slot at once.
                clearPositionNodes();
                if (ClPositionNode* last = slot(mTotalPositions - 1); last && last->getItem())
                {
                    // The selected item was in the last slot, and clearing may have changed its
                    // top layer, so it is read again before indexes are counted from it.
                    mpSelected = last->getItem();
                }
                for (int j = 0; j < mTotalPositions; ++j)
                {
                    InHudElement* item = getByRelativeIndex(j - mSelectedPosition);
                    slot(j)->setItem(item == mpSelector ? nullptr : item, slot(j + 1));
                }
            }
        }
        updateSelectorPosition();
    }
    else
    {
        ClListWidget::setNext();
        updateSelectorPosition();
    }
    indexChanged();
}

void ClScrollListWidget::setPrevious()
{
    if (mpDataSource)
    {
        if (selectedIndex() < 1)
        {
            // The offset goes no lower than -1, where slot 0 is before the first row and slot 1
            // shows row 0.
            if (mDataOffset >= 0)
            {
                --mDataOffset;
                fillSlots([](ClScrollListWidget& list, int j) { return list.slot(j - 1); });
            }
        }
        else
        {
            selectChild(-1);
            updateSelectorPosition();
        }
    }
    else if (mSelectorType == SELECTOR_WIDGET)
    {
        if (getByRelativeIndex(-1))
        {
            selectChild(-1);
            // The mirror of setNext(): the selection has stepped into slot 0, so it returns to
            // slot 1 and each item slides in from the slot above.
            if (mSelectedPosition < 1)
            {
                mSelectedPosition = 1;
                --mDataOffset;
                clearPositionNodes();
                if (ClPositionNode* first = slot(0); first && first->getItem())
                {
                    mpSelected = first->getItem();
                }
                for (int j = 0; j < mTotalPositions; ++j)
                {
                    InHudElement* item = getByRelativeIndex(j - 1);
                    slot(j)->setItem(item == mpSelector ? nullptr : item, slot(j - 1));
                }
                // Counted from the new selection, this is the item that was in the last slot; it
                // has no slot now and is hidden.
                InHudElement* beyond = getByRelativeIndex(mTotalPositions - 1);
                if (beyond && beyond != mpSelector)
                {
                    beyond->setVisible(false);
                }
            }
        }
        updateSelectorPosition();
    }
    else
    {
        ClListWidget::setPrevious();
        updateSelectorPosition();
    }
    indexChanged();
}

// Runs after each setNext() and setPrevious(), even when the selection could not move, so
// listeners may hear the same index twice.
void ClScrollListWidget::indexChanged()
{
    const int index = getSelectedIndex();
    mIndexChangedListeners.notify(index);
    if (mpControlledValue)
    {
        mpControlledValue->set(index);
    }
}

// Goes there step by step, because only setNext() and setPrevious() keep selection, slots and
// offset in agreement. The target is clamped: index 9 in a list of 4 becomes 3, and an empty list
// gives 0. Listeners hear each step and then the final index once more.
void ClScrollListWidget::setSelectedByIndex(int index)
{
    const int target = std::clamp(index, 0, std::max(0, getListSize() - 1));
    for (int before = getSelectedIndex(); before < target; before = getSelectedIndex())
    {
        setNext();
        // A step that changes nothing would repeat for ever, so the loop gives up there.
        if (getSelectedIndex() == before)
        {
            break;
        }
    }
    for (int before = getSelectedIndex(); before > target; before = getSelectedIndex())
    {
        setPrevious();
        if (getSelectedIndex() == before)
        {
            break;
        }
    }
    mIndexChangedListeners.notify(getSelectedIndex());
}

void ClScrollListWidget::setControlledValue(InControlledValue<int>* value)
{
    mpControlledValue = value;
    if (value)
    {
        // The value is read before the steps begin, since each of them writes its own index back
        // to it.
        setSelectedByIndex(value->get());
    }
}

void ClScrollListWidget::activate()
{
    ClListWidget::activate();
    if (mpControlledValue)
    {
        // The value may have been changed elsewhere in the meantime, so the selection is brought
        // back in line with it.
        setSelectedByIndex(mpControlledValue->get());
    }
}

void ClScrollListWidget::setDataSource(InDataSource* source)
{
    // Null is ignored, so a data source once set can be replaced but not removed here.
    if (!source)
    {
        return;
    }
    mpDataSource = source;
    notifyContentsChanged(-1);
}

void ClScrollListWidget::setPositionList(ClPositionNode* first)
{
    mpPositionList = first;
    mTotalPositions = 0;
    for (ClPositionNode* node = first; node; node = node->getNext())
    {
        ++mTotalPositions;
    }
}

void ClScrollListWidget::clearPositionNodes()
{
    for (int j = 0; j < mTotalPositions; ++j)
    {
        slot(j)->clear();
    }
}

// Searches only the slots between the edges and never scrolls, so an item outside the window gives
// false.
bool ClScrollListWidget::setSelectedListItem(InHudElement* element)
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
    // With 5 slots and 2 items the end is 3, so slots 1 and 2 are searched.
    const int end = std::min(mTotalPositions - 1, getListSize() + 1);
    for (int j = 1; j < end; ++j)
    {
        InHudElement* item = slot(j)->getItem();
        if (item && item->getWidget() == widget)
        {
            mpSelected = item;
            mSelectedPosition = j;
            updateSelectorPosition();
            indexChanged();
            return true;
        }
    }
    return false;
}

// Goes down from slot 1 to the last slot before an empty one. Items in slots 1 and 2 give slot
// 2's; if no gap is found, the last slot's item is returned, and without slots null.
InHudElement* ClScrollListWidget::getLastVisibleListItem()
{
    int j = 1;
    for (; j < mTotalPositions - 1; ++j)
    {
        ClPositionNode* next = slot(j + 1);
        if (!next || !next->getItem())
        {
            return slot(j)->getItem();
        }
    }
    ClPositionNode* reached = slot(j);
    return reached ? reached->getItem() : nullptr;
}

// Moves a widget selector to the selected slot through its anchor. A decorator selector has no
// anchor here and already follows its item.
void ClScrollListWidget::updateSelectorPosition()
{
    ClParentAnchor* anchor = parentAnchorOf(mpSelectedAnchor);
    ClPositionNode* selected = slot(mSelectedPosition);
    if (!anchor || !selected)
    {
        return;
    }
    float x = selected->getX();
    if (mSelectorPositionMode == SELECTOR_POSITION_MODE_CONTENT && selected->getItem())
    {
        const float listWidth = getResolvedWidth();
        // A list without width gets 2, which fails the test below and keeps the slot's own x.
        const float ratio = listWidth > 0.0f ? selected->getItem()->getResolvedWidth() / listWidth : 2.0f;
        if (ratio <= 1.0f)
        {
            // Finds a point along an item centred in the list: an item 100 wide in a list of 400
            // has ratio 0.25, so offset 0 gives its left edge at 0.375 and offset 1 its right edge
            // at 0.625.
            x = 0.5f - 0.5f * ratio + mSelectorPositionXOffset * ratio;
        }
    }
    anchor->setParentXPos(x);
    anchor->setParentYPos(selected->getY());
    if (mpSelector)
    {
        mpSelector->resetPosition();
    }
}
