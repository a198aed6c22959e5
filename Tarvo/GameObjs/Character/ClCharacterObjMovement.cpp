// How a character moves and meets the ground: teleporting, the frame's
// movement and steering, breath and water, ground sounds and falling out of the
// world. Leans on Control for the inputs it raises.
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClTeleportAttachmentsVisitor.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

namespace
{
// Runs the per-frame motion of a character and what follows from it: actor position, steering, the
// action state machine, damage over time, health regeneration, then water and breath. Effects that
// outlast a frame are kept as handles, where 0 means none, so each tick can create, move or
// release them without doubling them. Teleporting is a separate path that sets the matrix first
// and then brings the actor, simulations and attachments into line with it. The ground material
// table turns a surface type into the material given to audio cues.
constexpr int scaGroundMaterials[] = {5,  6,  0,  9,  16, 4,  11, 4,  2,  17, 6,  19, 9,
                                      13, 14, 12, 11, 21, 18, 22, 23, 24, 25, 26, 27};
// Taken from the table itself, so the bounds check below follows when entries are added or
// removed.
constexpr int scSurfaceCount = static_cast<int>(sizeof(scaGroundMaterials) / sizeof(scaGroundMaterials[0]));
} // namespace

int QzGetAudioGroundMaterial(int surface)
{
    // A surface outside the table, such as -1 or 25, uses entry 0 and gives material 5.
    return scaGroundMaterials[surface >= 0 && surface < scSurfaceCount ? surface : 0];
}
namespace
{
ClAiConstantId sInpDotApplied(ClAiConstants::eInputs, "INP_DOT_APPLIED");

ClAiConstantId sActionFace(ClAiConstants::eActionTypes, "ACTION_FACE");
ClAiConstantId sActionNav(ClAiConstants::eActionTypes, "ACTION_NAV");
} // namespace

void ClCharacterObj::teleport(const ClMatrix& matrix)
{
    // The matrix must be set first, because teleported reads mLocation for everything it updates.
    setMatrix(matrix);
    teleported();
}

void ClCharacterObj::teleported()
{
    if (mpActor)
    {
        mpActor->setLastMatrix(mLocation.mMatrix);
    }
    for (int i = 0; i < mNumSimulations; ++i)
    {
        // The new matrix is passed in both places, and mRudiAnimationChange goes along with it.
        // That flag is cleared only after the loop so that every simulation gets the same value.
        ClSimulationManager::teleportSimulation(mSimulationIds[i], mLocation.mMatrix, mLocation.mMatrix,
                                                mRudiAnimationChange);
    }
    if (createTransforms() && mpTransformNode)
    {
        ClTeleportAttachmentsVisitor visitor(this);
        mpTransformNode->accept(&visitor);
    }
    mRudiAnimationChange = false;
    mLastValidPosition = mLocation.mPosition;
}

void ClCharacterObj::stopSloshCue()
{
    // The guard lets tickWater call this every frame, whether or not a cue is playing.
    if (mWaterSloshSfxHandle)
    {
        ClAudio::keyOffCue(mWaterSloshSfxHandle);
        ClAudio::freeCue(mWaterSloshSfxHandle);
        mWaterSloshSfxHandle = 0; // a new splash takes a new cue
    }
}

