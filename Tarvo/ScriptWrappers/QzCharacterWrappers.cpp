/*
 * Gives scripts their functions for characters: players and input, targeting and AI, then health
 * and state. A native reads all its parameters in the order its table row spells out and tests
 * them for null only afterwards, so a null character never leaves later parameters unread. Setters
 * then write into the character, its stats, its targeting or its AI controller, and do nothing
 * when the object they need is null. Getters still return a value in that case, such as false,
 * zero, -1 or null. Health set on a player object is also copied to the persistent store.
 * QzRegCharacterWrappers binds the table.
 */
#include <cstdio>
#include <iterator>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// A character parameter: null for a null object and for one that is no character.
ClCharacterObj* characterParam()
{
    return QzScriptKindParam<ClCharacterObj>();
}

// The kind test must pass before the static_cast, which checks nothing itself. Null and an object
// of another kind both give null, so callers need a single test. T has to provide msRTTI.
template <typename T> T* kindOf(ClScriptObj* object)
{
    return object && object->isKindOf(&T::msRTTI) ? static_cast<T*>(object) : nullptr;
}

// These constants are kept by group and name, and their numbers are fetched with get() at each
// use.
ClAiConstantId sInpActivate(ClAiConstants::eInputs, "INP_ACTIVATE");
ClAiConstantId sInpIo(ClAiConstants::eInputs, "INP_IO");
ClAiConstantId sInpRangedAttack(ClAiConstants::eInputs, "INP_USER_RANGED_ATTACK");
ClAiConstantId sInpFalling(ClAiConstants::eInputs, "INP_FALLING");
ClAiConstantId sInpClimbDown(ClAiConstants::eInputs, "INP_CLIMB_DOWN");
ClAiConstantId sMoodCommander(ClAiConstants::eMoods, "MOOD_COMMANDER");

constexpr SYMBOL scRoof = QzMakeSymbol("Roof");
// Persistent input kinds run from 0 to 5; persistentInput turns away any other number.
constexpr int scPersistentKinds = 6;
// One value shared by all scripts, starting at 0. The code here only stores it and hands it back.
int sSpritePowerUnderConstruction = 0;

// For natives whose result is an object header ('h' in the table) instead of an object pointer
// ('o'); a null object becomes a null header.
ClObjHeader* headerOf(const ClScriptObj* object)
{
    return object ? object->mpObjHeader : nullptr;
}

ClCharacterObj* activePlayer()
{
    return ClCharacterManager::getFirstHumanControlledCharacter();
}

// ---- players, input and movement

void sauSetCreator()
{
    ClCharacterObj* character = characterParam();
    ClScriptObj* creator = QzScriptParam<ClScriptObj*>();
    if (character)
    {
        // A null creator is stored as well, which clears the link.
        character->mpCreator = creator;
    }
}

// Moves a player from one character to another. The ClPlayer stays the same; the character wrapper
// it holds is pointed at the replacement. Nothing happens if either character is null or no player
// is found for the current one.
void sauSubstitutePlayer()
{
    ClCharacterObj* current = characterParam();
    ClCharacterObj* replacement = characterParam();
    if (!current || !replacement)
    {
        return;
    }
    // findPlayer looks up by engine character, not by game object, so the object is wrapped in a
    // temporary just for the search.
    const ClGameCharacter wrapped(current);
    ClPlayer* player = QzPlayerManagement::findPlayer(wrapped);
    // The player hands out its character as a general type. The pointer can be replaced only if
    // that is really a ClGameCharacter, and the cast gives null otherwise.
    auto* held = player ? dynamic_cast<ClGameCharacter*>(&player->getCharacter()) : nullptr;
    if (held)
    {
        held->setPointer(replacement);
    }
}

void sauCanCharacterPressActivate()
{
    ClCharacterObj* character = characterParam();
    ClScript::returnValue(character && character->isInPlayerBehavior());
}

// True once per press: the input is taken.
bool takeInput(ClCharacterObj* character, ClAiConstantId& input)
{
    // A null character gives false, and an input that is not set is left untouched.
    const bool set = character && character->isInputSet(input.get());
    if (set)
    {
        character->clearInput(input.get());
    }
    return set;
}

// Asking has a side effect beyond taking the activate input: INP_IO is set on the character by
// every call, whether or not activate was pressed.
void sauIsCharacterPressingActivate()
{
    ClCharacterObj* character = characterParam();
    const bool pressing = takeInput(character, sInpActivate);
    if (character)
    {
        character->setInput(sInpIo.get());
    }
    ClScript::returnValue(pressing);
}

// Takes the ranged attack input as it reports it, so a second query returns false until the input
// is set again.
void sauIsCharacterPressingFireProjectile()
{
    ClScript::returnValue(takeInput(characterParam(), sInpRangedAttack));
}

void sauSetJumpTarget()
{
    ClCharacterObj* character = characterParam();
    const ClVector3d target = QzScriptParam<ClVector3d>();
    if (!character)
    {
        return;
    }
    // While a jump target is pending, a call only cancels it, and the new point is read but not
    // used. A script that wants to replace a target calls sauClearJumpTarget first.
    if (character->mHasJumpTarget)
    {
        character->mHasJumpTarget = false;
        return;
    }
    character->setJumpTarget(target);
}

void sauClearJumpTarget()
{
    if (ClCharacterObj* character = characterParam())
    {
        character->mHasJumpTarget = false;
    }
}

// Tests the object's class, not who controls it. Use sauIsActivePlayer to ask about the first
// human player.
void sauIsPlayer()
{
    ClScript::returnValue(kindOf<ClPlayerObj>(QzScriptParam<ClScriptObj*>()) != nullptr);
}

// Goes from a character to the ClPlayer found for it. The null test has to come first because the
// engine character is dereferenced for the lookup.
ClPlayer* playerOf(ClCharacterObj* character)
{
    return character ? QzPlayerManagement::findPlayer(*character->getEngineCharacter()) : nullptr;
}

