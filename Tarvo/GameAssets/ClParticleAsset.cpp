/*
 * Checks a level's particle binary, hands it to the particle machine and shuts that machine down
 * again. mpData carries the outcome between the steps: null means the check failed.
 */
#include "Tarvo/GameAssets/ClParticleAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "Tarvo/DB/ClConfigDB.h"

namespace
{
InAsset* spawn(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClParticleAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Particles", spawn);
} // namespace

bool ClParticleAsset::initialize(InMemoryAllocator*)
{
    uint32_t scratchBytes = 0;
    void* scratch = QzAssetRepository::getScratch(scratchBytes);
    if (!ClPfxMachine::checkFile(QzAssetRepository::getDataView(mpData, "ClPfxMachine"), scratch, scratchBytes))
    {
        // Clearing the pointer makes postInitialize fail and keeps terminate from shutting down a
        // machine this asset never started.
        mpData = nullptr;
        return false;
    }
    return true;
}

bool ClParticleAsset::postInitialize()
{
    if (!mpData)
    {
        return false;
    }
    const ClConfigRecord* record = ClConfigDB::instance().getCurrentRecord();
    // Without a current configuration record the pool falls back to scDefaultPoolSize, 2560.
    const unsigned int poolSize = record ? static_cast<unsigned int>(record->mParticlePoolSize) : scDefaultPoolSize;
    return ClPfxMachine::initialize(mpData, poolSize, false);
}

bool ClParticleAsset::terminate()
{
    if (mpData)
    {
        ClPfxMachine::terminate();
    }
    return true;
}
