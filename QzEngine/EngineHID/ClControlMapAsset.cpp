/*
 * Turns the text of a loaded control map into an asset and finds the map that belongs to a device.
 * Registration runs during static initialisation; the repository can then build assets through the
 * spawn function, and initialize must accept the text before it is searched as a C string. The
 * search matches the device's type id against the text of the maps themselves, not against
 * collection names.
 */
#include "QzEngine/EngineHID/ClControlMapAsset.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

#include <cstring>
#include <new>

namespace
{
InAsset* spawnControlMap(InMemoryAllocator* allocator, void* data)
{
    void* block = allocator ? allocator->allocate(sizeof(ClControlMapAsset), alignof(ClControlMapAsset)) : nullptr;
    return block ? new (block) ClControlMapAsset(static_cast<const char*>(data)) : nullptr;
}

const bool scRegistered = (QzAssetRepository::registerType(QzMakeSymbol("ControlMap"), spawnControlMap), true);
} // namespace

bool ClControlMapAsset::initialize(InMemoryAllocator*)
{
    const unsigned int size = QzAssetRepository::getDataSize(mpText);
    // The search for the NUL stays within the block, and a size of 0 counts as unterminated. For a
    // block of 4 bytes holding abc and a NUL, mLength becomes 3.
    const void* end = size ? std::memchr(mpText, 0, size) : nullptr;
    if (!end)
    {
        ClDevConsole::printf("ClControlMapAsset: {rERROR}: control map text is not terminated within its %u bytes\n",
                             size);
        return false;
    }
    mLength = static_cast<unsigned int>(static_cast<const char*>(end) - mpText);
    return true;
}

ClControlMapAsset* ClControlMapAsset::findAsset(const InInputDevice* device)
{
    return find(device, "controlMap");
}

ClControlMapAsset* ClControlMapAsset::findCheatAsset(const InInputDevice* device)
{
    return find(device, "cheatMap");
}

ClControlMapAsset* ClControlMapAsset::find(const InInputDevice* device, const char* item)
{
    (void)scRegistered;
    if (!device)
    {
        return nullptr;
    }
    char id[256];
    device->getTypeId().toString(id, sizeof(id));
    const size_t idLength = std::strlen(id);
    const SYMBOL controlMapType = QzMakeSymbol("ControlMap");
    const unsigned int count = QzAssetRepository::getAssetCollectionCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        const ClAssetCollection* collection =
            QzAssetRepository::getAssetCollection(QzAssetRepository::getAssetCollectionName(i));
        if (!collection || collection->getType() != controlMapType)
        {
            continue;
        }
        // The items may name assets of any type; only control maps count.
        const ClControlMapAsset* map =
            dynamic_cast<ClControlMapAsset*>(collection->findAsset(QzMakeSymbol("controlMap")));
        if (!map)
        {
            continue;
        }
        // The first such entry in the text decides. 8 is the length of the searched text, so the
        // comparison starts at the id inside the quotes. The collection is chosen by its
        // controlMap even when the cheat map is wanted.
        const char* device = std::strstr(map->getText(), "Device[\"");
        if (device && std::strncmp(device + 8, id, idLength) == 0)
        {
            return dynamic_cast<ClControlMapAsset*>(collection->findAsset(QzMakeSymbol(item)));
        }
    }
    return nullptr;
}
