/*
 * Keeps a tree of widgets in singly linked child lists and works out their display rectangles on
 * demand. A read of a resolved value checks its cache flag and, when that is clear, runs the
 * compute step on the top layer, which may pull the parent's size and so climb the tree. Changes
 * to size or anchor clear the flags of the widget, its ancestors and its subtree. Resets compute
 * nothing themselves, so several setters in a row cost one computation at the next read.
 */
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

#include "QzEngine/EngineGUI/Anchors/InAnchor.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClResetLayoutVisitor.h"

namespace
{
// Links join bare widgets, but callers are handed the top layer, so that their calls pass through
// whatever decorates the widget.
InHudElement* topOf(ClWidget* widget)
{
    return widget ? widget->getTopLayer() : nullptr;
}
} // namespace

bool ClWidget::isVisible() const
{
    return mVisible && (!mpParent || mpParent->isVisible());
}

void ClWidget::tick(float machineDt, float gameDt)
{
    if (mpAnchor)
    {
        mpAnchor->tick(machineDt, gameDt);
    }
}

const InHudElement* ClWidget::getParent() const
{
    return topOf(mpParent);
}

InHudElement* ClWidget::getParent()
{
    return topOf(mpParent);
}

const InHudElement* ClWidget::getChild() const
{
    return topOf(mpChild);
}

InHudElement* ClWidget::getChild()
{
    return topOf(mpChild);
}

InHudElement* ClWidget::getChildByIndex(unsigned int index)
{
    ClWidget* child = mpChild;
    for (unsigned int i = 0; child && i < index; ++i)
    {
        child = child->mpSibling;
    }
    return topOf(child);
}

const InHudElement* ClWidget::getChildByIndex(unsigned int index) const
{
    return const_cast<ClWidget*>(this)->getChildByIndex(index);
}

const InHudElement* ClWidget::getSibling() const
{
    return topOf(mpSibling);
}

InHudElement* ClWidget::getSibling()
{
    return topOf(mpSibling);
}

void ClWidget::setSibling(InHudElement* sibling)
{
    mpSibling = QzWidgetOf(sibling);
}

void ClWidget::setParent(InHudElement* parent)
{
    mpParent = QzWidgetOf(parent);
}

unsigned int ClWidget::getChildCount() const
{
    unsigned int count = 0;
    for (const ClWidget* child = mpChild; child; child = child->mpSibling)
    {
        ++count;
    }
    return count;
}

int ClWidget::getChildIndex(const InHudElement* element) const
{
    const ClWidget* widget = QzWidgetOf(element);
    int index = 0;
    for (const ClWidget* child = mpChild; widget && child; child = child->mpSibling, ++index)
    {
        if (child == widget)
        {
            return index;
        }
    }
    return -1;
}

int ClWidget::unlink(const ClWidget* widget)
{
    int index = 0;
    // link points at the pointer that leads to the current child, first mpChild and then a sibling
    // field, so the first child is taken out in the same way as a later one. The parent link stays
    // as it was; the callers deal with it.
    for (ClWidget** link = &mpChild; widget && *link; link = &(*link)->mpSibling, ++index)
    {
        if (*link == widget)
        {
            *link = widget->mpSibling;
            const_cast<ClWidget*>(widget)->mpSibling = nullptr;
            return index;
        }
    }
    return -1;
}

void ClWidget::addChild(InHudElement* element, InAnchor* anchor)
{
    ClWidget* widget = QzWidgetOf(element);
    if (!widget || widget == this)
    {
        return;
    }
    // One parent at a time: a child left in an old parent's list would share
    // its sibling link between two lists.
    (widget->mpParent ? widget->mpParent : this)->removeChild(widget);
    widget->setAnchor(anchor);
    widget->mpParent = this;
    ClWidget** link = &mpChild;
    while (*link)
    {
        link = &(*link)->mpSibling;
    }
    *link = widget;
}

int ClWidget::insertChild(int index, InHudElement* element)
{
    ClWidget* widget = QzWidgetOf(element);
    if (!widget || widget == this)
    {
        return -1;
    }
    // Linked twice, the child list would turn into a loop.
    if (widget->mpParent && widget->mpParent != this)
    {
        widget->mpParent->removeChild(widget);
    }
    unlink(widget);
    int position = 0;
    ClWidget** link = &mpChild;
    // The count starts after the widget was taken out. With children A, B, C, inserting A at 2
    // passes B and C and yields B, C, A and position 2. An index of zero or less puts it first,
    // one past the end puts it last.
    while (*link && position < index)
    {
        link = &(*link)->mpSibling;
        ++position;
    }
    widget->mpSibling = *link;
    *link = widget;
    widget->mpParent = this;
    // Must follow the parent link, since the reset climbs from mpParent: done earlier, the new
    // ancestors would keep stale layouts.
    widget->resetLayout();
    return position;
}