void sauIsPlayerType()
{
    ClCharacterObj* character = characterParam();
    const int index = QzScriptParam<int>();
    const ClPlayer* player = playerOf(character);
    // A character without a ClPlayer matches no index, so the answer is false for every number
    // passed.
    ClScript::returnValue(player && player->getIndex() == index);
}

void sauIsActivePlayer()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    // The object is tested for null first; otherwise a null object would equal a missing player
    // and the answer would be true.
    ClScript::returnValue(object && object == activePlayer());
}

void sauIsCoopMode()
{
    ClCharacterObj* first = activePlayer();
    // Co-op here means that a second human-controlled character exists now. It is worked out on
    // each call and not stored.
    ClScript::returnValue(first && ClCharacterManager::getNextHumanControlledCharacter(first) != nullptr);
}

// Shared body of the start and stop natives, which have the same parameters and the same checks.
void persistentInput(bool start)
{
    ClCharacterObj* character = characterParam();
    const int kind = QzScriptParam<int>();
    const int input = QzScriptParam<int>();
    // The cast to unsigned lets one comparison reject both ends: -1 turns into a huge number and
    // fails just as 6 does, so 0 to 5 remain.
    if (!character || static_cast<unsigned int>(kind) >= scPersistentKinds)
    {
        return;
    }
    if (start)
    {
        character->startPersistentInput(kind, input);
    }
    else
    {
        character->stopPersistentInput(kind, input);
    }
}

void sauStartPersistentInput()
{
    persistentInput(true);
}

void sauStopPersistentInput()
{
    persistentInput(false);
}

// Takes no kind, unlike the other persistent inputs, and ends by time instead of by a stop call
// from the script.
void sauStartPersistentTimedInput()
{
    ClCharacterObj* character = characterParam();
    const int input = QzScriptParam<int>();
    const float seconds = QzScriptParam<float>();
    if (character)
    {
        character->startPersistentTimedInput(input, seconds);
    }
}

// Returns the header of the same character that sauGetPrimaryHumanPlayer returns as an object.
void sauGetActivePlayer()
{
    ClScript::returnValue(headerOf(activePlayer()));
}

// The plane keeps the character's collision radius in front of it.
void setCliffPlane(ClCharacterObj& character, const ClVector3d& normal)
{
    // Without an enemy record the radius is 0 and the plane passes through the character's own
    // position.
    const float radius = character.mpEnemyRecord ? character.mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
    // The fourth value is the plane's offset, chosen so that the character's distance from the
    // plane equals the radius. With position (10, 0, 0), normal (1, 0, 0) and radius 0.5 it is 0.5
    // - 10 = -9.5, and 10 - 9.5 = 0.5. This holds only for a normal of length 1, and nothing here
    // normalizes it.
    character.mCliffPlane = {normal.x, normal.y, normal.z,
                             radius - dotProduct3d(character.mLocation.mPosition, normal)};
}

void sauSetCliffNormal()
{
    ClCharacterObj* character = characterParam();
    const ClVector3d normal = QzScriptParam<ClVector3d>();
    if (character)
    {
        setCliffPlane(*character, normal);
    }
}

void sauSetCliffNormalFromRotation()
{
    ClCharacterObj* character = characterParam();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    if (character)
    {
        // The normal is the direction (0, -1, 0) turned by the given angles, so a rotation of zero
        // gives (0, -1, 0) itself. From there on it works like sauSetCliffNormal.
        ClMatrix turn;
        turn.loadIdentity();
        turn.rotateLocal(rotation.x, rotation.y, rotation.z);
        setCliffPlane(*character, turn.transformCoord(ClVector3d(0.0f, -1.0f, 0.0f)));
    }
}

void sauAttachToBone()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClCharacterObj* host = characterParam();
    const int bone = QzScriptParam<int>();
    // A null object, a null host and a host without an actor all end as a null actor, and so as
    // index -1 below. One test then covers every failure.
    ClRuvoActor* actor = object && host ? host->getRuvoActor() : nullptr;
    const int index = actor ? actor->getBoneIndex(bone, 0) : -1;
    // Negative means there is no bone to attach to. The test must stay ahead of the cast to
    // unsigned, which would turn -1 into a very large index.
    if (index >= 0)
    {
        object->attachToBone(host, static_cast<unsigned int>(index));
    }
}

void sauDetachFromBone()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* host = QzScriptParam<ClScriptObj*>();
    // The host only has to be a valid object. It is not compared with what the object is attached
    // to, so the object is detached from whatever holds it.
    if (object && host)
    {
        object->attachToNode(nullptr);
    }
}

// Sets the falling input on each character found inside a sphere given by its center and radius.
void sauActivateFallingAnims()
{
    ClSphereFindArg arg;
    arg.mPosition = QzScriptParam<ClVector3d>();
    arg.mRadius = QzScriptParam<float>();
    // 7 is the bits 1, 2 and 4 together, the same three values that sauSetFactionID writes to a
    // character's collision mask.
    arg.mMask = 7;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    // Bounded by the size of the result array as well as by the reported count, so a count above
    // scMaxObjects cannot lead past the end.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        // The search can return objects that are not characters; the kind is checked before the
        // cast because setInput is called on the character type.
        if (found && found->isKindOf(&ClCharacterObj::msRTTI))
        {
            static_cast<ClCharacterObj*>(found)->setInput(sInpFalling.get());
        }
    }
}

void sauForceFallFromLedge()
{
    if (ClCharacterObj* character = characterParam())
    {
        // Kind 3 lies within the range that persistentInput accepts, so a script can name the same
        // kind in sauStopPersistentInput.
        character->startPersistentInput(3, sInpClimbDown.get());
    }
}

void sauGetPrimaryHumanPlayer()
{
    ClScript::returnValue(static_cast<ClScriptObj*>(activePlayer()));
}

