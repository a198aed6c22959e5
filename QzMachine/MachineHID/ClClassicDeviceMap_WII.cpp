/*
 * Extends the remote's map with the Classic Controller by putting its buttons after the remote's
 * in one index range. Indices below scButtonCount go to the base class, and higher ones are
 * shifted down into the table here and tested against the extension's own button word. Sticks and
 * triggers appear as absolute axes, all read from the status that the inherited update last
 * accepted.
 */
#include "QzMachine/MachineHID/ClClassicDeviceMap_WII.h"

const ClInputDeviceTypeId ClClassicDeviceMap_WII::scmTypeId(1, 1, 1, 2);

namespace
{
// Tested against the Classic Controller's word.
const ClCoreDeviceMap_WII::ButtonEntry scaButtons[] = {
    {0x0001, "cl_up"},   {0x0002, "cl_left"}, {0x4000, "cl_down"}, {0x8000, "cl_right"}, {0x0010, "cl_a"},
    {0x0040, "cl_b"},    {0x0008, "cl_x"},    {0x0020, "cl_y"},    {0x0400, "cl_plus"},  {0x1000, "cl_minus"},
    {0x0800, "cl_home"}, {0x0200, "cl_r"},    {0x2000, "cl_l"},    {0x0004, "cl_zr"},    {0x0080, "cl_zl"},
};
// The order must match the cases in getAbsoluteAxisValue, and the number of names must match
// getAbsoluteAxisCount.
const char* const scaAbsoluteAxes[] = {"cl_left_x",  "cl_left_y",   "cl_right_x",
                                       "cl_right_y", "cl_ltrigger", "cl_rtrigger"};
} // namespace

const char* ClClassicDeviceMap_WII::getButtonName(unsigned int index) const
{
    if (index < scButtonCount)
    {
        return ClCoreDeviceMap_WII::getButtonName(index);
    }
    // Index scButtonCount + 4, for instance, gives entry 4, "cl_a". The count in the header and
    // the length of the table have to change together, as this test is what keeps the index inside
    // it.
    return index < getButtonCount() ? scaButtons[index - scButtonCount].mName : "";
}

bool ClClassicDeviceMap_WII::getButtonPressed(unsigned int index) const
{
    if (index < scButtonCount)
    {
        return ClCoreDeviceMap_WII::getButtonPressed(index);
    }
    // The range test comes first, so the table is not read for an index past the end.
    return index < getButtonCount() &&
           (mStatus.mExtension.mClassic.mHold & scaButtons[index - scButtonCount].mMask) != 0;
}

const char* ClClassicDeviceMap_WII::getAbsoluteAxisName(unsigned int index) const
{
    return index < getAbsoluteAxisCount() ? scaAbsoluteAxes[index] : "";
}

float ClClassicDeviceMap_WII::getAbsoluteAxisValue(unsigned int index) const
{
    const KPADClassicStatus& c = mStatus.mExtension.mClassic;
    switch (index)
    {
    case 0:
        return c.mLeftStick.x;
    case 1:
        return c.mLeftStick.y;
    case 2:
        return c.mRightStick.x;
    case 3:
        return c.mRightStick.y;
    case 4:
        // Stretches the trigger to the range of a stick axis: 0 becomes -1, 0.5 becomes 0 and 1
        // becomes 1. A released trigger therefore reads -1, not 0.
        return 2.0f * c.mLeftTrigger - 1.0f;
    case 5:
        return 2.0f * c.mRightTrigger - 1.0f;
    default:
        return 0.0f;
    }
}

bool ClClassicDeviceMap_WII::isValid(const KPADStatus* status) const
{
    // The null test must come first, because isValidErrorField reads through the pointer. Unlike
    // the base version this one sets no condition on the data format, so a change of format does
    // not end the match. The inherited update calls this override, so only Classic Controller
    // statuses are stored.
    return status && isValidErrorField(status) && status->mDevType == WPAD_DEV_CLASSIC;
}