void ClCharacterObj::tickMovement(float deltaSec)
{
    // Read before the state machine ticks, so a steering choice made by this frame's action takes
    // effect next frame.
    const bool steer = isSteeringChosen();
    // With mFlight at 1, steering runs before the actor update and the actor keeps its owner in
    // place. Otherwise the actor moves the owner first and steering follows, and it is reset when
    // no action asks for it.
    if (mpEnemyRecord && mpEnemyRecord->mFlight == 1)
    {
        if (steer)
        {
            mSteering.tick(deltaSec);
        }
        if (mpActor)
        {
            mpActor->updatePosition(deltaSec, ClActor::eKeepOwner);
        }
    }
    else
    {
        if (mpActor)
        {
            mpActor->updatePosition(deltaSec, ClActor::eMoveOwner);
        }
        if (steer)
        {
            mSteering.tick(deltaSec);
        }
        else
        {
            mSteering.reset();
        }
    }

    if (mpCurActionStateMachine)
    {
        mpCurActionStateMachine->tick(deltaSec);
    }
    if (ClRuvoActor* const actor = getRuvoActor())
    {
        ClVector3d head;
        // Without a target the actor gets a null pointer, so the unset head vector is never passed
        // on.
        actor->setHeadTargetPos(getHeadTargetPos(head) ? &head : nullptr, -1.0f);
    }

    if (mbDotActive)
    {
        mfDotTimer += deltaSec;
        if (mfDotTimer >= mfDotInterval)
        {
            applyDamage(mpDotAttacker, nullptr, miDotAmount, 0, 0);
            setInput(sInpDotApplied.get());
            --miDotCount;
            mfDotTimer = 0.0f;
            // Each interval is varied from the one before, not from the starting value. With an
            // interval of 2, mfDotRnd 0.5 and a draw of 0.9, the next is 2 + 2 * 0.5 * 0.4 = 2.4.
            mfDotInterval += mfDotInterval * mfDotRnd * (QzRandf() - 0.5f);
            if (miDotCount <= 0)
            {
                stopDamageOverTime();
            }
        }
    }

    mfHealthRegenTimer += deltaSec;
    if (mfHealthRegenTimer >= 1.0f)
    {
        const int rate = getHealthRegenRate() + (mpEnemyRecord ? mpEnemyRecord->mHealthRegenRate : 0);
        if (rate > 0)
        {
            giveHealth(nullptr, rate);
        }
        // The timer restarts at zero and does not carry time over, so even a long frame heals
        // once.
        mfHealthRegenTimer = 0.0f;
    }

    tickWater();
    tickBreath(deltaSec);
}

// Reads the steering flag from the current action's data. Only the face and nav actions have one
// here; any other action, or none, counts as not steering.
bool ClCharacterObj::isSteeringChosen()
{
    if (!mpCurActionStateMachine)
    {
        return false;
    }
    const int type = getCurActionType();
    const void* data = mpCurActionStateMachine->getCurInstanceData();
    if (!data || type <= 0)
    {
        return false;
    }
    // The instance data is untyped, so the action type has to match before the cast is valid.
    if (sActionFace.isHeld() && type == sActionFace.get())
    {
        return static_cast<const ClActionFaceInstanceData*>(data)->mbSteer;
    }
    if (sActionNav.isHeld() && type == sActionNav.get())
    {
        return static_cast<const ClActionNavInstanceData*>(data)->mbSteer;
    }
    return false;
}

void ClCharacterObj::tickBreath(float deltaSec)
{
    ClRuvoActor* const actor = getRuvoActor();
    // A bone of -1 covers a missing actor as well as a figure with no head bone, and both stop
    // breathing below.
    const int bone =
        actor && actor->getNumBonesInEnum(scHeadBoneEnum) > 0 ? actor->getBoneIndex(scHeadBoneEnum, 0) : -1;
    if (!smBreathEnabled || !mpEnemyRecord || mpEnemyRecord->mBreathParticleId == 0 || bone < 0)
    {
        return;
    }
    mBreathCounter += deltaSec;
    // A frequency of 0 or less breathes never, not every frame.
    if (mpEnemyRecord->mBreathFrequency > 0.0f && mBreathCounter > 1.0f / mpEnemyRecord->mBreathFrequency)
    {
        const unsigned int handle = ClParticleManager::generateParticle(
            mpEnemyRecord->mBreathParticleId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
        if (ClParticleObj* const breath = ClParticleManager::getParticleObject(handle))
        {
            breath->attachToBone(this, static_cast<unsigned int>(bone));
        }
        mBreathCounter = 0.0f;
    }
}

void ClCharacterObj::destroyWaterParticle()
{
    if (mWaterPfxHandle)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(mWaterPfxHandle), false);
        mWaterPfxHandle = 0;
    }
}