void sauGetPlayer()
{
    const int number = QzScriptParam<int>();
    // Negative numbers are refused before the cast, which would otherwise turn them into large
    // unsigned ones.
    const ClPlayer* player = number >= 0 ? QzPlayerManagement::findPlayer(static_cast<unsigned int>(number)) : nullptr;
    // Null comes back both when there is no such player and when that player's character is not a
    // ClCharacterObj.
    ClScript::returnValue(
        static_cast<ClScriptObj*>(player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr));
}

// Keeps a script name bound to a function without any effect. It reads nothing, so it suits only
// rows with an empty parameter string; readOnly serves rows that have parameters.
void sauNothing()
{
}

void sauSetManeuverReference()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* reference = QzScriptParam<ClScriptObj*>();
    const ClVector3d offset = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    if (!object)
    {
        return;
    }
    // Offset and rotation are in the reference's frame.
    ClMatrix local;
    // The rotation is built first and the offset is then written straight into the translation
    // row, so the offset itself is not rotated by it.
    local.loadIdentity();
    local.rotate(rotation.x, rotation.y, rotation.z);
    local._41 = offset.x;
    local._42 = offset.y;
    local._43 = offset.z;
    // Multiplying by the reference's matrix takes the result into the world. An offset of (0, 2,
    // 0) from an unrotated reference at (10, 0, 0) places the object at (10, 2, 0). Without a
    // reference, offset and rotation are taken as world values.
    if (reference)
    {
        local.multMatrix(reference->mLocation.mMatrix);
    }
    object->setMatrix(local);
}

void sauIsSprite()
{
    // The kind tested is ClCapturableObj, whereas sauOffsetZPosition asks for a ClSpriteObj.
    ClScript::returnValue(kindOf<ClCapturableObj>(QzScriptParam<ClScriptObj*>()) != nullptr);
}

void sauIsSpritePowerInstance()
{
    ClScript::returnValue(kindOf<ClSpritePowerObj>(QzScriptParam<ClScriptObj*>()) != nullptr);
}

void sauSetRoofLadder()
{
    ClPlayerObj* player = kindOf<ClPlayerObj>(QzScriptParam<ClScriptObj*>());
    ClLadderObj* ladder = kindOf<ClLadderObj>(QzScriptParam<ClScriptObj*>());
    // Only a ladder whose type is "Roof" is accepted. Any other ladder, or a null one, leaves the
    // player's current roof ladder as it was, so this call cannot clear it.
    if (player && ladder && ladder->mType.getSymbol() == scRoof)
    {
        player->mpRoofLadderObj = ladder;
    }
}

void sauSetSpritePowerInstanceUnderConstruction()
{
    sSpritePowerUnderConstruction = QzScriptParam<int>();
}

void sauGetSpritePowerInstanceUnderConstruction()
{
    ClScript::returnValue(sSpritePowerUnderConstruction);
}

void sauOffsetZPosition()
{
    ClSpriteObj* sprite = kindOf<ClSpriteObj>(QzScriptParam<ClScriptObj*>());
    const float offset = QzScriptParam<float>();
    if (sprite)
    {
        // Replaces the earlier offset and does not add to it, so repeated calls do not build up.
        sprite->mOffsetZPosition = offset;
    }
}

// SYMBOL_NULL stands for both a null character and one without a record, so callers can compare
// the result directly.
SYMBOL hashedNameOf(const ClCharacterObj* character)
{
    return character && character->mpEnemyRecord ? character->mpEnemyRecord->mHashedName.getSymbol() : SYMBOL_NULL;
}

// Finds a playable character by number: 0 is the first human player, 1 to 3 pick a name from the
// table, and any other number, negative ones included, picks the one remaining name. The result is
// null when no playable character bears that name.
void sauResolvePlayer()
{
    static const SYMBOL saChildren[] = {QzMakeSymbol("Tavik"), QzMakeSymbol("Brenna"), QzMakeSymbol("Orrin")};
    const int which = QzScriptParam<int>();
    ClCharacterObj* active = activePlayer();
    if (which == 0)
    {
        ClScript::returnValue(static_cast<ClScriptObj*>(active));
        return;
    }
    // The table starts at 0 and the script's numbers at 1, so 2 picks saChildren[1]. The range
    // test keeps other numbers away from the array.
    const SYMBOL wanted = which >= 1 && which <= 3 ? saChildren[which - 1] : QzMakeSymbol("NettleWisp");
    // The active player is tried first, so it wins if several playable characters share the wanted
    // name.
    ClCharacterObj* found = active && hashedNameOf(active) == wanted ? active : nullptr;
    // The search ends at the first match, and is skipped altogether if the active player already
    // matched.
    for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c && !found;
         c = ClCharacterManager::getNextPlayableCharacter(c))
    {
        if (hashedNameOf(c) == wanted)
        {
            found = c;
        }
    }
    ClScript::returnValue(static_cast<ClScriptObj*>(found));
}

// ---- targeting and AI

void retarget(ClCharacterObj& character)
{
    // Zeroes the update timer after a change to what the character ignores. Characters without a
    // targeting object have no timer to reset.
    if (character.mpTargeting)
    {
        character.mpTargeting->mTargetingUpdateTimer = 0.0f;
    }
}

void sauIgnoreTargets()
{
    ClCharacterObj* character = characterParam();
    const bool players = QzScriptParam<bool>();
    const bool enemies = QzScriptParam<bool>();
    if (character)
    {
        // Both flags are written on every call, so a script that wants to change one must pass the
        // current value of the other too.
        character->mbIgnorePlayers = players;
        character->mbIgnoreEnemies = enemies;
        retarget(*character);
    }
}

void sauIgnoreSprites()
{
    ClCharacterObj* character = characterParam();
    const bool ignore = QzScriptParam<bool>();
    if (character)
    {
        character->mbIgnoreSprites = ignore;
        retarget(*character);
    }
}

