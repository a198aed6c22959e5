/*
 * Turns the distance between a follower and its leader into up to three inputs. The tick takes the
 * first human-controlled character as leader, but the static methods accept any pair, so other
 * behaviors can measure against their own leader.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorFollow.h"

#include <cmath>

#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sInpCloseFollow{ClAiConstants::eInputs, "INP_CLOSE_FOLLOW"};
ClAiConstantId sInpFarFollow{ClAiConstants::eInputs, "INP_FAR_FOLLOW"};
ClAiConstantId sInpExtremeFollow{ClAiConstants::eInputs, "INP_EXTREME_FOLLOW"};

float separationRadius(const ClCharacterObj* c)
{
    // A character without an enemy record counts as a point.
    return c->mpEnemyRecord ? c->mpEnemyRecord->mSeparationCollisionRadiusXY : 0.0f;
}
} // namespace

void ClBehaviorFollow::setFollowInputs(ClCharacterObj* follower, const ClCharacterObj* leader, bool judgeHangingLeader)
{
    const ClCharacterStats& stats = follower->mCharacterStats;
    const ClVector3d gap = leader->mLocation.mPosition - follower->mLocation.mPosition;
    float d = gap.magnitude3d();
    if (judgeHangingLeader && leader->mbOnLedge)
    {
        const float horizontal = std::sqrt(gap.x * gap.x + gap.y * gap.y);
        // The horizontal distance is compared before the radii come off. With a far range of 4, a
        // leader 3 away and 4 up is judged at 3 instead of 5; one 6 away keeps its full distance.
        if (horizontal <= stats.mFarFollowRange)
        {
            d = horizontal;
        }
    }
    // Centres 5 apart with radii 1 and 0.5 leave 3.5. Against ranges of 2, 4 and 8 that sets the
    // far and extreme inputs but not the close one. Overlapping bodies give a negative distance.
    d -= separationRadius(follower) + separationRadius(leader);
    if (d < stats.mCloseFollowRange)
    {
        follower->setInput(sInpCloseFollow.get());
    }
    if (d < stats.mFarFollowRange)
    {
        follower->setInput(sInpFarFollow.get());
    }
    if (d < stats.mExtremeFollowRange)
    {
        follower->setInput(sInpExtremeFollow.get());
    }
}

void ClBehaviorFollow::setAllFollowInputs(ClCharacterObj* follower)
{
    follower->setInput(sInpCloseFollow.get());
    follower->setInput(sInpFarFollow.get());
    follower->setInput(sInpExtremeFollow.get());
}

void ClBehaviorFollow::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* follower = pContext ? pContext->mpCharacterObj : nullptr;
    if (!follower)
    {
        return;
    }
    const ClCharacterObj* leader = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!leader)
    {
        // With no one to follow the follower counts as close.
        setAllFollowInputs(follower);
        return;
    }
    setFollowInputs(follower, leader);
}
