/*
 * Carries out the cinematic player's requests on the game's own camera, controllers, props,
 * characters, weapons, particles and letterbox. Props and characters are either borrowed from the
 * repository by name or built in cinematic memory from an asset collection; an add call brings a
 * built one into the scene and a remove call lets it go. The existing flag tells the two apart: a
 * borrowed object stays in the game on removal, a built one is taken down. Weapons hidden on a
 * character wait in one shared table until that character is removed, and initialize empties the
 * table before it provides the memory block.
 */
#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClGameEffects.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"

ClRudiInterfaceProject ClRudiInterfaceProject::smInterface;

namespace
{
// Ducking and unducking use this one name, so stopCinematic lifts the same ducking that
// startCinematic applied.
const ClHashedString scIgcDucking("igc");
ClAiConstantId sAnimIdle(ClAiConstants::eAnimations, "ANIM_IDLEA");
ClAiConstantId sAnimWalk(ClAiConstants::eAnimations, "ANIM_WALKA");
ClAiConstantId sAnimRun(ClAiConstants::eAnimations, "ANIM_RUNA");

// The players' characters a human controls, in player order.
template <typename Visit> void forEachHuman(Visit visit)
{
    // The visitor returns true to go on and false to stop: the rumble visits every human, while
    // the "HumanPlayer" lookup ends at the first.
    for (int i = 0; i < QzPlayerObjectManagement::scMaxPlayerObjects; ++i)
    {
        ClScriptObj* object = QzPlayerObjectManagement::getPlayerObject(i);
        // A player slot may be empty or hold an object that is not a character, so the kind is
        // checked before the cast.
        if (object && object->isKindOf(&ClCharacterObj::msRTTI))
        {
            auto* character = static_cast<ClCharacterObj*>(object);
            if (character->isHumanControlled() && !visit(*character))
            {
                return;
            }
        }
    }
}

// Weapons a cinematic deactivated, shown again when their character goes
// back to the game; forgotten with the level.
constexpr int scMaxHiddenWeapons = 32;
// The entries are borrowed pointers and null marks a free one. hideWeapons fills the first free
// entry, showHiddenWeapons frees it again.
ClWeaponObj* saHiddenWeapons[scMaxHiddenWeapons];

void showHiddenWeapons(ClCharacterObj& character)
{
    // Taken by reference so that a match can free the entry in the table itself.
    for (ClWeaponObj*& hidden : saHiddenWeapons)
    {
        for (ClWeaponObj* weapon : character.mpWeapon)
        {
            // The null test on the entry is needed: a character's empty weapon slots are null as
            // well, so a free entry would match one and activate() would be called through a null
            // pointer.
            if (hidden && hidden == weapon)
            {
                weapon->activate();
                hidden = nullptr;
            }
        }
    }
}

// An object of kind T in the current frame's memory (the cinematic memory
// while records create objects), or null.
template <typename T> T* makeObject()
{
    // Placement new keeps the object apart from its memory, so an object made here is ended with
    // destroy() and must not be deleted.
    void* memory = ClMemory::allocate(sizeof(T), alignof(T));
    return memory ? new (memory) T() : nullptr;
}

// The cinematics' own shake; it belongs to no stack until a record starts it.
ClCamComponent_Shake& rudiShake()
{
    // Built on the first call and kept until the program ends, so the pointer given to the
    // camera's stack stays valid after doRudiCameraShake returns.
    static ClCamComponent_Shake sRudiCameraShake(QzMakeSymbol("Rudi Camera Shake"), nullptr);
    return sRudiCameraShake;
}

// These overloads let makeProp initialise any prop kind through one call. They must stand before
// that template, because a later overload in this unnamed namespace would not be found for the
// global prop types.
void initializeProp(ClPropObj& prop, SYMBOL name, SYMBOL collection)
{
    prop.initializeBySymbol(name, collection, ClRudiInterfaceProject::scActorType);
}

// A still prop's initializer takes a fourth argument, so it needs an overload of its own.
void initializeProp(ClStaticPropObj& prop, SYMBOL name, SYMBOL collection)
{
    prop.initializeBySymbol(name, collection, ClRudiInterfaceProject::scActorType, 0);
}

void initializeProp(ClAnimPropObj& prop, SYMBOL name, SYMBOL collection)
{
    prop.initializeBySymbol(name, collection, ClRudiInterfaceProject::scActorType);
}

// A prop of kind T in the current frame's memory (the player has made it the
// cinematic memory while records create objects), possessed and initialised.
template <typename T> T* makeProp(SYMBOL name, SYMBOL collection)
{
    T* prop = makeObject<T>();
    if (prop)
    {
        prop->possess();
        initializeProp(*prop, name, collection);
    }
    return prop;
}
} // namespace