// Body for natives that accept parameters and have no effect: each value is read and dropped. The
// letters in the template list must match the row's parameter string, as with readOnly<'o', 'i'>
// for "oi".
template <char... Kinds> void readOnly()
{
    (
        [] {
            // The comma fold runs one lambda per letter from left to right, which keeps the reads
            // in the script's order. A letter other than o, i or b is read as a float, so a new
            // kind of parameter needs its own branch.
            if constexpr (Kinds == 'o')
            {
                QzScriptParam<ClScriptObj*>();
            }
            else if constexpr (Kinds == 'i')
            {
                QzScriptParam<int>();
            }
            else if constexpr (Kinds == 'b')
            {
                QzScriptParam<bool>();
            }
            else
            {
                QzScriptParam<float>();
            }
        }(),
        ...);
}

// The kind is checked against the controller's lists.
bool listKind(int kind, ClAIObj::AiTargetListType& out)
{
    // The number comes from a script, so it is checked before it becomes an enum value. Both ends
    // are included, and out is left alone when the answer is false.
    if (kind < ClAIObj::TARGET_LIST_TYPE_CONSIDER || kind > ClAIObj::TARGET_LIST_TYPE_ALL)
    {
        return false;
    }
    out = static_cast<ClAIObj::AiTargetListType>(kind);
    return true;
}

// Shared by the add and remove natives. The target arrives as an object header, while the
// character arrives as an object.
void changeAiTargetList(bool add)
{
    ClCharacterObj* character = characterParam();
    ClObjHeader* target = QzScriptParam<ClObjHeader*>();
    const int kind = QzScriptParam<int>();
    ClAIObj::AiTargetListType type{};
    // The character must be alive, active and have an AI controller. listKind comes last because
    // it also fills in type, which is used only once everything else has passed.
    if (!character || !target || !character->isAlive() || !character->isActive() || !character->mpAI ||
        !listKind(kind, type))
    {
        return;
    }
    if (add)
    {
        character->mpAI->addToTargetList(target, type);
    }
    else
    {
        character->mpAI->removeFromTargetList(target, type);
    }
}

void sauAddToAiTargetList()
{
    changeAiTargetList(true);
}

void sauRemoveFromAiTargetList()
{
    changeAiTargetList(false);
}

void sauClearAiTargetList()
{
    ClCharacterObj* character = characterParam();
    const int kind = QzScriptParam<int>();
    ClAIObj::AiTargetListType type{};
    // Less strict than adding or removing: the character need not be alive or active, so a list
    // can still be emptied after its death.
    if (character && character->mpAI && listKind(kind, type))
    {
        character->mpAI->clearTargetList(type);
    }
}

void sauSetTargetOnObjectOverride()
{
    ClCharacterObj* character = characterParam();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    if (character)
    {
        // A null target is stored too and removes the override.
        character->mpTargetOnObject = target;
    }
}

void sauEnableAI()
{
    ClCharacterObj* character = characterParam();
    const bool enable = QzScriptParam<bool>();
    if (character)
    {
        character->mbEnableAI = enable;
    }
}

// Lets a script ask for the record's own value by passing a marker number. The comparison is
// exact, so only the marker itself counts. Without a record there is nothing to fall back on and
// the marker is stored as it is.
float orDefault(float value, float unset, const ClEnemyRecord* record, float ClEnemyRecord::*field)
{
    return value == unset && record ? record->*field : value;
}

void sauSetFollowDistances()
{
    ClCharacterObj* character = characterParam();
    const float close = QzScriptParam<float>();
    const float far = QzScriptParam<float>();
    const float extreme = QzScriptParam<float>();
    if (character)
    {
        const ClEnemyRecord* record = character->mpEnemyRecord;
        ClCharacterStats& stats = character->mCharacterStats;
        // The marker is 0 here, so a character with a record cannot be given a range of exactly 0;
        // it gets the record's range instead. The three distances are decided separately: (0, 12,
        // 0) changes the far range to 12 and takes the other two from the record.
        stats.mCloseFollowRange = orDefault(close, 0.0f, record, &ClEnemyRecord::mCloseFollowRange);
        stats.mFarFollowRange = orDefault(far, 0.0f, record, &ClEnemyRecord::mFarFollowRange);
        stats.mExtremeFollowRange = orDefault(extreme, 0.0f, record, &ClEnemyRecord::mExtremeFollowRange);
    }
}

void sauSetVisionData()
{
    ClCharacterObj* character = characterParam();
    const float range = QzScriptParam<float>();
    const float cone = QzScriptParam<float>();
    if (character)
    {
        const ClEnemyRecord* record = character->mpEnemyRecord;
        // The marker is -1 here, so 0 is a usable value. Passing (-1, 90) restores the record's
        // range and sets the cone to 90.
        character->mCharacterStats.mVisionRange = orDefault(range, -1.0f, record, &ClEnemyRecord::mVisionRange);
        character->mCharacterStats.mVisionCone = orDefault(cone, -1.0f, record, &ClEnemyRecord::mVisionCone);
    }
}

void sauSetProjectileRange()
{
    ClCharacterObj* character = characterParam();
    const float range = QzScriptParam<float>();
    if (character)
    {
        character->mCharacterStats.mProjectileRange =
            orDefault(range, -1.0f, character->mpEnemyRecord, &ClEnemyRecord::mProjectileRange);
    }
}

void sauEnableLineOfSightTargetting()
{
    ClCharacterObj* character = characterParam();
    const bool enable = QzScriptParam<bool>();
    if (character && character->mpTargeting)
    {
        character->mpTargeting->mbDoLineOfSightTesting = enable;
        // Looks for targets at once, with no time elapsed, so the new line of sight setting is
        // applied within this call. The flag has to be set before this.
        character->mpTargeting->findTargets(0.0f);
        character->mpTargeting->mTargetingUpdateTimer = 0.0f;
    }
}

void sauClearObjective()
{
    ClCharacterObj* character = characterParam();
    if (character)
    {
        character->setObjective(nullptr);
    }
}

