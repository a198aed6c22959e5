#pragma once
#include <cstdint>

#include "QzEngine/AssetRepository/ClAssetWad.h"
#include "QzEngine/AssetRepository/ClFileAssetRecord.h"
#include "QzEngine/AssetRepository/ClInlineAssetRecord.h"

class ClAssetBuffer;
class ClAssetTypeMap;

// One slot of loaded wads: one part, or one locale copy of a part, of a wad.
class ClWadRecord
{
public:
    // Takes the wad at `data` ("AWAD" when `inlineWad`, else "ALST") and
    // initializes it. A wad whose offsets, records or asset data break its
    // bounds is refused and the slot is free again; one of another magic or
    // version keeps the slot but serves nothing.
    bool load(SYMBOL name, void* data, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types, bool inlineWad,
              const char* path);
    // Terminates the wad's assets and frees the slot.
    bool unload();
    bool postInitialize();

    bool isFree() const { return !mpFileWad && !mpInlineWad; }
    SYMBOL getWadName() const { return mName; }

    uint32_t getAssetCount() const;
    SYMBOL getName(uint32_t index) const;
    InAsset* getAsset(uint32_t index) const;
    // True when the wad holds the key, with its asset (null when it failed).
    bool findAsset(SYMBOL name, InAsset*& asset) const;

private:
    void clear();

    SYMBOL mName = SYMBOL_NULL;
    ClAssetWad<ClFileAssetRecord>* mpFileWad = nullptr;
    ClAssetWad<ClInlineAssetRecord>* mpInlineWad = nullptr;
    // Set once the wad is initialized; its records are not read before.
    bool mbReady = false;
};
