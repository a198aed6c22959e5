/*
 * Answers AI questions that concern the whole level or pairs of objects. At level load it hands
 * the navigation asset to the navigation manager. Faction tests reduce each object to a number and
 * compare the numbers. Events go out through a cylinder search that is filtered down to characters
 * with an AI script. Navigation types are matched against a symbol table, and the row found
 * selects the source of the target position.
 */
#include "Tarvo/AI/ClAI.h"

#include <cmath>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

void ClAI::initialize()
{
    QzCallLog::record("ClAI::initialize");
    const ClAssetCollection* level = QzAssetRepository::getAssetCollection("Level");
    if (!level)
    {
        return;
    }
    // The manager is initialized before the asset is looked up, so a level without navigation data
    // still gets this step but no setup.
    ClNavManager::initialize();
    const ClNavMeshAsset* nav = level->getAsset<ClNavMeshAsset>("nav");
    if (!nav)
    {
        return;
    }
    ClNavManager::setup(nav);
    // setup reports nothing here, so success is read back from the manager before the load is
    // announced.
    if (!ClNavManager::isLoaded())
    {
        return;
    }
    int meshes = 0, links = 0, triangles = 0;
    if (ClNavManager::getMetrics(meshes, links, triangles))
    {
        ClDevConsole::printf("INFO: Nav Meshes loaded.  %d Meshes, %d Intermesh, %d Total Nav Triangles.\n", meshes,
                             links, triangles);
    }
    else
    {
        ClDevConsole::printf("INFO: Nav Meshes loaded\n");
    }
}

// The type tests decide which cast is valid, so each cast must stay under its own test. A prop
// takes its faction from its record, and a prop without a record counts as having none.
int ClAI::getFactionID(const ClAttributeObj* obj)
{
    if (!obj)
    {
        return -1;
    }
    if (obj->isKindOf(&ClCharacterObj::msRTTI))
    {
        return static_cast<const ClCharacterObj*>(obj)->getFactionID();
    }
    if (obj->isKindOf(&ClPropObj::msRTTI))
    {
        const ClPropRecord* record = static_cast<const ClPropObj*>(obj)->mpRecord;
        return record ? record->mFactionID : -1;
    }
    if (obj->isKindOf(&ClTargetObj::msRTTI))
    {
        return static_cast<const ClTargetObj*>(obj)->mFactionID;
    }
    return -1;
}

// A null on either side gives false here and in areEnemies, so a missing object is neither friend
// nor enemy. Callers can't take one result as the negation of the other unless both objects exist.
bool ClAI::areFriends(const ClAttributeObj* a, const ClAttributeObj* b)
{
    return a && b && areFriends(getFactionID(a), getFactionID(b));
}

bool ClAI::areEnemies(const ClAttributeObj* a, const ClAttributeObj* b)
{
    return a && b && areEnemies(getFactionID(a), getFactionID(b));
}

bool ClAI::areFriends(const ClAttributeObj* obj, int faction)
{
    return obj && getFactionID(obj) == faction;
}

float ClAI::normalizeAngle(float angle)
{
    constexpr float scPi = 3.1415927f;
    constexpr float scTwoPi = 6.2831855f;
    if (angle > scPi)
    {
        angle -= scTwoPi;
    }
    if (angle <= -scPi)
    {
        angle += scTwoPi;
    }
    return angle;
}

// Gathers objects around the source with a cylinder search, then narrows them to characters whose
// AI has a script object. The handler receives the source's position and the horizontal distance,
// so height matters to the search but not to the distance reported.
void ClAI::sendAiEvent(const ClAttributeObj* pObj, float radius, float height, const char* event, bool friendsOnly,
                       ClAttributeObj* pExcludeObj, bool includeMe)
{
    if (!pObj)
    {
        return;
    }
    ClCylinderFindArg arg;
    arg.mPosition = pObj->mLocation.mPosition;
    arg.mRadius = radius;
    arg.mHeight = height;
    arg.mMask = 7;
    arg.mpIgnoreObject = nullptr;
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    // Stays null when the source is not a character. With friendsOnly set, nobody then receives
    // the event, because there is no character faction to compare.
    const ClCharacterObj* source =
        pObj->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<const ClCharacterObj*>(pObj) : nullptr;
    const ClVector3d& from = pObj->mLocation.mPosition;
    // The limit of 32 applies to the objects the search returned, before the tests below drop any
    // of them.
    for (int i = 0; i < arg.mNumObjects && i < scMaxEventReceivers; ++i)
    {
        ClAttributeObj* const found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClCharacterObj::msRTTI))
        {
            continue;
        }
        ClCharacterObj* const character = static_cast<ClCharacterObj*>(found);
        ClAiScriptObj* const script = character->mpAI ? character->mpAI->mpScriptObj : nullptr;
        if (!script || found == pExcludeObj || (found == pObj && !includeMe))
        {
            continue;
        }
        if (friendsOnly && (!source || source->getFactionID() != character->getFactionID()))
        {
            continue;
        }
        const float dx = found->mLocation.mPosition.x - from.x;
        const float dy = found->mLocation.mPosition.y - from.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The bound is strict: a character exactly 1.0 away is skipped, one at 1.1 is told.
        if (distance > 1.0f)
        {
            script->handleAiEvent(event, from, distance);
        }
    }
}

