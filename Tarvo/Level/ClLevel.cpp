/*
 * Carries a level from its wads to a running game and back. The chapter number is not kept here
 * but read from the persistent store at each use, so a change in the store alone makes the loaded
 * chapter wad and isLoaded count as out of date. Scripts take part at two points, "PostInit" in
 * postLoad and "MissionStart" in start, both with sound cues switched off. Respawn and start-up
 * autosave are flags that other code sets and that are acted on later, not at the call.
 */
#include "Tarvo/Level/ClLevel.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "HostSdk/VI/VI.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Effects/ClCrossDissolve.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/Effects/ClMagicalAttackTrail.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"
#include "QzEngine/Graphics/Effects/ClTeamAttack.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Sky/ClRain.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Clock/ClDevClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClColor.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Cover/ClCoverManager.h"
#include "Tarvo/AI/Flee/ClFleeManager.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClVoiceLogicDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/GameCamera/ClCamComponent.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/ClCombatStatus.h"
#include "Tarvo/GameObjs/ClExplosionManager.h"
#include "Tarvo/GameObjs/ClGameEffects.h"
#include "Tarvo/GameObjs/ClJackSwingObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"
#include "Tarvo/GameObjs/Misc/ClTeleportTargetObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameRudi/QzSkipIgcHandler.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

// The one loaded level and the fixed order in which the game's and the
// engine's managers are set up, ticked, drawn and reset around it. Its own
// state is one static record (the two wad names, the clear colour, the
// respawn request, the skip listener); the memory is the main heap's frames:
// the chapter wad ("Chapter%d") lies below frame 1, the level wad below frame
// 2, and what postLoad and the objects take lies above it, so a respawn rolls
// back to frame 2, an unload to frame 1 and a chapter change to frame 0.
// Main thread only; stabilize ticks the world and the disc until the sectors
// and sound banks are in. Start reading at load (chapter wad, then level wad
// through QzResolveWadName), postLoad (pools sized from the level's
// ClConfigRecord), then tick and draw3d for the per-frame schedule, and
// respawn and unload for the way back.

namespace
{
constexpr unsigned int scWadNameSize = 32;
constexpr unsigned int scChapterNameSize = 16;
constexpr int scDefaultWeaponMemory = 131072;
constexpr int scServiceCount = 192;
constexpr int scServiceSize = 256;

// Remembers whether the active controller asks to skip an in-game cinematic.
class ClSkipIgcListener : public ClListener<ClControlState>
{
public:
    // Keeps just the latest state reported; ClLevel::tick passes it on once a tick. The symbol is
    // made at the first call and reused.
    void notify(const ClControlState& state) override
    {
        static const SYMBOL scSkip = QzMakeSymbol("PLAYER_SKIP_IGC");
        mbSkip = state.getBooleanValue(scSkip);
    }

    bool mbSkip = false;
};

// An empty wad name stands for "not loaded", so the names are written after a successful load and
// emptied at unload. unload and unloadChapter rely on this to do nothing a second time.
struct ClLevelData
{
    ClColor mClearColor = {{255, 255, 255, 255}};
    bool mIsClearColor = false;
    char maLevelWad[scWadNameSize] = {};
    char maChapterWad[scWadNameSize] = {};
    bool mRespawnRequest = false;
    ClSkipIgcListener mSkipIgcListener;
    bool mbAutosaveAtStart = false;
    // Keeps registration paired: load adds the listener when this is false, unload removes it when
    // this is true, so loading twice does not register it twice.
    bool mbListening = false;

