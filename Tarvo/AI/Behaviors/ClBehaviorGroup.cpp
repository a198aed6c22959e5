/*
 * For a member told to congregate, finds the most central member with the same order, stores that
 * member's position as the group target and sets the follow inputs by the distance to it. The
 * centre is worked out afresh on every such tick, so it moves with the group.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorGroup.h"

#include <algorithm>
#include <limits>

#include "Tarvo/AI/Behaviors/ClBehaviorFollow.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sInpGroupAttack{ClAiConstants::eInputs, "INP_GROUP_ATTACK"};
ClAiConstantId sInpGroupLoiter{ClAiConstants::eInputs, "INP_GROUP_LOITER"};
ClAiConstantId sInpGroupCongregate{ClAiConstants::eInputs, "INP_GROUP_CONGREGATE"};

// Of the members with the order, the one whose farthest fellow is nearest.
const ClCharacterObj* findCentre(const ClGroupAiScriptObj& group, int order)
{
    // Only members with a character are listed, so the array is large enough as long as the group
    // holds no more than scMaxMembers.
    const ClCharacterObj* listed[ClGroupAiScriptObj::scMaxMembers];
    int count = 0;
    for (int i = 0; i < group.getNumMembers(); ++i)
    {
        const ClGroupAiScriptObj::ClMember* m = group.getMember(i);
        if (m->mpCharObj && m->mOrderType == order)
        {
            listed[count++] = m->mpCharObj;
        }
    }
    const ClCharacterObj* centre = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i)
    {
        float farthest = 0.0f;
        for (int j = 0; j < count; ++j)
        {
            const ClVector3d d = listed[j]->mLocation.mPosition - listed[i]->mLocation.mPosition;
            // Squared distances order the same as real ones, so no root is needed. For members at
            // 0, 3 and 10 on a line the farthest squares are 100, 49 and 100, and the one at 3
            // wins.
            farthest = std::max(farthest, dotProduct3d(d, d));
        }
        // The strict test keeps the earlier member on a tie. A lone member is its own centre, with
        // 0.
        if (farthest < best)
        {
            best = farthest;
            centre = listed[i];
        }
    }
    return centre;
}
} // namespace

void ClBehaviorGroup::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    const ClGroupAiScriptObj* group = c && c->mpAI ? c->mpAI->mpGroupScriptObj : nullptr;
    // Attack and loiter take precedence: either one stops the tick even when congregate is set as
    // well.
    if (!group || c->isInputSet(sInpGroupAttack.get()) || c->isInputSet(sInpGroupLoiter.get()) ||
        !c->isInputSet(sInpGroupCongregate.get()))
    {
        return;
    }
    const ClCharacterObj* centre = findCentre(*group, group->getOrderTypeForMember(c));
    if (!centre)
    {
        ClBehaviorFollow::setAllFollowInputs(c);
        return;
    }
    if (c->mpTargeting)
    {
        c->mpTargeting->mGroupTargetPos = centre->mLocation.mPosition;
    }
    // A hanging centre is measured like any other.
    ClBehaviorFollow::setFollowInputs(c, centre, false);
}
