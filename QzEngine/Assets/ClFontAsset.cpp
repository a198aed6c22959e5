#include "QzEngine/Assets/ClFontAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzMachine/Dev/ClDevConsole.h"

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
    if (mpFont &&
        !mpFont->initialize(allocator, static_cast<ClFont::ClHeader*>(mpData), QzAssetRepository::getDataSize(mpData)))
    {
        mpFont = nullptr;
    }
    if (!mpFont)
    {
        ClDevConsole::printf("ClFontAsset: {yWARNING}: the font was refused: its text takes the development font\n");
    }
    // The asset stays, without a font.
    return true;
}