    // Compares with the chapter the store holds now. With "Chapter2" loaded and the store moved on
    // to 3, the answer is false; with no chapter wad the name is empty and cannot match.
    bool chapterWadLoaded() const
    {
        char name[scChapterNameSize];
        QzSnprintf(name, sizeof(name), "Chapter%d", ClLevel::getChapter());
        return std::strcmp(name, maChapterWad) == 0;
    }
    bool loadChapterWad();
    void unloadChapter();
};
ClLevelData sLevel;

bool isShell(const char* name)
{
    return strcasecmp(name, "shell") == 0;
}

// Empties the attribute managers before a load and again during an unload, so that they hold no
// entries for objects whose memory is about to go. postLoad gives several of them new pools.
void resetAttributeManagers()
{
    ClFrameInitManager::smManager.reset();
    ClTargetableManager::smManager.reset();
    ClHeadTrackableManager::smManager.reset();
    ClTickManager::smManager.reset();
    ClParticleTickManager::reset();
    ClDrawManager::smManager.reset();
    ClDebugDrawManager::smManager.reset();
    ClCollisionManager::smManager.reset();
    ClPhysicsManager::smManager.reset();
    ClExplodeAttribManager::smManager.reset();
    ClTriggerManager::smManager.reset();
}

void setStoreInteger(const char* key, int value)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    int* data = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    if (data)
    {
        *data = value;
        // Watchers run after the write, so that they read the new value. They are run even when
        // the value is the same as before.
        ClPersistentStore::triggerWatchers(index);
    }
}

// A missing key reads as 0 and cannot be told from a stored 0. For getChapter this means chapter
// 0, and so a wad named "Chapter0".
int getStoreInteger(const char* key)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    const int* data = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return data ? *data : 0;
}

// Every object of class T (or derived from it) in the repository.
template <class T> void forEachObject(void (T::*method)())
{
    // The walk goes on from the current object after its method has run, so the method must leave
    // that object in the repository. Releasing what the object holds is fine; removing the object
    // itself would break the walk.
    for (ClAttributeObj* object = ClObjRepository::walkRepository(&T::msRTTI, nullptr); object;
         object = ClObjRepository::walkRepository(&T::msRTTI, object))
    {
        (static_cast<T*>(object)->*method)();
    }
}
} // namespace

bool ClLevel::smbIndoor = false;
// All 32 bits set allows everything until postLoad finds a level record and takes over that
// record's mask.
uint32_t ClLevel::smAllowedSpritePowers = 0xFFFFFFFFu;

// Brings in the wad of the store's chapter. With Chapter2 loaded and the store at 3, the level
// goes first, then Chapter2, the heap rolls back to frame 0, and Chapter3 is loaded from there.
// When the right chapter is already in, it returns at once and leaves a loaded level alone.
bool ClLevelData::loadChapterWad()
{
    if (chapterWadLoaded())
    {
        return true;
    }
    // The level lies above the chapter in memory, so it has to go before the chapter beneath it.
    ClLevel::unload(false);
    char name[scChapterNameSize];
    QzSnprintf(name, sizeof(name), "Chapter%d", ClLevel::getChapter());
    unloadChapter();
    // Needed although unloadChapter rolls back too: that one does nothing when no chapter wad is
    // recorded, and the new wad must start from frame 0 either way.
    ClMemory::rollbackFrame(0);
    ClDevConsole::printf("ClLevel: Loading {g%s}\n", name);
    if (!QzAssetRepository::loadWad(name))
    {
        ClDevConsole::printf("ClLevel: {rERROR}: the chapter wad {g%s} did not load\n", name);
        // A wad whose assets failed keeps its slot: given up here, it must not
        // outlive the memory it lies in.
        QzAssetRepository::unloadWad(name);
        maChapterWad[0] = '\0';
        return false;
    }
    QzStrcpy(maChapterWad, sizeof(maChapterWad), name);
    // Marks the end of the chapter's memory, so that a later rollback to frame 1 drops the level
    // and keeps the chapter.
    ClMemory::setFrame(1);
    return true;
}

void ClLevelData::unloadChapter()
{
    if (maChapterWad[0])
    {
        QzAssetRepository::unloadWad(maChapterWad);
        maChapterWad[0] = '\0';
        ClMemory::rollbackFrame(0);
    }
}

int ClLevel::getChapter()
{
    return getStoreInteger("/Story/Chapter");
}

const char* ClLevel::getLevelWad()
{
    return sLevel.maLevelWad;
}

const char* ClLevel::getChapterWad()
{
    return sLevel.maChapterWad;
}

