#pragma once

class InAnchor;

// An element of the heads-up display: a node of the element tree. This holds
// the tree links, the activation state and the layout: sizes are fractions of
// the parent's resolved size, positions come from the anchor (none: centred on
// the display), both resolved into display pixels on demand and cached until
// a reset. Decorators and input join with the interface framework.
class ClWidget
{
public:
    virtual ~ClWidget() = default;

    // Own flag and every ancestor's.
    virtual bool isVisible();
    void setVisible(bool visible) { mVisible = visible; }
    virtual void draw() {}
    // Machine and game delta seconds; ticks the anchor.
    virtual void tick(float machineDt, float gameDt);

    float getWidth() const { return mWidth; }
    float getHeight() const { return mHeight; }
    void setWidth(float width);
    void setHeight(float height);
    InAnchor* getAnchor() const { return mpAnchor; }
    virtual void setAnchor(InAnchor* anchor);

    float getResolvedWidth();
    float getResolvedHeight();
    float getResolvedXPos();
    float getResolvedYPos();
    virtual void setResolvedSize(float width, float height);
    virtual void setResolvedPosition(float x, float y);
    void resetPosition();
    void resetSize();
    // Invalidates this widget, its ancestors and its subtree.
    void resetLayout();
    virtual void computePosition();
    virtual void computeSize();
    virtual void resolvePosition();
    void resolveSize();

    ClWidget* getParent() const { return mpParent; }
    ClWidget* getFirstChild() const { return mpFirstChild; }
    ClWidget* getSibling() const { return mpSibling; }
    // Appended after the last child; an element already in a tree is not moved.
    void addChild(ClWidget* child);

    bool isActive() const { return mbActive; }
    int getPriority() const { return mPriority; }
    // The element and everything below it.
    void setSubtreeActive(bool active, int priority);

protected:
    float mResolvedWidth = 0.0f;
    float mResolvedHeight = 0.0f;
    float mResolvedXPos = 0.0f;
    float mResolvedYPos = 0.0f;

private:
    void resetDependantLayout();
    void clearSubtreeLayout();

    InAnchor* mpAnchor = nullptr;
    ClWidget* mpParent = nullptr;
    ClWidget* mpFirstChild = nullptr;
    ClWidget* mpSibling = nullptr;
    float mWidth = 1.0f;
    float mHeight = 1.0f;
    bool mPositionSet = false;
    bool mSizeSet = false;
    bool mVisible = true;
    bool mbActive = false;
    int mPriority = -1;
};
