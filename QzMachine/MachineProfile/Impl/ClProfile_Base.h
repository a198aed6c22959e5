#pragma once
#include <cstdint>

#include "QzMachine/MachineProfile/Impl/ClProfileStoreProfile.h"

// The image of one profile inside a profile file (288 bytes, big-endian). Its
// first word was an object reference in memory and means nothing in the file.
struct ClProfileRecord
{
    QzBE<uint32_t> mReference;
    uint8_t mIndex;
    char maName[16];
    uint8_t maPad[3];
    ClProfileStore mSettings;
};
static_assert(sizeof(ClProfileRecord) == 288);

// One player's profile of the profile manager, over its record in the
// manager's data block (or a record of its own).
class ClProfile_Base : public ClProfileStoreProfile
{
public:
    static const ClHashedString scAutoAim;
    static const ClHashedString scAutoCenter;
    static const ClHashedString scControlSensitivity;
    static const ClHashedString scDifficulty;
    static const ClHashedString scInvertYAxis;
    static const ClHashedString scVibration;

    ClProfile_Base();

    // Points the profile at a record in a data block.
    void bind(ClProfileRecord* record) { mpRecord = record; }
    // Index and the name "Player %i".
    void initialize(uint8_t index);
    // Merges a store image into the settings.
    bool loadFromBuffer(const void* image) { return mpRecord->mSettings.load(image); }
    // Clears the store and sets the six option defaults; true when all were stored.
    bool loadDefaultSettings() { return setDefaultSettings(store()); }
    static bool setDefaultSettings(ClProfileStore& settings);

    uint8_t getIndex() const override { return mpRecord->mIndex; }
    const char* getName() const override { return mpRecord->maName; }
    // Profile 0 loads through the manager; the others have nothing of their own.
    bool loadSettings() override;
    bool saveSettings() override;
    ClProfileStore& store() override { return mpRecord->mSettings; }

private:
    ClProfileRecord mOwnRecord;
    ClProfileRecord* mpRecord;
};
