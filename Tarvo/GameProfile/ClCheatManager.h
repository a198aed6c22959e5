#pragma once
#include <cstdint>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/InSignalSink.h"
#include "Tarvo/GameProfile/QzCheats.h"

class InInputDevice;

// The sink of the cheat maps' signals: toggles the named cheat for the player
// holding the controller, and watches the two guard controls.
class ClCheatManager : public InSignalSink
{
public:
    static constexpr unsigned int scMaxDevices = 4;
    static constexpr unsigned int scMaxPlayers = 4;
    static constexpr unsigned int scAllocatorSize = 8192;

    static ClCheatManager& instance();

    ClCheatManager();

    void clearValues() override {}
    void updateValue(SYMBOL control, bool value) override;
    void updateValue(SYMBOL, float) override {}

    // Translators for every port and the controller hooks, once.
    void initialize();
    void onControlUpdate(const ClDeviceSource& source);
    bool onGuardValidation(ClControlState& state);
    // Rebuilds the port's translator from the device's cheat map; a device
    // without one keeps the old translator.
    void updateTranslator(const InInputDevice* device);

    uint32_t mpaMasks[scMaxPlayers] = {};
    bool mbCheatHappened = false;
    bool mbaGuardHigh[scMaxPlayers] = {};
    ClSignalTranslator* mppaTranslators[scMaxDevices] = {};
    ClLinearAllocator<scAllocatorSize> mpaAllocators[scMaxDevices];
    ClInputDeviceTypeId mpaDeviceTypes[scMaxDevices];
    ClMethodListener<ClDeviceSource, ClCheatManager> mDeviceListener;
    ClMethodValidator<ClControlState, ClCheatManager> mControlValidator;
    uint32_t mTranslationPlayerIndex = 0;
    uint32_t mMaxDevices = 0;
    bool mbInitialized = false;
    static bool smLoadoutCheatsEnabled;

private:
    alignas(ClSignalTranslator) unsigned char maTranslatorMemory[scMaxDevices][sizeof(ClSignalTranslator)];
};