// Offers one other name for a wad, with the last character replaced by the chapter digit: in
// chapter 3 "gladex" becomes "glade3". Any index but 0 is refused, which ends the search after
// this one name.
bool QzResolveWadName(char* out, unsigned int size, const char* name, unsigned int index)
{
    if (index != 0 || !name || !*name || !out || size == 0)
    {
        return false;
    }
    const size_t length = std::strlen(name);
    const char last = name[length - 1];
    const int chapter = ClLevel::getChapter();
    // A name that already ends in a digit is refused, so "glade3" is not turned into another
    // chapter's wad. A letter at the end is refused from chapter 10 on, because one character
    // cannot hold two digits.
    if ((last >= '0' && last <= '9') || (last > '9' && chapter > 9) || chapter < 0)
    {
        return false;
    }
    QzStrcpy(out, size, name);
    // The digit is written only where it fits before the terminator: with size 4 and a name of 6
    // characters, index 5 is not below 3 and the buffer is left as copied.
    if (length - 1 < size - 1)
    {
        out[length - 1] = char('0' + chapter);
    }
    return true;
}

void ClLevel::initialize()
{
    const int* color = static_cast<const int*>(ClDevConfiguration::get("CLEAR_COLOR"));
    // The setting counts only with exactly three values; otherwise draw3d asks the world for its
    // clear colour. The values are cut to 8 bits, so 256 would turn into 0.
    sLevel.mIsClearColor = color && ClDevConfiguration::getElementCount("CLEAR_COLOR") == 3;
    if (sLevel.mIsClearColor)
    {
        sLevel.mClearColor = {{uint8_t(color[0]), uint8_t(color[1]), uint8_t(color[2]), 255}};
    }
    sLevel.mRespawnRequest = false;
    sLevel.mbAutosaveAtStart = false;
    sLevel.maLevelWad[0] = '\0';
    sLevel.maChapterWad[0] = '\0';
    ClCameraMgr::initialize();
    QzDialogManagement::initialize();
    QzQuestManagement::initialize();
}

void ClLevel::preLoad()
{
    const int* cap = static_cast<const int*>(ClDevConfiguration::get("CAP_30FPS"));
    // The cap is on when the setting is absent; only an explicit 0 lifts it.
    ClDisplay::capTo30FPS(!cap || *cap != 0);
    ClAudio::reset();
    ClAudio::masterPause(false);
    ClCameraMgr::reset();
    ClParticleManager::killAllParticles();
    resetAttributeManagers();
    ClCharacterManager::reset();
    ClTargeting::staticReset();
    ClTeleportTargetObj::staticReset();
    ClWeaponManager::reset();
    ClPlacedItemObj::staticReset();
    QzDialogManagement::reset();
    ClSpriteObj::resetStatics();
    ClSpritePowerObj::resetStatics();
    ClSpriteInventory::instance().reset();
    // This static pointer outlasts the level's memory, so it is cleared here and cannot lead into
    // the level before.
    ClSpriteCaptureWidget::smpSprite = nullptr;
    ClJackSwingObj::staticReset();
    QzQuestManagement::resetListeners();
    QzPlayerObjectManagement::reset();
    sLevel.mRespawnRequest = false;
}

