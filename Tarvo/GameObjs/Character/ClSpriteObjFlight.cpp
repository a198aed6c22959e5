// The sprite's two flight layers: the AI position and the visible body.
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameServices/ClPlayerProximityService.h"

namespace
{
constexpr float scTwoPi = 6.2831855f;
constexpr float scPi = 3.1415927f;
constexpr float scHeadingBlend = 0.4f;
constexpr float scBankSmoothing = 0.85f;
constexpr float scMaxBank = 0.7853982f;
constexpr float scTerrainSpan = 6.0f;
constexpr float scSwarmReached = 0.2f;

// Whole turns off: [0, 2pi) for a turn or more, (-2pi, 0] below zero.
float reduceTurns(float a)
{
    if (a >= scTwoPi)
    {
        return std::fmod(a, scTwoPi);
    }
    if (a < 0.0f)
    {
        return -std::fmod(-a, scTwoPi);
    }
    return a;
}
} // namespace

float angularLerp(float t, float a, float b)
{
    a = reduceTurns(a);
    b = reduceTurns(b);
    if (a - b > scPi)
    {
        b += scTwoPi;
    }
    else if (b - a > scPi)
    {
        a += scTwoPi;
    }
    return t * a + (1.0f - t) * b;
}

void ClSpriteObj::flyAway(float altitudeBoost, float duration)
{
    mFlyAwayTimer = duration;
    mFlyAwayAltitudeBoost = altitudeBoost;
    mpCurrentConvictionRecord = mpFlyAwayConvictionRecord;
    setConviction(mpFlyAwayConvictionRecord);
}

void ClSpriteObj::setConviction(const ClSpriteMotionRecord* record)
{
    if (!record)
    {
        return;
    }
    mMinDeltaTheta = scTwoPi * record->mFMinDeltaTheta;
    mMaxDeltaTheta = scTwoPi * record->mFMaxDeltaTheta;
    mVisSpeed = record->mFMaxSpeed;
    mSwarmTargetMinTime = record->mFSwarmTargetMinTime;
    mSwarmTargetMaxTime = record->mFSwarmTargetMaxTime;
    mSwarmTargetRadius = record->mFSwarmTargetRadius;
    mAiSpeed = record->mFObjectiveApproachSpeed;
    mMinZOffset = record->mFMinZOffset + mFlyAwayAltitudeBoost;
    mMaxZOffset = record->mFMaxZOffset + mFlyAwayAltitudeBoost;
    mStartClimbThresh = record->mFStartClimbThreshhold;
    mStartGlideThresh = record->mFStartGlideThreshhold;
    mTerminalSpeed = record->mFTerminalSpeed;
    mClimbingSpeed = record->mFClimbingSpeed;
    mFlapAccel = record->mFFlapAccel;
    mGravAccel = record->mFGravAccel;
}

void ClSpriteObj::selectMotionConviction(float dT)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    auto switchTo = [this](const ClSpriteMotionRecord* record)
    {
        mpCurrentConvictionRecord = record;
        setConviction(record);
    };
    if (mbConfined)
    {
        switchTo(mpConfinedConvictionRecord);
        return;
    }
    if (mFlyAwayTimer > 0.0f)
    {
        mFlyAwayTimer -= dT;
        if (mFlyAwayTimer > 0.0f)
        {
            return;
        }
        mFlyAwayAltitudeBoost = 0.0f;
        switchTo(objective && objective->mMotionType == 1 ? mpAggressiveConvictionRecord : mpLeisurelyConvictionRecord);
        return;
    }
    if (!objective)
    {
        return;
    }
    const ClSpriteMotionRecord* wanted = nullptr;
    switch (objective->mMotionType)
    {
    case 0:
        wanted = mpLeisurelyConvictionRecord;
        break;
    case 1:
        wanted = mpAggressiveConvictionRecord;
        break;
    case 2:
        wanted = mpFlyAwayConvictionRecord;
        break;
    default:
        return;
    }
    if (wanted != mpCurrentConvictionRecord)
    {
        switchTo(wanted);
    }
}

void ClSpriteObj::flyBothLayers(float dT)
{
    setAiDestination(dT);
    doAiXYMotion(dT);
    doAiZMotion(dT);
    setPosition(mAiPosition);
    setVisDestination(dT);
    doVisXYMotion(dT);
    doVisZMotion(dT);
}