// Zero or a negative setting gives the default of 819200 bytes, which is 800 KB. The largest
// accepted setting is 2097151, giving 2147482624 bytes; 2097152 would reach 2^31, one more than an
// int holds, and gives 0.
int ClRudiInterfaceProject::getMemorySize(int kilobytes)
{
    if (kilobytes <= 0)
    {
        return scDefaultMemory;
    }
    return kilobytes > 0x7fffffff / 1024 ? 0 : kilobytes * 1024;
}

void ClRudiInterfaceProject::initialize(bool, ClInfo& info)
{
    // Entries left from earlier would point at weapons that may no longer exist, so the table is
    // emptied before any cinematic can hide one.
    std::fill(std::begin(saHiddenWeapons), std::end(saHiddenWeapons), nullptr);
    const ClConfigRecord* record = ClConfigDB::instance().getCurrentRecord();
    // Without a current record the setting counts as 0, which selects the default size. A size of
    // 0 means the setting was too large; nothing is then allocated and no warning is printed.
    const int size = getMemorySize(record ? record->mCineRAM : 0);
    void* block = size > 0 ? ClMemory::allocate(uint32_t(size), 128) : nullptr;
    if (size > 0 && !block)
    {
        ClDevConsole::printf("ClRudiInterfaceProject: {yWARNING}: no memory for %d bytes of cinematics\n", size);
    }
    // Pointer and size agree: when there is no block, the player gets null and 0, not the size
    // that was asked for.
    info.mpMemory = static_cast<uint8_t*>(block);
    info.mMemorySizeInBytes = block ? size : 0;
}

// Voices and ducking changed here are restored by stopCinematic, so the two calls must come in
// pairs with the same flag. The ended effects and stopped projectiles are not brought back. A
// cinematic that is not full screen changes nothing.
void ClRudiInterfaceProject::startCinematic(bool fullScreen)
{
    if (fullScreen)
    {
        ClGameEffects::forceEnd();
        ClVoiceLogic::disable();
        ClAudioDuckingDB::instance().duck(scIgcDucking);
        QzGameHudControl::notifyRudiCinematicStarted();
        ClScript::broadcastEvent("FullScreenCinematicStart");
        ClProjectileManager::stopAllProjectiles();
    }
}

void ClRudiInterfaceProject::stopCinematic(bool fullScreen)
{
    if (fullScreen)
    {
        ClVoiceLogic::enable();
        ClAudioDuckingDB::instance().unduck(scIgcDucking);
        ClScript::broadcastEvent("FullScreenCinematicStop");
    }
}

void ClRudiInterfaceProject::activateRudiCamera()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->activateForRudi();
    }
}

void ClRudiInterfaceProject::setRudiCameraSectorIndex(int sector)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mSectorIndex = sector;
    }
}

// The controller states are reset even when there is no game camera to resume.
void ClRudiInterfaceProject::deactivateRudiCamera(bool smooth)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->resumeFromRudi(smooth);
    }
    // What was held through the cinematic does not act once play resumes.
    QzControllerManagement::resetControllerStates();
}

void ClRudiInterfaceProject::doRudiCameraShake(float x, float y, float z, float duration, float frequency, float radius)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!camera)
    {
        return;
    }
    ClCamComponent_Shake& shake = rudiShake();
    // The shake is shared by all cinematics, so what an earlier one left is cleared before the new
    // values go in; a second shake replaces the first instead of adding to it.
    shake.reset();
    // The slot returned here names this shake in the call that makes it follow the camera.
    const int slot = shake.setCameraShake(camera->getCameraMatrix().getRow3(), ClVector3d(x, y, z), duration, frequency,
                                          radius, false);
    shake.followCamera(slot);
    shake.setTickDuration(duration);
    camera->addComponentToActiveStack(&shake, false);
}