// Loads the wads but does not make the level playable; that is postLoad's work. A level that is
// still loaded is unloaded here only on a chapter change, so with the same chapter or with
// skipChapter the caller must have called unload first. On failure false is returned and the new
// level's name is not recorded.
bool ClLevel::load(const char* name, bool skipChapter)
{
    if (!name || !*name)
    {
        ClDevConsole::printf("ClLevel: {rERROR}: no level name to load\n");
        return false;
    }
    ClEngine::smpEngine->initializeBeforeLoad(false);
    if (isShell(name))
    {
        // The reset has to come before loadChapterWad, which takes the chapter number from this
        // store. Copying it to the respawn store keeps both in step, so nothing of the last game
        // comes back through a respawn.
        ClPersistentStore::sCurrentStore.reset();
        ClPersistentStore::sRespawnStore.copy(ClPersistentStore::sCurrentStore);
        QzLoadGameManagement::ClSaveSlot::instance().reset();
        ClClock::setAbsoluteSec(0.0f);
        ClClock::setMissionAbsoluteSec(0.0f);
        ClMultiplayerConfig::instance().resetConfiguration();
        QzHudManagement::enableScreenPointer(true);
        QzLoadGameManagement::detail::ClAutosaveManager::instance().reset();
    }
    else
    {
        QzHudManagement::disableScreenPointer();
    }
    if (!skipChapter && !sLevel.loadChapterWad())
    {
        return false;
    }
    ClDevConsole::printf("ClLevel: Loading {g%s}\n", name);
    QzAssetRepository::setWadResolver(QzResolveWadName);
    const bool loaded = QzAssetRepository::loadWad(name);
    // Taken away before the result is looked at, so that a failed load does not leave the resolver
    // in force for other wads.
    QzAssetRepository::setWadResolver(nullptr);
    if (!loaded)
    {
        ClDevConsole::printf("ClLevel: {rERROR}: the level wad {g%s} did not load\n", name);
        // The failed wad gives up its slot while its memory is still there; the rollback comes
        // after. Without a chapter wad there is no frame 1 of this chapter to go back to, hence
        // the test.
        QzAssetRepository::unloadWad(name);
        // What its records took lies above the chapter's frame.
        if (sLevel.chapterWadLoaded())
        {
            ClMemory::rollbackFrame(1);
        }
        return false;
    }
    // These three come before frame 2 is set, so whatever they take from the heap lies below it
    // and survives a respawn. They are ended in unload, not in respawn.
    ClAiConstants::staticInitialize();
    ClActionStateMachineData::staticInitialize();
    ClBehaviorStackMachineData::staticInitialize();
    ClMemory::setFrame(2);
    QzStrcpy(sLevel.maLevelWad, sizeof(sLevel.maLevelWad), name);
    QzStrcpy(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, name);
    if (!sLevel.mbListening)
    {
        QzControllerManagement::addActiveControllerListener(sLevel.mSkipIgcListener);
        sLevel.mbListening = true;
    }
    return true;
}

// Ignores case, and also asks for the right chapter: a level still in memory counts as not loaded
// once the store names another chapter.
bool ClLevel::isLoaded(const char* name)
{
    return name && sLevel.maLevelWad[0] && strcasecmp(name, sLevel.maLevelWad) == 0 && sLevel.chapterWadLoaded();
}

