// The utility natives of damage and health in an area or on one object, screen fades, respawns, attackers and pickups.
// Leans on QzUtilWrappersInternal.h; bound by the table in QzUtilWrappers.cpp.
#include "Tarvo/ScriptWrappers/QzUtilWrappersInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <strings.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/Level/ClLevel.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"

namespace QzUtilWrappers
{
// Collision-mask bits: 1, 2, 4 characters of faction 0, 1 and the others; 8 animated and figure props.
uint32_t damageMask(bool factionZero, bool otherFactions)
{
    // Bit 8 is in every mask, so props are found even when both flags are false. Faction 0 alone
    // gives 8 + 1 = 9, the others alone 8 + 2 + 4 = 14.
    return 8u | (factionZero ? 1u : 0u) | (otherFactions ? 2u | 4u : 0u);
}

// Sends the hit as a message for the target to handle and changes no hit points itself. Target and
// record are dereferenced, so callers must have tested both.
void strike(ClScriptObj* target, ClScriptObj* attacker, const ClAttackRecord* record)
{
    ClMsgStruckByDevice msg;
    msg.mpInstigator = attacker;
    // The larger of the two damages is used, for area and single hits alike: 10 and 25 give 25.
    msg.mDamage = std::max(record->mDamage, record->mAOEDamage);
    msg.mpAttackRecord = record;
    msg.mAttackMask = static_cast<int>(record->mAttackMask);
    msg.setReceiver(target);
    target->handleMessage(&msg);
}

// The target must not be null. The giver is just stored in the message and may be null when the
// call comes from sauApplyHealthToObject.
void heal(ClScriptObj* target, ClScriptObj* giver, int amount)
{
    ClMsgHealthByObj msg;
    msg.mpInstigator = giver;
    msg.mHealth = amount;
    msg.setReceiver(target);
    target->handleMessage(&msg);
}

// A float amount is cut toward zero; a NaN or one out of range gives nothing.
int healthOf(float amount)
{
    // Converting a float that does not fit an int is undefined, so the range is tested first. 7.9
    // gives 7 and -7.9 gives -7; a NaN fails the comparisons, and -2147483648 itself is also
    // outside and gives 0.
    return amount > -2147483648.0f && amount < 2147483648.0f ? static_cast<int>(amount) : 0;
}

template <typename Each> void eachFound(const ClFindArg& arg, Each each)
{
    // The second bound keeps the index inside mapObjects even if the count is larger than the
    // array.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        // The kind test is what makes the static_cast below valid; null entries and objects of
        // other kinds are passed over.
        if (found && found->isKindOf(&ClScriptObj::msRTTI))
        {
            each(static_cast<ClScriptObj*>(found));
        }
    }
}

const ClAttackRecord* attackOf(int id)
{
    // Negative ids are refused before the cast, which would turn -1 into 4294967295. Callers must
    // test the result for null.
    return id >= 0 ? ClAttackDB::instance().getRecord(static_cast<unsigned int>(id)) : nullptr;
}

// The box turns with the object about the up axis; its half sizes are x = w/2, y = d/2, z = h/2.
ClBoxFindArg boxOf(const ClScriptObj& around, const ClVector3d& centre, float width, float height, float depth)
{
    ClBoxFindArg arg;
    arg.mPosition = centre;
    // Height goes to z and depth to y, although they arrive in the order width, height, depth: 4,
    // 2, 6 gives half sizes (2, 3, 1).
    arg.mExtents = ClVector3d(width / 2.0f, depth / 2.0f, height / 2.0f);
    arg.mRotZ = around.mLocation.getRotation().z;
    return arg;
}

void sauApplyDamageToCylinder()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    ClCylinderFindArg arg;
    arg.mPosition = QzScriptParam<ClVector3d>();
    arg.mRadius = QzScriptParam<float>();
    arg.mHeight = QzScriptParam<float>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const ClAttackRecord* record = attackOf(attack);
    if (!record || !attacker)
    {
        return;
    }
    arg.mMask = damageMask(factionZero, others);
    // The query leaves its results in arg, which eachFound then walks, so the mask and the shape
    // must be set before this call.
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    eachFound(arg, [&](ClScriptObj* o) { strike(o, attacker, record); });
}

void sauApplyHealthToCylinder()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    ClCylinderFindArg arg;
    arg.mPosition = QzScriptParam<ClVector3d>();
    arg.mRadius = QzScriptParam<float>();
    arg.mHeight = QzScriptParam<float>();
    const int amount = healthOf(QzScriptParam<float>());
    if (!giver)
    {
        return;
    }
    // Bit 1 stands for characters of faction 0, so healing finds neither other factions nor props.
    arg.mMask = 1u;
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    eachFound(arg, [&](ClScriptObj* o) { heal(o, giver, amount); });
}

void sauApplyDamageToBox()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float width = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    const float depth = QzScriptParam<float>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const ClAttackRecord* record = attackOf(attack);
    if (!record || !attacker)
    {
        return;
    }
    // The attacker's rotation is read here, so the null test above has to come first.
    ClBoxFindArg arg = boxOf(*attacker, centre, width, height, depth);
    arg.mMask = damageMask(factionZero, others);
    ClCollisionManager::smManager.findObjectsBox(arg);
    eachFound(arg, [&](ClScriptObj* o) { strike(o, attacker, record); });
}

void sauApplyHealthToBox()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float width = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    const float depth = QzScriptParam<float>();
    const int amount = healthOf(QzScriptParam<float>());
    if (!giver)
    {
        return;
    }
    ClBoxFindArg arg = boxOf(*giver, centre, width, height, depth);
    arg.mMask = 1u;
    ClCollisionManager::smManager.findObjectsBox(arg);
    eachFound(arg, [&](ClScriptObj* o) { heal(o, giver, amount); });
}

