/*
 * Combines an input device and a screen pointer in one object, so a port's buttons, axes, rumble
 * and on-screen position all come from the same place. It holds a table of candidate maps beside a
 * pointer to the one in use, along with the status samples and the two timers that connection
 * handling works from. The feedback module and the listener list are held by value and live
 * exactly as long as the device.
 */
#pragma once
#include "HostSdk/PAD/KPAD.h"
#include "QzMachine/MachineHID/ClDeviceEvent.h"
#include "QzMachine/MachineHID/ClForceFeedbackModule_WII.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class InDeviceMap_WII;

// One remote port. The current device map describes what is in it; a map is
// chosen only after the hardware has settled for half a second.
class ClInputDevice_WII final : public InInputDevice, public InScreenPointer
{
public:
    // The console's ports are numbered 0 to 3, so 4 cannot match a real one. A new device reports
    // it from getPort until a port is set.
    static constexpr unsigned int scNoPort = 4;
    static constexpr unsigned int scStatusCount = 16;
    // Matches the eMapType values 0 to 3 of QzDeviceMapFactory_WII; a further kind of map needs a
    // larger table.
    static constexpr unsigned int scMapCount = 4;
    static constexpr float scConnectTime = 0.5f;
    static constexpr float scAttachmentTime = 1.0f;

    ClInputDevice_WII();

    unsigned int getButtonCount() const override;
    const char* getButtonName(unsigned int index) const override;
    bool getButtonPressed(unsigned int index) const override;
    unsigned int getAbsoluteAxisCount() const override;
    const char* getAbsoluteAxisName(unsigned int index) const override;
    float getAbsoluteAxisValue(unsigned int index) const override;
    unsigned int getRelativeAxisCount() const override;
    const char* getRelativeAxisName(unsigned int index) const override;
    float getRelativeAxisValue(unsigned int index) const override;
    unsigned int getOrientationCount() const override;
    const char* getOrientationName(unsigned int index) const override;
    const ClQuaternion& getOrientationValue(unsigned int index) const override;

    const char* getName() const override;
    const ClInputDeviceTypeId& getTypeId() const override;
    bool initialize() override;
    void terminate() override;
    void reset() override;
    void tick(float dt, float gameDt) override;
    bool isConnected() const override;
    unsigned int getPort() const override { return mPort; }
    InForceFeedbackModule& getFeedbackModule() override { return mFeedbackModule; }
    const InForceFeedbackModule& getFeedbackModule() const override { return mFeedbackModule; }

    bool isActive() const override;
    float getScreenX() const override;
    float getScreenY() const override;
    float getRotation() const override;
    float getXSensitivity() const override;
    float getYSensitivity() const override;
    void setSensitivity(float x, float y) override;

    void setPort(unsigned int port);
    void addEventListener(ClListener<ClDeviceEvent>* listener) { mEventListeners.add(listener); }

private:
    void connect(float dt);
    void sendEvent(DeviceEventType type);

    uint32_t mSampleCount = 0;
    KPADStatus maStatus[scStatusCount] = {};
    float mXSensitivity = 1.0f;
    float mYSensitivity = 1.0f;
    unsigned int mPort = scNoPort;
    float mConnectTimer = 0.0f;
    float mAttachmentTimer = 0.0f;
    // Null on a new device, as are the entries of mapMaps, so nothing can be read through it
    // before a map has been chosen.
    InDeviceMap_WII* mpCurrentMap = nullptr;
    InDeviceMap_WII* mapMaps[scMapCount] = {};
    ClForceFeedbackModule_WII mFeedbackModule;
    ClListenerList<ClDeviceEvent> mEventListeners;
};