// Makes the loaded level playable: empty repository and pools first, then managers, HUD and level
// record, the engine and AI, then the scripts' "PostInit", and last the wait for streaming. A step
// may rely on those before it, so a new manager belongs after the ones it uses and before the
// broadcast.
void ClLevel::postLoad()
{
    const ClConfigRecord* current = ClConfigDB::instance().getCurrentRecord();
    ClConfigRecord defaults;
    defaults.initialize();
    const ClConfigRecord& record = current ? *current : defaults;

    ClObjRepository::reset();
    // Before any object registers in the world (the loader's world props do
    // below): a respawn rolled the last pool back with the objects in it.
    ClNodeObjectList::initialize();
    ClVoiceLogicDB::postLoad();
    QzQuestManagement::load();

    ClTickManager::smManager.initializePool(record.mTickAttribs);
    ClParticleTickManager::initializePool(record.mParticleTickAttribs);
    ClDrawManager::smManager.initializePool(record.mDrawAttribs);
    ClCollisionManager::smManager.initializePool(record.mCollisionAttribs);
    ClPhysicsManager::smManager.initializePool(record.mPhysicsAttribs);

    ClPropPieceManager::initialize();
    ClWorldPropManager::initialize();
    // The loader's world props, before any script binds one by name.
    ClWorldPropManager::createInstanceProps();
    ClGameEffects::initialize();
    ClParticleManager::initialize();
    ClPfxPatternPool::initialize(record.mParticlePatternPoolSize);
    ClProjectileManager::initialize();
    ClExplosionManager::initialize();
    ClServiceManager::initialize(scServiceCount, scServiceSize);
    ClWindManager::initialize();
    ClSimulationManager::initialize();
    ClPickupManager::initialize();
    ClVoiceLogic::initialize();
    ClTeamAttack::initialize();
    ClWeaponTrail::initialize();
    ClDevClock::initialize();

    ClCharacterManager::initialize(&record);
    if (current)
    {
        // Display modifiers and colour modulation are taken from a real record alone; the defaults
        // supply pool sizes but no picture settings.
        ClWeaponManager::initialize(current->mWeaponMemorySize);
        ClDisplay::setLevelModifiers(current->mGamma, current->mContrast, current->mBrightness,
                                     current->mMipMapLODBias);
        float* modulation = ClCollisionTriangle::smfColorModulationMultiplier;
        current->getModulations(modulation[0], modulation[1], modulation[2]);
    }
    else
    {
        ClWeaponManager::initialize(scDefaultWeaponMemory);
        ClDisplay::clearLevelModifiers();
    }

    // Comes ahead of the store writes further down, which would otherwise still run watchers
    // registered for an earlier level.
    ClPersistentStore::resetWatchers();
    ClTargeting::staticInitialize();
    ClCoverManager::initialize();
    ClFleeManager::initialize();
    ClTeleportTargetObj::staticInitialize();
    ClCombatStatus::initialize();
    ClMotionBlur::setBlur(0.0f);
    ClTarget::initializePools();
    ClCamComponent::staticInitialize();
    ClCameraList::initialize();
    ClRain::initialize();

    QzHudManagement::reset(QzHudManagement::eManager0);
    QzHudManagement::enable(QzHudManagement::eManager0);

    const ClLevelRecord* level = ClLevelDB::instance().getLevel(sLevel.maLevelWad);
    if (level)
    {
        smbIndoor = level->getIndoor();
        QzGameHudControl::onLevelPostInit(level);
        smAllowedSpritePowers = level->getAllowedSprites();
    }

    ClEngine::smpEngine->initializeAfterLoad(false, false);
    QzGameHudControl::onEngineInitializeAfterLoad();
    QzDialogManagement::postLoadInit();
    ClAI::initialize();

    if (level && level->getIsMultiplayer())
    {
        ClSightManager::setState(2, false);
        ClParticleObj::enableFastCull(false);
        for (const char* key : {"/Game/Characters/Tavik/MeleeWeapon", "/Game/Characters/Orrin/MeleeWeapon",
                                "/Game/Characters/Brenna/MeleeWeapon"})
        {
            setStoreInteger(key, 0);
        }
        // Session type 1 turns sprite storing off; other values, including 0 for a missing key,
        // leave it as it is.
        if (getStoreInteger("/Level/MGArenas/SessionType") == 1)
        {
            ClSpriteInventory::instance().mbSpriteStoringActive = false;
        }
        ClMenuTheme::setActive(&ClShellTheme::instance());
        QzWidgetBuild::replaceNamed("multiplayerresults",
                                    ClMultiplayerMenuFactory::instance().createMultiplayerResultDialog());
    }
    else
    {
        // With player 2 not human, setAudioListener leaves him out of the average and
        // ClPlayerIdWidget hides both labels.
        if (ClPlayer* second = QzPlayerManagement::findPlayer(2))
        {
            second->setHuman(false);
        }
        ClSightManager::setState(3, false);
        ClParticleObj::enableFastCull(true);
    }

    if (isShell(sLevel.maLevelWad))
    {
        QzCheats::clearAll();
    }
    else
    {
        QzCheats::enableLoadoutCheats(strcasecmp(sLevel.maLevelWad, "nettlewp") != 0);
    }

    ClAdaptiveMusicDB::flushThreats();
    ClAdaptiveMusicDB::setLevel(ClPersistentStore::sCurrentStore.maLevelName);
    setAudioListener();

    // No cue that a "PostInit" handler starts is heard.
    ClAudio::setPlayCue(false);
    ClScript::broadcastEvent("PostInit");
    ClAudio::setPlayCue(true);

    // Runs after the broadcast, so that whatever a "PostInit" handler has added is there to be
    // initialised.
    ClCollisionManager::smManager.initAll();
    // Takes up what saveState stored when the previous level was unloaded.
    forEachObject(&ClPlayerObj::loadState);
    ClSpriteInventory::instance().initialize();
    QzControllerManagement::updateTranslators();

    ClDevConsole::printf("ClLevel: Stabilizing\n");
    // The result is not used: a level that does not settle within the limit is played all the
    // same, after a warning. The sector load throttle is switched on only afterwards, so the first
    // sectors come in without it.
    stabilize();
    ClDevConsole::printf("ClLevel: Stabilized\n");
    ClWorld::enableSectorLoadThrottle();

    ClDevConsole::printf("{gFree Heap postLoad:} %.1fK\n", double(ClMemory::getFreeSize()) / 1024.0);
    ClMemory::checkMemoryRollover();

    const int* abort = static_cast<const int*>(ClDevConfiguration::get("abort_after_load"));
    if (abort && *abort > 0)
    {
        std::exit(0);
    }
}