void ClSpriteObj::doMotion(float dT)
{
    flyBothLayers(dT);
    setVisSystemState();
    mLastAiDestination = mAiDestination;
    mbBeckoned = false;
}

void ClSpriteObj::setAiDestination(float)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    if (mbBeckoned && !mbConfined)
    {
        mAiDestination = mBeckonTargetLocation;
    }
    else if (objective)
    {
        const ClScriptObj* const dest = objective->getDest();
        mAiDestination = dest ? dest->mLocation.mPosition : objective->mLocation.mPosition;
    }
    else
    {
        mAiDestination = mLocation.mPosition;
    }
}

void ClSpriteObj::doAiXYMotion(float dT)
{
    mAiPosition = mLocation.mPosition;
    ClVector3d d = mAiDestination - mAiPosition;
    normalize3d(d);
    // Not limited to what is left: a near destination is overshot.
    mAiPosition = mAiPosition + d * (mAiSpeed * dT * mSpeedMultiplier);
    mCurVelocity = ClVector3d(0.0f, mAiSpeed * mSpeedMultiplier, 0.0f);
}

void ClSpriteObj::doAiZMotion(float)
{
    const ClObjectiveObj* const objective = mpAI ? mpAI->mpObjective : nullptr;
    if (isKindOf(&ClSpritePowerObj::msRTTI) || (objective && objective->mFollowTerrain))
    {
        mAiPosition.z -= getHeightAboveTerrain(mAiPosition, scTerrainSpan);
    }
}

float ClSpriteObj::getHeightAboveTerrain(const ClVector3d& point, float span)
{
    ClCollisionArg arg;
    arg.setSegment(point + ClVector3d(0.0f, 0.0f, span * 0.5f), point - ClVector3d(0.0f, 0.0f, span * 0.5f));
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 9;
    ClWorld::isPointCollision(arg);
    return arg.mIsCollision ? (arg.mDeltaRatio - 0.5f) * span : 0.0f;
}

void ClSpriteObj::setVisDestination(float dT)
{
    mSwarmTargetTimer -= dT;
    bool keep = false;
    if (mSwarmTargetTimer > 0.0f)
    {
        const ClVector3d e = (mAiPosition + mSwarmTarget) - mVisPosition;
        // The squared ground distance against 0.2 itself, as the flight was tuned.
        keep = e.x * e.x + e.y * e.y >= scSwarmReached;
    }
    if (!keep)
    {
        mSwarmTargetTimer = mSwarmTargetMinTime + (mSwarmTargetMaxTime - mSwarmTargetMinTime) * QzRandf();
        const float r = mSwarmTargetRadius;
        float y = r * 2.0f * QzRandf() - r;
        float x = r * 2.0f * QzRandf() - r;
        const float dx = x - mSwarmTarget.x;
        const float dy = y - mSwarmTarget.y;
        if (dx * dx + dy * dy < scSwarmReached * r)
        {
            x += x >= 0.0f ? -r : r;
            y += y >= 0.0f ? -r : r;
        }
        mSwarmTarget = ClVector3d(x, y, 0.0f);
    }
    mVisDestination = mLocation.mPosition + mSwarmTarget;
}

void ClSpriteObj::doVisXYMotion(float dT)
{
    if (mbConfined)
    {
        mVisPosition = mAiPosition;
        mBankAngle = 0.0f;
        return;
    }
    ClVector3d d = mVisDestination - mVisPosition;
    d.z = 0.0f;
    if (d.x == 0.0f && d.y == 0.0f)
    {
        d = ClVector3d(0.0f, 1.0f, 0.0f);
    }
    normalize3d(d);
    float desired = std::atan2(d.y, d.x);
    const float current = std::atan2(mVisVelocityNormY, mVisVelocityNormX);
    float heading = current;
    if (desired < current && current - desired > scPi)
    {
        desired += scTwoPi;
    }
    else if (desired >= current && desired - current > scPi)
    {
        heading = current + scTwoPi;
    }
    const float step = mCurrentDeltaTheta * dT;
    if (heading < desired)
    {
        heading = std::fmin(heading + step, desired);
    }
    else
    {
        heading = std::fmax(heading - step, desired);
    }
    const float turned = angularLerp(scHeadingBlend, heading, current);
    mVisVelocityNormX = std::cos(turned);
    mVisVelocityNormY = std::sin(turned);
    const float advance = dT * mVisSpeed * mSpeedMultiplier;
    mVisPosition.x += mVisVelocityNormX * advance;
    mVisPosition.y += mVisVelocityNormY * advance;

    const float reach = mpSpriteRecord ? mpSpriteRecord->mEatsFruitWithinDist : 0.0f;
    const float bx = mBeckonTargetLocation.x - mVisPosition.x;
    const float by = mBeckonTargetLocation.y - mVisPosition.y;
    if (mbBeckoned && bx * bx + by * by < reach * reach)
    {
        mBeckonedTotalTime += dT;
    }
    else
    {
        mBeckonedTotalTime = 0.0f;
    }

    // Without a turn rate or a step the bank term has nothing to divide by.
    const float denominator = mMaxDeltaTheta * dT;
    const float bankTerm =
        denominator != 0.0f ? (turned - current) * (scPi * (1.0f - scBankSmoothing) * 0.25f) / denominator : 0.0f;
    mBankAngle = scBankSmoothing * mBankAngle + bankTerm;
    mBankAngle = std::fmax(-scMaxBank, std::fmin(scMaxBank, mBankAngle));
}

