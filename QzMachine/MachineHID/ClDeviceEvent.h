#pragma once
#include <cstdint>

class ClInputDeviceTypeId;

enum DeviceEventType
{
    EVENT_DEVICE_NONE = 0,
    EVENT_DEVICE_LOST = 1,
    EVENT_DEVICE_GAINED = 2,
    EVENT_DEVICE_CHANGED = 3,
    EVENT_DEVICE_LOWBATTERY = 4
};

// Told to a device's listeners when its hardware comes, goes or has the wrong
// attachment. The type id is the device's after the change.
struct ClDeviceEvent
{
    DeviceEventType mEventType;
    const ClInputDeviceTypeId* mTypeId;
    uint32_t mPort;
};
