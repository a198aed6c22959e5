// Where a character is aimed at and looks from, and what it may target. Leans
// on Queries for the targeting questions others ask.
#include <algorithm>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

namespace
{
// The world matrix of the figure's collision box `box`, its last box when it
// has fewer; without boxes its root bone; without a figure the character's
// own matrix. Raised by the enemy record's targeting offset.
ClMatrix aimPoint(const ClCharacterObj& character, int box)
{
    ClMatrix target = character.mLocation.mMatrix;
    if (const ClRuvoActor* const actor = character.getRuvoActor())
    {
        const int boxes = actor->getNumOBBs();
        const ClMatrix* const obb = boxes > 0 ? actor->getOBBToWorldMatrix(std::min(box, boxes - 1)) : nullptr;
        if (obb)
        {
            target = *obb;
        }
        else if (const ClMatrix* const root = actor->getBoneToModelMatrix(0))
        {
            target = *root;
            target.multMatrix(character.mLocation.mMatrix);
        }
    }
    target._43 += character.mpEnemyRecord ? float(character.mpEnemyRecord->mTargetingVerticalOffset) : 0.0f;
    return target;
}
} // namespace

ClMatrix ClCharacterObj::getChestTarget() const
{
    return aimPoint(*this, 0);
}

ClMatrix ClCharacterObj::getHeadTarget() const
{
    return aimPoint(*this, 1);
}

ClMatrix ClCharacterObj::getHeadTrackingMatrix() const
{
    const ClRuvoActor* const actor = getRuvoActor();
    const int bone =
        actor && actor->getNumBonesInEnum(scHeadBoneEnum) > 0 ? actor->getBoneIndex(scHeadBoneEnum, 0) : -1;
    const ClMatrix* const boneToModel = bone >= 0 ? actor->getBoneToModelMatrix(bone) : nullptr;
    if (!boneToModel)
    {
        return mLocation.mMatrix;
    }
    ClMatrix head = *boneToModel;
    head.multMatrix(mLocation.mMatrix);
    return head;
}

bool ClCharacterObj::getHeadTargetPos(ClVector3d& targetPos)
{
    constexpr float scNone = 3.4028234663852886e+38f;
    float best = scNone;
    if (mpTargeting && mpTargeting->getHeadTargetPos(targetPos))
    {
        best = 0.5f * (targetPos - mLocation.mPosition).magnitude3d();
    }
    if (isHumanControlled())
    {
        // A visible trackable thing nearer than half the way to the AI's target wins.
        if (const ClAttributeObj* const obj = ClHeadTrackableManager::smManager.getNearest(mLocation.mPosition))
        {
            const ClMatrix tracking = getHeadTrackingMatrix();
            const ClVector3d head(tracking._41, tracking._42, tracking._43);
            const float d = (obj->mLocation.mPosition - head).magnitude3d();
            if (d < best)
            {
                ClCollisionArg arg;
                arg.setSegment(head, obj->mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f));
                arg.mObjectInclusionMask = 8;
                arg.mObjectExclusionMask = 0x00100000;
                arg.mExclusionFlagMask = 4;
                arg.mInclusionFlagMask = 0xFFFFFFFFu;
                if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
                {
                    targetPos = obj->mLocation.mPosition;
                    best = d;
                }
            }
        }
    }
    return best < scNone;
}

ClAttributeObj* ClCharacterObj::getTarget()
{
    if (!mpTargeting)
    {
        return nullptr;
    }
    return mpTargeting->isSuspended() ? getOverridenTargetObj() : mpTargeting->mpCurTarget;
}

bool ClCharacterObj::isTargetable(const ClCharacterObj* by) const
{
    if (mbPossessed || !mbIsTargetable)
    {
        return false;
    }
    return !by || !by->isPlayable() || mbTargetableByPlayers;
}

bool ClCharacterObj::canTargetThisObj(const ClAttributeObj* obj)
{
    if (!obj)
    {
        return false;
    }
    if (mpAI && !isHumanControlled() && !mpAI->canTargetThisObj(obj))
    {
        return false;
    }
    if (mpTargetOnObject && (!obj->isKindOf(&ClCharacterObj::msRTTI) ||
                             static_cast<const ClCharacterObj*>(obj)->mpWalkableObject != mpTargetOnObject))
    {
        return false;
    }
    // A sprite's body part stands for its sprite.
    const bool spritePart = obj->isKindOf(&ClSpriteSubObj::msRTTI);
    if (spritePart || obj->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClCharacterObj* other =
            spritePart ? static_cast<const ClSpriteSubObj*>(obj)->mpSpriteOwner : static_cast<const ClCharacterObj*>(obj);
        if (!other || (ignoreSprites() && (spritePart || obj->isKindOf(&ClCapturableObj::msRTTI))))
        {
            return false;
        }
        if (!other->isAlive() || ClAI::areFriends(this, other))
        {
            return false;
        }
        if ((!other->isPlayable() && ignoreEnemies()) || (other->isPlayable() && ignorePlayers()))
        {
            return false;
        }
        if (!other->isTargetable(this))
        {
            return false;
        }
        if (other->getFactionID() != 0 && getFactionID() != 0 && !ClTargeting::mEnemiesOnNPCs)
        {
            return false;
        }
        return !other->isPosingAsCommander();
    }
    if (obj->isKindOf(&ClPropObj::msRTTI))
    {
        if (ClAI::areFriends(this, obj) || ignoreEnemies())
        {
            return false;
        }
        return static_cast<const ClPropObj*>(obj)->mIsTargetable;
    }
    if (obj->isKindOf(&ClTargetObj::msRTTI))
    {
        return !ClAI::areFriends(this, obj) && !ignoreEnemies();
    }
    if (obj->isKindOf(&ClPlayerTargetableObj::msRTTI))
    {
        return isHumanControlled();
    }
    return false;
}
