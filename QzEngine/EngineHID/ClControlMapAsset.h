#pragma once
#include "QzEngine/AssetRepository/InAsset.h"

class InInputDevice;

// A control map as an asset (type "ControlMap"): its data is the map text.
// Control maps are the items "controlMap" (the device's map) and "cheatMap" of
// the "ControlMap" collections.
class ClControlMapAsset final : public InAsset
{
public:
    explicit ClControlMapAsset(const char* text) : mpText(text) {}

    // Refuses data without a NUL before the end of its block.
    bool initialize(InMemoryAllocator* allocator) override;
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }

    const char* getData() const { return mpText; }
    const char* getText() const { return mpText; }
    unsigned int getLength() const { return mLength; }

    // The map of the device's type from the loaded collections, or null.
    static ClControlMapAsset* findAsset(const InInputDevice* device);
    static ClControlMapAsset* findCheatAsset(const InInputDevice* device);

private:
    static ClControlMapAsset* find(const InInputDevice* device, const char* item);

    const char* mpText;
    unsigned int mLength = 0;
};
