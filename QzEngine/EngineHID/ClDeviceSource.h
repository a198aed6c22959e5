#pragma once
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InForceFeedbackModule.h"
#include "QzMachine/Signals/Translation/ClSignalSource.h"

class InInputDevice;
class InScreenPointer;

// The raw side of a controller: answers control-map expressions about its
// devices by slot (the channel) and the SYMBOL of a button, axis or orientation
// name, and fans rumble requests out to the devices.
class ClDeviceSource : public ClSignalSource
{
public:
    static constexpr unsigned int scSlotCount = 4;

    explicit ClDeviceSource(InInputDevice* device);

    float getFloatValue(unsigned int channel, SYMBOL name) const override;
    bool getBooleanValue(unsigned int channel, SYMBOL name) const override;
    void getQuaternionValue(unsigned int channel, SYMBOL name, ClQuaternion& out) const override;
    // The device's own name text of the named input; null when none matches.
    const char* getName(unsigned int channel, SYMBOL name) const;

    InInputDevice* getDevice(unsigned int slot) const { return slot < scSlotCount ? mapDevices[slot] : nullptr; }
    bool containsDevice(const InInputDevice* device) const;
    const InScreenPointer* findScreenPointer() const;
    // True when every present device is connected (also with none).
    bool deviceIsConnected() const;
    // Whether a slot's device type differs from the one last noted.
    bool deviceChanged() const;
    void clearDeviceChanged();

    InForceFeedbackModule::RequestId addVibrationRequest(InForceFeedbackModule::RequestType type, float intensity,
                                                         float duration);
    void removeVibrationRequest(InForceFeedbackModule::RequestId id);
    void setVibrationPaused(bool paused);
    void clearVibrationRequests();

private:
    ClInputDeviceTypeId maLastDevices[scSlotCount];
    InInputDevice* mapDevices[scSlotCount];
};
