/*
 * Binds script natives from many areas: the persistent store, vibration, projectiles, music,
 * navigation, character queries, counters, hit points and sprites. A native reads its arguments in
 * the order of its parameter string, calls the engine and, where the table names a result type,
 * returns a value on every path, with a neutral one when an object is missing. The keyed
 * persistent natives come in two forms, by tag and by symbol, built from one template that takes
 * the key reader as its argument. They work on the current store, which saving copies to the
 * respawn store and loading copies back with health refilled.
 */
#include <cmath>
#include <cstring>
#include <iterator>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPlaylistAsset.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClSoundBankDB.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Returns a reference to the shared static store, so writes through it are seen by whoever else
// uses that store.
ClPersistentStore& current()
{
    return ClPersistentStore::sCurrentStore;
}

void setInt(ClPersistentStore& store, SYMBOL key, int value)
{
    // The index comes from the static definition, which serves both stores; the value lives in the
    // store passed in. An unknown key gives a negative index and is dropped, and so is a boolean
    // key, since an int must not be written over a boolean entry. The sign is tested first so that
    // the definition never sees a negative index.
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0 && ClPersistentStore::sDefinition.isValid(index) && !ClPersistentStore::sDefinition.isBoolean(index))
    {
        *store.getIntData(index) = value;
        // Runs after the value is in place, so a watcher that reads the store finds the new one.
        // It goes by index alone: a write to the respawn store triggers watchers too, and so does
        // writing the value already held.
        ClPersistentStore::triggerWatchers(index);
    }
}

void setBool(SYMBOL key, bool value)
{
    // Mirror image of setInt: an integer key is ignored here. It takes no store because the
    // natives set booleans in the current store only.
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0 && ClPersistentStore::sDefinition.isBoolean(index))
    {
        *current().getBoolData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

int getInt(const ClPersistentStore& store, SYMBOL key)
{
    return *store.getIntData(ClPersistentStore::getIndex(key));
}

bool getBool(SYMBOL key)
{
    return *current().getBoolData(ClPersistentStore::getIndex(key));
}

// Key reader for the ByTag natives: consumes one string and hashes it with the store's own
// getHash. It has the same signature as symbolParam, so either can be the template argument of the
// functions below.
SYMBOL tagParam()
{
    const char* tag = nullptr;
    ClScript::getParam(tag);
    return ClPersistentStore::getHash(tag);
}

// Key reader for scripts that already hold the symbol; nothing is hashed.
SYMBOL symbolParam()
{
    SYMBOL key = SYMBOL_NULL;
    ClScript::getParam(key);
    return key;
}

// With the key reader as a template argument, one body serves both "si" and "yi". Each instance is
// a plain function without arguments, so its address fits the native table.
template <SYMBOL (*Key)()>
void setIntBy()
{
    // The key reader consumes a script parameter itself, so it has to run before the value is
    // read; called later, it would take the value as its key.
    const SYMBOL key = Key();
    int value = 0;
    ClScript::getParam(value);
    setInt(current(), key, value);
}

template <SYMBOL (*Key)()>
void getIntBy()
{
    ClScript::returnValue(getInt(current(), Key()));
}

template <SYMBOL (*Key)()>
void setBoolBy()
{
    const SYMBOL key = Key();
    bool value = false;
    ClScript::getParam(value);
    setBool(key, value);
}

template <SYMBOL (*Key)()>
void getBoolBy()
{
    ClScript::returnValue(getBool(Key()));
}

template <SYMBOL (*Key)()>
void setWatcherBy()
{
    ClObjHeader* header = nullptr;
    ClScript::getParam(header);
    // The key sits between header and event in "hss" and "hys", so the reader must be called
    // between the two getParam calls.
    const SYMBOL key = Key();
    const char* event = nullptr;
    ClScript::getParam(event);
    ClPersistentStore::setWatcher(header, key, event);
}

template <SYMBOL (*Key)()>
void clearWatcherBy()
{
    ClObjHeader* header = nullptr;
    ClScript::getParam(header);
    // Header and key are enough to name the watcher; the event is not asked for.
    ClPersistentStore::clearWatcher(header, Key());
}

void sauPersistent_SaveCurrent()
{
    // Copies the whole store. What changes in the current store afterwards is overwritten when
    // sauPersistent_LoadCurrent copies back.
    ClPersistentStore::sRespawnStore.copy(current());
}

void sauPersistent_LoadCurrent()
{
    ClPersistentStore& respawn = ClPersistentStore::sRespawnStore;
    // Taken from the respawn store, so this is the maximum as of the last save, not one raised in
    // the current store since.
    const int maxHealth = getInt(respawn, QzMakeSymbol("/Player/MaxHealth"));
    // Refills health before the copy. With a saved maximum of 150 and a saved Brenna health of 20,
    // the entry becomes 150 first and the current store then receives 150. The other three are
    // treated alike.
    for (const char* key : {"/Player/Brenna/Health", "/Player/Tavik/Health", "/Player/Orrin/Health",
                            "/Player/NettleWisp/Health"})
    {
        setInt(respawn, QzMakeSymbol(key), maxHealth);
    }
    // Must follow the loop, or the current store would get the health values as they were saved.
    // The refilled values stay in the respawn store as well.
    current().copy(respawn);
}

void sauPersistent_GetTagHash()
{
    ClScript::returnValue(static_cast<int>(tagParam()));
}

void sauPersistent_WriteToFile()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    current().WriteToFile(name);
}