void sauApplyDamageToObject()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    // The flags filter characters alone; any other target is hit whatever they say, in line with
    // the props bit in damageMask.
    if (target && target->isKindOf(&ClCharacterObj::msRTTI))
    {
        const bool zero = static_cast<ClCharacterObj*>(target)->getFactionID() == 0;
        // A target of faction 0 needs factionZero, any other needs others: with false and true,
        // faction 0 is spared and the rest are hit.
        if (zero ? !factionZero : !others)
        {
            return;
        }
    }
    const ClAttackRecord* record = attackOf(attack);
    if (attacker && target && record)
    {
        strike(target, attacker, record);
    }
}

void sauApplyHealthToObject()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const int amount = QzScriptParam<int>();
    // Unlike the area natives, this one accepts a missing giver and takes its amount as an int.
    if (target)
    {
        heal(target, giver, amount);
    }
}

void sauScreenFade()
{
    QzScriptParam<bool>();
    QzScriptParam<float>();
}

void sauScreenEnable()
{
    QzScriptParam<bool>();
}

int spawnIdIndex()
{
    // Boolean keys are refused because the callers use the index with getIntData. They must test
    // for -1 before doing so.
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash("/Game/SpawnId"));
    return index >= 0 && ClPersistentStore::sDefinition.isValid(index) &&
                   !ClPersistentStore::sDefinition.isBoolean(index)
               ? index
               : -1;
}

// The respawn point and all game state so far become what a respawn restores.
void sauSetRespawnId()
{
    const int id = QzScriptParam<int>();
    const int index = spawnIdIndex();
    if (index >= 0)
    {
        *ClPersistentStore::sCurrentStore.getIntData(index) = id;
        // Called after the write, so that a watcher reading the store finds the new id.
        ClPersistentStore::triggerWatchers(index);
    }
    // The copy follows the write so that the new id is part of what is restored. It is made even
    // when the key was not found.
    ClPersistentStore::sRespawnStore.copy(ClPersistentStore::sCurrentStore);
    QzGameHudControl::notifyRespawnIdChanged();
}

void sauGetRespawnId()
{
    const int index = spawnIdIndex();
    // A missing key reads as 0, which a script cannot tell from a stored 0.
    ClScript::returnValue(index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0);
}

void sauRespawn()
{
    ClLevel::setRespawnRequest();
}

void sauSetMaxAttackers()
{
    int pairs[3][2];
    // All three pairs are read before any is applied, so a pair that is skipped below does not
    // disturb the reads.
    for (auto& pair : pairs)
    {
        pair[0] = QzScriptParam<int>();
        pair[1] = QzScriptParam<int>();
    }
    for (const auto& pair : pairs)
    {
        // A negative player number leaves its pair unused: 0, 2, -1, 0, -1, 0 sets a limit of 2
        // for player 0 and nothing else.
        const ClPlayer* player =
            pair[0] >= 0 ? QzPlayerManagement::findPlayer(static_cast<unsigned int>(pair[0])) : nullptr;
        if (ClCharacterObj* character = player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr)
        {
            character->setMaxAttackers(pair[1]);
        }
    }
}

void sauSetMaxAttackersObject()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int count = QzScriptParam<int>();
    if (character)
    {
        character->setMaxAttackers(count);
    }
}

void sauSetPlayerRestart()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const int sector = QzScriptParam<int>();
    if (object)
    {
        object->setPosition(position);
        object->setRotation(rotation);
        object->teleported();
        object->setSectorIndex(sector);
    }
}

// The setting's first bytes only: it may be an integer key's value.
void sauIsPlayerArtist()
{
    const char* user = static_cast<const char*>(ClDevConfiguration::get("USER"));
    // "artist" has six letters, so comparing seven takes in the terminating zero: "Artist"
    // matches, "artists" does not.
    ClScript::returnValue(user && strncasecmp(user, "artist", 7) == 0 ? 1 : 0);
}

// A script's pickup handle names a pickup of the level's list, else nothing.
ClPickupObj* pickupOf(int handle)
{
    if (handle == 0)
    {
        return nullptr;
    }
    // The handle is compared with the pickups in the list and not turned into a pointer, so one
    // whose pickup has left the list gives null.
    for (ClListElement* e = ClPickupManager::smPickupList.getFirstElement(); e; e = e->mpNext)
    {
        ClPickupObj* pickup = static_cast<ClPickupElement*>(e)->mpPickupObject;
        if (pickup && static_cast<int>(addressOf(pickup)) == handle)
        {
            return pickup;
        }
    }
    return nullptr;
}

void sauSetPickupType()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const char* type = QzScriptParam<const char*>();
    if (character && type)
    {
        // Keeps the symbol and not the text, so the script's string need not outlive the call.
        character->mPickupType = QzMakeSymbol(type);
    }
}

void sauSetPickupCount()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int count = QzScriptParam<int>();
    if (character)
    {
        // The count is stored in eight bits, which keep -128 to 127 as given.
        character->mPickupCount = static_cast<int8_t>(count);
    }
}

void sauSetPickupNotificationObj()
{
    ClPickupObj* pickup = pickupOf(QzScriptParam<int>());
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    if (pickup && object)
    {
        pickup->setNotificationObject(object);
    }
}

void sauSetPickupOverrideTime()
{
    ClPickupObj* pickup = pickupOf(QzScriptParam<int>());
    const float seconds = QzScriptParam<float>();
    // The time has been read by now, so an unknown handle changes nothing and still consumes both
    // parameters.
    if (pickup)
    {
        pickup->setOverrideTime(seconds);
    }
}
} // namespace QzUtilWrappers
