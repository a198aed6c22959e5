#pragma once
#include "QzMachine/MachineHID/ClCoreDeviceMap_WII.h"

// A remote with a Classic Controller: its fifteen buttons, two sticks and two
// analogue triggers (the remote's own buttons stay).
class ClClassicDeviceMap_WII final : public ClCoreDeviceMap_WII
{
public:
    static const ClInputDeviceTypeId scmTypeId;

    unsigned int getButtonCount() const override { return scButtonCount + 15; }
    const char* getButtonName(unsigned int index) const override;
    bool getButtonPressed(unsigned int index) const override;
    unsigned int getAbsoluteAxisCount() const override { return 6; }
    const char* getAbsoluteAxisName(unsigned int index) const override;
    float getAbsoluteAxisValue(unsigned int index) const override;

    const char* getName() const override { return "Wii Remote with Classic Controller"; }
    const ClInputDeviceTypeId& getTypeId() const override { return scmTypeId; }
    bool isValid(const KPADStatus* status) const override;
};