void sauPersistent_ReadFromFile()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    current().ReadFromFile(name);
}

// Vibration, projectiles, music, navigation and character queries.

void doNothing() {}

void sauAddVibrationRequest()
{
    const int player = QzScriptParam<int>();
    const int type = QzScriptParam<int>();
    const float intensity = QzScriptParam<float>();
    const float duration = QzScriptParam<float>();
    // The sign is tested before the cast, because -1 as an unsigned player number would become
    // 4294967295.
    ClPlayer* found = player >= 0 ? QzPlayerManagement::findPlayer(static_cast<unsigned int>(player)) : nullptr;
    if (!found)
    {
        // Tells the script that no request was made; the table gives the same -1 as this native's
        // default.
        ClScript::returnValue(-1);
        return;
    }
    const auto id = found->getController().addVibrationRequest(static_cast<ClInputController::RequestType>(type),
                                                                 intensity, duration);
    ClScript::returnValue(static_cast<int>(id));
}

void sauRemoveVibrationRequest()
{
    const int player = QzScriptParam<int>();
    const int id = QzScriptParam<int>();
    ClPlayer* found = player >= 0 ? QzPlayerManagement::findPlayer(static_cast<unsigned int>(player)) : nullptr;
    // Ids count from 1 here, so a script may hand back the -1 of a failed add and nothing happens.
    if (found && id >= 1)
    {
        found->getController().removeVibrationRequest(static_cast<ClInputController::RequestId>(id));
    }
}

void sauTriggerBookend()
{
    ClGameModeTransition::setMovie(QzScriptParam<const char*>(), false);
}

// Passes a missing collection on as a missing asset, so collectionOf can be nested inside without
// a test in between.
template <typename T> T* assetOf(const ClAssetCollection* collection, const char* item)
{
    return collection ? collection->getAsset<T>(item) : nullptr;
}

// Templated so that a name from a script and the collection name stored in a prop go through the
// same test, whatever their types. A null name gives a null collection, which assetOf accepts.
template <typename Name> const ClAssetCollection* collectionOf(Name name)
{
    return name ? QzAssetRepository::getAssetCollection(name) : nullptr;
}