// The selector is not read: both strengths go to every character under human control.
void ClRudiInterfaceProject::doRudiControllerRumble(int, float first, float second)
{
    forEachHuman([&](ClCharacterObj& character) {
        character.handleRumble(first, second);
        return true;
    });
}

// Writes t only on a hit; on a miss the caller's value is left as it was, so the result must be
// tested before t is used.
bool ClRudiInterfaceProject::isPointCollision(const ClVector3d& from, const ClVector3d& to, float& t)
{
    ClCollisionArg arg;
    arg.setSegment(from, to);
    arg.mObjectInclusionMask = 8;
    arg.mExclusionFlagMask = 8;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        return false;
    }
    t = arg.mDeltaRatio;
    return true;
}

// The object found is possessed here and released by removePropFromScene, which should be told
// that it is an existing one so that it stays in the repository.
ClAttributeObj* ClRudiInterfaceProject::getPropByName(unsigned int name)
{
    ClAttributeObj* object = ClObjRepository::getObjectByName(name);
    if (!object || !object->isKindOf(&ClPropObj::msRTTI))
    {
        return nullptr;
    }
    static_cast<ClPropObj*>(object)->possess();
    return object;
}

ClAttributeObj* ClRudiInterfaceProject::getPropByAC(SYMBOL name, SYMBOL collection, unsigned int worldPropIndex)
{
    if (worldPropIndex != 0)
    {
        // World props belong to the world's prop manager; a cinematic cannot make one.
        ClDevConsole::printf("ClRudiInterfaceProject: {yWARNING}: no world prop %u for a cinematic\n", worldPropIndex);
        return nullptr;
    }
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    // A missing collection makes all three flags false, which leads to the still prop below.
    const bool drawData = assets && assets->getAsset<ClPropAsset>("drawdata");
    const bool anim = assets && assets->findAsset(QzMakeSymbol("anim"));
    const bool mesh = assets && assets->findAsset(QzMakeSymbol("mesh"));
    ClPropObj* prop = nullptr;
    // Draw data with an animation gives an animated prop, and a mesh without draw data gives a
    // figure. Everything else becomes a still prop, for example draw data without an animation,
    // even if a mesh is present.
    if (drawData && anim)
    {
        prop = makeProp<ClAnimPropObj>(name, collection);
    }
    else if (!drawData && mesh)
    {
        prop = makeProp<ClRuvoPropObj>(name, collection);
    }
    else
    {
        prop = makeProp<ClStaticPropObj>(name, collection);
    }
    if (!prop)
    {
        ClDevConsole::printf("ClRudiInterfaceProject: {yWARNING}: no memory for a cinematic prop\n");
    }
    return prop;
}

// A prop found by name is already in the repository, so adding is skipped for it. The cast is not
// preceded by a kind check: the caller must pass an object that came from one of the prop getters.
void ClRudiInterfaceProject::addPropToScene(ClAttributeObj* prop, bool existing)
{
    if (prop && !existing)
    {
        ClObjRepository::addObject(prop);
        static_cast<ClPropObj*>(prop)->activate();
    }
}

// Possession ends for borrowed and built props alike; the remaining steps are for built ones, with
// destroy() last because the steps before it still use the object.
void ClRudiInterfaceProject::removePropFromScene(ClAttributeObj* prop, bool existing)
{
    if (!prop || !prop->isKindOf(&ClPropObj::msRTTI))
    {
        return;
    }
    auto* object = static_cast<ClPropObj*>(prop);
    object->dispossess();
    if (!existing)
    {
        // Its memory is the cinematic's, freed with the cinematic's blocks.
        object->deactivate();
        ClObjRepository::removeObject(object);
        object->destroy();
    }
}

int ClRudiInterfaceProject::getPropNumSubobjs(ClAttributeObj* prop)
{
    return prop && prop->isKindOf(&ClStaticPropObj::msRTTI) ? ClStaticPropObj::getPropNumSubobjs(prop) : 0;
}

// The matrix is written in either case: identity stands in for a prop that has no subobjects to
// ask.
void ClRudiInterfaceProject::getPropSubobjMatrix(ClAttributeObj* prop, int subobj, ClMatrix& matrix)
{
    if (prop && prop->isKindOf(&ClStaticPropObj::msRTTI))
    {
        matrix = ClStaticPropObj::getPropSubobjMatrix(prop, subobj);
        return;
    }
    matrix.loadIdentity();
}

