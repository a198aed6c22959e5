#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"

// Adds one behaviour to the element it wraps and forwards everything else.
// It holds no links of its own: the tree and the top layer live in the widget
// at the end of the chain. A decorator that wraps nothing answers 0, null,
// false or -1.
class ClDecorator : public InHudElement
{
public:
    explicit ClDecorator(InHudElement* wrapped = nullptr);
    ClDecorator(const ClDecorator&) = delete;
    ClDecorator& operator=(const ClDecorator&) = delete;

    void activate() override;
    void deactivate() override;
    void destruct() override;
    bool isVisible() const override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    void pushDrawState() override;
    void popDrawState() override;
    float getWidth() const override;
    float getHeight() const override;
    const InAnchor* getAnchor() const override;
    InAnchor* getAnchor() override;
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
    int getChildIndex(const InHudElement* child) const override;
    void addChild(InHudElement* child, InAnchor* anchor) override;
    int insertChild(int index, InHudElement* child) override;
    int removeChild(InHudElement* child) override;
    const ClWidget* getWidget() const override;
    ClWidget* getWidget() override;
    // Itself when its own type matches, else the wrapped chain's answer.
    const InHudElement* getElement(const ClHashedString& type) const override;
    InHudElement* getElement(const ClHashedString& type) override;
    InHudElement* getTopLayer() const override;
    void setTopLayer(InHudElement* top) override;
    float getResolvedWidth() const override;
    float getResolvedHeight() const override;
    float getResolvedXPos() const override;
    float getResolvedYPos() const override;
    void setResolvedSize(float width, float height) override;
    void setResolvedPosition(float x, float y) override;
    void setVisible(bool visible) override;
    void resetPosition() override;
    void resetSize() override;
    void resetLayout() override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setAnchor(InAnchor* anchor) override;
    void computePosition() override;
    void computeSize() override;

    virtual InHudElement* getWrappedComponent() { return mpWrappedComponent; }
    virtual const InHudElement* getWrappedComponent() const { return mpWrappedComponent; }
    // Becomes the top layer of the chain it now ends (none for null).
    virtual void wrapComponent(InHudElement* wrapped);

protected:
    InHudElement* mpWrappedComponent = nullptr;
};
