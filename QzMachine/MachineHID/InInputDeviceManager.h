#pragma once
#include "QzMachine/MachineHID/ClDeviceEvent.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class InInputDevice;
class InScreenPointer;

// The console's input devices, one per port.
class InInputDeviceManager
{
public:
    virtual ~InInputDeviceManager() = default;
    virtual bool initialize() = 0;
    virtual void terminate() = 0;
    virtual void tick(float dt, float gameDt) = 0;
    virtual unsigned int getInputDeviceCount() const = 0;
    // Null beyond the count.
    virtual InInputDevice* getInputDevice(unsigned int index) = 0;
    virtual InInputDevice* findInputDevice(unsigned int index) = 0;
    virtual unsigned int getScreenPointerCount() const = 0;
    virtual InScreenPointer* getScreenPointer(unsigned int index) = 0;
    // The device seen as its pointer; null for null.
    virtual InScreenPointer* findScreenPointer(InInputDevice* device) = 0;
    virtual const InScreenPointer* findScreenPointer(const InInputDevice* device) = 0;
    // The listener hears every device's events, port 0 first.
    virtual void addEventListener(ClListener<ClDeviceEvent>* listener) = 0;

    // The console's manager, made on first use.
    static InInputDeviceManager& instance();
};
