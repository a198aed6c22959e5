#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class InHudElement;

// Passes the mask on to another element's trigger decorator; what that
// consumes counts as consumed here.
class ClForwardAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setDestination(InHudElement* destination) { mpDestination = destination; }

    // A highlight also highlights what lies under the pointer inside the
    // destination, and is consumed then; the mask without it.
    static int highlightUnderPointer(InHudElement* destination, int mask);

    static ClForwardAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClForwardAction*>(action->getAction(scType)) : nullptr;
    }
    static const ClHashedString scType;

private:
    InHudElement* mpDestination = nullptr;
};
