/*
 * Brings a level's script image into the script machine and takes it out again. initialize clears
 * the machine and loads the image, postInitialize binds the natives and saves the state, and
 * terminate drops both the saved and the live state. The script machine's state is static, shared
 * by whatever uses ClScript, so each load has to start by clearing what was there.
 */
#include "Tarvo/GameAssets/ClScriptAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"
#include "Tarvo/GameRepository/ClObjFactory.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "Tarvo/GameServices/ClServiceFactory.h"

namespace
{
InAsset* spawn(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClScriptAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Script", spawn);
} // namespace

bool ClScriptAsset::initialize(InMemoryAllocator*)
{
    ClScript::clearSavedState();
    ClScript::reset();
    ClScriptCoopManager::reset();
    // Both callbacks must be in place before loadData, which creates the level's objects through
    // them.
    ClScript::setObjectFactoryCB(&objFactoryCreate);
    ClScript::setObjectRepositoryCB(&objRepositoryAdd);
    if (!ClScript::loadData(mpHeader, QzAssetRepository::getDataSize(mpHeader)))
    {
        mpHeader = nullptr;
        return false;
    }
    return true;
}

bool ClScriptAsset::postInitialize()
{
    // The natives are bound before the state is saved.
    registerScriptWrappers();
    // A respawn restores the objects' script memory from this copy.
    if (!ClScript::saveState(ClMemory::getAllocator()))
    {
        ClDevConsole::printf("ClScriptAsset: {rERROR}: the script state could not be saved\n");
        // Without a saved copy a respawn would have nothing to restore, so the loaded script is
        // dropped and the asset fails.
        ClScript::reset();
        return false;
    }
    return true;
}

bool ClScriptAsset::terminate()
{
    // Does not depend on mpHeader, so the machine is also cleared when the load had failed.
    ClScript::clearSavedState();
    ClScript::reset();
    return true;
}

void ClScriptAsset::registerScriptWrappers()
{
    QzRegUtilWrappers();
    QzRegHudWrappers();
    QzRegDeviceMethods();
    QzRegWorldWrappers();
    QzRegTriggerWrappers();
    QzRegObjectMethods();
    ClServiceFactory::registerScriptMethods();
    QzRegTimeMethods();
    QzRegCharacterWrappers();
    QzRegParticleWrappers();
    QzRegWeaponWrappers();
    QzRegEffectsWrappers();
    QzRegLogicWrappers();
    QzRegMiscWrappers();
    QzRegCameraWrappers();
    ClWeaponManager::registerScriptMethods();
    ClCharacterManager::registerScriptMethods();
    ClVoiceLogic::registerScriptMethods();
    QzRegSoundWrappers();
}
