#include "Tarvo/GameAssets/ClWorldAsset.h"

#include <cctype>
#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/Actions/ClActionHang.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/DB/ClConfigDB.h"

namespace
{
struct ClWorldAssetRegistration
{
    ClWorldAssetRegistration() { QzAssetRepository::registerType(QzMakeSymbol("World"), &ClWorldAsset::spawn); }
};
const ClWorldAssetRegistration sRegistration;

// A time of day 1 to 9 picks that time's world: its digit takes the place of the
// letter before the extension, where such a file exists.
void chooseTimeOfDay(char* name)
{
    char* dot = std::strrchr(name, '.');
    if (!dot || dot == name || std::isdigit(static_cast<unsigned char>(dot[-1])))
    {
        return;
    }
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/TimeOfDay"));
    const int timeOfDay = *ClPersistentStore::sCurrentStore.getIntData(index);
    if (timeOfDay < 1 || timeOfDay > 9)
    {
        return;
    }
    const char kept = dot[-1];
    dot[-1] = static_cast<char>('0' + timeOfDay);
    char path[256];
    if (!QzAssetRepository::resolveFilename(name, path, sizeof(path)))
    {
        dot[-1] = kept;
    }
}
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
    // Ledges of unloading sectors are forgotten by whatever joined or held them.
    ClWorld::setLedgeUnloadCallback(&ClActionHang::forgetLedge);
    ClWorld::reset();
    chooseTimeOfDay(maResolvedName);
    // The level's settings go by the stored name whatever the time of day.
    ClConfigDB::instance().setCurrentLevel(mpName);
    return ClWorld::load(maResolvedName);
}

bool ClWorldAsset::terminate()
{
    ClWorld::unload();
    ClConfigDB::instance().setCurrentLevel(nullptr);
    return true;
}