// Ticks streaming in a closed loop and returns true as soon as the world is stable and no sound
// bank is loading. At least one pass is made, even when all is ready at the start.
bool ClLevel::stabilize()
{
    if (!ClWorld::areSectorsLoaded())
    {
        ClWorld::setInitialSectorIndex(0);
    }
    // The length of one display frame: 0.02 at 50 Hz. A refresh rate of 0 falls back to 1/60,
    // which also avoids dividing by zero.
    const float period = ClDisplay::smRefreshRate > 0.0f ? 1.0f / ClDisplay::smRefreshRate : 1.0f / 60.0f;
    for (int frame = 0; frame < scStabilizeFrameLimit; ++frame)
    {
        // Ties each pass to a real display frame; without the wait the frame limit could be used
        // up before the disc had time to deliver.
        VIWaitForRetrace();
        ClWorld::tick(period);
        ClEngine::tickLoadIO();
        if (ClWorld::isStable() && !ClAudio::areBanksLoading())
        {
            return true;
        }
    }
    ClDevConsole::printf("ClLevel: {yWARNING}: not stable after %d frames (world %s, sound banks %s); going on\n",
                         scStabilizeFrameLimit, ClWorld::isStable() ? "stable" : "streaming",
                         ClAudio::areBanksLoading() ? "loading" : "loaded");
    return false;
}

void ClLevel::start()
{
    // Holds back autosaves that the "MissionStart" handlers might ask for, unless one was
    // requested for the start; the ban is lifted again at the end.
    QzLoadGameManagement::setLevelLoadDisableAutosave(!sLevel.mbAutosaveAtStart);
    ClAudio::setPlayCue(false);
    ClScript::broadcastEvent("MissionStart");
    ClAudio::setPlayCue(true);
    QzControllerManagement::resetControllerStates();
    // Taken after the broadcast, so a respawn begins with the values the mission's start has set.
    // The autosave below follows the copy for the same reason.
    ClPersistentStore::sRespawnStore.copy(ClPersistentStore::sCurrentStore);
    if (sLevel.mbAutosaveAtStart && !isShell(ClGameModeTransition::getLevelName()))
    {
        QzLoadGameManagement::autoSave(QzLoadGameManagement::SAVE_REASON_RESPAWN_CHANGED);
    }
    QzLoadGameManagement::setLevelLoadDisableAutosave(false);
    // The request is good for one start and must be made again for the next.
    sLevel.mbAutosaveAtStart = false;
}

// Advances one frame. With the world hidden and dt at 0 the simulation stands still, while
// players, HUD, cheats and save handling go on, so menus keep working.
void ClLevel::tick(float dt, float missionDt)
{
    QzSkipIgcHandler::handle(sLevel.mSkipIgcListener.mbSkip);
    const bool running = ClWorld::isVisible() || dt != 0.0f;
    if (running)
    {
        ClFrameInitManager::smManager.process(dt);
        QzDialogManagement::tick(dt, missionDt);
        QzQuestManagement::tick(dt);
        ClCharacterManager::tick(dt);
        ClWorldPropManager::tick(dt);
        ClParticleManager::tick(dt);
        ClProjectileManager::tick(dt);
        // The one call here that takes thousandths: a dt of 0.033 is passed as 33.
        ClRudi::tick(1000.0f * dt);
        ClServiceManager::tick(dt);
        ClExplosionManager::tick(dt);
        ClTargetableManager::smManager.process(dt);
        ClHeadTrackableManager::smManager.processQueues();
        ClPickupManager::tick(dt);
        ClVoiceLogic::tick(dt);
        ClPortalRipple::tick(dt);
        ClCrossDissolve::tick(dt);
        ClTriggerManager::process();
        ClDecal::tick(dt);
        ClGameEffects::tick(dt);
        ClTickManager::smManager.process(dt);
        ClParticleTickManager::process(dt);
        ClCollisionManager::smManager.process();
        ClPhysicsManager::smManager.process();
        ClSimulationManager::tick(dt);
        // The camera moves after the objects it may follow, and the audio listener and the team
        // attack effect come after the camera because both read it.
        ClCameraMgr::tick(dt);
        setAudioListener();
        ClTeamAttack::tick(&ClCameraMgr::getGameCamera()->mCamera, dt);
    }
    // Mind the argument order: players and HUD take the mission time first, the dialog manager
    // above takes it second. Both are floats, so a swap would compile.
    QzPlayerManagement::tick(missionDt, dt);
    QzHudManagement::tick(missionDt, dt);
    QzCheats::tick(ClClock::getPhysicalDeltaSec(), dt);
    if (running)
    {
        ClSpriteInventory::instance().tickInstance();
    }
    QzLoadGameManagement::tick();
    QzSkipIgcHandler::tick(dt);
}