void sauGetObjective()
{
    ClCharacterObj* character = characterParam();
    // Null stands for a null character, one without an AI controller and one without an objective;
    // the script cannot tell them apart.
    ClScript::returnValue(headerOf(character && character->mpAI ? character->mpAI->mpObjective : nullptr));
}

// The walk stops where it began and never takes more steps than there are
// objectives, so a cycle that misses the first one ends too.
void sauGetNearestObjectiveInChain()
{
    // Follows mpNextObjective from the first objective and returns the one closest to the
    // reference, which can be an object of any kind. The first objective is itself a candidate.
    ClObjectiveObj* first = kindOf<ClObjectiveObj>(QzScriptParam<ClScriptObj*>());
    ClScriptObj* reference = QzScriptParam<ClScriptObj*>();
    if (!first || !reference)
    {
        ClScript::returnValue(static_cast<ClObjHeader*>(nullptr));
        return;
    }
    const ClVector3d& from = reference->mLocation.mPosition;
    ClObjectiveObj* best = nullptr;
    float bestDistance = 3.4028235e38f;
    // An upper bound on the length of the chain, taken from the number of script instances, as
    // every objective is one of them.
    const unsigned int steps = ClScript::getInstanceCount() + 1;
    unsigned int step = 0;
    // A link back to first is turned into null, which ends the loop before first would be looked
    // at twice.
    for (ClObjectiveObj* o = first; o && step < steps; o = o->mpNextObjective == first ? nullptr : o->mpNextObjective)
    {
        ++step;
        const ClVector3d d = o->mLocation.mPosition - from;
        // Squared distances are enough to find the smallest and save a square root: distances of 5
        // and 3 compare as 25 and 9.
        const float distance = dotProduct3d(d, d);
        // The first objective is taken whatever its distance, so a valid chain always gives a
        // result. On a tie the earlier objective stays, because only a smaller distance replaces
        // it.
        if (!best || distance < bestDistance)
        {
            best = o;
            bestDistance = distance;
        }
    }
    ClScript::returnValue(headerOf(best));
}

void sauSetTetherObject()
{
    ClCharacterObj* character = characterParam();
    ClScriptObj* tether = QzScriptParam<ClScriptObj*>();
    const float close = QzScriptParam<float>();
    const float far = QzScriptParam<float>();
    const bool affectsTargeting = QzScriptParam<bool>();
    // A null tether is ignored here and leaves the old one in place; sauClearTetherObject is the
    // way to remove it.
    if (character && tether && character->mpAI)
    {
        character->mpAI->setTetherObj(tether, close, far, affectsTargeting);
    }
}

void sauClearTetherObject()
{
    ClCharacterObj* character = characterParam();
    if (character && character->mpAI)
    {
        // Clearing uses the same setter with a null object, which also sets both distances to zero
        // and turns off the effect on targeting.
        character->mpAI->setTetherObj(nullptr, 0.0f, 0.0f, false);
    }
}

void sauSetObjConversationTarget()
{
    ClCharacterObj* character = characterParam();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    // A character cannot be its own conversation target. A null target passes this test and clears
    // the field, just as sauClearObjConversationTarget does.
    if (character && target != character && character->mpAI)
    {
        character->mpAI->mpConversationTarget = target;
    }
}

void sauClearObjConversationTarget()
{
    ClCharacterObj* character = characterParam();
    if (character && character->mpAI)
    {
        character->mpAI->mpConversationTarget = nullptr;
    }
}

void sauSetMoodModifier()
{
    ClCharacterObj* character = characterParam();
    const int mood = QzScriptParam<int>();
    if (character)
    {
        character->setMoodModifier(mood);
    }
}

void sauIsInMoodCommander()
{
    ClCharacterObj* character = characterParam();
    // Compares the mood modifier with the number behind MOOD_COMMANDER, and is false for a null
    // character.
    ClScript::returnValue(character && character->getMoodModifier() == sMoodCommander.get());
}

void sauSetHeadshotGroupObj()
{
    ClCharacterObj* character = characterParam();
    ClScriptObj* group = QzScriptParam<ClScriptObj*>();
    if (character && character->mpAI)
    {
        // A null group is stored as well, which is how a script removes the character from its
        // group.
        character->mpAI->mpHeadshotGroupObj = group;
    }
}

void sauGetHeadshotGroupObj()
{
    ClCharacterObj* character = characterParam();
    ClScript::returnValue(headerOf(character && character->mpAI ? character->mpAI->mpHeadshotGroupObj : nullptr));
}

void sauGetFactionID()
{
    ClCharacterObj* character = characterParam();
    // -1 means there was no character. sauSetFactionID does not restrict the numbers it stores, so
    // a script that uses -1 as a faction cannot tell the two apart.
    ClScript::returnValue(character ? character->getFactionID() : -1);
}

void sauSetFactionID()
{
    ClCharacterObj* character = characterParam();
    const int faction = QzScriptParam<int>();
    if (!character)
    {
        return;
    }
    // The faction is stored even if the character has no collision attribute; only the mask is
    // skipped then.
    character->mCharacterStats.mFaction = faction;
    if (character->mpCollisionAttrib)
    {
        // The mask follows the faction and must change along with it: faction 0 gives 1, faction 1
        // gives 2, and every other number gives 4, so factions 2 and 5 share a mask.
        character->mpCollisionAttrib->mMask = faction == 0 ? 1u : faction == 1 ? 2u : 4u;
    }
}

void sauGetBrain()
{
    ClCharacterObj* character = characterParam();
    // The brain is the script object of the AI controller, not the controller itself, which is no
    // object a script could hold.
    ClScript::returnValue(headerOf(character && character->mpAI ? character->mpAI->mpScriptObj : nullptr));
}

void sauHasTarget()
{
    ClCharacterObj* character = characterParam();
    // Looks only at the target already held by the targeting object and starts no new search.
    ClScript::returnValue(character && character->mpTargeting && character->mpTargeting->mpCurTarget);
}

