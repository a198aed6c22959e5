/*
 * Ties screen pointers to cursor widgets and tracks which highlightable elements lie under each
 * pointer. registerCursorWidget finds the named cursor, initializes it and enters it in a static
 * list that the port lookups search. updateScreenPointerHighlight walks a subtree with a visitor,
 * which tests the rectangle of each visible element and hands the hits to the cursor's
 * ClHighlightData; the entries from a given index on then get the highlight trigger. The list
 * holds raw pointers packed into its first smNumScreenPointers slots, so a cursor has to leave it
 * before it is destroyed.
 */
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"

#include "QzEngine/EngineGUI/ClHudElementFactory.h"
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClCursorWidget::scType("cursor");
ClCursorWidget* ClCursorWidget::smCursorList[scMaxCursors] = {};
unsigned int ClCursorWidget::smNumScreenPointers = 0;

// An element at 0.25 with width 0.5 holds x from 0.25 to 0.75 inclusive, so two neighbours sharing
// an edge both contain a point on it.
bool QzElementContains(const InHudElement* element, float x, float y)
{
    const float left = element->getResolvedXPos();
    const float top = element->getResolvedYPos();
    return left <= x && x <= left + element->getResolvedWidth() && top <= y && y <= top + element->getResolvedHeight();
}

bool ClHighlightData::contains(const InHudElement* element) const
{
    for (unsigned int i = 0; i < mNumHighlightedElements; ++i)
    {
        if (mHighlightedElements[i] == element)
        {
            return true;
        }
    }
    return false;
}

// The triggers go out first, while the entries can still be read. The last pointer position is
// kept, so a later update can look there again.
void ClHighlightData::clearHighlightedElements(bool notify)
{
    for (unsigned int i = 0; notify && i < mNumHighlightedElements; ++i)
    {
        ClTriggerDecorator::triggerElement(mHighlightedElements[i], MASK_UNHIGHLIGHT);
    }
    for (InHudElement*& element : mHighlightedElements)
    {
        element = nullptr;
    }
    mNumHighlightedElements = 0;
}

bool ClHighlightData::addHighlightedElement(InHudElement* element)
{
    if (!element || mNumHighlightedElements >= scMaxElements || contains(element))
    {
        return false;
    }
    // The flag comes from the trigger decorator found from the element's top layer; an element
    // without one is refused and takes up no slot.
    const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(element->getTopLayer());
    if (!trigger || (trigger->getFlags() & ClTriggerDecorator::scFlagHighlightable) == 0)
    {
        return false;
    }
    mHighlightedElements[mNumHighlightedElements++] = element;
    return true;
}

void ClHighlightVisitor::initialize(ClCursorWidget* cursor, float x, float y)
{
    mpCursor = cursor;
    mX = x;
    mY = y;
    mTested = 0;
}

void ClHighlightVisitor::visit(InHudElement* element)
{
    if (!mpCursor || !element->isVisible())
    {
        return;
    }
    // Counts the visible elements looked at, whether hit or not.
    ++mTested;
    if (QzElementContains(element, mX, mY))
    {
        mpCursor->getHighlightData().addHighlightedElement(element);
    }
}

ClCursorWidget::~ClCursorWidget()
{
    unregisterCursorWidget(this);
}

bool ClCursorWidget::registerCursorWidget(const ClHashedString& name, unsigned int port,
                                          const InScreenPointer* pointer, int pfxType)
{
    if (!name.hasBeenSet() || smNumScreenPointers >= scMaxCursors)
    {
        return false;
    }
    InHudElement* element = QzHudManagement::getUntypedNamedElement(name);
    ClCursorWidget* cursor = element ? findInstance(element) : nullptr;
    if (!cursor)
    {
        return false;
    }
    // Initialized before it is listed, so that a lookup by port finds the port already set.
    cursor->initialize(name, port, pointer, pfxType);
    smCursorList[smNumScreenPointers++] = cursor;
    return true;
}

bool ClCursorWidget::unregisterCursorWidget(ClCursorWidget* cursor)
{
    if (!cursor || smNumScreenPointers == 0)
    {
        return false;
    }
    for (unsigned int i = 0; i < smNumScreenPointers; ++i)
    {
        if (smCursorList[i] != cursor)
        {
            continue;
        }
        // Later cursors move down to keep the list packed: removing slot 1 of three moves slot 2
        // into it, then clears slot 2.
        for (unsigned int j = i + 1; j < smNumScreenPointers; ++j)
        {
            smCursorList[j - 1] = smCursorList[j];
        }
        smCursorList[--smNumScreenPointers] = nullptr;
        break;
    }
    return true;
}

