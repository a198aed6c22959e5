#pragma once
#include <cstdint>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/Impl/ClInputDescriptionDictionary.h"
#include "QzMachine/MachineHID/InForceFeedbackModule.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

class ClDeviceSource;
class ClSignalTranslator;
class InDataStream;
class InInputDevice;
class InScreenPointer;

// One port: each I/O tick its device's signals go through the control map of the
// device's type into the port's control state, which validators may restrict and
// listeners read.
class ClInputController
{
public:
    // Holds every node of a parsed control map.
    static constexpr unsigned int scAllocatorSize = 8192;
    using Allocator = ClLinearAllocator<scAllocatorSize>;

    enum RequestType : uint32_t
    {
        REQUEST_RUMBLE = InForceFeedbackModule::REQUEST_RUMBLE,
        REQUEST_RUMBLE_ALT = InForceFeedbackModule::REQUEST_RUMBLE_ALT,
        REQUEST_PULSE = InForceFeedbackModule::REQUEST_PULSE
    };
    using RequestId = InForceFeedbackModule::RequestId;

    explicit ClInputController(unsigned int port);

    bool initialize();
    void tick(float dt, float gameDt);
    // Re-reads the control map of the device's type; false when there is none.
    bool updateTranslator();
    // Development: reads the control map from a file; false when it is missing.
    bool updateTranslatorFromFile(const char* path);

    bool isConnected() const;
    unsigned int getPort() const { return mControls.mPort; }
    const InScreenPointer* findScreenPointer() const;
    bool containsDevice(const InInputDevice* device) const;

    void addControlValidator(ClValidator<ClControlState>& validator) { mValidators.add(&validator); }
    void addControlListener(ClListener<ClControlState>& listener) { mListeners.add(&listener); }
    void removeControlListener(ClListener<ClControlState>& listener) { mListeners.remove(&listener); }

    // 0 without a device or for an unknown kind.
    RequestId addVibrationRequest(RequestType type, float intensity, float duration);
    void removeVibrationRequest(RequestId id);
    void setVibrationPaused(bool paused);
    void clearVibrationRequests();

    void resetInputs();
    ClUtf8Ptr getInputDescription(SYMBOL control) const { return mDescriptionDictionary.getInputDescription(control); }
    void notifyProfileUpdated();

    const ClControlState& getControls() const { return mControls; }
    const ClSignalTranslator* getTranslator() const { return mpTranslator; }
    const ClDeviceSource* getSource() const { return mpSource; }

private:
    void parseMap(InDataStream& stream);

    ClControlState mControls;
    Allocator* mpAllocator = nullptr;
    ClSignalTranslator* mpTranslator = nullptr;
    ClDeviceSource* mpSource = nullptr;
    ClValidatorList<ClControlState> mValidators;
    ClListenerList<ClControlState> mListeners;
    ClInputDescriptionDictionary mDescriptionDictionary;
};
