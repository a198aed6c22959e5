#include "Tarvo/GameAssets/ClWorldAsset.h"

#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/DB/ClConfigDB.h"

namespace
{
struct ClWorldAssetRegistration
{
    ClWorldAssetRegistration() { QzAssetRepository::registerType(QzMakeSymbol("World"), &ClWorldAsset::spawn); }
};
const ClWorldAssetRegistration sRegistration;
} // namespace

ClWorldAsset::ClWorldAsset(void* data) : mpName(static_cast<const char*>(data)), maResolvedName()
{
}

InAsset* ClWorldAsset::spawn(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator ? allocator->allocate(sizeof(ClWorldAsset), 16) : nullptr;
    return memory ? new (memory) ClWorldAsset(data) : nullptr;
}

bool ClWorldAsset::initialize(InMemoryAllocator*)
{
    // The name must end inside the asset's data.
    const unsigned int size = QzAssetRepository::getDataSize(mpName);
    if (!mpName || size == 0 || !std::memchr(mpName, 0, size < scNameSize ? size : scNameSize))
    {
        ClDevConsole::printf("ClWorldAsset: {rERROR}: the world file's name does not end within %u bytes\n",
                             scNameSize - 1);
        return false;
    }
    return true;
}

bool ClWorldAsset::postInitialize()
{
    std::strncpy(maResolvedName, mpName, scNameSize - 1);
    maResolvedName[scNameSize - 1] = '\0';
    ClWorld::initialize(1024.0f);
    ClWorld::reset();
    ClConfigDB::instance().setCurrentLevel(maResolvedName);
    return ClWorld::load(maResolvedName);
}

bool ClWorldAsset::terminate()
{
    ClWorld::reset();
    ClConfigDB::instance().setCurrentLevel(nullptr);
    return true;
}
