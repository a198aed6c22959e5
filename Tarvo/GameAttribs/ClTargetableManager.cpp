/*
 * Shares out permission to attack among the characters listed on each target. Each frame process
 * sorts a target's list and sets the permission input on eligible attackers from the front until
 * the target's maximum is reached. rotatingAttacker decides who is eligible, both for granting and
 * for getNumAttackers. When a target is removed, its attackers are told first and its list is
 * emptied.
 */
#include "Tarvo/GameAttribs/ClTargetableManager.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

ClTargetableManager ClTargetableManager::smManager;

namespace
{
// Negative means not looked up yet; the lookup runs on first use and its result is kept.
int sAttackPermissionId = -1;

int attackPermissionId()
{
    if (sAttackPermissionId < 0)
    {
        sAttackPermissionId = ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_ATTACK_PERMISSION");
    }
    return sAttackPermissionId;
}

// An attacker that takes part in the turns: a character that keeps to the
// limit, is not in an AI group and has not given up its turn.
ClCharacterObj* rotatingAttacker(ClAttributeObj* object)
{
    if (!object || !object->isKindOf(&ClCharacterObj::msRTTI))
    {
        return nullptr;
    }
    ClCharacterObj* const character = static_cast<ClCharacterObj*>(object);
    const bool grouped = character->mpAI && character->mpAI->mpGroupScriptObj;
    if (character->mIgnoreMaxAttackers || grouped || character->mbGiveUpAttackCookie)
    {
        return nullptr;
    }
    return character;
}
} // namespace

void ClTargetableManager::resetNamedIds()
{
    sAttackPermissionId = -1;
}

int ClTargetableAttrib::getNumAttackers() const
{
    int count = 0;
    for (const ClTarget* node = mTargetMeList.getFirst(); node; node = node->getNext())
    {
        ClCharacterObj* const attacker = rotatingAttacker(node->mpTargetObj);
        // Being listed is not enough, since the attacker's current target may be another object.
        // With three eligible characters listed, one of the target's own faction and one now after
        // someone else, the count is 1.
        if (attacker && attacker->getFactionID() != mFactionID && attacker->getTarget() == mpOwner)
        {
            ++count;
        }
    }
    return count;
}

void ClTargetableManager::forceEncounterUpdate()
{
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        // Attributes without a targeting object are passed over.
        if (ClTargeting* targeting = static_cast<ClTargetableAttrib*>(a)->mpTargeting)
        {
            targeting->findTargets(0.0f);
        }
    }
}

void ClTargetableAttrib::prepForDestroy()
{
    for (const ClTarget* node = mTargetMeList.getFirst(); node;)
    {
        // The successor first: a receiver may leave the list.
        const ClTarget* const next = node->getNext();
        ClAttributeObj* const attacker = node->mpTargetObj;
        if (attacker && attacker->isKindOf(&ClCharacterObj::msRTTI))
        {
            ClMsgTarget msg;
            msg.mpObj = mpOwner;
            msg.mType = TARGET_DESTROYED;
            attacker->handleMessage(&msg);
        }
        node = next;
    }
    // Emptied after the walk, which needs the nodes. A second call sends nothing unless attackers
    // have joined since.
    mTargetMeList.clear();
}

void ClTargetableManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    // Done before the base call, while mpOwner is still there to be named in the message.
    static_cast<ClTargetableAttrib*>(attribute)->prepForDestroy();
    ClAttributeManager::removeAttribute(attribute, deferred);
}

void ClTargetableManager::reset()
{
    QzCallLog::record("ClTargetableManager::reset");
    ClAttributeManager::reset();
}

void ClTargetableManager::process(float dt)
{
    QzCallLog::record("ClTargetableManager::process");
    for (ClAttribute* a = mpAttributes; a;)
    {
        ClAttribute* const next = a->mpManagerNextAttrib;
        ClTargetableAttrib* const target = static_cast<ClTargetableAttrib*>(a);
        const ClAttributeObj* const owner = target->mpOwner;
        // A target whose character is in a linked move grants nothing this frame, and its list is
        // not sorted either.
        const bool linked = owner && owner->isKindOf(&ClCharacterObj::msRTTI) &&
                            static_cast<const ClCharacterObj*>(owner)->isInLinkedMove();
        if (!linked)
        {
            // Sorting comes first because permission is handed out from the front of the list.
            target->mTargetMeList.sort(dt);
            int granted = 0;
            // The limit counts grants, not nodes. With a maximum of 2 and a list whose first
            // attacker ignores the limit, that one is passed over, the second and third get
            // permission and a fourth gets none.
            for (const ClTarget* node = target->mTargetMeList.getFirst();
                 node && granted < target->mTargetMeList.mMaxAttackers; node = node->getNext())
            {
                if (ClCharacterObj* attacker = rotatingAttacker(node->mpTargetObj))
                {
                    attacker->setInput(attackPermissionId());
                    ++granted;
                }
            }
        }
        a = next;
    }
    // Queued additions and removals wait until the walk is done, so they first affect grants in
    // the next call.
    processQueues();
}

bool ClTargetableManager::isTargetable(const ClAttributeObj* object) const
{
    for (const ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        if (a->mpOwner == object)
        {
            return true;
        }
    }
    return false;
}