int ClWidget::removeChild(InHudElement* element)
{
    ClWidget* const widget = QzWidgetOf(element);
    const int index = unlink(widget);
    if (index >= 0)
    {
        // Out of the tree it has no parent: a second deactivation finds
        // nothing to undo, and nothing walks up into a parent that may be gone.
        widget->mpParent = nullptr;
        resetLayout();
    }
    return index;
}

const InHudElement* ClWidget::getElement(const ClHashedString& type) const
{
    return getElementType().getSymbol() == type.getSymbol() ? this : nullptr;
}

InHudElement* ClWidget::getElement(const ClHashedString& type)
{
    return getElementType().getSymbol() == type.getSymbol() ? this : nullptr;
}

float ClWidget::getResolvedWidth() const
{
    resolveSize();
    return mResolvedWidth;
}

float ClWidget::getResolvedHeight() const
{
    resolveSize();
    return mResolvedHeight;
}

float ClWidget::getResolvedXPos() const
{
    resolvePosition();
    return mResolvedXPos;
}

float ClWidget::getResolvedYPos() const
{
    resolvePosition();
    return mResolvedYPos;
}

void ClWidget::setResolvedSize(float width, float height)
{
    mResolvedWidth = width;
    mResolvedHeight = height;
    mSizeSet = true;
    // A position may depend on the size, as the centred one does, so it is worked out again after
    // a new size.
    mPositionSet = false;
}

void ClWidget::setResolvedPosition(float x, float y)
{
    mResolvedXPos = x;
    mResolvedYPos = y;
    mPositionSet = true;
}

void ClWidget::resetPosition()
{
    mPositionSet = false;
    resetDependantLayout();
}

void ClWidget::resetSize()
{
    mSizeSet = false;
    resetDependantLayout();
}

void ClWidget::resetLayout()
{
    mPositionSet = false;
    mSizeSet = false;
    resetDependantLayout();
}

void ClWidget::resetDependantLayout()
{
    for (ClWidget* parent = mpParent; parent; parent = parent->mpParent)
    {
        parent->clearLayoutFlags();
    }
    if (mpChild)
    {
        ClResetLayoutVisitor reset;
        QzHudManagement::visitSubtree(&reset, mpTopLayer);
    }
}

void ClWidget::setWidth(float width)
{
    // The test is written so that NaN fails it too and becomes 0. There is no upper limit: 1.5 is
    // one and a half times the parent.
    mWidth = width > 0.0f ? width : 0.0f;
    resetLayout();
}

void ClWidget::setHeight(float height)
{
    mHeight = height > 0.0f ? height : 0.0f;
    resetLayout();
}

void ClWidget::setAnchor(InAnchor* anchor)
{
    mpAnchor = anchor;
    resetLayout();
}

void ClWidget::computePosition()
{
    // Marked before the work: an anchor that asks this widget for its position during the
    // computation then reads the stored value instead of starting the computation again without
    // end.
    mPositionSet = true;
    if (mpAnchor)
    {
        mResolvedXPos = mpAnchor->getResolvedXPos(mpParent, this);
        mResolvedYPos = mpAnchor->getResolvedYPos(mpParent, this);
        return;
    }
    // Without an anchor the parent plays no part: on a display 1280 wide, a widget 400 wide lands
    // at 640 - 200 = 440.
    mResolvedXPos = 0.5f * QzHudDisplay::getDisplayWidth() - 0.5f * getResolvedWidth();
    mResolvedYPos = 0.5f * QzHudDisplay::getDisplayHeight() - 0.5f * getResolvedHeight();
}

void ClWidget::computeSize()
{
    mSizeSet = true;
    // The parent's getter resolves the parent first if needed; a root takes the display instead.
    // Width 0.5 in a parent 800 wide gives 400.
    mResolvedWidth = getWidth() * (mpParent ? mpParent->getResolvedWidth() : QzHudDisplay::getDisplayWidth());
    mResolvedHeight = getHeight() * (mpParent ? mpParent->getResolvedHeight() : QzHudDisplay::getDisplayHeight());
}

void ClWidget::resolvePosition() const
{
    if (!mPositionSet)
    {
        // The layout cache is filled on first read, also from const queries.
        mpTopLayer->computePosition();
    }
}

void ClWidget::resolveSize() const
{
    if (!mSizeSet)
    {
        mpTopLayer->computeSize();
    }
}

void ClWidget::shallowCopy(const ClWidget& other)
{
    // Resolved values travel with their flags, so a copy of a laid out widget answers without
    // computing until something resets it.
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mResolvedWidth = other.mResolvedWidth;
    mResolvedHeight = other.mResolvedHeight;
    mResolvedXPos = other.mResolvedXPos;
    mResolvedYPos = other.mResolvedYPos;
    mPositionSet = other.mPositionSet;
    mSizeSet = other.mSizeSet;
    mVisible = other.mVisible;
}
