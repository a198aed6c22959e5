#pragma once
#include "QzMachine/MachineProfile/Impl/ClProfileStoreProfile.h"

// Stands in where no real profile is bound: an empty store, never given the
// defaults, that loads and saves nothing.
class ClDummyProfile : public ClProfileStoreProfile
{
public:
    uint8_t getIndex() const override { return 255; }
    const char* getName() const override { return "Default"; }
    bool loadSettings() override { return false; }
    bool saveSettings() override { return false; }
    ClProfileStore& store() override { return mSettings; }

    ClProfileStore mSettings;
};
