#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// A controller message's acknowledgement: on its input mask the game goes on.
class ClDeviceEventHandlerAction : public ClHudAction
{
public:
    void setMask(unsigned int mask) { mMask = mask; }
    bool trigger(unsigned int mask) override;

    unsigned int mMask = 0;
};