// Places the listener midway between the human players who have a position: x = 2 and x = 6 give
// 4. One player is used as he is, and with none the listener sits at the origin. The orientation
// is the game camera's in every case.
void ClLevel::setAudioListener()
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (unsigned int i = 1; i <= QzPlayerManagement::getMaxPlayers(); ++i)
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(i);
        ClVector3d at;
        if (player && player->isHuman() && player->getCharacterPosition(at))
        {
            position += at;
            ++count;
        }
    }
    if (count > 1)
    {
        position /= float(count);
    }
    ClAudio::setListener(position, ClCameraMgr::getGameCamera()->mCamera.mViewToWorldMatrix);
}

// Draws the 3D scene through the game camera and also ticks the world and several effects, which
// do not advance in tick. Everything between BeginFrame and EndFrame uses the one camera that
// `view` points to.
void ClLevel::draw3d(float dt)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    const int sector = camera->mSectorIndex;
    const ClCamera* view = &camera->mCamera;

    ClPfxMachine::resetInstrumentation();
    ClPfxMachine::resetPatternQueues();
    ClWorld::tick(dt);
    if (ClWorld::isRain() || ClWorld::isSnow())
    {
        ClRain::tick(dt, view);
    }
    ClHeatHaze::tick(dt);
    ClShaderSystem::BeginFrame();

    camera->initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClGameCamera::VIEWPORT_TYPE_FULL);
    camera->setFogState();
    camera->debugDraw(dt);

    ClShaderSystem::SetCamera(*view, true);
    ClWeaponTrail::tick(view, dt);
    ClMagicalAttackTrail::tick(dt);
    ClFullScreenShimmer::tick(dt);
    ClCameraList::reset();
    ClWorld::preDraw(sector);
    ClWorld::draw(sector, view, false);
    // Set before the manager runs, so that objects drawn by it can find the current camera there.
    ClDrawManager::smpCurCamera = view;
    ClDrawManager::smManager.process();
    unsigned char red = sLevel.mClearColor.maRgba[0];
    unsigned char green = sLevel.mClearColor.maRgba[1];
    unsigned char blue = sLevel.mClearColor.maRgba[2];
    // A configured clear colour wins over the world's; otherwise the three values are overwritten
    // by getClearColor.
    if (!sLevel.mIsClearColor)
    {
        ClWorld::getClearColor(red, green, blue);
    }
    ClDisplay::clearScreen(red, green, blue, view->getZBufferValue(view->mFarPlane),
                           view->getZBufferValueForFog(view->mFarPlane));
    if (ClWorld::isSkyBoxSet())
    {
        ClWorld::drawSkyBox();
    }
    ClDebugDrawManager::smManager.process(*view);
    ClWorld::drawClouds();

    ClShaderSystem::EndFrame();
    ClHeatHaze::cycle();
    ClMotionBlur::draw();
}

void ClLevel::draw2d(float)
{
    // The cheat hides ClRudi's interface together with the HUD.
    if (QzCheats::isEnabled(QzCheats::NOHUD))
    {
        return;
    }
    ClRudi::drawUI();
    QzHudManagement::draw();
}

