/*
 * Gathers the banner and icon textures from the "AssetsWII" collection and passes them to the
 * storage manager. initialize records the size, resolve the bound name, and postInitialize acts on
 * both. The icon's size must be known before the banner's postInitialize runs, as that call reads
 * the icon asset too.
 */
#include "QzEngine/Assets/ClSaveIconAsset_WII.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"

namespace
{
InAsset* spawnSaveIcon(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClSaveIconAsset_WII>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("SaveIcon", spawnSaveIcon);

const ClSaveIconAsset_WII* item(const ClAssetCollection& collection, const char* name)
{
    // Gives null when the asset found is of another class; postInitialize then leaves that texture
    // out.
    return dynamic_cast<const ClSaveIconAsset_WII*>(collection.findAsset(QzMakeSymbol(name)));
}
} // namespace

bool ClSaveIconAsset_WII::initialize(InMemoryAllocator*)
{
    // The storage manager keeps the texture with its size; the size is known only here.
    mSize = QzAssetRepository::getDataSize(mpData);
    return true;
}

bool ClSaveIconAsset_WII::resolve(SYMBOL, SYMBOL item)
{
    mItem = item;
    return true;
}

bool ClSaveIconAsset_WII::postInitialize()
{
    // Only the asset bound to the banner goes on, so the icon's asset does not hand the same pair
    // over a second time.
    if (mItem != QzMakeSymbol("save_game_banner"))
    {
        return true;
    }
    const ClAssetCollection* collection = QzAssetRepository::getAssetCollection("AssetsWII");
    if (!collection)
    {
        return false;
    }
    ClStorageManager_WII* storage = ClStorageManager_WII::instance();
    if (const ClSaveIconAsset_WII* banner = item(*collection, "save_game_banner"))
    {
        storage->setBannerTexture(banner->getData(), banner->getSize());
    }
    if (const ClSaveIconAsset_WII* icon = item(*collection, "save_game_icon"))
    {
        storage->setIconData(0, icon->getData(), icon->getSize(), 2);
    }
    storage->setSaveGameData(ClUtf8Ptr(QzStringRegistry::get(QzMakeSymbol("XU_19_003"))),
                             ClUtf8Ptr(QzStringRegistry::get(QzMakeSymbol("XU_19_004"))), 0);
    return true;
}
