#include "QzEngine/AssetRepository/Impl/ClWadRecord.h"

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/Impl/ClWadLayout.h"
#include "HostSdk/OS/OSHostPoison.h"

bool ClWadRecord::load(SYMBOL name, void* data, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types, eKind kind,
                       const char* path)
{
    clear();
    mName = name;
    mpWad = data;
    mKind = kind;
    mSize = size;
    const ClImageView view(data, size, "QzAssetRepository", path);
    // A guard between an inline wad and the asset objects carved behind it, so
    // that a write past the last asset's data is seen.
    if (kind == KIND_INLINE && buffer->allocateBuffer(scGuardBytes))
    {
        OSHostPoison(static_cast<uint8_t*>(data) + size, scGuardBytes);
    }
    // The buffer's free memory behind the wad lends the overlap check its room
    // (the lower half) and the wad's layout (the top, kept while the assets load).
    uint8_t* lent = buffer->getCurrentPosition();
    const uint32_t lentBytes = buffer->getRemainingLength();
    ClImageSpans spans(lent, lentBytes / 2);
    ClWadLayout layout;
    if (kind == KIND_INLINE)
    {
        layout = ClWadLayout(lent + lentBytes / 2, lent + lentBytes, size);
    }
    bool refused = false;
    const bool result = visit(
        [&](auto* wad)
        {
            if (!wad->check(view, spans, layout))
            {
                refused = true;
                return false;
            }
            // The entries lie at the very top of the buffer.
            const uint32_t tail = layout.getLentBytes();
            buffer->reserveTail(tail);
            const bool initialized = wad->initialize(view, buffer, types, layout, refused);
            mbReady = wad->isKnownFormat();
            if (mbReady && kind == KIND_INLINE)
            {
                layout.poisonUnclaimed(static_cast<uint8_t*>(data), wad->getTableEnd());
            }
            buffer->releaseTail(tail);
            return initialized;
        });
    if (refused)
    {
        unload();
        return false;
    }
    return result;
}

bool ClWadRecord::unload()
{
    const bool result = !mbReady || visit([](auto* wad) { return wad->terminate(); });
    // Nothing may read a wad once it is gone; its memory is live again when
    // allocated again.
    OSHostPoison(mpWad, mSize);
    clear();
    return result;
}

bool ClWadRecord::postInitialize()
{
    return !mbReady || visit([](auto* wad) { return wad->postInitialize(); });
}

uint32_t ClWadRecord::getAssetCount() const
{
    return mbReady ? visit([](auto* wad) { return wad->getAssetCount(); }) : 0;
}

SYMBOL ClWadRecord::getName(uint32_t index) const
{
    return mbReady ? visit([index](auto* wad) { return wad->getName(index); }) : SYMBOL_NULL;
}

InAsset* ClWadRecord::getAsset(uint32_t index) const
{
    return mbReady ? visit([index](auto* wad) { return wad->getAsset(index); }) : nullptr;
}

bool ClWadRecord::findAsset(SYMBOL name, InAsset*& asset) const
{
    asset = nullptr;
    if (!mbReady)
    {
        return false;
    }
    return visit(
        [&](auto* wad)
        {
            const auto* record = wad->mRecords.find(name);
            asset = record ? record->getAsset() : nullptr;
            return record != nullptr;
        });
}

void ClWadRecord::clear()
{
    mName = SYMBOL_NULL;
    mpWad = nullptr;
    mKind = KIND_NONE;
    mbReady = false;
    mSize = 0;
}
