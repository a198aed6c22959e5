#pragma once
#include "QzMachine/MachineHID/InInputSource.h"
#include "QzMachine/MachineHID/InScreenPointer.h"

struct KPADStatus;
class ClInputDeviceTypeId;

// One kind of hardware that can sit in a remote port, described through named
// buttons, axes and the screen pointer.
class InDeviceMap_WII : public InInputSource, public InScreenPointer
{
public:
    virtual void reset() = 0;
    virtual const char* getName() const = 0;
    virtual const ClInputDeviceTypeId& getTypeId() const = 0;
    // Whether this map can describe the status.
    virtual bool isValid(const KPADStatus* status) const = 0;
    // Takes the first status of a read; false when it cannot.
    virtual bool update(const KPADStatus* statuses, unsigned int count) = 0;
};
