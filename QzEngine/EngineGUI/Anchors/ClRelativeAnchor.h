#pragma once
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"

// A parent anchor that may take its parent point from another element (a
// sibling, a label elsewhere in the tree) on either axis.
class ClRelativeAnchor : public ClParentAnchor
{
public:
    enum eOverrideMode
    {
        OVERRIDE_NONE = 0,
        OVERRIDE_X = 1,
        OVERRIDE_Y = 2,
        OVERRIDE_BOTH = 3
    };

    float getResolvedXPos(InHudElement* parent, InHudElement* child) override;
    float getResolvedYPos(InHudElement* parent, InHudElement* child) override;
    ClHashedString getAnchorType() const override { return scType; }

    virtual const InHudElement* getOverrideElement() const { return mpOverride; }
    virtual InHudElement* getOverrideElement() { return mpOverride; }
    virtual void setOverrideElement(InHudElement* element) { mpOverride = element; }
    virtual void setOverrideMode(eOverrideMode mode) { mOverrideMode = mode; }

    // The anchor when it is a relative anchor, else null.
    static ClRelativeAnchor* dynamicCast(InAnchor* anchor);

    static const ClHashedString scType;

private:
    InHudElement* mpOverride = nullptr;
    eOverrideMode mOverrideMode = OVERRIDE_BOTH;
};
