/*
 * Adds the Nunchuk's controls to those of the remote by index: low indexes go to the base class,
 * and higher ones are shifted down into the tables here. Names and values must therefore use the
 * same split and the same order. Indexes past the end give an empty name, an unpressed button or
 * 0.0.
 */
#include "QzMachine/MachineHID/ClFreestyleDeviceMap_WII.h"

// The last number is not 0, so ClInputDevice_WII::tick does not count this map as a bare remote
// waiting for its attachment.
const ClInputDeviceTypeId ClFreestyleDeviceMap_WII::scmTypeId(1, 1, 1, 1);

namespace
{
// Tested against the remote's own word.
const ClCoreDeviceMap_WII::ButtonEntry scaButtons[] = {{0x4000, "fs_c"}, {0x2000, "fs_z"}};
const char* const scaAbsoluteAxes[] = {"fs_x", "fs_y"};
const char* const scaRelativeAxes[] = {"fs_accel_x", "fs_accel_y", "fs_accel_z"};
} // namespace

const char* ClFreestyleDeviceMap_WII::getButtonName(unsigned int index) const
{
    if (index < scButtonCount)
    {
        return ClCoreDeviceMap_WII::getButtonName(index);
    }
    // With 11 remote buttons, index 11 is fs_c, 12 is fs_z, and 13 gives the empty name.
    return index < getButtonCount() ? scaButtons[index - scButtonCount].mName : "";
}

bool ClFreestyleDeviceMap_WII::getButtonPressed(unsigned int index) const
{
    if (index < scButtonCount)
    {
        return ClCoreDeviceMap_WII::getButtonPressed(index);
    }
    return index < getButtonCount() && (mStatus.mHold & scaButtons[index - scButtonCount].mMask) != 0;
}

const char* ClFreestyleDeviceMap_WII::getAbsoluteAxisName(unsigned int index) const
{
    return index < getAbsoluteAxisCount() ? scaAbsoluteAxes[index] : "";
}

float ClFreestyleDeviceMap_WII::getAbsoluteAxisValue(unsigned int index) const
{
    const KPADNunchukStatus& n = mStatus.mExtension.mNunchuk;
    return index == 0 ? n.mStick.x : index == 1 ? n.mStick.y : 0.0f;
}

const char* ClFreestyleDeviceMap_WII::getRelativeAxisName(unsigned int index) const
{
    if (index < scRelativeAxisCount)
    {
        return ClCoreDeviceMap_WII::getRelativeAxisName(index);
    }
    return index < getRelativeAxisCount() ? scaRelativeAxes[index - scRelativeAxisCount] : "";
}

float ClFreestyleDeviceMap_WII::getRelativeAxisValue(unsigned int index) const
{
    if (index < scRelativeAxisCount)
    {
        return ClCoreDeviceMap_WII::getRelativeAxisValue(index);
    }
    const KPADVec3& acc = mStatus.mExtension.mNunchuk.mAcc;
    // The index is at least 3 here, so the unsigned subtraction cannot wrap: index 4 gives 1, the
    // y axis, and index 6 gives 3, the default.
    switch (index - scRelativeAxisCount)
    {
    case 0:
        return acc.x;
    case 1:
        return acc.y;
    case 2:
        return acc.z;
    default:
        return 0.0f;
    }
}

bool ClFreestyleDeviceMap_WII::isValid(const KPADStatus* status) const
{
    // The null test must come first, since the device type is read through the pointer.
    return status && isValidErrorField(status) && status->mDevType == WPAD_DEV_NUNCHUK;
}