// Both fire natives; the missile one also names the missile's collection.
void fireProjectile(bool withMissile)
{
    // The two signatures, "oiovvffibsfff" and "oissovvffibsfff", differ only by the two strings
    // after the type, which is why one body can read both. The remaining reads must keep this
    // order.
    ClScriptObj* firer = QzScriptParam<ClScriptObj*>();
    const int type = QzScriptParam<int>();
    const char* missile = nullptr;
    if (withMissile)
    {
        // The first string is not used, but it must be consumed so that the next read gets the
        // missile's collection.
        QzScriptParam<const char*>();
        missile = QzScriptParam<const char*>();
    }
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const float speed = QzScriptParam<float>();
    const float range = QzScriptParam<float>();
    const int faction = QzScriptParam<int>();
    const bool useDecal = QzScriptParam<bool>();
    const char* decal = QzScriptParam<const char*>();
    const float decalSize = QzScriptParam<float>();
    const float decalLive = QzScriptParam<float>();
    const float decalFade = QzScriptParam<float>();

    ClMatrix start;
    // Rotate and translate build on what the matrix holds, hence the identity first. The rotation
    // goes in while there is no position yet, so it cannot turn the position too.
    start.loadIdentity();
    start.rotate(rotation.x, rotation.y, rotation.z);
    start.translate(position);
    ClPropAsset* model = nullptr;
    // A named missile decides the model alone: if its collection has no draw data the model stays
    // null, without falling back to the firer. With no name, a firer that is a prop supplies the
    // model from its own collection; for other firers it stays null.
    if (missile)
    {
        model = assetOf<ClPropAsset>(collectionOf(missile), "missileDrawData");
    }
    else if (firer && firer->isKindOf(&ClPropObj::msRTTI))
    {
        model = assetOf<ClPropAsset>(collectionOf(static_cast<ClPropObj*>(firer)->mCollectionName), "missileDrawData");
    }
    // The decal name was read in any case, but it is looked up only when the flag asks for it.
    // Without a texture, size, live and fade go on as 0.
    ClTextureAsset* texture = useDecal ? assetOf<ClTextureAsset>(collectionOf(decal), "texture") : nullptr;
    const ClProjectileRecord* const record = ClProjectileDB::instance().getRecordFromType(type);
    // The projectile's address means nothing to a script: it hears whether one was fired.
    const bool fired = ClProjectileManager::fireProjectile(firer, start, target, record, model, 1.0f, speed, range,
                                                           faction, texture, texture ? decalSize : 0.0f,
                                                           texture ? decalLive : 0.0f,
                                                           texture ? decalFade : 0.0f) != nullptr;
    ClScript::returnValue(fired ? 1 : 0);
}

void sauFireProjectile()
{
    fireProjectile(false);
}

void sauFireProjectileWithMissile()
{
    fireProjectile(true);
}

// During combat the combat slot's music belongs to the fight: only the sequence to return to changes.
bool combatHoldsSlot(int player, int sequence)
{
    // True means the request has been dealt with and the caller must leave the playlist alone.
    // Outside combat, or for another slot, the result is false and the caller makes the change
    // itself.
    if (ClAdaptiveMusicDB::inCombat() && player == ClAdaptiveMusicDB::getCombatMusicSlot())
    {
        ClAdaptiveMusicDB::setRevertIndex(sequence);
        return true;
    }
    return false;
}

void sauPlaylistChangeInstant()
{
    const int player = QzScriptParam<int>();
    const float fadeTime = QzScriptParam<float>();
    const float fadeLevel = QzScriptParam<float>();
    const int sequence = QzScriptParam<int>();
    // When combat holds the slot, the fade time and level are dropped; the sequence alone is kept.
    if (!combatHoldsSlot(player, sequence))
    {
        ClAudio::playlistChangeInstant(player, fadeTime, fadeLevel, sequence);
    }
}

void sauPlaylistChangeDeferred()
{
    const int player = QzScriptParam<int>();
    const int sequence = QzScriptParam<int>();
    if (!combatHoldsSlot(player, sequence))
    {
        ClAudio::playlistChangeDeferred(player, sequence);
    }
}

// Scripts count links and holes from 1; 0 names none (it would be index -1).
void sauNavLinkToggle()
{
    const int link = QzScriptParam<int>();
    const int state = QzScriptParam<int>();
    // Link 1 becomes index 0. A toggle that arrives before navigation is loaded is dropped, not
    // kept for later.
    if (link >= 1 && ClNavManager::isLoaded())
    {
        ClNavManager::setLinkState(link - 1, state);
    }
}

void sauNavmeshHoleToggle()
{
    const int hole = QzScriptParam<int>();
    const int state = QzScriptParam<int>();
    if (hole >= 1 && ClNavManager::isLoaded())
    {
        // Hole 3, for example, is passed on as index 2.
        ClNavManager::setNavmeshHoleState(hole - 1, state);
    }
}

// The named collection's playlist from the given sequence, which it must hold.
void loadPlaylist(int player, const char* name, int sequence)
{
    // Each step hands null to the next, so a missing name, collection, asset or header ends up in
    // the single test below.
    const ClAssetCollection* collection = name ? QzAssetRepository::getAssetCollection(name) : nullptr;
    ClPlaylistAsset* asset = collection ? collection->getAsset<ClPlaylistAsset>("list") : nullptr;
    const auto* header = asset ? static_cast<const ClPlaylistHeader*>(asset->getHeader()) : nullptr;
    // Sequences run from 0 to typeCount() - 1: with three of them, 2 is loaded and 3 is refused.
    // On refusal ClAudio is not called at all.
    if (!header || sequence < 0 || sequence >= header->typeCount())
    {
        // The number printed is the player slot, neither the sequence nor the name.
        ClDevConsole::printf("Could not find the playlist asset requested: %d\n", player);
        return;
    }
    ClAudio::loadPlaylist(player, asset, sequence);
}

