#include "QzEngine/AssetRepository/Impl/ClWadRecord.h"

#include "QzEngine/AssetRepository/ClAssetBuffer.h"

bool ClWadRecord::load(SYMBOL name, void* data, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types, eKind kind,
                       const char* path)
{
    clear();
    mName = name;
    mpWad = data;
    mKind = kind;
    const ClImageView view(data, size, "QzAssetRepository", path);
    // The buffer's free memory behind the wad lends the overlap check its room.
    ClImageSpans spans(buffer->getCurrentPosition(), buffer->getRemainingLength());
    bool refused = false;
    const bool result = visit(
        [&](auto* wad)
        {
            if (!wad->check(view, spans))
            {
                refused = true;
                return false;
            }
            const bool initialized = wad->initialize(view, buffer, types, refused);
            mbReady = wad->isKnownFormat();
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
}
