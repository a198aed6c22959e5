#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

// A controller message's acknowledgement: on its input mask the game goes on.
class ClDeviceEventHandlerAction : public ClHudAction
{
public:
    void setMask(unsigned int mask) { mMask = mask; }
    // Consumes its mask when it acts.
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"deviceeventhandler"};

    unsigned int mMask = MASK_CONTINUE;
};
