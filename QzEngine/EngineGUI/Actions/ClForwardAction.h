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

    static ClForwardAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClForwardAction*>(action->getAction(scType)) : nullptr;
    }
    static const ClHashedString scType;

private:
    InHudElement* mpDestination = nullptr;
};
