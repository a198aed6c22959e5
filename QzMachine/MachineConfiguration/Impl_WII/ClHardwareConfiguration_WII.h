#pragma once
#include "QzMachine/MachineConfiguration/Impl/ClHardwareConfiguration_Base.h"

// The console's settings (video set-up and system settings) and clock.
class ClHardwareConfiguration_WII final : public ClHardwareConfiguration_Base
{
public:
    static ClHardwareConfiguration_WII* instance();

    ClTimestamp getCurrentTime() const override;
    void loadCurrentHardwareConfiguration() override;

private:
    ClHardwareConfiguration_WII();
};