void sauPlaylistLoad()
{
    const int player = QzScriptParam<int>();
    // Sequence 0 still has to pass the range test, so a playlist with no sequences is refused.
    loadPlaylist(player, QzScriptParam<const char*>(), 0);
}

void sauPlaylistLoadIndex()
{
    const int player = QzScriptParam<int>();
    // Kept in a local so that it is consumed before the index; inside one call the two reads could
    // happen in either order.
    const char* name = QzScriptParam<const char*>();
    loadPlaylist(player, name, QzScriptParam<int>());
}

uint32_t factionMask(bool faction0, bool faction1, bool others)
{
    // One bit per choice. Faction 0 together with others gives 1 | 4 = 5; no choice at all gives
    // 0, which the cone query takes as nothing to search for.
    return (faction0 ? 1u : 0u) | (faction1 ? 2u : 0u) | (others ? 4u : 0u);
}

void sauGetNearestCharacter()
{
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const float radius = QzScriptParam<float>();
    const bool f0 = QzScriptParam<bool>();
    const bool f1 = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const bool skip = QzScriptParam<bool>();
    ClScript::returnValue(ClCharacterObj::getNearestCharacter(position, radius, f0, f1, others, skip, nullptr));
}

void sauGetNearestCharacterToMe()
{
    ClScriptObj* self = QzScriptParam<ClScriptObj*>();
    const float radius = QzScriptParam<float>();
    const bool f0 = QzScriptParam<bool>();
    const bool f1 = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const bool skip = QzScriptParam<bool>();
    // The object supplies both the centre and the last argument, which the query by position
    // leaves null. Without an object the answer is null and no search is made.
    ClScript::returnValue(
        self ? ClCharacterObj::getNearestCharacter(self->mLocation.mPosition, radius, f0, f1, others, skip, self)
             : nullptr);
}

void sauGetNearestCharacterInCone()
{
    ClScriptObj* origin = QzScriptParam<ClScriptObj*>();
    ClScriptObj* toward = QzScriptParam<ClScriptObj*>();
    const float radius = QzScriptParam<float>();
    const int angle = QzScriptParam<int>();
    const bool f0 = QzScriptParam<bool>();
    const bool f1 = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const uint32_t mask = factionMask(f0, f1, others);
    // Without an origin there is no centre, and with an empty mask no group to look in, so the
    // answer is null before any search.
    if (!origin || mask == 0)
    {
        // The cast tells returnValue that the null is meant as an object.
        ClScript::returnValue(static_cast<ClScriptObj*>(nullptr));
        return;
    }
    const ClVector3d centre = origin->mLocation.mPosition;
    const ClMatrix& m = origin->mLocation.mMatrix;
    // The cone points at the second object or, when there is none, along the second row of the
    // origin's own matrix.
    ClVector3d axis = toward ? toward->mLocation.mPosition - centre : ClVector3d(m._21, m._22, m._23);
    // The dot product below can be compared with a cosine only if the axis has length 1.
    normalize3d(axis);
    // The script gives the full opening in degrees, and half of it lies on either side of the
    // axis. Dividing as float keeps odd angles exact: 45 gives 22.5.
    const float half = static_cast<float>(angle) / 2.0f;
    // Degrees become radians through pi / 180. An opening of 90 gives a half of 45 and a limit of
    // about 0.707.
    const float limit = std::cos(half * 0.017453292f);
    ClScript::returnValue(QzFindNearestTargetable(centre, radius, mask, [&](const ClScriptObj*, const ClVector3d& u) {
        // A cosine shrinks as the angle grows, so directions inside the cone have the larger dot
        // product. Openings of 360 and more skip the test: the cosine rises again past 180, so 400
        // would give a half of 200 and a limit near -0.94, shutting out targets behind. At exactly
        // 360 rounding could do the same.
        return half >= 180.0f || dotProduct3d(axis, u) >= limit;
    }));
}

void sauGetDistanceToCharacter()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d point = QzScriptParam<ClVector3d>();
    // A full three-dimensional distance, height included; 0 when there is no object.
    ClScript::returnValue(object ? (object->mLocation.mPosition - point).magnitude3d() : 0.0f);
}

