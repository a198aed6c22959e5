/*
 * Answers each read by picking the device in the channel's slot, walking that device's name lists
 * and comparing a symbol made from each name with the one asked for. A channel without a device,
 * or a name that is not found, gives a neutral value: zero, false, identity or null. Beside the
 * slots it keeps the device type ids last noted, and change detection compares the two. Vibration
 * calls go through the slots in order and pass over the empty ones.
 */
#include "QzEngine/EngineHID/ClDeviceSource.h"

#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMath/ClQuaternion.h"

// Only slot 0 is filled, and it may be null, so channels 1 to 3 read as neutral. The device type
// is not noted here; the creator calls clearDeviceChanged() for that.
ClDeviceSource::ClDeviceSource(InInputDevice* device) : mapDevices{device, nullptr, nullptr, nullptr}
{
}

// Absolute axes are searched first, then relative ones, then the two pointer names. The first
// match wins, so a device axis named "pointer_x" would hide the screen pointer.
float ClDeviceSource::getFloatValue(unsigned int channel, SYMBOL name) const
{
    const InInputDevice* device = getDevice(channel);
    if (!device)
    {
        return 0.0f;
    }
    for (unsigned int i = 0; i < device->getAbsoluteAxisCount(); ++i)
    {
        if (QzMakeSymbol(device->getAbsoluteAxisName(i)) == name)
        {
            return device->getAbsoluteAxisValue(i);
        }
    }
    for (unsigned int i = 0; i < device->getRelativeAxisCount(); ++i)
    {
        if (QzMakeSymbol(device->getRelativeAxisName(i)) == name)
        {
            return device->getRelativeAxisValue(i);
        }
    }
    // Function-local statics, so these two symbols are made once, on the first call that gets this
    // far.
    static const SYMBOL scPointerX = QzMakeSymbol("pointer_x");
    static const SYMBOL scPointerY = QzMakeSymbol("pointer_y");
    if (name == scPointerX || name == scPointerY)
    {
        const InScreenPointer* pointer = InInputDeviceManager::instance().findScreenPointer(device);
        if (!pointer || !pointer->isActive())
        {
            // Zero is also the middle of the pointer's range, so a missing or inactive pointer
            // reads as centred.
            return 0.0f;
        }
        float value = name == scPointerX ? pointer->getScreenX() : pointer->getScreenY();
        // Clamps to 0..1 first, then stretches to -1..1: 0.75 gives 0.5, while 1.3 is cut to 1 and
        // gives 1.
        value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
        return 2.0f * value - 1.0f;
    }
    return 0.0f;
}

bool ClDeviceSource::getBooleanValue(unsigned int channel, SYMBOL name) const
{
    const InInputDevice* device = getDevice(channel);
    if (!device)
    {
        return false;
    }
    for (unsigned int i = 0; i < device->getButtonCount(); ++i)
    {
        if (QzMakeSymbol(device->getButtonName(i)) == name)
        {
            return device->getButtonPressed(i);
        }
    }
    return false;
}

void ClDeviceSource::getQuaternionValue(unsigned int channel, SYMBOL name, ClQuaternion& out) const
{
    // Written before the first return, so the caller gets a valid rotation even without a device
    // or a match.
    out = ClQuaternion::scmIdentity;
    const InInputDevice* device = getDevice(channel);
    if (!device)
    {
        return;
    }
    for (unsigned int i = 0; i < device->getOrientationCount(); ++i)
    {
        if (QzMakeSymbol(device->getOrientationName(i)) == name)
        {
            out = device->getOrientationValue(i);
            return;
        }
    }
}

