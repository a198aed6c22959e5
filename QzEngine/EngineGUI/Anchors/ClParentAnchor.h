#pragma once
#include "QzEngine/EngineGUI/Anchors/InAnchor.h"

// Pins a point of the element (fractions of its own size) onto a point of the
// parent (fractions of the parent's size). The setters invalidate no layout:
// elements take the change at their next layout reset.
class ClParentAnchor : public InAnchor
{
public:
    float getResolvedXPos(InHudElement* parent, InHudElement* child) override;
    float getResolvedYPos(InHudElement* parent, InHudElement* child) override;
    void tick(float, float) override {}
    ClHashedString getAnchorType() const override { return scType; }

    float getParentXPos() const { return mParentX; }
    float getParentYPos() const { return mParentY; }
    float getChildXPos() const { return mChildX; }
    float getChildYPos() const { return mChildY; }
    void setParentXPos(float x) { mParentX = x; }
    void setParentYPos(float y) { mParentY = y; }
    void setChildXPos(float x) { mChildX = x; }
    void setChildYPos(float y) { mChildY = y; }

    // The anchor when it is a parent anchor (not one derived from it), else null.
    static ClParentAnchor* dynamicCast(InAnchor* anchor);

    static const ClHashedString scType;

private:
    float mParentX = 0.0f;
    float mParentY = 0.0f;
    float mChildX = 0.0f;
    float mChildY = 0.0f;
};
