// The look-aheads for jumps and traverses, and the crossing of cliff edges.
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClBarrierObj.h"

namespace
{
constexpr float scDegToRad = 0.017453292f;
// The probes reach this far past the movement radius.
constexpr float scReachPastRadius = 0.083333336f;
constexpr float scProbeHeight = 1.5f;
constexpr float scCliffDeathDelay = 2.0f;
constexpr float scCliffTimerSpent = -1.0f;

ClAiConstantId sInpJump(ClAiConstants::eInputs, "INP_JUMP");
ClAiConstantId sInpAutoTraverse(ClAiConstants::eInputs, "INP_AUTO_TRAVERSE");
ClAiConstantId sVlGetCliffed(ClAiConstants::eVoiceLogicLines, "VL_GET_CLIFFED");
ClAiConstantId sVlCliffEnemy(ClAiConstants::eVoiceLogicLines, "VL_CLIFF_ENEMY");
ClAiConstantId sBehaviorDistracted(ClAiConstants::eBehaviorTypes, "BEHAVIOR_DISTRACTED");

// The traverse row of what the query hit: a world triangle's traverse type,
// or a barrier's own row; none for any other object.
const ClAutoTraverseRecord* recordOfHit(const ClCollisionArg& arg)
{
    if (arg.mpCollisionTriangle)
    {
        return ClAutoTraverseDB::instance().getRecord(int(arg.mpCollisionTriangle->mTraverseType));
    }
    const ClAttributeObj* const owner = arg.mpCollAttrib ? arg.mpCollAttrib->mpOwner : nullptr;
    if (owner && owner->isKindOf(&ClBarrierObj::msRTTI))
    {
        return static_cast<const ClBarrierObj*>(owner)->mpAutoTraverseRecord;
    }
    return nullptr;
}

ClVector3d forwardOf(const ClCharacterObj& c)
{
    return c.mLocation.mMatrix.getRow1() * -1.0f;
}
} // namespace

bool ClCharacterObj::checkForJump(bool walking)
{
    if (walking || !mpEnemyRecord)
    {
        return false;
    }
    const float radiusXY = mpEnemyRecord->mMovementCollisionRadiusXY + scReachPastRadius;
    const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, scProbeHeight);
    ClCollisionArg arg;
    arg.setSegment(start, start + forwardOf(*this) * radiusXY);
    arg.mObjectInclusionMask = 0x80000;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0x10;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        return false;
    }
    const ClAutoTraverseRecord* const record = recordOfHit(arg);
    if (!record || !record->mbJump)
    {
        return false;
    }
    setInput(sInpJump.get());
    return true;
}

bool ClCharacterObj::checkForAutoTraverse(bool walking)
{
    if (!mpEnemyRecord)
    {
        return false;
    }
    const ClVector3d forward = forwardOf(*this);
    const ClVector3d end = mLocation.mPosition + ClVector3d(0.0f, 0.0f, scProbeHeight);
    ClCollisionArg arg;
    arg.setSegment(end - forward, end);
    arg.mRadiusXY = mpEnemyRecord->mMovementCollisionRadiusXY + scReachPastRadius;
    arg.mRadiusZ = 1.0f;
    arg.mObjectInclusionMask = 0x80010;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0x10;
    ClCollisionManager::smManager.isEllipsoidPenetratingAll(arg);
    if (!arg.mIsCollision)
    {
        return false;
    }
    const ClAutoTraverseRecord* const record = recordOfHit(arg);
    if (!record || record->mbJump || (record->mWalkAnimId == -1 && walking))
    {
        return false;
    }
    if (!mpActor || !mpActor->animExists(record->mAnimId))
    {
        return false;
    }
    ClVector3d normal = arg.mNormal;
    if (normal.z > 0.5f)
    {
        return false; // a slope, not a wall
    }
    normal.z = 0.0f;
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length > 0.0f)
    {
        normal = normal * (1.0f / length);
    }
    const float facing = -(normal.x * forward.x + normal.y * forward.y);
    if (facing < std::cos(record->mfAngularThreshold * scDegToRad))
    {
        return false;
    }
    setInput(sInpAutoTraverse.get());
    mAutoTraverseType = uint8_t(record->mID & 0xFF);
    mAutoTraverseNormal = normal;
    mbAutoTraverseWalking = walking;
    mAutoTraverseSurfaceType = arg.mpCollisionTriangle ? arg.mpCollisionTriangle->mSurfaceType : 0u;
    return true;
}

void ClCharacterObj::updateCliffing(float deltaSec)
{
    if (mCliffTimer != 0.0f)
    {
        // Once run out the timer stays spent (below 0, even when it hit 0
        // exactly), so no later crossing starts it again this life and the
        // death comes once: each call of die counts a kill.
        if (mCliffTimer > 0.0f)
        {
            mCliffTimer -= deltaSec;
            if (mCliffTimer <= 0.0f)
            {
                mCliffTimer = scCliffTimerSpent;
                die();
            }
        }
        return;
    }
    if (!mDieWhenCrossingCliffs || !mpEnemyRecord || !mpActor)
    {
        return;
    }
    const ClVector3d up(0.0f, 0.0f, mpEnemyRecord->mMovementCollisionRadiusZ);
    ClCollisionArg arg;
    arg.setSegment(mpActor->mLastLocationMatrix.getTranslation() + up, mLocation.mPosition + up);
    arg.mObjectInclusionMask = 0x40000;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0x20;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        return;
    }
    if (!isPlayable())
    {
        mCliffTimer = scCliffDeathDelay;
    }
    if (mpEnemyRecord->mbIsGoblin)
    {
        static const SYMBOL sBullGoblin = QzMakeSymbol("BullGoblin");
        ClAudio::ClCueParameters params = cueParameters(0, 10, 435);
        params.mPosition = mLocation.mPosition;
        params.mMaterial = 0;
        if (mpEnemyRecord->mHashedName.getSymbol() == sBullGoblin)
        {
            params.mCueID = 720;
        }
        ClAudio::playCue(params);
    }
    else
    {
        ClVoiceLogic::say(this, sVlGetCliffed.get());
    }
    ClVoiceLogic::sayIfNear(mLocation.mPosition, 20.0f, sVlCliffEnemy.get(), -1, getFactionID());
    if (mpEnemyRecord->mbIsGoblin && mCurBehaviorType == sBehaviorDistracted.get())
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Achievements/GobCliff"));
        if (bool* const done = index >= 0 ? ClPersistentStore::sCurrentStore.getBoolData(index) : nullptr)
        {
            *done = true;
            ClPersistentStore::triggerWatchers(index);
        }
    }
}