void sauSayOnEnemySighted()
{
    ClCharacterObj* character = characterParam();
    ClAttributeObj* target = character ? character->getTarget() : nullptr;
    if (target)
    {
        // The call is made for any target, but a target that is not a character is passed as null.
        character->sayOnEnemySighted(
            target->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<const ClCharacterObj*>(target) : nullptr);
    }
}

void sauGetEnemyDBNameHash()
{
    ClCharacterObj* character = characterParam();
    // Hashes the record's plain name on each call and returns it as an int, as the table row
    // promises. Without a record the result is SYMBOL_NULL.
    ClScript::returnValue(static_cast<int>(
        character && character->mpEnemyRecord ? QzMakeSymbol(character->mpEnemyRecord->mName) : SYMBOL_NULL));
}

// ---- health, damage and state

void sauCompareCharacterHealth()
{
    // op selects the comparison, with health on the left: 0 is <, 1 is <=, 2 is ==, 3 is >= and 4
    // is >. With 50 health, op 3 and value 50 give true, while op 4 gives false.
    ClCharacterObj* character = characterParam();
    const int op = QzScriptParam<int>();
    const int value = QzScriptParam<int>();
    const int hp = character ? character->mCharacterStats.mHP : 0;
    bool result = false;
    if (character)
    {
        switch (op)
        {
        case 0: result = hp < value; break;
        case 1: result = hp <= value; break;
        case 2: result = hp == value; break;
        case 3: result = hp >= value; break;
        case 4: result = hp > value; break;
        // An op outside 0 to 4 leaves the result false.
        default: break;
        }
    }
    ClScript::returnValue(result);
}

// Takes the character out of the game without calling die(), unlike sauKillCharacter.
void sauForciblyRemoveCharacter()
{
    ClCharacterObj* character = characterParam();
    if (!character)
    {
        return;
    }
    // The name is fetched and the cinematic stopped while the character still exists. It must be
    // prepared for destruction before it is released, and the pointer must not be used after that.
    const char* name = ClScript::getObjectName(character->mpObjHeader);
    ClRudi::stopCinematicWithOverrideName(name ? QzMakeSymbol(name) : 0u);
    character->prepForDestroy();
    ClCharacterManager::releaseCharacter(character);
}

// Bound under two script names, sauForceCharacterDeath and sauKillCharacter, so a change here
// affects both.
void sauKillCharacter()
{
    if (ClCharacterObj* character = characterParam())
    {
        character->die();
    }
}

// One body for all natives that set a single bool on a character. The table row names the field as
// the template argument, so another such switch needs only a row with the parameters "ob" and no
// new function.
template <bool ClCharacterObj::*Flag> void setFlag()
{
    ClCharacterObj* character = characterParam();
    const bool value = QzScriptParam<bool>();
    if (character)
    {
        character->*Flag = value;
    }
}

void sauImmobilizeCharacter()
{
    ClCharacterObj* character = characterParam();
    const bool immobilize = QzScriptParam<bool>();
    const int type = QzScriptParam<int>();
    if (character)
    {
        // Type 0 means not immobilized. When the script passes false its type is ignored, and
        // passing true together with type 0 also leaves the character free.
        character->mImmobilizedType = immobilize ? type : 0;
    }
}

// Copies one value into a persistent-store key that exists, and tells its watchers.
void storeKey(const char* key, int value)
{
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
    // Unknown, invalid and boolean keys are skipped without a message, since the value is written
    // through the store's int data.
    if (index >= 0 && ClPersistentStore::sDefinition.isValid(index) && !ClPersistentStore::sDefinition.isBoolean(index))
    {
        *ClPersistentStore::sCurrentStore.getIntData(index) = value;
        // Runs after the write so that watchers see the new value. They are told on every store,
        // even when the value is the same as before.
        ClPersistentStore::triggerWatchers(index);
    }
}

// Returns 0 for a key that does not exist, so callers cannot tell that apart from a stored 0.
int readKey(const char* key)
{
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
    const int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return value ? *value : 0;
}

// Sets current health, maximum health or both; -1 leaves a value as it is. For player objects the
// results are then copied into the persistent store.
void sauSetHP()
{
    ClCharacterObj* character = characterParam();
    const int hp = QzScriptParam<int>();
    const int max = QzScriptParam<int>();
    if (!character)
    {
        return;
    }
    ClCharacterStats& stats = character->mCharacterStats;
    // Current health goes first because the maximum below is measured against the new value.
    if (hp != -1)
    {
        stats.mHP = hp;
    }
    if (max != -1)
    {
        // A maximum below the current health is raised to it: health 150 with maximum 100 stores
        // 150 for both. Passing -1 and 80 while the character has 100 health gives a maximum of
        // 100.
        stats.mMaxHP = max < stats.mHP ? stats.mHP : max;
    }
    const ClPlayerObj* player = kindOf<ClPlayerObj>(character);
    if (!player)
    {
        return;
    }
    char key[256];
    // Each player has a health key under its own name. A missing name becomes an empty string,
    // because %s must not be given null, and snprintf cuts a long name to fit the buffer.
    std::snprintf(key, sizeof(key), "/Player/%s/Health", player->getPlayerName() ? player->getPlayerName() : "");
    storeKey(key, stats.mHP);
    // All players share one stored maximum, and it only goes up: with 100 stored, a new maximum of
    // 80 changes nothing and 120 replaces it.
    if (readKey("/Player/MaxHealth") < stats.mMaxHP)
    {
        storeKey("/Player/MaxHealth", stats.mMaxHP);
    }
}

void sauGiveItem()
{
    ClCharacterObj* character = characterParam();
    const char* name = QzScriptParam<const char*>();
    const bool quiet = QzScriptParam<bool>();
    // A null character or name skips the lookup, so the single test below covers those cases as
    // well as an item the database does not have.
    const ClItemRecord* record = character && name ? ClItemDB::instance().getItemRecord(name) : nullptr;
    if (record)
    {
        // The script says whether to be quiet, but giveItem's last argument has the opposite
        // sense, hence the negation.
        character->giveItem(record, true, !quiet);
    }
}