// Throws away the level's objects but keeps both wads, so nothing is read again from the disc
// here. The pools above frame 2 are gone afterwards, so postLoad has to build them again before
// the next tick.
void ClLevel::respawn()
{
    ClFog::tick(0.0f, false);
    ClScriptCoopManager::reset();
    // The objects go with their memory: their figures first give back the
    // shader system's pass infos, which outlive a respawn.
    forEachObject(&ClRuvoPropObj::releaseActor);
    forEachObject(&ClRuvoWeaponObj::releaseActor);
    forEachObject(&ClCharacterObj::releaseActor);
    // A sprite's visible body is no object of the repository's.
    forEachObject(&ClSpriteObj::releaseSubObjActor);
    // Emptied only after the four walks above, which find their objects through the repository.
    ClObjRepository::reset();
    ClCameraMgr::unload();
    // The level's HUD lives in the level's memory: it goes while that is there.
    QzHudManagement::reset(QzHudManagement::eManager0);
    ClMemory::unlock();
    ClMemory::rollbackFrame(2);
    ClMemory::fillFreeMemory();
    // From here on state is restored rather than released, so it has to follow the rollback.
    ClScript::restoreState();
    ClEngine::smpEngine->resetForRespawn();
    ClWorld::resetForRespawn();
    ClRudi::resetForRespawn();
}

void ClLevel::unload(bool unloadChapter)
{
    // Without a level there is nothing to take down, but the caller may still want the chapter wad
    // gone.
    if (!sLevel.maLevelWad[0])
    {
        if (unloadChapter)
        {
            sLevel.unloadChapter();
        }
        return;
    }
    ClDisplay::capTo30FPS(false);
    ClDevConsole::printf("ClLevel: Unloading {g%s}\n", sLevel.maLevelWad);
    if (sLevel.mbListening)
    {
        QzControllerManagement::removeActiveControllerListener(sLevel.mSkipIgcListener);
        sLevel.mbListening = false;
    }
    // Must come first among the releases, while the player objects and their memory still exist.
    forEachObject(&ClPlayerObj::saveState);

    ClFog::tick(0.0f, false);
    QzDialogManagement::reset();
    QzQuestManagement::terminate();
    // The reverse of the order in which load set these three up.
    ClBehaviorStackMachineData::staticTerminate();
    ClActionStateMachineData::staticTerminate();
    ClAiConstants::staticTerminate();
    ClParticleManager::killAllParticles();
    ClVoiceLogic::terminate();

    resetAttributeManagers();

    ClWeaponManager::reset();
    ClWorldPropManager::reset();
    ClRudi::reset();
    ClCharacterManager::reset();
    QzControllerManagement::clearVibrationRequests();

    QzAssetRepository::unloadWad(sLevel.maLevelWad);
    // Emptied after unloadWad has used the name; from here on a second unload takes the short way
    // out at the top.
    sLevel.maLevelWad[0] = '\0';
    ClCameraMgr::unload();
    QzHudManagement::reset(QzHudManagement::eManager0);
    // Comes after the wad, camera and HUD have let go of what lies in the level's memory. The
    // chapter wad below frame 1 stays unless unloadChapter goes on to frame 0.
    ClMemory::rollbackFrame(1);
    if (unloadChapter)
    {
        sLevel.unloadChapter();
    }
}

// Sets a flag and nothing more. The respawn rolls back the memory the objects lie in, so it must
// not run from inside one of their ticks.
void ClLevel::setRespawnRequest()
{
    // The pause book is locked over the respawn once the HUD's named elements exist.
    sLevel.mRespawnRequest = true;
}

// respawn itself leaves the flag standing; it is cleared here, in preLoad or in initialize.
void ClLevel::clearRespawnRequest()
{
    sLevel.mRespawnRequest = false;
}

bool ClLevel::needToRespawn()
{
    return sLevel.mRespawnRequest;
}

// Has to be called before start, which reads the flag and then clears it.
void ClLevel::autosaveAtStart(bool autosave)
{
    sLevel.mbAutosaveAtStart = autosave;
}
