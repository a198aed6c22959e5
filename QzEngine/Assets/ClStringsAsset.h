#pragma once
#include "QzEngine/Assets/ClEngineAsset.h"

struct ClStringCollection;

// A string collection as an asset (type "Strings"), registered with the string
// registry while it is loaded.
class ClStringsAsset final : public ClEngineAsset
{
public:
    explicit ClStringsAsset(void* data) : mpCollection(static_cast<ClStringCollection*>(data)) {}

    bool initialize(InMemoryAllocator* allocator) override;
    bool terminate() override;

    const ClStringCollection* getCollection() const { return mpCollection; }

private:
    ClStringCollection* mpCollection;
    bool mbRegistered = false;
};
