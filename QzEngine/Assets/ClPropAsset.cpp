/*
 * Hands a prop's bytes to ClProp for relocation, with the repository's scratch memory as working
 * space for the spans, and keeps the data pointer only on success.
 */
#include "QzEngine/Assets/ClPropAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzEngine/Graphics/Prop/ClProp.h"

namespace
{
InAsset* spawnProp(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClPropAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Prop", spawnProp);
} // namespace

bool ClPropAsset::initialize(InMemoryAllocator*)
{
    uint32_t scratchBytes = 0;
    void* scratch = QzAssetRepository::getScratch(scratchBytes);
    ClImageSpans spans(scratch, scratchBytes);
    if (!static_cast<ClProp*>(mpData)->initialize(QzAssetRepository::getDataView(mpData, "ClProp"), spans))
    {
        // A refused prop leaves getData() null instead of pointing at rejected bytes.
        mpData = nullptr;
        return false;
    }
    return true;
}
