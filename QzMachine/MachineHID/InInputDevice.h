#pragma once
#include "QzMachine/MachineHID/InInputSource.h"

class ClInputDeviceTypeId;
class InForceFeedbackModule;

// One port's device: what hardware is in it and its inputs.
class InInputDevice : public InInputSource
{
public:
    virtual const char* getName() const = 0;
    virtual const ClInputDeviceTypeId& getTypeId() const = 0;
    virtual bool initialize() = 0;
    virtual void terminate() = 0;
    virtual void reset() = 0;
    // Mission time first (never frozen), game time second.
    virtual void tick(float dt, float gameDt) = 0;
    virtual bool isConnected() const = 0;
    virtual unsigned int getPort() const = 0;
    virtual InForceFeedbackModule& getFeedbackModule() = 0;
    virtual const InForceFeedbackModule& getFeedbackModule() const = 0;
};