// Codes 0-4: <, <=, ==, >=, >; any other code is false.
bool compare(int a, int b, int code)
{
    // The first operand is the left-hand side: compare(3, 5, 0) asks whether 3 < 5 and is true.
    switch (code)
    {
    case 0: return a < b;
    case 1: return a <= b;
    case 2: return a == b;
    case 3: return a >= b;
    case 4: return a > b;
    default: return false;
    }
}

// Consumes its parameter whatever it holds. An object of another kind becomes null just like a
// missing one, and both callers then answer false.
ClCounterObj* counterParam()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    return object && object->isKindOf(&ClCounterObj::msRTTI) ? static_cast<ClCounterObj*>(object) : nullptr;
}

void sauCompareCounterValue()
{
    ClCounterObj* counter = counterParam();
    const int value = QzScriptParam<int>();
    const int code = QzScriptParam<int>();
    ClScript::returnValue(counter && compare(counter->mCount, value, code));
}

void sauCompareCounters()
{
    // Two statements keep the first parameter on the left-hand side, which matters for the codes
    // that are not symmetric.
    ClCounterObj* a = counterParam();
    ClCounterObj* b = counterParam();
    const int code = QzScriptParam<int>();
    ClScript::returnValue(a && b && compare(a->mCount, b->mCount, code));
}

void sauComparePropHitPoints()
{
    ClPropObj* prop = QzScriptKindParam<ClPropObj>();
    // The code comes before the value here, the reverse of sauCompareCounterValue. Both are ints
    // under "oii", so mixing them up would go unnoticed by the compiler and the parameter string.
    const int code = QzScriptParam<int>();
    const int value = QzScriptParam<int>();
    int maximum = 0;
    int current = 0;
    if (prop)
    {
        // Fills in both numbers; the maximum is received because the call needs a place for it,
        // and just the current one is compared.
        prop->getHitPoints(maximum, current);
    }
    // The prop is tested first so that the zeros above are not compared in its absence: value 0
    // with code 2 would otherwise be true.
    ClScript::returnValue(prop && compare(current, value, code));
}

// Passes a null character on as a null target, so callers need just one test.
ClAttributeObj* targetOf(ClCharacterObj* character)
{
    return character ? character->getTarget() : nullptr;
}

void sauGetPointBesideTarget()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const float distance = QzScriptParam<float>();
    // Stays at the origin without a character. A character without a target gets its own position
    // back.
    ClVector3d point(0.0f, 0.0f, 0.0f);
    if (character)
    {
        point = character->mLocation.mPosition;
        if (const ClAttributeObj* target = targetOf(character))
        {
            // At that distance from the target, on the character's side.
            ClVector3d d = point - target->mLocation.mPosition;
            // Reduces the offset to a direction, so the character's present distance does not
            // matter. With the character at x = 10, the target at x = 4 and a distance of 2, the
            // offset 6 becomes 1 and the point is x = 4 + 2 = 6.
            normalize3d(d);
            point = target->mLocation.mPosition + d * distance;
        }
    }
    ClScript::returnValue(point);
}

void sauDistanceToTarget()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const ClVector3d point = QzScriptParam<ClVector3d>();
    // The character serves only to find the target; the distance runs from the target to the point
    // the script gave, and is 0 without a target.
    const ClAttributeObj* target = targetOf(character);
    ClScript::returnValue(target ? (target->mLocation.mPosition - point).magnitude3d() : 0.0f);
}

void sauHealPlayer()
{
    // The kind asked for is the general character, not the player class, so this works on other
    // characters as well.
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int amount = QzScriptParam<int>();
    if (character)
    {
        character->giveHealth(nullptr, amount);
    }
}

void sauExtendHealth()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int amount = QzScriptParam<int>();
    if (character)
    {
        character->extendHealth(nullptr, amount);
    }
}

void sauExtendLoopLimit()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int amount = QzScriptParam<int>();
    if (character)
    {
        character->incrementLoopLimit(amount);
    }
}

void sauAttachObjectToObject()
{
    ClScriptObj* child = QzScriptParam<ClScriptObj*>();
    ClScriptObj* parent = QzScriptParam<ClScriptObj*>();
    if (child && parent)
    {
        // The first argument is attached to the second, not the other way round.
        child->attachToObject(parent);
    }
}

void sauDoesObjectExist()
{
    ClScript::returnValue(QzScriptParam<ClScriptObj*>() != nullptr);
}

