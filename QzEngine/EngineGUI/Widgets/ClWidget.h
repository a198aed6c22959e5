#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"

// The one widget of an element: it holds the tree links and the layout. Sizes
// are fractions of the parent's resolved size, positions come from the anchor
// (none: centred on the display); both are resolved into display pixels on
// demand, through the top layer so a decorator may replace the computation,
// and cached until a reset. Links are plain pointers: the tree frees nothing.
class ClWidget : public InHudElement
{
public:
    ClWidget() = default;
    ClWidget(const ClWidget&) = delete;
    ClWidget& operator=(const ClWidget&) = delete;

    void activate() override {}
    void deactivate() override {}
    void destruct() override {}
    // Own flag and every ancestor's.
    bool isVisible() const override;
    void tick(float machineDt, float gameDt) override;
    void pushDrawState() override {}
    void popDrawState() override {}
    float getWidth() const override { return mWidth; }
    float getHeight() const override { return mHeight; }
    const InAnchor* getAnchor() const override { return mpAnchor; }
    InAnchor* getAnchor() override { return mpAnchor; }
    const InHudElement* getParent() const override;
    InHudElement* getParent() override;
    const InHudElement* getChild() const override;
    InHudElement* getChild() override;
    InHudElement* getChildByIndex(unsigned int index) override;
    const InHudElement* getChildByIndex(unsigned int index) const override;
    const InHudElement* getSibling() const override;
    InHudElement* getSibling() override;
    void setSibling(InHudElement* sibling) override;
    unsigned int getChildCount() const override;
    // -1 for null, no children or not a child.
    int getChildIndex(const InHudElement* child) const override;
    // Re-adding a child moves it to the end.
    void addChild(InHudElement* child, InAnchor* anchor) override;
    // A child already in the list is moved, not linked twice. Answers the
    // position used (at most `index`).
    int insertChild(int index, InHudElement* child) override;
    // The removed element loses its parent and sibling links; -1 for a non-child.
    int removeChild(InHudElement* child) override;
    const ClWidget* getWidget() const override { return this; }
    ClWidget* getWidget() override { return this; }
    const InHudElement* getElement(const ClHashedString& type) const override;
    InHudElement* getElement(const ClHashedString& type) override;
    InHudElement* getTopLayer() const override { return mpTopLayer; }
    void setTopLayer(InHudElement* top) override { mpTopLayer = top; }
    float getResolvedWidth() const override;
    float getResolvedHeight() const override;
    float getResolvedXPos() const override;
    float getResolvedYPos() const override;
    void setResolvedSize(float width, float height) override;
    void setResolvedPosition(float x, float y) override;
    void setVisible(bool visible) override { mVisible = visible; }
    // The widget's own flag, whatever its ancestors'.
    bool getVisibleFlag() const { return mVisible; }
    void resetPosition() override;
    void resetSize() override;
    // Invalidates this widget, its ancestors and its subtree.
    void resetLayout() override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setAnchor(InAnchor* anchor) override;
    void computePosition() override;
    void computeSize() override;

    virtual void resolvePosition() const;
    void resolveSize() const;
    void setParent(InHudElement* parent);
    void clearLayoutFlags()
    {
        mSizeSet = false;
        mPositionSet = false;
    }
    void resetDependantLayout();
    // Sizes, resolved values, flags and visibility; not links, anchor or top layer.
    void shallowCopy(const ClWidget& other);

    // The top layer without a virtual call, for the walk.
    InHudElement* topLayer() const { return mpTopLayer; }
    // The widget's own links (widgets, not top layers).
    ClWidget* getParentWidget() const { return mpParent; }
    ClWidget* getChildWidget() const { return mpChild; }
    ClWidget* getSiblingWidget() const { return mpSibling; }

protected:
    InAnchor* mpAnchor = nullptr;
    InHudElement* mpTopLayer = this;
    ClWidget* mpChild = nullptr;
    ClWidget* mpSibling = nullptr;
    ClWidget* mpParent = nullptr;
    float mWidth = 1.0f;
    float mHeight = 1.0f;
    // The layout cache is filled when it is first read.
    mutable float mResolvedWidth = 0.0f;
    mutable float mResolvedHeight = 0.0f;
    mutable float mResolvedXPos = 0.0f;
    mutable float mResolvedYPos = 0.0f;
    mutable bool mPositionSet = false;
    mutable bool mSizeSet = false;
    bool mVisible = true;

private:
    // Unlinks `widget` from the children; its position, or -1.
    int unlink(const ClWidget* widget);
};

// The widget of any member of a chain, or null.
inline ClWidget* QzWidgetOf(InHudElement* element)
{
    return element ? element->getWidget() : nullptr;
}
inline const ClWidget* QzWidgetOf(const InHudElement* element)
{
    return element ? element->getWidget() : nullptr;
}
