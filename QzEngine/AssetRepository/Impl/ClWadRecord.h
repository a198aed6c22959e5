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
    enum eKind : uint8_t
    {
        KIND_NONE,
        KIND_INLINE,    // "AWAD"
        KIND_FILE_LIST, // "ALST"
    };

    // Takes the wad at `data` of the given kind, read from `path`, and
    // initializes it. A wad whose offsets, records or asset data break its
    // bounds is refused and the slot is free again; one of another magic or
    // version keeps the slot but serves nothing.
    bool load(SYMBOL name, void* data, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types, eKind kind,
              const char* path);
    // Terminates the wad's assets and frees the slot.
    bool unload();
    bool postInitialize();

    bool isFree() const { return mKind == KIND_NONE; }
    SYMBOL getWadName() const { return mName; }

    uint32_t getAssetCount() const;
    SYMBOL getName(uint32_t index) const;
    InAsset* getAsset(uint32_t index) const;
    // True when the wad holds the key, with its asset (null when it failed).
    bool findAsset(SYMBOL name, InAsset*& asset) const;

private:
    static constexpr uint32_t scGuardBytes = 16;

    // Calls `f` with the wad as its own kind.
    template <typename F> auto visit(F f) const
    {
        return mKind == KIND_INLINE ? f(static_cast<ClAssetWad<ClInlineAssetRecord>*>(mpWad))
                                    : f(static_cast<ClAssetWad<ClFileAssetRecord>*>(mpWad));
    }
    void clear();

    SYMBOL mName = SYMBOL_NULL;
    void* mpWad = nullptr;
    uint32_t mSize = 0;
    eKind mKind = KIND_NONE;
    // Set once the wad is initialized; its records are not read before.
    bool mbReady = false;
};