void ClRudiInterfaceProject::setPropSubobjMatrix(ClAttributeObj* prop, int subobj, const ClMatrix& matrix)
{
    if (prop && prop->isKindOf(&ClStaticPropObj::msRTTI))
    {
        ClStaticPropObj::setPropSubobjMatrix(prop, subobj, matrix);
    }
}

unsigned int ClRudiInterfaceProject::generateParticle(unsigned int id, const ClVector3d& position,
                                                      const ClVector3d& angles, int sector)
{
    // This value is used for ids below 4000; from 4000 on it is either replaced or the call
    // returns early.
    int effect = int(id);
    if (id >= 4000)
    {
        // 4000 and 4001 are the first player's first weapon's two effects, 4100
        // and 4101 the second player's; without the weapon, effect 0.
        const unsigned int player = (id - 4000) / 100;
        const unsigned int which = (id - 4000) % 100;
        // Id 4101 gives player 1 and effect 1, while 4002 gives effect 2 and 4200 gives player 2,
        // and both of these are refused. A refused id starts no particle, unlike a missing weapon,
        // which still asks for effect 0.
        if (player > 1 || which > 1)
        {
            return 0;
        }
        ClScriptObj* object = QzPlayerObjectManagement::getPlayerObject(int(player));
        const ClWeaponObj* weapon = object && object->isKindOf(&ClCharacterObj::msRTTI)
                                        ? static_cast<ClCharacterObj*>(object)->mpWeapon[0]
                                        : nullptr;
        effect = weapon ? weapon->getPfxID(int(which)) : 0;
    }
    return ClParticleManager::generateParticle(effect, position, angles, sector, -1.0f, false);
}

unsigned int ClRudiInterfaceProject::generateParticle(const ClHashedString& name, const ClVector3d& position,
                                                      const ClVector3d& angles, int sector)
{
    return ClParticleManager::generateParticle(name, position, angles, sector, -1.0f, false);
}

ClParticleObj* ClRudiInterfaceProject::getParticleObj(unsigned int handle)
{
    return ClParticleManager::getParticleObject(handle);
}

void ClRudiInterfaceProject::destroyParticle(unsigned int handle, bool now)
{
    ClParticleManager::destroyParticle(handle, now);
}

void ClRudiInterfaceProject::killAllParticles()
{
    ClParticleManager::killAllParticles();
}

// A handle is looked up anew on each call; false tells the caller that its particle no longer
// resolves and nothing was moved.
bool ClRudiInterfaceProject::moveParticle(unsigned int handle, const ClVector3d& position, const ClVector3d& angles,
                                          int sector)
{
    ClParticleObj* particle = ClParticleManager::getParticleObject(handle);
    if (!particle)
    {
        return false;
    }
    particle->setPosition(position);
    particle->setRotation(angles);
    particle->setSectorIndex(sector);
    return true;
}

void ClRudiInterfaceProject::turnOnLetterBox()
{
    ClLetterBoxWidget::showBars(ClLetterBoxWidget::LETTERBOX_CINEMATIC);
}

void ClRudiInterfaceProject::turnOffLetterBox()
{
    ClLetterBoxWidget::hideBars(ClLetterBoxWidget::LETTERBOX_CINEMATIC);
}

// Unlike the other built props, a held prop is not possessed, so its removal has no possession to
// end.
ClAttributeObj* ClRudiInterfaceProject::getHeldPropByAC(SYMBOL name, SYMBOL collection)
{
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    if (!assets || !assets->getAsset<ClPropAsset>("drawdata"))
    {
        return nullptr;
    }
    ClHeldPropObj* prop = makeObject<ClHeldPropObj>();
    if (prop)
    {
        prop->initializeBySymbol(name, collection);
    }
    return prop;
}

// There is no existing flag here, since held props are built for the cinematic and not looked up
// by name.
void ClRudiInterfaceProject::addHeldPropToScene(ClAttributeObj* prop)
{
    if (prop && prop->isKindOf(&ClHeldPropObj::msRTTI))
    {
        ClObjRepository::addObject(prop);
        static_cast<ClHeldPropObj*>(prop)->activate();
    }
}

void ClRudiInterfaceProject::removeHeldPropFromScene(ClAttributeObj* prop)
{
    if (prop && prop->isKindOf(&ClHeldPropObj::msRTTI))
    {
        static_cast<ClHeldPropObj*>(prop)->deactivate();
        ClObjRepository::removeObject(prop);
        prop->destroy();
    }
}

