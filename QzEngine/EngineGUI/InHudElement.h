#pragma once
#include "QzMath/ClHashedString.h"

class InAnchor;

// One element of the HUD tree: a widget, or a decorator around one. Tree
// queries answer with top layers (the outermost decorator of a chain), so a
// walk always meets every behaviour of the chain.
class InHudElement
{
public:
    virtual ~InHudElement() = default;
    // Run over whole subtrees when they enter or leave a layer, and when the
    // named subtree's manager is destroyed.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void destruct() = 0;
    virtual bool isVisible() const = 0;
    virtual void draw() const = 0;
    // Machine and game delta seconds.
    virtual void tick(float machineDt, float gameDt) = 0;
    virtual void pushDrawState() = 0;
    virtual void popDrawState() = 0;
    virtual float getWidth() const = 0;
    virtual float getHeight() const = 0;
    virtual const InAnchor* getAnchor() const = 0;
    virtual InAnchor* getAnchor() = 0;
    virtual const InHudElement* getParent() const = 0;
    virtual InHudElement* getParent() = 0;
    virtual const InHudElement* getChild() const = 0;
    virtual InHudElement* getChild() = 0;
    virtual InHudElement* getChildByIndex(unsigned int index) = 0;
    virtual const InHudElement* getChildByIndex(unsigned int index) const = 0;
    virtual const InHudElement* getSibling() const = 0;
    virtual InHudElement* getSibling() = 0;
    virtual void setSibling(InHudElement* sibling) = 0;
    virtual unsigned int getChildCount() const = 0;
    virtual int getChildIndex(const InHudElement* child) const = 0;
    virtual void addChild(InHudElement* child, InAnchor* anchor) = 0;
    virtual int insertChild(int index, InHudElement* child) = 0;
    virtual int removeChild(InHudElement* child) = 0;
    virtual const class ClWidget* getWidget() const = 0;
    virtual class ClWidget* getWidget() = 0;
    // The outermost member of the chain, from here inwards, of that type.
    virtual const InHudElement* getElement(const ClHashedString& type) const = 0;
    virtual InHudElement* getElement(const ClHashedString& type) = 0;
    virtual ClHashedString getElementType() const = 0;
    virtual InHudElement* getTopLayer() const = 0;
    virtual void setTopLayer(InHudElement* top) = 0;
    virtual float getResolvedWidth() const = 0;
    virtual float getResolvedHeight() const = 0;
    virtual float getResolvedXPos() const = 0;
    virtual float getResolvedYPos() const = 0;
    virtual void setResolvedSize(float width, float height) = 0;
    virtual void setResolvedPosition(float x, float y) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void resetPosition() = 0;
    virtual void resetSize() = 0;
    virtual void resetLayout() = 0;
    virtual void setWidth(float width) = 0;
    virtual void setHeight(float height) = 0;
    virtual void setAnchor(InAnchor* anchor) = 0;
    virtual void computePosition() = 0;
    virtual void computeSize() = 0;
};

// The type-tested downcast through a decorator chain: T's own element type
// looked up from the element; null when the chain holds no T (or no element).
template <typename T> T* QzFindElement(InHudElement* element)
{
    return element ? static_cast<T*>(element->getElement(T::scType)) : nullptr;
}
template <typename T> const T* QzFindElement(const InHudElement* element)
{
    return element ? static_cast<const T*>(element->getElement(T::scType)) : nullptr;
}
