/*
 * Owns the devices of the remote ports and drives them together: initialize sets up the pad
 * library and then each device, and tick passes both times on to them. Device events travel from a
 * device's own list through its relay to the manager's single listener list. The same device
 * object serves as input device and as screen pointer.
 */
#include "QzMachine/MachineHID/ClInputDeviceManager_WII.h"

#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/MachineHID/QzWPadMemoryHandler.h"

InInputDeviceManager& InInputDeviceManager::instance()
{
    // Built on the first call and shared by all later ones.
    static ClInputDeviceManager_WII manager;
    return manager;
}

ClInputDeviceManager_WII::ClInputDeviceManager_WII()
{
    // Wired at construction because a relay's notify uses this pointer without a test.
    for (ClRelay& relay : maRelays)
    {
        relay.mpListeners = &mListeners;
    }
}

bool ClInputDeviceManager_WII::initialize()
{
    QzWPadMemoryHandler::initialize();
    KPADInit();
    KPADReset();
    WPADSetAutoSleepTime(5);
    for (unsigned int i = 0; i < scDeviceCount; ++i)
    {
        // The port must be set first: the device's initialize configures the pad channel only if
        // it has a port.
        maDevices[i].setPort(i);
        maDevices[i].initialize();
    }
    return true;
}

void ClInputDeviceManager_WII::terminate()
{
    for (ClInputDevice_WII& device : maDevices)
    {
        device.terminate();
    }
}

void ClInputDeviceManager_WII::tick(float dt, float gameDt)
{
    for (ClInputDevice_WII& device : maDevices)
    {
        device.tick(dt, gameDt);
    }
}

InInputDevice* ClInputDeviceManager_WII::getInputDevice(unsigned int index)
{
    return index < scDeviceCount ? &maDevices[index] : nullptr;
}

InScreenPointer* ClInputDeviceManager_WII::getScreenPointer(unsigned int index)
{
    return index < scDeviceCount ? &maDevices[index] : nullptr;
}

// A device that has no pointer side (not one of the ports) gives null.
InScreenPointer* ClInputDeviceManager_WII::findScreenPointer(InInputDevice* device)
{
    // A null device also gives null.
    return dynamic_cast<InScreenPointer*>(device);
}

const InScreenPointer* ClInputDeviceManager_WII::findScreenPointer(const InInputDevice* device)
{
    return dynamic_cast<const InScreenPointer*>(device);
}

void ClInputDeviceManager_WII::addEventListener(ClListener<ClDeviceEvent>* listener)
{
    // When the list refuses the listener there is nothing new to connect.
    if (!mListeners.add(listener))
    {
        return;
    }
    // A relay already in its device's list is not added again.
    for (unsigned int i = 0; i < scDeviceCount; ++i)
    {
        maDevices[i].addEventListener(&maRelays[i]);
    }
}