namespace
{
// Rows of scaNavSymbols and case labels of calcTargetPos at once. A new type needs an entry here,
// its symbol at the same place in the table and a case in the switch.
enum eNavRow
{
    eNavTarget,
    eNavObjective,
    eNavHealth,
    eNavCover,
    eNavScriptPos,
    eNavTether,
    eNavConversation,
    eNavGroupPos,
    eNavPlayer,
    eNavItem,
    eNavDroppedWeapon,
    eNavDistraction,
    eNavActivationObj,
    eNavDousedSalamander,
    eNavPusher,
    eNavRowCount
};

// The distraction sprites' power.
constexpr int scDistractionPower = 5;

// Must follow the order of eNavRow, since calcTargetPos takes the index of the matching symbol as
// the enum value. Swapping two symbols would silently swap two kinds of target.
constexpr SYMBOL scaNavSymbols[eNavRowCount] = {
    QzMakeSymbol("NAV_TARGET"),       QzMakeSymbol("NAV_OBJECTIVE"),       QzMakeSymbol("NAV_HEALTH"),
    QzMakeSymbol("NAV_COVER"),        QzMakeSymbol("NAV_SCRIPT_POS"),      QzMakeSymbol("NAV_TETHER"),
    QzMakeSymbol("NAV_CONVERSATION"), QzMakeSymbol("NAV_GROUP_POS"),       QzMakeSymbol("NAV_PLAYER"),
    QzMakeSymbol("NAV_ITEM"),         QzMakeSymbol("NAV_DROPPED_WEAPON"),  QzMakeSymbol("NAV_DISTRACTION"),
    QzMakeSymbol("NAV_ACTIVATION_OBJ"), QzMakeSymbol("NAV_DOUSED_SALAMANDER"), QzMakeSymbol("NAV_PUSHER"),
};
} // namespace

// Returns the sprite's sub-object, not the sprite itself, so the result can also be null when a
// sprite was found but has no sub-object.
ClAttributeObj* ClAI::getNearestDistraction(const ClVector3d& point)
{
    const ClSpriteObj* const sprite = ClSpriteInventory::instance().getNearestInUse(scDistractionPower, point);
    return sprite ? sprite->mpSubObj : nullptr;
}

// Both optional outputs get their defaults before anything can fail: no target object and
// navigation mesh in use. Most cases only pick an object, and its position is copied at the end.
// The script and group positions belong to no object, so those two return true with the target
// object still null; callers must not treat that null as failure.
bool ClAI::calcTargetPos(ClCharacterObj* pCharObj, SYMBOL navTypeSymbol, ClVector3d& vTargetPos,
                         const ClAttributeObj** ppTargetObj, bool* pbUseNavMesh)
{
    if (ppTargetObj)
    {
        *ppTargetObj = nullptr;
    }
    if (pbUseNavMesh)
    {
        *pbUseNavMesh = true;
    }
    int row = 0;
    // A linear search that stops at the first match; reaching eNavRowCount means the symbol is
    // unknown.
    while (row < eNavRowCount && scaNavSymbols[row] != navTypeSymbol)
    {
        ++row;
    }
    if (!pCharObj || row == eNavRowCount)
    {
        return false;
    }
    ClAIObj* const ai = pCharObj->mpAI;
    const ClAttributeObj* target = nullptr;
    switch (row)
    {
    case eNavTarget:
        target = pCharObj->getTarget();
        break;
    case eNavObjective:
        if (ai && ai->mpObjective)
        {
            // Written before the destination is known, so this flag can change even when the
            // objective has no destination and the result is false.
            if (pbUseNavMesh)
            {
                *pbUseNavMesh = ai->mpObjective->mUseNavMesh;
            }
            target = ai->mpObjective->getDest();
        }
        break;
    case eNavScriptPos:
        if (ai && ai->mpScriptObj)
        {
            vTargetPos = ai->mpScriptObj->mScriptPos;
            return true;
        }
        break;
    case eNavTether:
        target = ai ? ai->mpTetherObj : nullptr;
        break;
    case eNavConversation:
        target = ai ? ai->mpConversationTarget : nullptr;
        break;
    case eNavGroupPos:
        if (pCharObj->mpTargeting)
        {
            vTargetPos = pCharObj->mpTargeting->mGroupTargetPos;
            return true;
        }
        break;
    case eNavPlayer:
        target = ClCharacterManager::getFirstHumanControlledCharacter();
        break;
    case eNavDroppedWeapon:
        // The loop doesn't stop at a match, so the highest slot whose weapon is not held wins.
        // With slots 0 and 1 both out of hand, slot 1 gives the target.
        for (int slot = 0; slot < ClCharacterObj::scWeaponCount; ++slot)
        {
            const ClWeaponObj* weapon = pCharObj->mpWeapon[slot];
            if (weapon && weapon->getState() != ClWeaponObj::HELD)
            {
                target = weapon;
            }
        }
        break;
    case eNavHealth:
        // The search takes twice the enemy record's collision radius, so a character without such
        // a record finds no health target.
        if (pCharObj->mpEnemyRecord)
        {
            target = ClPickupManager::findNearestPickup(
                pCharObj, 2.0f * pCharObj->mpEnemyRecord->mMovementCollisionRadiusZ, ClPickupManager::HEALTH);
        }
        break;
    case eNavItem:
        target = ClPlacedItemObj::getNearestPlacedItem(pCharObj->mLocation.mPosition);
        break;
    case eNavDistraction:
        target = getNearestDistraction(pCharObj->mLocation.mPosition);
        break;
    case eNavPusher:
        target = pCharObj->getPusher();
        break;
    case eNavCover:
        target = pCharObj->mpCoverObj;
        break;
    case eNavActivationObj:
        target = pCharObj->mpCurrentActivationObj;
        break;
    case eNavDousedSalamander:
        target = ClFireSalamanderObj::getNearestDoused(pCharObj->mLocation.mPosition);
        break;
    default:
        break;
    }
    // Reached with null when a case found nothing; vTargetPos has not been written on that path.
    if (!target)
    {
        return false;
    }
    vTargetPos = target->mLocation.mPosition;
    if (ppTargetObj)
    {
        *ppTargetObj = target;
    }
    return true;
}
