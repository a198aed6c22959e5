#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/EngineGUI/InScroll.h"

// A window onto content taller than the space it is given: the element's
// layout size becomes the region, drawing is clipped to it, and the content
// moves inside it, scrolling by itself (with a pause at each end) or rolling
// at a fixed rate. Every layout question asked of the chain answers with the
// region; only the wrapped widget knows the content's size.
class ClScrollDecorator : public ClDecorator
{
public:
    enum eScrollMode
    {
        SCROLL_MODE_NORMALIZED = 0,
        SCROLL_MODE_ABSOLUTE = 1,
    };

    // Takes over the element's size as the region's.
    explicit ClScrollDecorator(InHudElement* wrapped);

    void activate() override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    void pushDrawState() override;
    void popDrawState() override;
    float getWidth() const override { return mRegionWidth; }
    float getHeight() const override { return mRegionHeight; }
    ClHashedString getElementType() const override { return scType; }
    float getResolvedWidth() const override;
    float getResolvedHeight() const override;
    float getResolvedXPos() const override;
    float getResolvedYPos() const override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void computePosition() override;
    void computeSize() override;

    // Seconds to scroll through one region height; 0 stops scrolling.
    void setAutoScrollY(float speed);
    // Rolls by a rate given for a display 447 pixels high.
    void setAbsoluteScrollRate(float rate);
    void resetAutoScroll();
    void setResetOnActivate(bool reset) { mResetOnActivate = reset; }
    void setPauseBeforeAutoscroll(bool pause) { mPauseBeforeAutoscroll = pause; }
    float getScrollY() const { return mScrollY; }

    static ClScrollDecorator* findInstance(InHudElement* element) { return QzFindElement<ClScrollDecorator>(element); }
    static const ClHashedString scType;

private:
    void resolve() const;

    float mAutoScrollSpeedY = 0.0f;
    float mAutoScrollScaledY = 0.0f;
    float mAutoScrollTimerY = 0.0f;
    float mRegionWidth = 1.0f;
    float mRegionHeight = 1.0f;
    float mScrollX = 0.0f;
    float mScrollY = 0.0f;
    float mResolvedWidth = 0.0f;
    float mResolvedHeight = 0.0f;
    float mResolvedXPos = 0.0f;
    float mResolvedYPos = 0.0f;
    float mScrollRate = 0.0f;
    eScrollMode mScrollMode = SCROLL_MODE_NORMALIZED;
    bool mResetOnActivate = false;
    bool mPauseBeforeAutoscroll = true;
    mutable bool mbResolving = false;
};

// A button that scrolls a target one way; subclasses draw it by what the
// target can do.
class ClScrollButtonDecorator : public ClDecorator
{
public:
    explicit ClScrollButtonDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    void draw() const override = 0;
    ClHashedString getElementType() const override { return scType; }

    void setScrollInterface(InScroll* scroll) { mpScroll = scroll; }
    InScroll* getScrollInterface() const { return mpScroll; }
    void setScrollDirection(InScroll::eScrollDirection direction) { mScrollDir = direction; }
    InScroll::eScrollDirection getScrollDirection() const { return mScrollDir; }

    static const ClHashedString scType;

protected:
    InScroll* mpScroll = nullptr;
    InScroll::eScrollDirection mScrollDir = InScroll::SCROLL_NONE;
};