ClCursorWidget* ClCursorWidget::getCursorForPort(unsigned int port)
{
    for (unsigned int i = 0; i < smNumScreenPointers; ++i)
    {
        if (smCursorList[i]->mPort == int(port))
        {
            return smCursorList[i];
        }
    }
    return nullptr;
}

ClCursorWidget* ClCursorWidget::getCurrentCursor()
{
    const int port = QzHudManagement::getCurrentControllerPort();
    // A negative port is stopped here because -1, cast to unsigned and back, would equal the mPort
    // of a cursor that has no port yet.
    return port >= 0 ? getCursorForPort(unsigned(port)) : nullptr;
}

void ClCursorWidget::hostReset()
{
    for (ClCursorWidget*& cursor : smCursorList)
    {
        cursor = nullptr;
    }
    smNumScreenPointers = 0;
}

bool ClCursorWidget::initialize(const ClHashedString& name, unsigned int port, const InScreenPointer* pointer,
                                int pfxType)
{
    mCursorName = name;
    mPort = int(port);
    mHighlightData.initialize();
    setWidth(0.015f);
    setHeight(0.02f);
    mAnchor.setScreenPointer(pointer);
    mAnchor.setChildXPos(-0.2f);
    mAnchor.setChildYPos(0.0f);
    setAnchor(&mAnchor);
    mPfxID = pfxType;
    // Made once: initializing the cursor again keeps the decorator it already has.
    if (pfxType > 0 && !mpParticleDecorator)
    {
        ClHudElementFactory* factory = ClHudElementFactory::instance();
        InHudElement* made = factory ? factory->createPfxDecorator(this) : nullptr;
        mpParticleDecorator = made ? ClPfxDecorator::findInstance(made) : nullptr;
        if (mpParticleDecorator)
        {
            mpParticleDecorator->setPrePfxType(unsigned(pfxType));
            mpParticleDecorator->setAlwaysAnimate(true);
        }
    }
    QzHudManagement::activateElementSubtree(name, QzHudManagement::PRIORITY_CRITICAL);
    // show returns early when the state does not change, so the flag is first forced to true; the
    // call then really hides the cursor and deactivates its decorator.
    mIsVisible = true;
    show(false);
    return true;
}

void ClCursorWidget::show(bool visible)
{
    if (visible == mIsVisible)
    {
        return;
    }
    mIsVisible = visible;
    setVisible(visible);
    if (mpParticleDecorator)
    {
        visible ? mpParticleDecorator->activate() : mpParticleDecorator->deactivate();
    }
}

void ClCursorWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    // The results are dropped: these calls have the layout resolved before the corner vertex is
    // read below.
    getResolvedWidth();
    getResolvedXPos();
    // Partly off the left or top edge, the cursor is not drawn.
    if (getVertex(0).mX >= 0.0f && getVertex(0).mY >= 0.0f)
    {
        ClImageWidget::draw();
    }
}

void ClCursorWidget::destruct()
{
    // An unset name marks a cursor that was not initialized or is already destructed, so a second
    // call does nothing.
    if (mCursorName.hasBeenSet())
    {
        unregisterCursorWidget(this);
        mCursorName = ClHashedString();
    }
}

// The decorator, the anchor and the shown flag stay this widget's own, and copying does not enter
// it in the cursor list.
void ClCursorWidget::shallowCopy(const ClCursorWidget& other)
{
    ClImageWidget::shallowCopy(other);
    mPort = other.mPort;
    mCursorName = other.mCursorName;
    mHighlightData.copy(other.mHighlightData);
}

void ClCursorWidget::updateScreenPointerHighlight(InHudElement* root)
{
    updateScreenPointerHighlight(root, mHighlightData.getLastX(), mHighlightData.getLastY(),
                                 mHighlightData.getCount());
}

// The position is used for this walk only; storing it with setLastPosition is left to the caller.
void ClCursorWidget::updateScreenPointerHighlight(InHudElement* root, float x, float y, unsigned int first)
{
    ClHighlightVisitor visitor;
    visitor.initialize(this, x, y);
    QzHudManagement::visitSubtree(&visitor, root);
    // With three entries held and `first` 3, a walk that adds two triggers entries 3 and 4. The
    // count is read again on each pass, so a trigger that empties the list also ends the loop.
    for (unsigned int i = first; i < mHighlightData.getCount(); ++i)
    {
        ClTriggerDecorator::triggerElement(mHighlightData.getElement(i), MASK_HIGHLIGHT);
    }
}
