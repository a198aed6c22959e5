/*
 * Picks and holds the one object a character targets. When its timer runs below zero, tick starts
 * a search that gathers candidates for the current targeting type, gives each a sort key, orders
 * them lowest first and takes the first that passes the sight test. The change of target is
 * announced by messages to the objects involved before the stored pointer moves. An override pins
 * a choice, and searches leave it alone until the override is lifted. A static list of active
 * target markers is shared by all instances and adds its members to view searches. The initialize
 * call supplies the character that the rest works from.
 */
#include "Tarvo/AI/Targetting/ClTargeting.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzBE.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

// Passed as the second kind flag of the view search for characters whose faction is neither 0 nor
// 1; the other factions ignore it.
bool ClTargeting::mEnemiesOnNPCs = false;
// Head of an intrusive singly linked list threaded through the markers themselves. It holds plain
// pointers, so a marker has to leave the list before it is destroyed.
ClTargetObj* ClTargeting::smpActiveTargetObjRoot = nullptr;

namespace
{
// Selects how gatherInView computes a sort key. Lower keys are tried first, and keys of different
// kinds are not on one scale, so a single search sticks to one kind.
enum eKeyKind
{
    eKeyDistance,
    eKeyEnemy,
    eKeyFacing
};

ClAiConstantId sInpUserBow{ClAiConstants::eInputs, "INP_USER_BOW"};
ClAiConstantId sInpUserChargeAttack{ClAiConstants::eInputs, "INP_USER_CHARGE_ATTACK"};
ClAiConstantId sBehaviorNet{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET"};
ClAiConstantId sBehaviorAimedWeapon{ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON"};

bool isTargetable(const ClAttributeObj* obj)
{
    return obj && obj->hasAttribute(eAttribTargetable);
}

const ClTargetableAttrib* targetableOf(const ClAttributeObj* obj)
{
    return obj ? static_cast<const ClTargetableAttrib*>(obj->findAttribute(eAttribTargetable)) : nullptr;
}

// The kind test comes before the static cast, so a null or an object of another kind gives null
// and callers can use the result as the test itself.
ClCharacterObj* asCharacter(ClAttributeObj* obj)
{
    return obj && obj->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(obj) : nullptr;
}

float distance3d(const ClVector3d& a, const ClVector3d& b)
{
    const ClVector3d d = a - b;
    return std::sqrt(dotProduct3d(d, d));
}

// dist / c^2, c the cosine between the horizontal direction to the
// candidate and the facing; c is kept at or above 0.001.
float facingGoodness(const ClVector3d& candidate, const ClVector3d& me, const ClVector3d& facing)
{
    // The distance includes height while the angle below is purely horizontal. A candidate 10
    // units straight ahead scores 10; one 10 units away at 60 degrees has c = 0.5 and scores 10 /
    // 0.25 = 40, so it loses to anything straight ahead nearer than 40.
    const float dist = distance3d(candidate, me);
    float dx = candidate.x - me.x;
    float dy = candidate.y - me.y;
    const float dl = std::sqrt(dx * dx + dy * dy);
    // A candidate directly above or below has no horizontal direction. Skipping the division
    // leaves dx and dy at zero, which ends up at the lower limit of c instead of dividing by zero.
    if (dl > 0.0f)
    {
        dx /= dl;
        dy /= dl;
    }
    float fx = facing.x;
    float fy = facing.y;
    const float fl = std::sqrt(fx * fx + fy * fy);
    if (fl > 0.0f)
    {
        fx /= fl;
        fy /= fl;
    }
    float c = dx * fx + dy * fy;
    // Squaring would make a negative cosine look like a good one, so candidates beside or behind
    // are all raised to 0.001 here. Their score becomes a million times their distance: they stay
    // selectable, ordered by distance, but after those in front.
    if (c < 0.001f)
    {
        c = 0.001f;
    }
    return dist / (c * c);
}

// The chest point the character's lines of sight run from and to.
ClVector3d chestPoint(const ClCharacterObj* character)
{
    // The fourth row of the matrix holds the translation, which is the chest's position.
    const ClMatrix chest = character->getChestTarget();
    return ClVector3d(chest._41, chest._42, chest._43);
}
} // namespace

void ClTargeting::staticInitialize()
{
    staticReset();
}

// Unlinks the markers without destroying them. Their flags are cleared too, because a marker still
// flagged as listed would be refused by the next addToActiveTargetObjList.
void ClTargeting::staticReset()
{
    mEnemiesOnNPCs = false;
    for (ClTargetObj* marker = smpActiveTargetObjRoot; marker;)
    {
        // The successor has to be read before the link is cleared, or the walk would end after the
        // first marker.
        ClTargetObj* const next = marker->mpNextActiveTargetObj;
        marker->mbIsInActiveTargetObjList = false;
        marker->mpNextActiveTargetObj = nullptr;
        marker = next;
    }
    smpActiveTargetObjRoot = nullptr;
}

void ClTargeting::addToActiveTargetObjList(ClTargetObj* marker)
{
    // Adding a listed marker again would corrupt the chain: if it were the head, it would become
    // its own successor and walks over the list would not end.
    if (!marker || marker->mbIsInActiveTargetObjList)
    {
        return;
    }
    marker->mpNextActiveTargetObj = smpActiveTargetObjRoot;
    marker->mbIsInActiveTargetObjList = true;
    smpActiveTargetObjRoot = marker;
}

void ClTargeting::removeFromActiveTargetObjList(ClTargetObj* marker)
{
    if (!marker || !marker->mbIsInActiveTargetObjList)
    {
        return;
    }
    // Walks the links rather than the markers, so removing the head and removing a later marker
    // are the same assignment.
    for (ClTargetObj** link = &smpActiveTargetObjRoot; *link; link = &(*link)->mpNextActiveTargetObj)
    {
        if (*link == marker)
        {
            *link = marker->mpNextActiveTargetObj;
            break;
        }
    }
    marker->mbIsInActiveTargetObjList = false;
    marker->mpNextActiveTargetObj = nullptr;
}

// Fills arg with what the character may consider, from one of two sources, and then appends active
// markers. An AI character with a non-empty consider list uses that list in place of the wedge
// query, and the four flags then have no effect. There is no fallback: if every listed object is
// ignored, uninitialized or out of range, the wedge is still not searched.
void ClTargeting::findObjectsInView(ClWedgeFindArg& arg, ClCharacterObj* character, bool b1, bool b2, bool b4,
                                    bool b8)
{
    arg.mNumObjects = 0;
    if (!character)
    {
        return;
    }
    const float range = character->mCharacterStats.mVisionRange;
    ClAIObj* const ai = character->mpAI;
    if (ai && !character->isHumanControlled() && ai->mConsiderTargetList.mNumTargets > 0)
    {
        const ClTargetList<ClAIObj::scMaxTargets>& list = ai->mConsiderTargetList;
        for (int i = 0; i < list.mNumTargets && arg.mNumObjects < ClFindArg::scMaxObjects; ++i)
        {
            // The list stores script headers, so an entry has to be initialized before its native
            // object is asked for. The order of these tests matters.
            const ClObjHeader* header = list.maTargets[i];
            if (!header || ai->mIgnoreTargetList.contains(header) || !header->isInitialized())
            {
                continue;
            }
            ClScriptObj* const obj = ClScript::getNativeObject(header);
            if (obj && distance3d(obj->mLocation.mPosition, character->mLocation.mPosition) < range)
            {
                arg.mapObjects[arg.mNumObjects++] = obj;
            }
        }
    }
    else
    {
        arg.mPosition = character->mLocation.mPosition;
        arg.mHeading = character->mLocation.getRotation().z;
        arg.mpIgnoreObject = character;
        arg.mRadius = range;
        arg.mMaxHeight = range;
        // The vision cone is in degrees and the query takes radians: 90 becomes about 1.571.
        arg.mFOV = character->mCharacterStats.mVisionCone * 0.017453292f;
        arg.mMask = (b1 ? 1u : 0u) | (b2 ? 2u : 0u) | (b4 ? 4u : 0u) | (b8 ? 8u : 0u);
        // With no flag set there is nothing to ask for, and the count stays at zero.
        if (arg.mMask != 0)
        {
            ClCollisionManager::smManager.findObjectsWedge(arg);
        }
    }
    // Markers come last and share the same capacity, so they are dropped when the array is already
    // full.
    for (ClTargetObj* marker = smpActiveTargetObjRoot; marker && arg.mNumObjects < ClFindArg::scMaxObjects;
         marker = marker->mpNextActiveTargetObj)
    {
        if (marker->isInView(arg.mPosition, arg.mHeading, arg.mRadius, arg.mMaxHeight, arg.mFOV))
        {
            arg.mapObjects[arg.mNumObjects++] = marker;
        }
    }
}

void ClTargeting::initialize(ClCharacterObj* character)
{
    mpCharacter = character;
    mTargetingType = TARGETING_NEAREST_ENEMY;
    mpCurTarget = nullptr;
    mGroupTargetPos = ClVector3d(0.0f, 0.0f, 0.0f);
    // Zero makes the first tick with a positive dt go negative and search at once.
    mTargetingUpdateTimer = 0.0f;
    mbTargetOverride = false;
    mbDoLineOfSightTesting = false;
    mbIsSuspended = false;
}

void ClTargeting::tick(float dt)
{
    if (mbIsSuspended || !mpCharacter)
    {
        return;
    }
    // This type searches on every tick, ahead of the timer, so a change of nearest player is taken
    // up without waiting for the next interval.
    if (mTargetingType == TARGETING_ACTIVE_PLAYER)
    {
        findTargets(dt);
    }
    mTargetingUpdateTimer -= dt;
    if (mTargetingUpdateTimer < 0.0f)
    {
        const ClEnemyRecord* record = mpCharacter->mpEnemyRecord;
        // Without an enemy record, the human cadence.
        if (mpCharacter->isHumanControlled() || !record)
        {
            // With a random value of 0.5 the next search is 0.1 + 0.075 = 0.175 seconds away. The
            // random part keeps characters that started together from searching in step.
            mTargetingUpdateTimer = 0.1f + 0.15f * ClMathUtil::randf();
        }
        else
        {
            mTargetingUpdateTimer =
                record->mTargetingUpdateBaseTime + record->mTargetingUpdateTimeVariance * ClMathUtil::randf();
        }
        findTargets(dt);
    }
}

// Appends one entry, or returns false when the array is full. The gathering loops stop on false,
// so what is kept depends on gathering order and not on the key: a better candidate arriving late
// is lost.
bool ClTargeting::addCandidate(TargetEntry* entries, int& count, ClAttributeObj* obj, float key)
{
    if (count >= scMaxCandidates)
    {
        return false;
    }
    entries[count] = TargetEntry{obj, key, nullptr};
    ++count;
    return true;
}

// Sorts candidates with room for another attacker ahead of full ones, and by distance within each
// group. With a vision range of 900 the span is 1000: a free candidate at 500 gets 0.25, a full
// one at 500 gets 0.75, and a full one at distance 0 still gets 0.5. The groups stay apart as long
// as distances are below the span, which is 100 more than the vision range.
float ClTargeting::enemyKey(ClAttributeObj* candidate, float dist) const
{
    const float span = 100.0f + mpCharacter->mCharacterStats.mVisionRange;
    float k = 0.0f;
    const bool grouped = mpCharacter->mpAI && mpCharacter->mpAI->mpGroupScriptObj;
    const ClTargetableAttrib* attrib = targetableOf(candidate);
    // The attacker limit is left out for grouped characters, for those set to ignore it and for
    // candidates without the attribute; they compare by distance alone.
    if (attrib && !mpCharacter->mIgnoreMaxAttackers && !grouped)
    {
        const int attackers = attrib->getNumAttackers();
        const int allowed = attrib->mTargetMeList.mMaxAttackers;
        // The current target counts as full only above its limit, others already at it. With a
        // limit of 2 and 2 attackers, a character keeps its present target while a newcomer sees
        // it as full. Using the same test for both would push characters off targets they already
        // hold.
        const bool full = candidate == mpCurTarget ? attackers > allowed : attackers >= allowed;
        k = full ? 1.0f : 0.0f;
    }
    return (k * span + dist) / (2.0f * span);
}

// Turns the objects in view into candidates. The faction chooses which kinds are asked for when
// enemies are wanted; otherwise the first three kinds are asked for and canTargetThisObj is not
// consulted.
void ClTargeting::gatherInView(TargetEntry* entries, int& count, bool enemies, int keyKind)
{
    ClWedgeFindArg arg;
    if (enemies)
    {
        const int faction = mpCharacter->getFactionID();
        if (faction == 0)
        {
            findObjectsInView(arg, mpCharacter, false, false, true, mpCharacter->isHumanControlled());
        }
        else if (faction == 1)
        {
            findObjectsInView(arg, mpCharacter, true, false, true, false);
        }
        else
        {
            findObjectsInView(arg, mpCharacter, true, mEnemiesOnNPCs, false, false);
        }
    }
    else
    {
        findObjectsInView(arg, mpCharacter, true, true, true, false);
    }
    const ClVector3d& me = mpCharacter->mLocation.mPosition;
    const float span = 100.0f + mpCharacter->mCharacterStats.mVisionRange;
    const ClLinkedAnimDB& links = ClLinkedAnimDB::instance();
    for (int i = 0; i < arg.mNumObjects; ++i)
    {
        ClAttributeObj* const obj = arg.mapObjects[i];
        if (!isTargetable(obj) || (enemies && !mpCharacter->canTargetThisObj(obj)))
        {
            continue;
        }
        // Link victims need an enemy record on both sides and a linked animation stored under the
        // pair of names, this character's first. Objects that are not characters drop out here.
        if (mTargetingType == TARGETING_NEAREST_LINK_VICTIM)
        {
            const ClCharacterObj* victim = asCharacter(obj);
            if (!victim || !mpCharacter->mpEnemyRecord || !victim->mpEnemyRecord ||
                !links.doesRecordExist(QzMakeSymbol(mpCharacter->mpEnemyRecord->mName),
                                       QzMakeSymbol(victim->mpEnemyRecord->mName)))
            {
                continue;
            }
        }
        const float dist = distance3d(obj->mLocation.mPosition, me);
        // The same scale as enemyKey gives a candidate with room, so plain distance keys stay
        // below 0.5 within the span.
        float key = dist / (2.0f * span);
        if (keyKind == eKeyEnemy)
        {
            key = enemyKey(obj, dist);
        }
        else if (keyKind == eKeyFacing)
        {
            key = facingGoodness(obj->mLocation.mPosition, me, mpCharacter->getFacing());
        }
        if (!addCandidate(entries, count, obj, key))
        {
            return;
        }
    }
}

// Offers the other members of the headshot group around the first human player's target, and only
// while that player has both the bow and the charge attack inputs set. In any other case the
// search finds nothing, which clears the current target.
void ClTargeting::gatherHeadshotGroup(TargetEntry* entries, int& count)
{
    ClCharacterObj* const player = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!player || !player->isInputSet(sInpUserBow.get()) || !player->isInputSet(sInpUserChargeAttack.get()))
    {
        return;
    }
    ClCharacterObj* const playerTarget = asCharacter(player->getTarget());
    // Left uninitialized on purpose of the count: entries are read only below numMembers, which is
    // 0 when the player's target is missing or has no AI.
    ClScriptObj* members[ClAIObj::scMaxHeadshotGroupMembers];
    const int numMembers =
        playerTarget && playerTarget->mpAI ? playerTarget->mpAI->getHeadshotGroupMembers(members) : 0;
    const ClVector3d& me = mpCharacter->mLocation.mPosition;
    for (int i = 0; i < numMembers && i < scMaxCandidates; ++i)
    {
        ClScriptObj* const member = members[i];
        // The player's own target is left out, so the second shot goes to a different member.
        if (!member || member == playerTarget)
        {
            continue;
        }
        const ClVector3d d = member->mLocation.mPosition - me;
        // Squared distance sorts the same way as distance and saves the root. It is never compared
        // with keys of another type, since one search uses one type.
        if (!addCandidate(entries, count, member, dotProduct3d(d, d)))
        {
            return;
        }
    }
}

// Fills entries for the current targeting type and returns how many there are. Zero is a normal
// result, also for a type without a case, and makes findTargets drop the current target.
int ClTargeting::gatherCandidates(TargetEntry* entries)
{
    int count = 0;
    switch (mTargetingType)
    {
    case TARGETING_NEAREST_ENEMY:
    case TARGETING_CLOSEST_IN_FRONT_ENEMY:
    {
        ClAttributeObj* const encounter = mpCharacter->getEncounterTarget();
        // A valid encounter target is the sole candidate, and the view is not searched. If it then
        // fails the sight test, the character ends up with no target and not with the next best
        // one.
        if (encounter && encounter != mpCharacter && isTargetable(encounter) &&
            mpCharacter->canTargetThisObj(encounter))
        {
            addCandidate(entries, count, encounter, 0.0f);
        }
        else
        {
            gatherInView(entries, count, true,
                         mTargetingType == TARGETING_NEAREST_ENEMY ? eKeyEnemy : eKeyFacing);
        }
        break;
    }
    case TARGETING_ACTIVE_PLAYER:
    {
        ClCharacterObj* const player =
            ClCharacterManager::getNearestHumanControlledCharacter(mpCharacter->mLocation.mPosition);
        if (player && isTargetable(player) && mpCharacter->canTargetThisObj(player))
        {
            // The key has no influence here or in the other cases that add a single candidate, as
            // there is nothing to sort against.
            addCandidate(entries, count, player, 1.0f);
        }
        break;
    }
    case TARGETING_DUAL_HEADSHOT:
        gatherHeadshotGroup(entries, count);
        break;
    case TARGETING_NEAREST_CHARACTER:
    case TARGETING_NEAREST_LINK_VICTIM:
        gatherInView(entries, count, false, eKeyDistance);
        break;
    case TARGETING_CUSTOM:
        if (ClAttributeObj* custom = mpCharacter->findTargetCustom())
        {
            addCandidate(entries, count, custom, 0.0f);
        }
        break;
    case TARGETING_DISTRACTION:
        if (ClAttributeObj* distraction = ClAI::getNearestDistraction(mpCharacter->mLocation.mPosition);
            distraction && isTargetable(distraction))
        {
            addCandidate(entries, count, distraction, 0.0f);
        }
        break;
    default:
        break;
    }
    return count;
}

// Runs one complete search and stores its result. A pinned target or a dead character returns
// early with the current target untouched, unlike a search without a result, which clears it.
void ClTargeting::findTargets(float)
{
    if (mbTargetOverride || !mpCharacter || !mpCharacter->isAlive())
    {
        return;
    }
    // The sorted chain links these stack entries to each other, so it must not outlive this call.
    TargetEntry entries[scMaxCandidates];
    const int count = gatherCandidates(entries);
    // A stable insertion into the sorted chain: equal keys keep their order.
    TargetEntry* sorted = nullptr;
    for (int i = 0; i < count; ++i)
    {
        TargetEntry** link = &sorted;
        // Stepping past equal keys is what keeps the sort stable. Keys 0.3, 0.1, 0.3 end up as
        // 0.1, the first 0.3, then the second; with a plain less-than the two equal ones would
        // swap.
        while (*link && (*link)->mfSortKey <= entries[i].mfSortKey)
        {
            link = &(*link)->mpNext;
        }
        entries[i].mpNext = *link;
        *link = &entries[i];
    }
    ClAttributeObj* chosen = nullptr;
    for (TargetEntry* e = sorted; e; e = e->mpNext)
    {
        // Sight is tested after sorting because it can cost a collision query; the loop stops at
        // the first success, so worse candidates are not tested.
        if (canSeeTarget(e->mpObj))
        {
            chosen = e->mpObj;
            break;
        }
    }
    // A null choice is passed on as well: the old target is told it was dropped and the pointer
    // becomes null.
    setBestTarget(chosen, true);
}

// Searches at once, without waiting for the timer, but only when the current target is missing or
// no longer a valid choice. It does not retest sight, so a target that has moved out of view is
// kept until the next timed search.
void ClTargeting::findBestTarget()
{
    if (mbTargetOverride || !mpCharacter)
    {
        return;
    }
    if (!mpCurTarget || !mpCharacter->canTargetThisObj(mpCurTarget) || !isTargetable(mpCurTarget))
    {
        findTargets(0.0f);
    }
}

// Moves the target and sends the messages. With notify set, the same target again does nothing;
// otherwise the old target gets TARGET_REMOVE naming this character, and this character gets
// TARGET_REMOVE_RANGED naming the old target. A non-null new target gets TARGET_ADD in either
// case. Does nothing while an override is active.
void ClTargeting::setBestTarget(ClAttributeObj* pObj, bool notify)
{
    if (mbTargetOverride)
    {
        return;
    }
    if (mpCurTarget && notify)
    {
        if (pObj == mpCurTarget)
        {
            return;
        }
        ClAttributeObj* const old = mpCurTarget;
        ClMsgTarget remove;
        remove.mpObj = mpCharacter;
        remove.mType = TARGET_REMOVE;
        old->handleMessage(&remove);
        if (mpCharacter)
        {
            ClMsgTarget ranged;
            ranged.mpObj = old;
            ranged.mType = TARGET_REMOVE_RANGED;
            mpCharacter->handleMessage(&ranged);
        }
    }
    if (pObj)
    {
        ClMsgTarget add;
        add.mpObj = mpCharacter;
        add.mType = TARGET_ADD;
        pObj->handleMessage(&add);
    }
    // Assigned after the messages, so a handler that looks at the current target during them still
    // sees the old one.
    mpCurTarget = pObj;
}

// A non-null object is pinned whatever the override argument says. Null with override true pins
// having no target, and null with override false hands the choice back to the searches.
void ClTargeting::overrideTarget(ClAttributeObj* pObj, bool notify, bool override)
{
    // The flag has to be dropped first, since setBestTarget refuses any change while it is set.
    mbTargetOverride = false;
    setBestTarget(pObj, notify);
    mbTargetOverride = override || pObj != nullptr;
    if (!pObj)
    {
        // Makes the next tick with a positive dt search again, provided null was not itself
        // pinned.
        mTargetingUpdateTimer = 0.0f;
    }
}

// Judges the current target alone and starts no search: it is returned when its faction is an
// enemy of this character's, otherwise null.
ClAttributeObj* ClTargeting::getNearestPossibleThreat() const
{
    const ClTargetableAttrib* attrib = targetableOf(mpCurTarget);
    if (attrib && mpCharacter && ClAI::areEnemies(attrib->mFactionID, mpCharacter->getFactionID()))
    {
        return mpCurTarget;
    }
    return nullptr;
}

float ClTargeting::getHeadingToTarget() const
{
    if (!mpCurTarget || !mpCharacter)
    {
        return 0.0f;
    }
    return ClMathUtil::computeHeading(mpCharacter->mLocation.mPosition, mpCurTarget->mLocation.mPosition);
}

ClVector3d ClTargeting::getCurTargetPos() const
{
    if (mpCurTarget)
    {
        return mpCurTarget->mLocation.mPosition;
    }
    // Without a target the character's own position is returned, so a caller measuring the
    // distance to it gets zero. The origin is left for when there is no character either.
    return mpCharacter ? mpCharacter->mLocation.mPosition : ClVector3d(0.0f, 0.0f, 0.0f);
}

bool ClTargeting::facingTarget() const
{
    if (!mpCurTarget || !mpCharacter)
    {
        return false;
    }
    const float h = mpCharacter->mLocation.getRotation().z;
    const ClVector3d d = mpCurTarget->mLocation.mPosition - mpCharacter->mLocation.mPosition;
    return std::sin(h) * d.x - std::cos(h) * d.y > 0.9238795f;
}

// For a character, gives the position of its actor's first oriented box; for other objects, their
// location. Check the result before using out, which is also written when the last test fails.
bool ClTargeting::getHeadTargetPos(ClVector3d& out) const
{
    if (!mpCurTarget)
    {
        return false;
    }
    const ClCharacterObj* const target = asCharacter(mpCurTarget);
    if (!target)
    {
        out = mpCurTarget->mLocation.mPosition;
        return true;
    }
    const ClRuvoActor* actor = target->getRuvoActor();
    const ClMatrix* box = actor && actor->getNumOBBs() > 0 ? actor->getOBBToWorldMatrix(0) : nullptr;
    if (!box)
    {
        return false;
    }
    out = ClVector3d(box->_41, box->_42, box->_43);
    const float dx = out.x - target->mLocation.mPosition.x;
    const float dy = out.y - target->mLocation.mPosition.y;
    // The box must lie within the square root of 10, about 3.16 units, of the character
    // horizontally; height is not limited. Offsets of 3 and 1 give 10 and pass, 3 and 2 give 13
    // and fail.
    return dx * dx + dy * dy <= 10.0f;
}

// Applies the cheap rules first and the collision query last. The sight mode and sprite rules hold
// even when line of sight testing is off.
bool ClTargeting::canSeeTarget(ClAttributeObj* pTarget) const
{
    if (!pTarget || !mpCharacter)
    {
        return false;
    }
    const bool sprite = pTarget->isKindOf(&ClSpriteObj::msRTTI) || pTarget->isKindOf(&ClSpriteSubObj::msRTTI);
    if (ClSightManager::getState() == ClSightManager::eByCharacter && mpCharacter->isPlayable() &&
        mpCharacter->isKindOf(&ClPlayerObj::msRTTI))
    {
        const ClCharacterObj* const character = asCharacter(pTarget);
        const bool affected = pTarget->isKindOf(&ClSpriteSubObj::msRTTI) ||
                              (character && character->mpEnemyRecord && character->mpEnemyRecord->mbAffectedBySightMode);
        // Targets not affected by sight mode get -1, which neither test below matches. For
        // affected ones mode 0 hides them outright, and mode 1 hides them unless the aimed weapon
        // behavior is running.
        const int mode = affected ? static_cast<const ClPlayerObj*>(mpCharacter)->getSightMode() : -1;
        const bool aiming =
            sBehaviorAimedWeapon.isHeld() && mpCharacter->getCurBehaviorType() == sBehaviorAimedWeapon.get();
        if (mode == 0 || (mode == 1 && !aiming))
        {
            return false;
        }
    }
    const int net = sBehaviorNet.get();
    // A playable character can pick sprites only during the net behavior. The constant must be
    // held before its id is compared, so an id that is not held cannot count as a match.
    if (mpCharacter->isPlayable() && sprite && !(sBehaviorNet.isHeld() && mpCharacter->getCurBehaviorType() == net))
    {
        return false;
    }
    if (!mbDoLineOfSightTesting)
    {
        return true;
    }
    // With testing on, a character without an enemy record sees nothing, whatever stands between.
    if (!mpCharacter->mpEnemyRecord)
    {
        return false;
    }
    // The segment ends at the best point available: the chest of a character, else the centre of
    // the collision matrix, else the object's location.
    ClVector3d to = pTarget->mLocation.mPosition;
    if (const ClCharacterObj* character = asCharacter(pTarget))
    {
        to = chestPoint(character);
    }
    else if (const ClAttribute* collision = pTarget->findAttribute(eAttribCollision))
    {
        const ClMatrix& m = static_cast<const ClCollisionAttrib*>(collision)->mMatrix;
        to = ClVector3d(m._41, m._42, m._43);
    }
    ClCollisionArg arg;
    arg.setSegment(chestPoint(mpCharacter), to);
    // Seen means that the query reports no collision along the segment between the two points.
    return !ClCollisionManager::smManager.isPointCollisionAll(arg);
}
