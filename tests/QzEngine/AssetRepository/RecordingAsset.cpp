#include "RecordingAsset.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

namespace
{
class RecordingAsset : public InAsset
{
public:
    explicit RecordingAsset(void* data) : mpData(static_cast<const char*>(data)) {}

    bool initialize(InMemoryAllocator*) override
    {
        // The data's own bounds, as a real asset type would check them.
        const unsigned int size = QzAssetRepository::getDataSize(mpData);
        mDataSize = size;
        std::snprintf(maText, sizeof(maText), "%.*s", static_cast<int>(size), mpData);
        record("initialize");
        if (std::strncmp(maText, "overrun", 7) == 0)
        {
            // One byte past its data, as an image that claims more would write.
            const_cast<char*>(mpData)[size] = 'x';
        }
        return std::strncmp(maText, "fail", 4) != 0;
    }
    bool resolve(SYMBOL collection, SYMBOL item) override
    {
        record(std::string("resolve ") + QzAssetRepository::resolveHash(collection) + "/" +
               QzAssetRepository::resolveHash(item));
        return true;
    }
    bool postInitialize() override
    {
        record("postInitialize");
        return true;
    }
    bool terminate() override
    {
        record("terminate");
        return true;
    }

    void record(const std::string& step) { assetEvents().push_back(step + " " + maText); }

    const char* mpData;
    // Lives in the load buffer and is never destroyed, so it holds no heap memory.
    char maText[64] = {};
    unsigned int mDataSize = 0;
};

class FailingAsset : public InAsset
{
public:
    bool initialize(InMemoryAllocator*) override { return false; }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override { return true; }
};

// Relocates its data in place as script images do, but writes one address too
// many: over the word 4 bytes into its data.
class ScribblingAsset : public InAsset
{
public:
    explicit ScribblingAsset(void* data) : mpData(static_cast<uint8_t*>(data)) {}

    bool initialize(InMemoryAllocator*) override
    {
        if (QzAssetRepository::getDataSize(mpData) < 8)
        {
            return false;
        }
        QzWriteBE32(mpData + 4, QzToAddress(mpData));
        return true;
    }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override
    {
        assetEvents().push_back("terminate scribbling");
        return true;
    }

    uint8_t* mpData;
};

InAsset* spawnRecording(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator->allocate(sizeof(RecordingAsset), 16);
    return memory ? new (memory) RecordingAsset(data) : nullptr;
}

InAsset* spawnScribbling(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator->allocate(sizeof(ScribblingAsset), 16);
    return memory ? new (memory) ScribblingAsset(data) : nullptr;
}

InAsset* spawnFailing(InMemoryAllocator* allocator, void*)
{
    void* memory = allocator->allocate(sizeof(FailingAsset), 16);
    return memory ? new (memory) FailingAsset() : nullptr;
}

// Registered before main, in whatever order the static initializers run.
struct Registration
{
    Registration()
    {
        QzAssetRepository::registerType(QzMakeSymbol(scRecordingType), spawnRecording);
        QzAssetRepository::registerType(QzMakeSymbol(scFailingType), spawnFailing);
        QzAssetRepository::registerType(QzMakeSymbol(scScribblingType), spawnScribbling);
    }
} sRegistration;
} // namespace

std::vector<std::string>& assetEvents()
{
    static std::vector<std::string> events;
    return events;
}

std::string assetText(InAsset* asset)
{
    return asset ? static_cast<RecordingAsset*>(asset)->maText : "(null)";
}

unsigned int assetDataSize(InAsset* asset)
{
    return asset ? static_cast<RecordingAsset*>(asset)->mDataSize : 0;
}