void ClSpriteObj::doVisZMotion(float dT)
{
    if (const ClSpriteMotionRecord* const record = mpCurrentConvictionRecord)
    {
        mMinZOffset = (mbBeckoned ? record->mFMinBeckonedZOffset : record->mFMinZOffset) + mFlyAwayAltitudeBoost;
        mMaxZOffset = (mbBeckoned ? record->mFMaxBeckonedZOffset : record->mFMaxZOffset) + mFlyAwayAltitudeBoost;
    }
    const float h = mVisPosition.z - mAiPosition.z;
    bool switched = false;
    if (mClimbing && h > mMinZOffset)
    {
        const float q = QzRandf();
        if (q < mStartGlideThresh * dT || h > mMaxZOffset)
        {
            mClimbing = false;
            switched = true;
        }
    }
    else if (!mClimbing && h < mMaxZOffset)
    {
        const float q = QzRandf();
        if (q < mStartClimbThresh * dT || h < mMinZOffset)
        {
            mClimbing = true;
            switched = true;
        }
    }
    if (switched)
    {
        mCurrentDeltaTheta = mMinDeltaTheta + (mMaxDeltaTheta - mMinDeltaTheta) * QzRandf();
    }
    if (mClimbing)
    {
        if (mVisVelocityZ < mClimbingSpeed)
        {
            mVisVelocityZ += mFlapAccel * dT;
        }
        mVisVelocityZ = std::fmin(mVisVelocityZ, mClimbingSpeed);
    }
    else
    {
        if (mVisVelocityZ > mTerminalSpeed)
        {
            mVisVelocityZ -= mGravAccel * dT;
        }
        mVisVelocityZ = std::fmax(mVisVelocityZ, mTerminalSpeed);
    }
    mVisPosition.z += mOffsetZPosition + mVisVelocityZ * dT;
    mOffsetZPosition = 0.0f;
}

void ClSpriteObj::setVisSystemState()
{
    ClMatrix m;
    m.loadIdentity();
    m.rotateX(1.1780972f);
    m.rotateY(mBankAngle);
    // The tangent, not the arctangent, as the body was tuned; no speed, no pitch.
    m.rotateX(mVisSpeed != 0.0f ? -std::tan(mVisVelocityZ / mVisSpeed) : 0.0f);
    m.rotateZ(std::atan2(mVisVelocityNormX, -mVisVelocityNormY));
    m._41 = mVisPosition.x;
    m._42 = mVisPosition.y;
    m._43 = mVisPosition.z;
    mUpVector = m.getRow1();
    if (mpSubObj)
    {
        mpSubObj->setMatrix(m);
    }
    ClService* service = nullptr;
    if (mpCreator && mpCreator->hasServiceOfType(ClPlayerProximityService::scType, &service) && service)
    {
        static_cast<ClPlayerProximityService*>(service)->mPosition = mVisPosition;
    }
}

bool ClSpriteObj::isCollidingWithEnvironment()
{
    const ClRuvoActor* const actor = mpSubObj ? mpSubObj->mpRuvoActor : nullptr;
    const ClVector3d from = actor ? actor->mLastLocationMatrix.getTranslation() : mVisPosition;
    ClCollisionArg arg;
    arg.setSegment(from, mVisPosition);
    arg.mObjectInclusionMask = 8;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 1;
    return ClCollisionManager::smManager.isPointCollisionAll(arg);
}