void sauIgniteCharacter()
{
    ClCharacterObj* character = characterParam();
    const int attack = QzScriptParam<int>();
    const ClAttackRecord* record =
        character && attack >= 0 ? ClAttackDB::instance().getRecord(static_cast<unsigned int>(attack)) : nullptr;
    if (record)
    {
        // The damage runs over time from the attack record; sauExtinguishCharacter stops it.
        character->startDamageOverTime(nullptr, record);
    }
}

void sauExtinguishCharacter()
{
    if (ClCharacterObj* character = characterParam())
    {
        character->stopDamageOverTime();
    }
}

void sauToggleCharacterShadow()
{
    ClCharacterObj* character = characterParam();
    const bool on = QzScriptParam<bool>();
    if (character && character->mpDrawAttrib)
    {
        character->mpDrawAttrib->mState.setShadowEnabled(on);
    }
}

void sauSetDeathDelayTime()
{
    ClCharacterObj* character = characterParam();
    const float seconds = QzScriptParam<float>();
    if (character)
    {
        character->mDeathDelayTime = seconds;
    }
}

void sauGetCharacterHealth()
{
    ClCharacterObj* character = characterParam();
    const int max = character ? character->mCharacterStats.mMaxHP : 0;
    // Health as a fraction of the maximum: 50 of 200 gives 0.25. Both sides are cast to float
    // because integer division would give 0 here. A maximum of 0, which also stands for a null
    // character, returns 0 and so avoids a division by zero.
    ClScript::returnValue(max != 0 ? static_cast<float>(character->mCharacterStats.mHP) / static_cast<float>(max)
                                   : 0.0f);
}

void sauAdjustDamageToPlayers()
{
    const float factor = QzScriptParam<float>();
    // Reaches the playable characters that exist at this moment; one that joins later keeps its
    // own factor.
    for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c;
         c = ClCharacterManager::getNextPlayableCharacter(c))
    {
        // Works out as a multiplication by factor: 2 with factor 1.5 becomes 2 + 3 - 2 = 3. Calls
        // build on each other, so 0.5 twice leaves a quarter, and passing 2 undoes one 0.5. After
        // a factor of 0 the value stays 0 whatever is passed later.
        c->mDamageFactor += c->mDamageFactor * factor - c->mDamageFactor;
    }
}

// Primary means melee here: one melee weapon in any slot is enough, and the search stops at the
// first. A null character skips the loop and gives false.
void sauHasPrimaryWeapon()
{
    ClCharacterObj* character = characterParam();
    bool melee = false;
    for (int i = 0; character && i < ClCharacterObj::scWeaponCount && !melee; ++i)
    {
        const ClWeaponObj* weapon = character->mpWeapon[i];
        // A slot may be empty and a weapon may lack a record, so both are tested before the record
        // is read.
        melee = weapon && weapon->getRecord() && weapon->getRecord()->mIsMeleeWeapon;
    }
    ClScript::returnValue(melee);
}

