#include "QzEngine/Assets/ClFontAsset.h"

#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"

namespace
{
InAsset* spawnFont(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClFontAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Font", spawnFont);
} // namespace

bool ClFontAsset::initialize(InMemoryAllocator* allocator)
{
    // The font object as the host lays it out, not the console's 44 bytes.
    void* block = allocator ? allocator->allocate(sizeof(ClFont), alignof(ClFont)) : nullptr;
    mpFont = block ? new (block) ClFont() : nullptr;
    if (mpFont && !mpFont->initialize(allocator, mpData))
    {
        mpFont = nullptr;
    }
    return mpFont != nullptr;
}