void sauCalcDistance()
{
    ClScriptObj* a = QzScriptParam<ClScriptObj*>();
    ClScriptObj* b = QzScriptParam<ClScriptObj*>();
    // With either object missing the result is 0, the same as for two objects in one place.
    ClScript::returnValue(a && b ? (a->mLocation.mPosition - b->mLocation.mPosition).magnitude3d() : 0.0f);
}

void sauLoadBanksFromSoundBankDB()
{
    bool first = QzScriptParam<bool>();
    const bool second = QzScriptParam<bool>();
    // Only a development set-up that asks for the bank list keeps the first flag.
    const uint8_t* print = static_cast<const uint8_t*>(ClDevConfiguration::get("AUDIO_PRINT_BANK_DB"));
    // The setting is read as four raw bytes. Combining them with OR makes a non-zero byte in any
    // position count as set, whatever the byte order; an absent setting counts as zero.
    if (!print || (print[0] | print[1] | print[2] | print[3]) == 0)
    {
        first = false;
    }
    ClSoundBankDB::instance().loadBanks(first, second);
}

// These read what they are given and do nothing else.
void sauMakeThisProjectileMagicTargetable()
{
    QzScriptParam<int>();
}

void sauPlayLevelFmv()
{
    // The link is filled in place, whereas the header after it comes back by value; "lh" fixes
    // their order.
    ClScriptLink link;
    ClScript::getParamByReference(link);
    QzScriptParam<ClObjHeader*>();
}

void sauSetMaxWaveAttained()
{
    QzScriptParam<unsigned int>();
}

void sauSetSightMode()
{
    QzScriptParam<ClScriptObj*>();
    QzScriptParam<int>();
}

// The instance must exist by the time one of the natives that use it is called.
ClSpriteInventory& inventory()
{
    return *ClSpriteInventory::smpClSpriteInventoryInstance;
}

void sauSetTransientName()
{
    ClCapturableObj* creature = QzScriptKindParam<ClCapturableObj>();
    const char* name = QzScriptParam<const char*>();
    // A null or empty name is ignored, so this native cannot blank a name that was set. The null
    // test comes before the first character is read.
    if (creature && name && name[0] != '\0')
    {
        creature->setTransientName(name);
    }
}

// An object of the wrong kind goes on as null rather than as what it is not.
void sauAttachSpriteToPlayer()
{
    ClPlayerObj* player = QzScriptKindParam<ClPlayerObj>();
    ClSpritePowerObj* sprite = QzScriptKindParam<ClSpritePowerObj>();
    inventory().attachSpriteToPlayer(player, sprite);
}

void sauSpritePowerStartFailed()
{
    inventory().setSpritePowerStartFailed();
}

void sauSetSpriteInventoryActive()
{
    inventory().mbSpriteStoringActive = QzScriptParam<bool>();
}

// Handed to getNearestInUse as the power to look for.
constexpr int scDistractPower = 5;