// Searches buttons, absolute axes, relative axes and orientations in that order. The pointer names
// get no special handling here, so they give null unless the device lists them itself.
const char* ClDeviceSource::getName(unsigned int channel, SYMBOL name) const
{
    const InInputDevice* device = getDevice(channel);
    if (!device)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < device->getButtonCount(); ++i)
    {
        if (QzMakeSymbol(device->getButtonName(i)) == name)
        {
            return device->getButtonName(i);
        }
    }
    for (unsigned int i = 0; i < device->getAbsoluteAxisCount(); ++i)
    {
        if (QzMakeSymbol(device->getAbsoluteAxisName(i)) == name)
        {
            return device->getAbsoluteAxisName(i);
        }
    }
    for (unsigned int i = 0; i < device->getRelativeAxisCount(); ++i)
    {
        if (QzMakeSymbol(device->getRelativeAxisName(i)) == name)
        {
            return device->getRelativeAxisName(i);
        }
    }
    for (unsigned int i = 0; i < device->getOrientationCount(); ++i)
    {
        if (QzMakeSymbol(device->getOrientationName(i)) == name)
        {
            return device->getOrientationName(i);
        }
    }
    return nullptr;
}

bool ClDeviceSource::containsDevice(const InInputDevice* device) const
{
    for (const InInputDevice* slot : mapDevices)
    {
        // The null test matters: without it a null argument would match an empty slot and count as
        // contained.
        if (slot && slot == device)
        {
            return true;
        }
    }
    return false;
}

const InScreenPointer* ClDeviceSource::findScreenPointer() const
{
    for (const InInputDevice* slot : mapDevices)
    {
        if (const InScreenPointer* pointer = slot ? InInputDeviceManager::instance().findScreenPointer(slot) : nullptr)
        {
            return pointer;
        }
    }
    return nullptr;
}

bool ClDeviceSource::deviceIsConnected() const
{
    for (const InInputDevice* slot : mapDevices)
    {
        if (slot && !slot->isConnected())
        {
            return false;
        }
    }
    return true;
}

bool ClDeviceSource::deviceChanged() const
{
    for (unsigned int i = 0; i < scSlotCount; ++i)
    {
        // An empty slot compares as the null id, the same value clearDeviceChanged() stores for
        // it, so a slot that stays empty reports no change.
        const ClInputDeviceTypeId& now = mapDevices[i] ? mapDevices[i]->getTypeId() : ClInputDeviceTypeId::scmNullId;
        if (now != maLastDevices[i])
        {
            return true;
        }
    }
    return false;
}

void ClDeviceSource::clearDeviceChanged()
{
    for (unsigned int i = 0; i < scSlotCount; ++i)
    {
        maLastDevices[i] = mapDevices[i] ? mapDevices[i]->getTypeId() : ClInputDeviceTypeId::scmNullId;
    }
}

InForceFeedbackModule::RequestId ClDeviceSource::addVibrationRequest(InForceFeedbackModule::RequestType type,
                                                                     float intensity, float duration)
{
    for (InInputDevice* slot : mapDevices)
    {
        if (slot)
        {
            const InForceFeedbackModule::RequestId id = slot->getFeedbackModule().addRequest(type, intensity, duration);
            // The first slot that returns a real id ends the loop, so a request lands on one
            // device and later slots are tried only after a refusal.
            if (id != InForceFeedbackModule::NO_REQUEST)
            {
                return id;
            }
        }
    }
    return InForceFeedbackModule::NO_REQUEST;
}

void ClDeviceSource::removeVibrationRequest(InForceFeedbackModule::RequestId id)
{
    for (InInputDevice* slot : mapDevices)
    {
        if (slot)
        {
            // The id does not tell which slot issued it, so the removal goes to each filled slot.
            slot->getFeedbackModule().removeRequest(id);
        }
    }
}

void ClDeviceSource::setVibrationPaused(bool paused)
{
    for (InInputDevice* slot : mapDevices)
    {
        if (slot)
        {
            if (paused)
            {
                slot->getFeedbackModule().pause();
            }
            else
            {
                slot->getFeedbackModule().resume();
            }
        }
    }
}

void ClDeviceSource::clearVibrationRequests()
{
    for (InInputDevice* slot : mapDevices)
    {
        if (slot)
        {
            slot->getFeedbackModule().reset();
        }
    }
}