void ClCharacterObj::tickWaterParticle()
{
    const float height = mpEnemyRecord ? 2.0f * mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f;
    ClCollisionArg arg;
    // The probe runs from the top of the body, twice the vertical radius, down to the feet. With
    // feet at z 0, a height of 2 and a hit ratio of 0.75, the water surface is at 0.5.
    arg.setSegment(mLocation.mPosition + ClVector3d(0.0f, 0.0f, height), mLocation.mPosition);
    arg.mInclusionFlagMask = scWaterFlag;
    // Everything but water is excluded, so ground or walls between head and feet cannot be taken
    // for the surface.
    arg.mExclusionFlagMask = ~scWaterFlag;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        destroyWaterParticle();
        return;
    }
    const ClVector3d at = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    if (mWaterPfxHandle)
    {
        if (ClParticleObj* const splash = ClParticleManager::getParticleObject(unsigned(mWaterPfxHandle)))
        {
            splash->setPosition(at);
        }
        else
        {
            // The particle has gone by itself. Dropping the stale handle lets the next tick create
            // a new one.
            mWaterPfxHandle = 0;
        }
    }
    else if (mpEnemyRecord && mpEnemyRecord->mWaterSloshPfxId != 0)
    {
        mWaterPfxHandle = static_cast<int>(ClParticleManager::generateParticle(
            mpEnemyRecord->mWaterSloshPfxId, at, mLocation.getRotation(), mSectorIndex, -1.0f, false));
    }
}

void ClCharacterObj::tickWater()
{
    const unsigned int surface = mpActor ? mpActor->getSurfaceType() : 0;
    const float speedSquared = dotProduct3d(mWorldVelocity, mWorldVelocity);
    if (surface == scSloshSurface)
    {
        // Compared with the square, though at 1 the speed limit is the same number.
        if (speedSquared > 1.0f)
        {
            if (mWaterSloshSfxHandle)
            {
                ClAudio::setCuePosition(mWaterSloshSfxHandle, getVisiblePosition());
            }
            else if (mpEnemyRecord && mpEnemyRecord->mWaterSloshBankID > 0 && mpEnemyRecord->mWaterSloshCueID > 0)
            {
                ClAudio::ClCueParameters params = cueParameters(static_cast<int>(surface),
                                                                mpEnemyRecord->mWaterSloshBankID,
                                                                mpEnemyRecord->mWaterSloshCueID);
                mWaterSloshSfxHandle = ClAudio::allocateCue(params);
                // A failed allocation leaves the handle at 0, so the next tick tries again.
                if (mWaterSloshSfxHandle)
                {
                    ClAudio::keyOnCue(mWaterSloshSfxHandle);
                }
            }
        }
        else
        {
            stopSloshCue();
        }
    }
    else if (surface != scStillWaterSurface)
    {
        stopSloshCue();
    }
    if (surface == scSloshSurface || surface == scStillWaterSurface)
    {
        tickWaterParticle();
    }
}

ClAudio::ClCueParameters ClCharacterObj::cueParameters(int surface, int bank, int cue) const
{
    const ClVector3d position = getVisiblePosition();
    ClAudio::ClCueParameters params{};
    params.mPosition = position;
    params.mMaterial = QzGetAudioGroundMaterial(surface);
    params.mVolumeLeft = 0.0f;
    params.mVolumeRight = 0.0f;
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = true;
    params.mPlayOnRemoteOverride = 0;
    return params;
}

void ClCharacterObj::clampToGround()
{
    ClCollisionArg arg;
    arg.setSegment(mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f),
                   mLocation.mPosition - ClVector3d(0.0f, 0.0f, 1.0f));
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = 8;
    arg.mInclusionFlagMask = 1;
    arg.mExclusionFlagMask = 8;
    if (ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        // Ground is looked for one unit above and below the position. With no hit the character
        // stays where it is.
        setPosition(arg.mPosition + arg.mDelta * arg.mDeltaRatio);
    }
}

void ClCharacterObj::fellOutOfWorld()
{
    death();
}