void sauGetNearestDistractorDist()
{
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const float range = QzScriptParam<float>();
    ClSpriteObj* found = inventory().getNearestInUse(scDistractPower, position);
    // The search yields a general sprite, so its kind is checked before the cast that gives access
    // to the followed player.
    if (!found || !found->isKindOf(&ClSpritePowerObj::msRTTI))
    {
        // Stands for none found. It is far larger than ordinary ranges, so a script that tests
        // distance < range gets false without a special case.
        ClScript::returnValue(1e20f);
        return;
    }
    const ClSpritePowerObj* power = static_cast<ClSpritePowerObj*>(found);
    const float d = (power->mLocation.mPosition - position).magnitude3d();
    // Kept once found; without the line nobody speaks.
    static int sLine = -1;
    // A failed lookup leaves the id negative, so it is tried again on the next call.
    if (sLine < 0)
    {
        sLine = ClAiConstants::findId(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_EFFECT_DISTRACT");
    }
    // Asking for the distance can make the followed player speak: this happens on each call within
    // range, while the distance is returned in range or out of it.
    if (d < range && power->mpPlayerToFollow && sLine >= 0)
    {
        ClVoiceLogic::say(power->mpPlayerToFollow, sLine);
    }
    ClScript::returnValue(d);
}

void sauSetSpriteSubObjPosition()
{
    ClSpriteObj* sprite = QzScriptKindParam<ClSpriteObj>();
    ClVector3d position = QzScriptParam<ClVector3d>();
    if (sprite)
    {
        sprite->setSubObjPosition(position);
    }
}

void sauGetSpriteSubObjPosition()
{
    ClSpriteObj* sprite = QzScriptKindParam<ClSpriteObj>();
    // The origin is returned both for something that is not a sprite and for a sprite without a
    // sub-object.
    ClScript::returnValue(sprite && sprite->mpSubObj ? sprite->mpSubObj->mLocation.mPosition
                                                     : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauCreateHomingBeacon()
{
    ClVector3d position = QzScriptParam<ClVector3d>();
    ClSpritePowerObj::addHomingBeacon(position);
}

void sauGetSpriteAIObjPosition()
{
    // No kind test is made, so this gives the position of whatever script object is passed.
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mLocation.mPosition : ClVector3d(0.0f, 0.0f, 0.0f));
}

// The first three words of the header's script variables, read only where the image holds them.
void sauGetSpriteInitialPosition()
{
    ClObjHeader* header = QzScriptParam<ClObjHeader*>();
    ClVector3d position(0.0f, 0.0f, 0.0f);
    // The variables start right behind the header, and three 4-byte words make 12 bytes. The
    // header pointer is turned back into a script address because QzScriptAt works on addresses; a
    // null result leaves the position at the origin.
    const uint8_t* data = header ? QzScriptAt(QzScriptAddressOf(header) + sizeof(ClObjHeader), 12) : nullptr;
    if (data)
    {
        float words[3];
        for (int i = 0; i < 3; ++i)
        {
            // Swapped as an integer, then copied bit for bit. The bytes 3F 80 00 00 must read as
            // 1.0, whereas converting the integer to float would give 1065353216. The memcpy also
            // respects the aliasing rules that a pointer cast would break.
            const uint32_t w = QzReadBE32(data + 4 * i);
            std::memcpy(&words[i], &w, 4);
        }
        position = ClVector3d(words[0], words[1], words[2]);
    }
    ClScript::returnValue(position);
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauAddVibrationRequest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiff", .mResult = 'i', .mpFunc = &sauAddVibrationRequest, .mDefault = -1.0f},
    {.mpName = "sauRemoveVibrationRequest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauRemoveVibrationRequest},
    {.mpName = "sauTriggerBookend", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauTriggerBookend},
    {.mpName = "sauInstancedCharacterCreate", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &doNothing},
    {.mpName = "sauInstancedCharacterSetPositionRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &doNothing},
    {.mpName = "sauInstancedCharacterSetSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &doNothing},
    {.mpName = "sauInstancedCharacterShow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &doNothing},
    {.mpName = "sauMakeThisProjectileMagicTargetable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauMakeThisProjectileMagicTargetable},
    {.mpName = "sauFireProjectile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiovvffibsfff", .mResult = 'i', .mpFunc = &sauFireProjectile},
    {.mpName = "sauFireProjectileWithMissile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oissovvffibsfff", .mResult = 'i', .mpFunc = &sauFireProjectileWithMissile},
    {.mpName = "sauPlaylistChangeInstant", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffi", .mResult = '-', .mpFunc = &sauPlaylistChangeInstant},
    {.mpName = "sauPlaylistChangeDeferred", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauPlaylistChangeDeferred},
    {.mpName = "sauPlaylistLoad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "is", .mResult = '-', .mpFunc = &sauPlaylistLoad},
    {.mpName = "sauPlaylistLoadIndex", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "isi", .mResult = '-', .mpFunc = &sauPlaylistLoadIndex},
    {.mpName = "sauNavLinkToggle", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauNavLinkToggle},
    {.mpName = "sauNavmeshHoleToggle", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauNavmeshHoleToggle},
    {.mpName = "sauGetNearestCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vfbbbb", .mResult = 'o', .mpFunc = &sauGetNearestCharacter},
    {.mpName = "sauGetNearestCharacterToMe", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofbbbb", .mResult = 'o', .mpFunc = &sauGetNearestCharacterToMe},
    {.mpName = "sauGetNearestCharacterInCone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofibbb", .mResult = 'o', .mpFunc = &sauGetNearestCharacterInCone},
    {.mpName = "sauSetTransientName", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-', .mpFunc = &sauSetTransientName},
    {.mpName = "sauGetDistanceToCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'f', .mpFunc = &sauGetDistanceToCharacter},
    {.mpName = "sauGetPointBesideTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = 'v', .mpFunc = &sauGetPointBesideTarget},
    {.mpName = "sauDistanceToTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'f', .mpFunc = &sauDistanceToTarget},
    {.mpName = "sauPlayLevelFmv", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "lh", .mResult = '-', .mpFunc = &sauPlayLevelFmv},
    {.mpName = "sauCompareCounterValue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'b', .mpFunc = &sauCompareCounterValue},
    {.mpName = "sauCompareCounters", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = 'b', .mpFunc = &sauCompareCounters},
    {.mpName = "sauComparePropHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'b', .mpFunc = &sauComparePropHitPoints},
    {.mpName = "sauSetMaxWaveAttained", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "u", .mResult = '-', .mpFunc = &sauSetMaxWaveAttained},
    {.mpName = "sauAttachObjectToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauAttachObjectToObject},
    {.mpName = "sauHealPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauHealPlayer},
    {.mpName = "sauExtendHealth", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauExtendHealth},
    {.mpName = "sauExtendLoopLimit", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauExtendLoopLimit},
    {.mpName = "sauSendDevAlert", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &doNothing},
    {.mpName = "sauDoesObjectExist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauDoesObjectExist},
    {.mpName = "sauCalcDistance", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = 'f', .mpFunc = &sauCalcDistance},
    {.mpName = "sauPersistent_SaveCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauPersistent_SaveCurrent},
    {.mpName = "sauPersistent_LoadCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauPersistent_LoadCurrent},
    {.mpName = "sauPersistent_SetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &setIntBy<tagParam>},
    {.mpName = "sauPersistent_GetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &getIntBy<tagParam>},
    {.mpName = "sauPersistent_SetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sb", .mResult = '-', .mpFunc = &setBoolBy<tagParam>},
    {.mpName = "sauPersistent_GetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'b', .mpFunc = &getBoolBy<tagParam>},
    {.mpName = "sauPersistent_SetWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hss", .mResult = '-', .mpFunc = &setWatcherBy<tagParam>},
    {.mpName = "sauPersistent_ClearWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = '-', .mpFunc = &clearWatcherBy<tagParam>},
    {.mpName = "sauPersistent_GetTagHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauPersistent_GetTagHash},
    {.mpName = "sauPersistent_SetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yi", .mResult = '-', .mpFunc = &setIntBy<symbolParam>},
    {.mpName = "sauPersistent_GetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'i', .mpFunc = &getIntBy<symbolParam>},
    {.mpName = "sauPersistent_SetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yb", .mResult = '-', .mpFunc = &setBoolBy<symbolParam>},
    {.mpName = "sauPersistent_GetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'b', .mpFunc = &getBoolBy<symbolParam>},
    {.mpName = "sauPersistent_SetWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hys", .mResult = '-', .mpFunc = &setWatcherBy<symbolParam>},
    {.mpName = "sauPersistent_ClearWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hy", .mResult = '-', .mpFunc = &clearWatcherBy<symbolParam>},
    {.mpName = "sauPersistent_WriteToFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPersistent_WriteToFile},
    {.mpName = "sauPersistent_ReadFromFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPersistent_ReadFromFile},
    {.mpName = "sauLoadBanksFromSoundBankDB", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bb", .mResult = '-', .mpFunc = &sauLoadBanksFromSoundBankDB},
    {.mpName = "sauSetSightMode", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetSightMode},
    {.mpName = "sauAttachSpriteToPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauAttachSpriteToPlayer},
    {.mpName = "sauSpritePowerStartFailed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauSpritePowerStartFailed},
    {.mpName = "sauSetSpriteInventoryActive", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetSpriteInventoryActive},
    {.mpName = "sauGetNearestDistractorDist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'f', .mpFunc = &sauGetNearestDistractorDist},
    {.mpName = "sauSetSpriteSubObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetSpriteSubObjPosition},
    {.mpName = "sauGetSpriteSubObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetSpriteSubObjPosition},
    {.mpName = "sauGetSpriteAIObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetSpriteAIObjPosition},
    {.mpName = "sauCreateHomingBeacon", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauCreateHomingBeacon},
    {.mpName = "sauGetSpriteInitialPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "h", .mResult = 'v', .mpFunc = &sauGetSpriteInitialPosition},
};
} // namespace

void QzRegMiscWrappers()
{
    QzCallLog::record("QzRegMiscWrappers");
    // When adding an entry, match the letters to the reads. For the persistent templates this
    // means "s" with tagParam and "y" with symbolParam, since the reader decides which type is
    // consumed.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
