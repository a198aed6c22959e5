/*
 * Passes element calls down a chain of decorators until the widget at its end answers them. Only
 * the type lookup can stop earlier, at the first layer whose type matches. Wrapping a component
 * also reports this decorator as the chain's top layer, so chains are built from the widget
 * outwards. Derived decorators override a few calls and use these versions to reach the rest of
 * the chain.
 */
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// While the base is being constructed, the virtual call reaches this class's wrapComponent and not
// an override. A derived class that adds work to wrapping has to repeat it in its own constructor,
// as ClScaleDecorator does.
ClDecorator::ClDecorator(InHudElement* wrapped)
{
    wrapComponent(wrapped);
}

// The top layer is handed down through the wrapped chain to the widget, and the last call wins.
// With D1 wrapped around a widget and then D2 around D1, the widget ends with D2. A previously
// wrapped element is not told that it was replaced.
void ClDecorator::wrapComponent(InHudElement* wrapped)
{
    mpWrappedComponent = wrapped;
    if (wrapped)
    {
        wrapped->setTopLayer(this);
    }
}

// The outermost match wins, so when two layers share a type the inner one is reached only by
// asking from below the outer one.
const InHudElement* ClDecorator::getElement(const ClHashedString& type) const
{
    if (getElementType().getSymbol() == type.getSymbol())
    {
        return this;
    }
    // In a const method the member still points to a non-const element, so the cast is what
    // selects the const overload.
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getElement(type) : nullptr;
}

InHudElement* ClDecorator::getElement(const ClHashedString& type)
{
    if (getElementType().getSymbol() == type.getSymbol())
    {
        return this;
    }
    return mpWrappedComponent ? mpWrappedComponent->getElement(type) : nullptr;
}

void ClDecorator::activate()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->activate();
    }
}

void ClDecorator::deactivate()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->deactivate();
    }
}

// Nothing is deleted here and the pointer stays set, so later calls still reach the wrapped
// element.
void ClDecorator::destruct()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->destruct();
    }
}

// With nothing wrapped the answer is false, so derived drawing that tests it, such as the outline,
// is skipped too.
bool ClDecorator::isVisible() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->isVisible() : false;
}

void ClDecorator::draw() const
{
    if (mpWrappedComponent)
    {
        static_cast<const InHudElement*>(mpWrappedComponent)->draw();
    }
}

// Both time steps go down unchanged, and each layer picks the one it needs. An override that does
// not call this stops the ticks for everything below it.
void ClDecorator::tick(float machineDt, float gameDt)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->tick(machineDt, gameDt);
    }
}

// A layer that pushes state of its own, like the scissor of ClScrollDecorator, has to take it off
// again in popDrawState.
void ClDecorator::pushDrawState()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->pushDrawState();
    }
}

void ClDecorator::popDrawState()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->popDrawState();
    }
}

// This is the size as it was set, not the laid-out one. ClScrollDecorator, for example, multiplies
// it by the parent's resolved width: 0.5 under a parent 800 wide gives 400.
float ClDecorator::getWidth() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getWidth() : 0.0f;
}

float ClDecorator::getHeight() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getHeight() : 0.0f;
}

const InAnchor* ClDecorator::getAnchor() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getAnchor() : nullptr;
}

InAnchor* ClDecorator::getAnchor()
{
    return mpWrappedComponent ? mpWrappedComponent->getAnchor() : nullptr;
}

const InHudElement* ClDecorator::getParent() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getParent() : nullptr;
}

InHudElement* ClDecorator::getParent()
{
    return mpWrappedComponent ? mpWrappedComponent->getParent() : nullptr;
}

const InHudElement* ClDecorator::getChild() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getChild() : nullptr;
}

InHudElement* ClDecorator::getChild()
{
    return mpWrappedComponent ? mpWrappedComponent->getChild() : nullptr;
}

InHudElement* ClDecorator::getChildByIndex(unsigned int index)
{
    return mpWrappedComponent ? mpWrappedComponent->getChildByIndex(index) : nullptr;
}

const InHudElement* ClDecorator::getChildByIndex(unsigned int index) const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getChildByIndex(index) : nullptr;
}

const InHudElement* ClDecorator::getSibling() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getSibling() : nullptr;
}

InHudElement* ClDecorator::getSibling()
{
    return mpWrappedComponent ? mpWrappedComponent->getSibling() : nullptr;
}

void ClDecorator::setSibling(InHudElement* sibling)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setSibling(sibling);
    }
}

unsigned int ClDecorator::getChildCount() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getChildCount() : 0;
}

int ClDecorator::getChildIndex(const InHudElement* child) const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getChildIndex(child) : 0;
}

// With nothing wrapped the child and its anchor are not linked anywhere and the caller gets no
// sign of it, so wrap a component before adding children.
void ClDecorator::addChild(InHudElement* child, InAnchor* anchor)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->addChild(child, anchor);
    }
}

int ClDecorator::insertChild(int index, InHudElement* child)
{
    return mpWrappedComponent ? mpWrappedComponent->insertChild(index, child) : -1;
}

int ClDecorator::removeChild(InHudElement* child)
{
    return mpWrappedComponent ? mpWrappedComponent->removeChild(child) : -1;
}

// The call runs down the chain until an element answers for itself; a chain that ends in an empty
// decorator gives null.
const ClWidget* ClDecorator::getWidget() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getWidget() : nullptr;
}

ClWidget* ClDecorator::getWidget()
{
    return mpWrappedComponent ? mpWrappedComponent->getWidget() : nullptr;
}

InHudElement* ClDecorator::getTopLayer() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getTopLayer() : nullptr;
}

void ClDecorator::setTopLayer(InHudElement* top)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setTopLayer(top);
    }
}

// A layer with a rectangle of its own overrides the resolved getters. Layers outside it then see
// that rectangle, because each one asks the next layer and not the widget.
float ClDecorator::getResolvedWidth() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getResolvedWidth() : 0.0f;
}

float ClDecorator::getResolvedHeight() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getResolvedHeight() : 0.0f;
}

float ClDecorator::getResolvedXPos() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getResolvedXPos() : 0.0f;
}

float ClDecorator::getResolvedYPos() const
{
    return mpWrappedComponent ? static_cast<const InHudElement*>(mpWrappedComponent)->getResolvedYPos() : 0.0f;
}

void ClDecorator::setResolvedSize(float width, float height)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setResolvedSize(width, height);
    }
}

void ClDecorator::setResolvedPosition(float x, float y)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setResolvedPosition(x, y);
    }
}

void ClDecorator::setVisible(bool visible)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setVisible(visible);
    }
}

void ClDecorator::resetPosition()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->resetPosition();
    }
}

void ClDecorator::resetSize()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->resetSize();
    }
}

void ClDecorator::resetLayout()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->resetLayout();
    }
}

// A layer may keep the size for itself: ClScrollDecorator takes it as the region's width, so a
// scale decorator around a scroller resizes the region and not the content.
void ClDecorator::setWidth(float width)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setWidth(width);
    }
}

void ClDecorator::setHeight(float height)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setHeight(height);
    }
}

void ClDecorator::setAnchor(InAnchor* anchor)
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->setAnchor(anchor);
    }
}

// ClScrollDecorator replaces this without forwarding, whereas its computeSize forwards first.
void ClDecorator::computePosition()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->computePosition();
    }
}

void ClDecorator::computeSize()
{
    if (mpWrappedComponent)
    {
        mpWrappedComponent->computeSize();
    }
}
