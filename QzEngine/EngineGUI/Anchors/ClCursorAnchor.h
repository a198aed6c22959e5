#pragma once
#include "QzEngine/EngineGUI/Anchors/InAnchor.h"
#include "QzEngine/EngineGUI/Visitors/ClResetLayoutVisitor.h"

class InScreenPointer;

// Follows a pointing controller: the child point sits under the pointer, or
// at the display's centre while the pointer is missing or inactive. The
// element it places is laid out anew every tick.
class ClCursorAnchor : public InAnchor
{
public:
    float getResolvedXPos(InHudElement* parent, InHudElement* child) override;
    float getResolvedYPos(InHudElement* parent, InHudElement* child) override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getAnchorType() const override { return scType; }

    const InScreenPointer* getScreenPointer() const { return mpScreenPointer; }
    void setScreenPointer(const InScreenPointer* pointer) { mpScreenPointer = pointer; }
    void setChildXPos(float x) { mChildX = x; }
    void setChildYPos(float y) { mChildY = y; }

    static const ClHashedString scType;

private:
    ClResetLayoutVisitor mResetVisitor;
    const InScreenPointer* mpScreenPointer = nullptr;
    InHudElement* mpChild = nullptr;
    float mChildX = 0.0f;
    float mChildY = 0.0f;
};
