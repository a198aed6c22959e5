#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClConstantsTable.h"
#include "QzEngine/Assets/ClEngineAsset.h"

// The AI layer's named ids (type "AiConstants"): an enumeration text parsed into
// a table from the wad's allocator.
class ClAiConstantsAsset final : public ClEngineAsset
{
public:
    explicit ClAiConstantsAsset(void* data) : mpRawData(static_cast<const char*>(data)) {}

    // A text without its block, or an allocation that fails, leaves no table
    // (every lookup then misses) and fails the asset.
    bool initialize(InMemoryAllocator* allocator) override;

    // The value of a name (a null name hashes to 0), or -1.
    int32_t getId(const char* name) const { return getId(QzMakeSymbol(name)); }
    int32_t getId(SYMBOL name) const { return mpTable ? mpTable->getId(name) : -1; }
    const char* getString(int32_t id) const { return mpTable ? mpTable->getString(id) : nullptr; }
    SYMBOL getSymbol(int32_t id) const { return mpTable ? mpTable->getSymbol(id) : SYMBOL_NULL; }
    int32_t getMaxId() const { return mMaxId; }

private:
    ClConstantsTable* mpTable = nullptr;
    const char* mpRawData;
    int32_t mMaxId = 0;
    ClConstantsTable mTable;
};
