#pragma once
#include "QzEngine/EngineGUI/Anchors/InAnchor.h"

// Pins a point of the element (fractions of its size) onto a game object's
// projected screen position. Until the widget that owns it follows an object,
// that position is the display's origin.
class ClObjectAnchor : public InAnchor
{
public:
    float getResolvedXPos(InHudElement* parent, InHudElement* child) override;
    float getResolvedYPos(InHudElement* parent, InHudElement* child) override;
    void tick(float, float) override {}
    ClHashedString getAnchorType() const override { return scType; }

    void setChildXPos(float x) { mChildX = x; }
    void setChildYPos(float y) { mChildY = y; }
    float getChildXPos() const { return mChildX; }
    float getChildYPos() const { return mChildY; }

    static const ClHashedString scType;

private:
    float mChildX = 0.0f;
    float mChildY = 0.0f;
};