// Reads its parameters and does nothing more. readOnly cannot serve this row because it has no
// branch for a string.
void sauGiveSkill()
{
    QzScriptParam<ClScriptObj*>();
    QzScriptParam<const char*>();
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetCreator", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSetCreator},
    {.mpName = "sauSubstitutePlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSubstitutePlayer},
    {.mpName = "sauCanCharacterPressActivate", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauCanCharacterPressActivate},
    {.mpName = "sauIsCharacterPressingActivate", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsCharacterPressingActivate},
    {.mpName = "sauIsCharacterPressingFireProjectile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsCharacterPressingFireProjectile},
    {.mpName = "sauSetJumpTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetJumpTarget},
    {.mpName = "sauClearJumpTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauClearJumpTarget},
    {.mpName = "sauIsPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsPlayer},
    {.mpName = "sauIsPlayerType", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = 'b', .mpFunc = &sauIsPlayerType},
    {.mpName = "sauIsActivePlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsActivePlayer},
    {.mpName = "sauIsCoopMode", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsCoopMode},
    {.mpName = "sauIgnoreTargets", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obb", .mResult = '-', .mpFunc = &sauIgnoreTargets},
    {.mpName = "sauIgnoreSprites", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauIgnoreSprites},
    {.mpName = "sauAddToPrioritizedTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooib", .mResult = '-', .mpFunc = &readOnly<'o', 'o', 'i', 'b'>},
    {.mpName = "sauRemoveFromPrioritizedTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = '-', .mpFunc = &readOnly<'o', 'o', 'i'>},
    {.mpName = "sauClearPrioritizedTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &readOnly<'o', 'i'>},
    {.mpName = "sauRemoveRangedTargetPriorityForAllPlayers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &readOnly<'o'>},
    {.mpName = "sauSuspendRangedTargetPriorityForAllPlayers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-', .mpFunc = &readOnly<'o', 'f'>},
    {.mpName = "sauAddToAiTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ohi", .mResult = '-', .mpFunc = &sauAddToAiTargetList},
    {.mpName = "sauRemoveFromAiTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ohi", .mResult = '-', .mpFunc = &sauRemoveFromAiTargetList},
    {.mpName = "sauClearAiTargetList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauClearAiTargetList},
    {.mpName = "sauSetTargetOnObjectOverride", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSetTargetOnObjectOverride},
    {.mpName = "sauStartPersistentInput", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-', .mpFunc = &sauStartPersistentInput},
    {.mpName = "sauStopPersistentInput", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-', .mpFunc = &sauStopPersistentInput},
    {.mpName = "sauStartPersistentTimedInput", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oif", .mResult = '-', .mpFunc = &sauStartPersistentTimedInput},
    {.mpName = "sauCompareCharacterHealth", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'b', .mpFunc = &sauCompareCharacterHealth},
    {.mpName = "sauGetActivePlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'h', .mpFunc = &sauGetActivePlayer},
    {.mpName = "sauEnableAI", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauEnableAI},
    {.mpName = "sauForciblyRemoveCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauForciblyRemoveCharacter},
    {.mpName = "sauForceCharacterDeath", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauKillCharacter},
    {.mpName = "sauSetZooFlag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mZooFlag>},
    {.mpName = "sauImmobilizeCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obi", .mResult = '-', .mpFunc = &sauImmobilizeCharacter},
    {.mpName = "sauSetFollowDistances", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offf", .mResult = '-', .mpFunc = &sauSetFollowDistances},
    {.mpName = "sauSetHP", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-', .mpFunc = &sauSetHP},
    {.mpName = "sauSetVisionData", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-', .mpFunc = &sauSetVisionData},
    {.mpName = "sauSetProjectileRange", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-', .mpFunc = &sauSetProjectileRange},
    {.mpName = "sauEnableLineOfSightTargetting", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauEnableLineOfSightTargetting},
    {.mpName = "sauEnablePickup", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mbPickupEnabled>},
    {.mpName = "sauSetCliffNormal", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetCliffNormal},
    {.mpName = "sauSetCliffNormalFromRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetCliffNormalFromRotation},
    {.mpName = "sauSetInvulnerable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mbSauceInvulnerable>},
    {.mpName = "sauSetVulnerableAiPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mbVulnerableAiPlayer>},
    {.mpName = "sauGiveItem", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "osb", .mResult = '-', .mpFunc = &sauGiveItem},
    {.mpName = "sauGiveSkill", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-', .mpFunc = &sauGiveSkill},
    {.mpName = "sauKillCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauKillCharacter},
    {.mpName = "sauClearObjective", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauClearObjective},
    {.mpName = "sauGetObjective", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'h', .mpFunc = &sauGetObjective},
    {.mpName = "sauGetNearestObjectiveInChain", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = 'h', .mpFunc = &sauGetNearestObjectiveInChain},
    {.mpName = "sauSetTetherObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooffb", .mResult = '-', .mpFunc = &sauSetTetherObject},
    {.mpName = "sauClearTetherObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauClearTetherObject},
    {.mpName = "sauSetObjConversationTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSetObjConversationTarget},
    {.mpName = "sauClearObjConversationTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauClearObjConversationTarget},
    {.mpName = "sauIgniteCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauIgniteCharacter},
    {.mpName = "sauExtinguishCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauExtinguishCharacter},
    {.mpName = "sauAttachToBone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = '-', .mpFunc = &sauAttachToBone},
    {.mpName = "sauDetachFromBone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauDetachFromBone},
    {.mpName = "sauBlockEvadeSuccess", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauNothing},
    {.mpName = "sauToggleCharacterShadow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauToggleCharacterShadow},
    {.mpName = "sauEnableDamageModifier", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mbDamageModifierEnabled>},
    {.mpName = "sauSetMoodModifier", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetMoodModifier},
    {.mpName = "sauIsInMoodCommander", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsInMoodCommander},
    {.mpName = "sauActivateFallingAnims", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = '-', .mpFunc = &sauActivateFallingAnims},
    {.mpName = "sauForceFallFromLedge", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauForceFallFromLedge},
    {.mpName = "sauSetHeadshotGroupObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSetHeadshotGroupObj},
    {.mpName = "sauGetHeadshotGroupObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'h', .mpFunc = &sauGetHeadshotGroupObj},
    {.mpName = "sauSetTurnOffCollisionsOnDeath", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mbTurnOffCollisionsOnDeath>},
    {.mpName = "sauSetFastCollisionEnabled", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mFastCollisionEnabled>},
    {.mpName = "sauGetFactionID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauGetFactionID},
    {.mpName = "sauSetFactionID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetFactionID},
    {.mpName = "sauGetBrain", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'h', .mpFunc = &sauGetBrain},
    {.mpName = "sauGetPrimaryHumanPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'o', .mpFunc = &sauGetPrimaryHumanPlayer},
    {.mpName = "sauGetPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'o', .mpFunc = &sauGetPlayer},
    {.mpName = "sauSetDeathDelayTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-', .mpFunc = &sauSetDeathDelayTime},
    {.mpName = "sauTeleportRelativeToObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauNothing},
    {.mpName = "sauMakeImmovable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &setFlag<&ClCharacterObj::mImmovable>},
    {.mpName = "sauSetManeuverReference", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oovv", .mResult = '-', .mpFunc = &sauSetManeuverReference},
    {.mpName = "sauGetCharacterHealth", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f', .mpFunc = &sauGetCharacterHealth},
    {.mpName = "sauAdjustDamageToPlayers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauAdjustDamageToPlayers},
    {.mpName = "sauHasTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauHasTarget},
    {.mpName = "sauHasPrimaryWeapon", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauHasPrimaryWeapon},
    {.mpName = "sauSayOnEnemySighted", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauSayOnEnemySighted},
    {.mpName = "sauGetEnemyDBNameHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauGetEnemyDBNameHash},
    {.mpName = "sauIsSprite", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsSprite},
    {.mpName = "sauIsSpritePowerInstance", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauIsSpritePowerInstance},
    {.mpName = "sauSetRoofLadder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauSetRoofLadder},
    {.mpName = "sauSetSpritePowerInstanceUnderConstruction", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetSpritePowerInstanceUnderConstruction},
    {.mpName = "sauGetSpritePowerInstanceUnderConstruction", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i', .mpFunc = &sauGetSpritePowerInstanceUnderConstruction},
    {.mpName = "sauOffsetZPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-', .mpFunc = &sauOffsetZPosition},
    {.mpName = "sauResolvePlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'o', .mpFunc = &sauResolvePlayer},
};
} // namespace

// Hands the table to the engine, with its length taken from the array. A new native needs a
// function and a row, and the row's parameter letters and result letter must agree with what the
// function reads and returns.
void QzRegCharacterWrappers()
{
    QzCallLog::record("QzRegCharacterWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
