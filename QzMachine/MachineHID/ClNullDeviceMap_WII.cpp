/*
 * Decides when a port counts as empty or unusable, and supplies the identity rotation for
 * orientation reads.
 */
#include "QzMachine/MachineHID/ClNullDeviceMap_WII.h"

#include "HostSdk/PAD/KPAD.h"
#include "QzMath/ClQuaternion.h"

const ClInputDeviceTypeId ClNullDeviceMap_WII::scmTypeId;

const ClQuaternion& ClNullDeviceMap_WII::getOrientationValue(unsigned int) const
{
    // A reference must be returned even though the orientation count is 0, so a shared constant
    // stands in.
    return ClQuaternion::scmIdentity;
}

bool ClNullDeviceMap_WII::isValid(const KPADStatus* status) const
{
    if (!status)
    {
        return false;
    }
    switch (status->mError)
    {
    case WPAD_ERR_INVALID:
    case WPAD_ERR_TRANSFER:
    case WPAD_ERR_NO_CONTROLLER:
    case WPAD_ERR_CORRUPTED:
        return true;
    case WPAD_ERR_NONE:
        return false;
    // An error code not listed above is accepted only if the device type also reports that nothing
    // was found.
    default:
        return status->mDevType == WPAD_DEV_NOT_FOUND;
    }
}

bool ClNullDeviceMap_WII::update(const KPADStatus* statuses, unsigned int count)
{
    return count != 0 && isValid(statuses);
}