ClAttributeObj* ClRudiInterfaceProject::getCharacterByName(unsigned int name, SYMBOL)
{
    ClAttributeObj* object = nullptr;
    if (name == QzMakeSymbol("HumanPlayer"))
    {
        // Returning false stops at the first human, so with two human players the lower player
        // index wins.
        forEachHuman([&](ClCharacterObj& character) {
            object = &character;
            return false;
        });
    }
    else
    {
        object = ClObjRepository::getObjectByName(name);
    }
    if (!object || !object->isKindOf(&ClCharacterObj::msRTTI))
    {
        return nullptr;
    }
    auto* character = static_cast<ClCharacterObj*>(object);
    // A character the manager made may already be freed while its name is still known.
    if (!character->isActive() || (character->mIsDynamic && !ClCharacterManager::isValidCharacter(character)))
    {
        return nullptr;
    }
    // The flag is false for a character borrowed from the game and true for one built by
    // getCharacterByAC.
    character->possess(false);
    return character;
}

// The new character is ready but not yet in the scene: addCharacterToScene registers and activates
// it, and removeCharacterFromScene undoes the simulation set up here.
ClAttributeObj* ClRudiInterfaceProject::getCharacterByAC(SYMBOL collection)
{
    ClCharacterObj* character = makeObject<ClCharacterObj>();
    if (!character)
    {
        ClDevConsole::printf("ClRudiInterfaceProject: {yWARNING}: no memory for a cinematic character\n");
        return nullptr;
    }
    character->possess(true);
    character->setNameWithAlloc("RudiChar");
    character->initializeBySymbol(ClActorType(0), QzMakeSymbol("Actor"), collection, "");
    character->initializeSimulation();
    return character;
}

ClRuvoActor* ClRudiInterfaceProject::getRuvoActor(ClAttributeObj* character)
{
    return character && character->isKindOf(&ClCharacterObj::msRTTI)
               ? static_cast<ClCharacterObj*>(character)->getRuvoActor()
               : nullptr;
}

void ClRudiInterfaceProject::addCharacterToScene(ClAttributeObj* character, bool existing)
{
    if (character && !existing && character->isKindOf(&ClCharacterObj::msRTTI))
    {
        ClObjRepository::addObject(character);
        static_cast<ClCharacterObj*>(character)->activate();
    }
}

void ClRudiInterfaceProject::removeCharacterFromScene(ClAttributeObj* character, bool existing)
{
    if (!character || !character->isKindOf(&ClCharacterObj::msRTTI))
    {
        return;
    }
    auto* object = static_cast<ClCharacterObj*>(character);
    object->dispossess();
    // Runs for borrowed characters too, since they return to play and need their weapons back.
    showHiddenWeapons(*object);
    if (!existing)
    {
        // Its memory is the cinematic's, freed with the cinematic's blocks.
        object->destroySimulations();
        object->deactivate();
        ClObjRepository::removeObject(object);
        object->destroy();
    }
}

// The second argument is not read, so a call hides weapons whatever its value; they come back when
// the character is removed from the scene.
void ClRudiInterfaceProject::hideWeapons(ClAttributeObj* character, bool)
{
    if (!character || !character->isKindOf(&ClCharacterObj::msRTTI))
    {
        return;
    }
    for (ClWeaponObj* weapon : static_cast<ClCharacterObj*>(character)->mpWeapon)
    {
        // An inactive weapon is passed over. Recording it would make showHiddenWeapons activate a
        // weapon the cinematic had not hidden, and a repeated call would enter the same weapon
        // twice.
        if (weapon && weapon->isActive())
        {
            weapon->deactivate();
            ClWeaponObj** free = std::find(std::begin(saHiddenWeapons), std::end(saHiddenWeapons), nullptr);
            if (free != std::end(saHiddenWeapons))
            {
                *free = weapon;
            }
        }
    }
}

// Any type other than walk and run gets the idle animation.
int ClRudiInterfaceProject::getAnimId(eAnimType type)
{
    switch (type)
    {
    case eAnimWalk:
        return sAnimWalk.get();
    case eAnimRun:
        return sAnimRun.get();
    default:
        return sAnimIdle.get();
    }
}
