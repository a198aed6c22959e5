/*
 * Extends the remote's map by two buttons, two absolute axes and three relative axes. The counts
 * build on the base constants, and the overrides send lower indexes to the base class. Updating,
 * resetting and the pointer are inherited.
 */
#pragma once
#include "QzMachine/MachineHID/ClCoreDeviceMap_WII.h"

// A remote with a Nunchuk: C and Z, the stick and the Nunchuk's acceleration.
class ClFreestyleDeviceMap_WII final : public ClCoreDeviceMap_WII
{
public:
    static const ClInputDeviceTypeId scmTypeId;

    // 13 in all. The 2 must match the button table in the source file, because this count is the
    // bound for reading it.
    unsigned int getButtonCount() const override { return scButtonCount + 2; }
    const char* getButtonName(unsigned int index) const override;
    bool getButtonPressed(unsigned int index) const override;
    unsigned int getAbsoluteAxisCount() const override { return 2; }
    const char* getAbsoluteAxisName(unsigned int index) const override;
    float getAbsoluteAxisValue(unsigned int index) const override;
    // Six in all: 0 to 2 are the remote's acceleration, 3 to 5 the Nunchuk's.
    unsigned int getRelativeAxisCount() const override { return scRelativeAxisCount + 3; }
    const char* getRelativeAxisName(unsigned int index) const override;
    float getRelativeAxisValue(unsigned int index) const override;

    const char* getName() const override { return "Wii Remote with Nunchuk"; }
    const ClInputDeviceTypeId& getTypeId() const override { return scmTypeId; }
    bool isValid(const KPADStatus* status) const override;
};
