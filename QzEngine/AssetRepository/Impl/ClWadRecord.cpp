#include "QzEngine/AssetRepository/Impl/ClWadRecord.h"

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/Impl/QzAssetLoad.h"

namespace
{
// Returns the result of the wad's initialize; `ready` tells whether its records
// can be read (false when checks failed or the format is another).
template <typename R>
bool initializeWad(ClAssetWad<R>* wad, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types, const char* path,
                   bool& ready, bool& refused)
{
    ready = false;
    // The buffer's free memory behind the wad lends the overlap check its room.
    ClImageSpans spans(buffer->getCurrentPosition(), buffer->getRemainingLength());
    refused = !wad->check(size, path, spans);
    if (refused)
    {
        return false;
    }
    QzTakeWadRefused();
    const bool result = wad->initialize(buffer, types, size);
    ready = wad->isKnownFormat();
    refused = QzTakeWadRefused();
    return result;
}

template <typename R> bool findInWad(const ClAssetWad<R>* wad, SYMBOL name, InAsset*& asset)
{
    const R* record = wad->mRecords.find(name);
    asset = record ? record->getAsset() : nullptr;
    return record != nullptr;
}
} // namespace

bool ClWadRecord::load(SYMBOL name, void* data, uint32_t size, ClAssetBuffer* buffer, ClAssetTypeMap& types,
                       bool inlineWad, const char* path)
{
    clear();
    mName = name;
    bool refused = false;
    bool result = false;
    if (inlineWad)
    {
        mpInlineWad = static_cast<ClAssetWad<ClInlineAssetRecord>*>(data);
        result = initializeWad(mpInlineWad, size, buffer, types, path, mbReady, refused);
    }
    else
    {
        mpFileWad = static_cast<ClAssetWad<ClFileAssetRecord>*>(data);
        result = initializeWad(mpFileWad, size, buffer, types, path, mbReady, refused);
    }
    if (refused)
    {
        unload();
        return false;
    }
    return result;
}

bool ClWadRecord::unload()
{
    bool result = true;
    if (mbReady)
    {
        result = mpInlineWad ? mpInlineWad->terminate() : mpFileWad->terminate();
    }
    clear();
    return result;
}

bool ClWadRecord::postInitialize()
{
    if (!mbReady)
    {
        return true;
    }
    return mpInlineWad ? mpInlineWad->postInitialize() : mpFileWad->postInitialize();
}

uint32_t ClWadRecord::getAssetCount() const
{
    if (!mbReady)
    {
        return 0;
    }
    return mpInlineWad ? mpInlineWad->getAssetCount() : mpFileWad->getAssetCount();
}

SYMBOL ClWadRecord::getName(uint32_t index) const
{
    if (!mbReady)
    {
        return SYMBOL_NULL;
    }
    return mpInlineWad ? mpInlineWad->getName(index) : mpFileWad->getName(index);
}

InAsset* ClWadRecord::getAsset(uint32_t index) const
{
    if (!mbReady)
    {
        return nullptr;
    }
    return mpInlineWad ? mpInlineWad->getAsset(index) : mpFileWad->getAsset(index);
}

bool ClWadRecord::findAsset(SYMBOL name, InAsset*& asset) const
{
    asset = nullptr;
    if (!mbReady)
    {
        return false;
    }
    return mpInlineWad ? findInWad(mpInlineWad, name, asset) : findInWad(mpFileWad, name, asset);
}

void ClWadRecord::clear()
{
    mName = SYMBOL_NULL;
    mpFileWad = nullptr;
    mpInlineWad = nullptr;
    mbReady = false;
}
