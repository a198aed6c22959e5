#pragma once
#include "QzMachine/MachineHID/ClInputDevice_WII.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"

// The four remote ports.
class ClInputDeviceManager_WII final : public InInputDeviceManager
{
public:
    static constexpr unsigned int scDeviceCount = 4;

    ClInputDeviceManager_WII();

    bool initialize() override;
    void terminate() override;
    void tick(float dt, float gameDt) override;
    unsigned int getInputDeviceCount() const override { return scDeviceCount; }
    InInputDevice* getInputDevice(unsigned int index) override;
    InInputDevice* findInputDevice(unsigned int index) override { return getInputDevice(index); }
    unsigned int getScreenPointerCount() const override { return scDeviceCount; }
    InScreenPointer* getScreenPointer(unsigned int index) override;
    InScreenPointer* findScreenPointer(InInputDevice* device) override;
    const InScreenPointer* findScreenPointer(const InInputDevice* device) override;
    void addEventListener(ClListener<ClDeviceEvent>* listener) override;

private:
    // Tells the manager's listeners what its device tells it. Listeners are
    // linked through themselves, so one may sit in one list only: each device
    // list holds its own relay and the manager's listeners sit in one list here.
    class ClRelay final : public ClListener<ClDeviceEvent>
    {
    public:
        void notify(const ClDeviceEvent& event) override { mpListeners->notify(event); }
        ClListenerList<ClDeviceEvent>* mpListeners = nullptr;
    };

    ClInputDevice_WII maDevices[scDeviceCount];
    ClListenerList<ClDeviceEvent> mListeners;
    ClRelay maRelays[scDeviceCount];
};
