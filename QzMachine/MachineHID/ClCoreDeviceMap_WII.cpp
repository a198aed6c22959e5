/*
 * Turns the raw status of a Wii Remote into named buttons, acceleration axes and a pointer
 * position. Call reset first, then update with each new batch: update asks isValid, keeps the
 * first status and works out from its data format which sensors have data. The getters read only
 * that kept state, so their answers stay the same until the next accepted update. Derived maps
 * reuse update and change what it accepts by overriding isValid.
 */
#include "QzMachine/MachineHID/ClCoreDeviceMap_WII.h"

#include "QzMath/ClQuaternion.h"

#include <cstring>

const ClInputDeviceTypeId ClCoreDeviceMap_WII::scmTypeId(1, 1, 1, 0);

namespace
{
// An index into this table is the button's number for callers, so reordering the entries renumbers
// the buttons.
const ClCoreDeviceMap_WII::ButtonEntry scaButtons[ClCoreDeviceMap_WII::scButtonCount] = {
    {0x0008, "up"}, {0x0004, "down"}, {0x0001, "left"}, {0x0002, "right"}, {0x0800, "a"},    {0x0400, "b"},
    {0x0200, "1"},  {0x0100, "2"},    {0x0010, "plus"}, {0x1000, "minus"}, {0x8000, "home"},
};

const char* const scaRelativeAxes[ClCoreDeviceMap_WII::scRelativeAxisCount] = {"accel_x", "accel_y", "accel_z"};
} // namespace

const char* ClCoreDeviceMap_WII::getButtonName(unsigned int index) const
{
    return index < scButtonCount ? scaButtons[index].mName : "";
}

bool ClCoreDeviceMap_WII::getButtonPressed(unsigned int index) const
{
    // An index out of range reads as not pressed, and the table is not touched for it.
    return index < scButtonCount && (mStatus.mHold & scaButtons[index].mMask) != 0;
}

const char* ClCoreDeviceMap_WII::getRelativeAxisName(unsigned int index) const
{
    return index < scRelativeAxisCount ? scaRelativeAxes[index] : "";
}

float ClCoreDeviceMap_WII::getRelativeAxisValue(unsigned int index) const
{
    // Without acceleration data the axes read 0, whatever the status holds in those fields.
    if (index >= scRelativeAxisCount || mAccelerationPresent == 0)
    {
        return 0.0f;
    }
    const float values[scRelativeAxisCount] = {mStatus.mAcc.x, mStatus.mAcc.y, mStatus.mAcc.z};
    return values[index];
}

const ClQuaternion& ClCoreDeviceMap_WII::getOrientationValue(unsigned int) const
{
    // No orientation is worked out here, so any index gives the identity rotation.
    return ClQuaternion::scmIdentity;
}

void ClCoreDeviceMap_WII::reset()
{
    std::memset(static_cast<void*>(&mStatus), 0, sizeof(mStatus));
    // Must follow the memset, which would wipe it. isValid reads this value as permission to
    // accept any data format for the first status.
    mStatus.mDevType = WPAD_DEV_NOT_FOUND; // nothing accepted yet
    mAccelerationPresent = 0;
    mPointerPresent = false;
    mXSensitivity = 0.45f;
    mYSensitivity = 0.45f;
    mScreenX = 0.5f;
    mScreenY = 0.5f;
    mRotation = 0.0f;
}

bool ClCoreDeviceMap_WII::isValidErrorField(const KPADStatus* status)
{
    // Reads through the pointer without a null test, so callers test it first. A busy or corrupted
    // report still passes and is stored by update like any other.
    return status->mError == WPAD_ERR_NONE || status->mError == WPAD_ERR_BUSY || status->mError == WPAD_ERR_CORRUPTED;
}

bool ClCoreDeviceMap_WII::isValid(const KPADStatus* status) const
{
    if (!status || !isValidErrorField(status))
    {
        return false;
    }
    const uint8_t kind = status->mDevType;
    if (kind != WPAD_DEV_CORE && kind != WPAD_DEV_FUTURE && kind != WPAD_DEV_NOT_SUPPORTED && kind != WPAD_DEV_UNKNOWN)
    {
        return false;
    }
    // A remote that changes its data format is taken for new hardware.
    return mStatus.mDevType == WPAD_DEV_NOT_FOUND || status->mDataFormat == mStatus.mDataFormat;
}

bool ClCoreDeviceMap_WII::update(const KPADStatus* statuses, unsigned int count)
{
    // The count is tested before the array is read. The check must also precede the assignment
    // below, since isValid compares the new status with the kept one; a refused batch leaves all
    // state as it was.
    if (count == 0 || !isValid(statuses))
    {
        return false;
    }
    // Only the first status of the batch is used, so a press that appears only in a later entry is
    // not seen.
    mStatus = statuses[0];
    // The data format tells which sensors the status carries: buttons alone, buttons with
    // acceleration, or both with the pointer.
    switch (mStatus.mDataFormat)
    {
    case WPAD_FMT_CORE:
    case WPAD_FMT_NUNCHUK:
    case WPAD_FMT_CLASSIC:
        mAccelerationPresent = 0;
        mPointerPresent = false;
        break;
    case WPAD_FMT_CORE_ACC:
    case WPAD_FMT_NUNCHUK_ACC:
    case WPAD_FMT_CLASSIC_ACC:
        mAccelerationPresent = 3;
        mPointerPresent = false;
        break;
    case WPAD_FMT_CORE_ACC_DPD:
    case WPAD_FMT_NUNCHUK_ACC_DPD:
    case WPAD_FMT_CLASSIC_ACC_DPD:
    case WPAD_FMT_CORE_ACC_DPD_FULL:
        mAccelerationPresent = 3;
        mPointerPresent = true;
        break;
    // An unlisted format leaves both presence values as they were, which right after reset means
    // neither sensor.
    default:
        break;
    }
    if (mPointerPresent)
    {
        // Moves a position centred on 0 to a screen fraction centred on 0.5. With the sensitivity
        // of 0.45 from reset, -1 gives 0.05, 0 gives 0.5 and 1 gives 0.95. Nothing is clamped, so
        // a larger position can leave the range 0 to 1.
        mScreenX = 0.5f + mStatus.mPos.x * mXSensitivity;
        mScreenY = 0.5f + mStatus.mPos.y * mYSensitivity;
    }
    else
    {
        // Without a pointer the position returns to the centre rather than staying at its last
        // place.
        mScreenX = 0.5f;
        mScreenY = 0.5f;
    }
    mRotation = 0.0f;
    return true;
}
