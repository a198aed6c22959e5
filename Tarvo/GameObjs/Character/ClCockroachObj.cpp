/*
 * Runs a small creature that clings to surfaces, heads for a scripted objective and bites what it
 * touches. Activation registers tick, draw and collision attributes; the action tick picks an
 * animation and lets the actor move the object, the collision tick then puts it back on the
 * surface and looks for something to bite, and the build tick prepares the figure for drawing.
 * Dying is a chain through messages: a projectile hit sets mbDying, the end of the die animation
 * starts a fade, and the fade's service message raises the Death event and deactivates the object.
 * The scripts supply the figure, animation ids, objective and alert range.
 */
#include "Tarvo/GameObjs/Character/ClCockroachObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClAnimTriggerParams.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/QzNoteTrackParticle.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

const ClRTTI ClCockroachObj::msRTTI = {"ClCockroachObj", &ClScriptObj::msRTTI};

namespace
{
// Phase numbers for the tick attribute: the move has the lowest, then the surface probe that
// corrects it, then the build of the figure from the result.
constexpr int scTickAction = 2;
constexpr int scTickCollision = 3;
constexpr int scTickBuild = 5;
constexpr float scRadius = 1.5f;
constexpr float scProbe = 1.5f;
constexpr float scBiteCooldown = 1.5f;
constexpr float scAlertTime = 10.0f;
constexpr float scFadeTime = 1.5f;

ClAiConstantId sTrigParticle(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE");
ClAiConstantId sTrigParticleAttach(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE_ATTACH");
ClAiConstantId sVlNeedleCockroach(ClAiConstants::eVoiceLogicLines, "VL_NEEDLE_COCKROACH");

// A constant that is not held matches no kind, so its triggers are passed over.
bool isKind(ClAiConstantId& id, int kind)
{
    return id.isHeld() && kind == id.get();
}

// A zero vector comes back unchanged, which avoids dividing by zero.
ClVector3d normalisedOrSame(const ClVector3d& v)
{
    const float length = std::sqrt(dotProduct3d(v, v));
    return length > 0.0f ? v * (1.0f / length) : v;
}
} // namespace

// Without a "Cockroach" attack record the object still works but never bites, because
// updateCharacterCollision returns early on a null record.
ClCockroachObj::ClCockroachObj()
{
    mpRTTI = &msRTTI;
    mpAttackRecord = ClAttackDB::instance().getRecord("Cockroach");
}

// Can be called again: the previous actor is released first. When no Ruvo actor results,
// mpRuvoActor stays null, and the ticks and draw test for that.
void ClCockroachObj::initializeBySymbol(SYMBOL, SYMBOL containerId)
{
    if (mpRuvoActor)
    {
        mpRuvoActor->release();
        mpRuvoActor = nullptr;
    }
    ClActor* const actor = ClActor::createActor(ACTOR_TYPE_RUVO, this);
    // The type is checked before the downcast, so mpRuvoActor is either a real Ruvo actor or null.
    mpRuvoActor = actor && actor->getType() == ACTOR_TYPE_RUVO ? static_cast<ClRuvoActor*>(actor) : nullptr;
    if (!mpRuvoActor)
    {
        return;
    }
    mpRuvoActor->initialize(ClActorInitData(containerId), false, nullptr);
    if (createTransforms() && mpRuvoActor->getSkeleton())
    {
        mpRuvoActor->getSkeleton()->SetBoneArray(mpTransformNode);
    }
}

// Each attribute comes from a pool that may be empty, so each is set up only if it was obtained. A
// second call while active does nothing, which keeps the pointers already held from being
// overwritten.
void ClCockroachObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // Holds back building and drawing until the first action tick after this activation has run.
    mbActionTicked = false;
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(scTickAction, static_cast<ClTickFunc>(&ClCockroachObj::tickAction));
        mpTickAttrib->setPhasedTick(scTickCollision, static_cast<ClTickFunc>(&ClCockroachObj::tickCollision));
        mpTickAttrib->setPhasedTick(scTickBuild, static_cast<ClTickFunc>(&ClCockroachObj::tickBuild));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClCockroachObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClCockroachObj::updateNearLights);
        mpDrawAttrib->setVisibilityFromActor(mpRuvoActor, mLocation.mMatrix);
        mpDrawAttrib->mState.setShadowEnabled(false);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (mpCollisionAttrib)
    {
        mpCollisionAttrib->setSphere(scRadius);
        mpCollisionAttrib->mMask = 4;
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
        ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
    }
    // Only a warning: the object stays active with the attributes it did get, and the other
    // methods test the draw and collision pointers before use. The line names just the first one
    // missing, in the order tick, draw, collision.
    if (!mpTickAttrib || !mpDrawAttrib || !mpCollisionAttrib)
    {
        ClDevConsole::printf("ClCockroachObj: {yWARNING}: no free %s attribute\n", !mpTickAttrib   ? "tick"
                                                                                   : !mpDrawAttrib ? "draw"
                                                                                                   : "collision");
    }
}

// Reached from both deactivate and removeAllAttributesAndServices, so it has to cope with
// attributes that are already gone.
void ClCockroachObj::releaseAttributes()
{
    ClScriptObj::releaseTickAttrib(mpTickAttrib);
    if (mpDrawAttrib)
    {
        // An attribute that was allocated but is registered with no manager skips the removal and
        // goes straight back to the pool.
        if (mpDrawAttrib->mpAttributeManager)
        {
            ClDrawManager::smManager.removeAttribute(mpDrawAttrib, false);
        }
        ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
        mpDrawAttrib = nullptr;
    }
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib,
                                           mpCollisionAttrib && mpCollisionAttrib->mpAttributeManager);
}

void ClCockroachObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseAttributes();
}

void ClCockroachObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    releaseAttributes();
}

// Moves the reference point along with the object. Otherwise the next collision tick would read
// the jump as travel and derive a huge mWorldVelocity from it.
void ClCockroachObj::teleported()
{
    mLastPosition = mLocation.mPosition;
}

// Aims 0.75 along the object's own up axis, not the world's: at the origin on a wall whose normal
// is (1, 0, 0) the target is (0.75, 0, 0).
ClMatrix ClCockroachObj::getProjectileTarget() const
{
    ClMatrix target = mLocation.mMatrix;
    const ClVector3d at = target.getTranslation() + target.getRow2() * 0.75f;
    target._41 = at.x;
    target._42 = at.y;
    target._43 = at.z;
    return target;
}

void ClCockroachObj::setAnim(COCKROACH_ANIM_TYPE animType, int transitionTime, char cycleType, float timeFactor,
                             bool looping)
{
    // updateAI asks for an animation on every tick, so a repeat must not restart it. mCurAnimId
    // starts as NUM_COCKROACH_ANIMS, which no real request equals, so the first one gets through.
    if (animType == mCurAnimId)
    {
        return;
    }
    if (mpRuvoActor && mpRuvoActor->hasFigure() && animType >= 0 && animType < NUM_COCKROACH_ANIMS)
    {
        mpRuvoActor->setRuvoAnim(mAnimIds[animType], transitionTime, cycleType, timeFactor, looping, 0xFFFFFFFFu, 0);
    }
    mCurAnimId = animType;
}

// The up vector is kept exactly and the forward vector is bent to fit it, giving right, forward
// and up as rows 0, 1 and 2. With up (0, 0, 1) and forward (0, 3, 4), x becomes (1, 0, 0) and y
// becomes (0, 1, 0): the slope in the forward vector is dropped. The two inputs must not be
// parallel, as their cross product would then be zero.
void ClCockroachObj::buildMatrix(const ClVector3d& vPos, const ClVector3d& vFwd, const ClVector3d& up)
{
    const ClVector3d z = normalisedOrSame(up);
    const ClVector3d x = normalisedOrSame(crossProduct3d(vFwd, z));
    const ClVector3d y = crossProduct3d(z, x);
    ClMatrix m;
    m.loadIdentity();
    m._11 = x.x;
    m._12 = x.y;
    m._13 = x.z;
    m._21 = y.x;
    m._22 = y.y;
    m._23 = y.z;
    m._31 = z.x;
    m._32 = z.y;
    m._33 = z.z;
    m._41 = vPos.x;
    m._42 = vPos.y;
    m._43 = vPos.z;
    setMatrix(m);
}

// Only the change from calm to alerted cuts short the wait before the next walk. A repeat while
// alerted just renews the ten seconds, so a wait set by a new objective in the meantime is kept.
void ClCockroachObj::alert()
{
    if (!mbAlerted)
    {
        mObjectiveTimer = 0.0f;
    }
    mbAlerted = true;
    mAlertedTimer = scAlertTime;
}

// Only marks the state: updateAI plays the die animation later. Dropping the attack record is what
// stops further bites.
void ClCockroachObj::die()
{
    ClScript::handleEvent(mpObjHeader, "Dying");
    mbDying = true;
    mpAttackRecord = nullptr;
}

void ClCockroachObj::fadeOut()
{
    ClFadeService::startDeathFade(this, scFadeTime, 1.0f, 0.0f);
}

// The script hears of the death before the attributes are released.
void ClCockroachObj::death()
{
    ClScript::handleEvent(mpObjHeader, "Death");
    deactivate();
}

// Called after the actor has moved the object, so that the sector and visibility follow the new
// place.
void ClCockroachObj::refreshAttributes()
{
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityFromActor(mpRuvoActor, mLocation.mMatrix);
    }
    if (mpCollisionAttrib)
    {
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
    }
}

// The order matters: the AI picks the animation and heading, the actor then advances and moves its
// owner by them, and the attributes are refreshed from the resulting position.
void ClCockroachObj::tickAction(float deltaSec)
{
    updateAI(deltaSec);
    if (mpRuvoActor)
    {
        mpRuvoActor->tick(deltaSec);
        mpRuvoActor->updatePosition(deltaSec, ClActor::eMoveOwner);
    }
    refreshAttributes();
    mbActionTicked = true;
}

void ClCockroachObj::tickCollision(float deltaSec)
{
    updateMovementCollision(deltaSec);
    updateCharacterCollision(deltaSec);
}

void ClCockroachObj::tickBuild(float)
{
    if (mbActionTicked && mpRuvoActor)
    {
        mpRuvoActor->buildActor();
    }
}

void ClCockroachObj::draw(ClCamera& camera, int planeFlags)
{
    if (mbActionTicked && mpRuvoActor)
    {
        mpRuvoActor->draw(camera, mDrawLightMask, planeFlags);
    }
}

// Stores the mask that draw passes on to the actor.
void ClCockroachObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

void ClCockroachObj::updateAI(float deltaSec)
{
    const ClCharacterObj* const human = ClCharacterManager::getFirstHumanControlledCharacter();
    if (human && human->mpCollisionAttrib && mpCollisionAttrib)
    {
        const ClCollisionAttrib& theirs = *human->mpCollisionAttrib;
        const ClVector3d apart = theirs.mBoundingCenter - mpCollisionAttrib->mBoundingCenter;
        // Distance between the surfaces of the two bounding spheres: centres 10 apart with radii 2
        // and 1.5 leave a gap of 6.5. It is negative when they overlap, so with mfAlertRange at 0
        // only an overlap alerts.
        const float gap =
            std::sqrt(dotProduct3d(apart, apart)) - theirs.mBoundingRadius - mpCollisionAttrib->mBoundingRadius;
        if (gap < mfAlertRange)
        {
            alert();
        }
    }
    if (mbAlerted)
    {
        mAlertedTimer -= deltaSec;
        if (mAlertedTimer < 0.0f)
        {
            mbAlerted = false;
        }
    }
    // Being off the surface outranks dying, so a creature hit in mid-air idles until it has landed
    // and only then plays its die animation.
    if (!mbOnWall)
    {
        setAnim(COCKROACH_ANIM_IDLE, -1, 0, 1.0f, true);
    }
    else if (mbDying)
    {
        setAnim(COCKROACH_ANIM_DIE, -1, 0, 1.0f, false);
    }
    else if (mpObjectiveObj)
    {
        updateObjectiveAI(deltaSec);
    }
    else
    {
        setAnim(COCKROACH_ANIM_IDLE, -1, 0, 1.0f, true);
    }
}

// Waits out mObjectiveTimer first, then turns towards the objective along the surface on every
// tick. It changes only the heading and animation; the position is left to the actor's update in
// tickAction.
void ClCockroachObj::updateObjectiveAI(float deltaSec)
{
    if (mObjectiveTimer > 0.0f)
    {
        setAnim(COCKROACH_ANIM_IDLE, -1, 0, 1.0f, true);
        // An alerted creature waits a third as long: 6 seconds on the timer pass in 2.
        mObjectiveTimer -= mbAlerted ? 3.0f * deltaSec : deltaSec;
        return;
    }
    const ClVector3d& n = mWallNormal;
    const ClVector3d position = mLocation.mPosition;
    const ClVector3d objective = mpObjectiveObj->mLocation.mPosition;
    // Drops the objective onto the plane of the surface through the current position. With normal
    // (0, 0, 1), position (0, 0, 0) and objective (3, 4, 2) this gives (3, 4, 0), so height off
    // the surface counts neither for the heading nor for arrival.
    const ClVector3d projected = objective - n * dotProduct3d(n, objective - position);
    setAnim(mbAlerted ? COCKROACH_ANIM_RUN : COCKROACH_ANIM_WALK, -1, 1, 1.0f, true);
    // The forward row is set to point away from the objective, hence position minus projected.
    buildMatrix(position, position - projected, mLocation.mMatrix.getRow2());
    const ClVector3d left = projected - position;
    // One tick's travel is added to the radius so that a fast creature does not step over the
    // objective: at speed 6 and 0.05 seconds the reach is 1.8. The event repeats each tick within
    // reach until the script changes the objective.
    const float reach = scRadius + deltaSec * std::sqrt(dotProduct3d(mWorldVelocity, mWorldVelocity));
    if (dotProduct3d(left, left) < reach * reach)
    {
        ClScript::handleEvent(mpObjectiveObj->mpObjHeader, "Reached", 1, ClScriptParam(mpObjHeader));
    }
}

// Probes through the body along its own up axis, so floors, walls and ceilings are handled alike.
// A hit snaps the object to the surface and aligns it with the normal; a miss makes it fall along
// world z. Velocity is then derived from the actual displacement.
void ClCockroachObj::updateMovementCollision(float deltaSec)
{
    const ClVector3d up = mLocation.mMatrix.getRow2();
    const ClVector3d forward = mLocation.mMatrix.getRow1();
    ClCollisionArg arg;
    arg.setSegment(mLocation.mPosition + up * scProbe, mLocation.mPosition - up * scProbe);
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 1;
    ClWorld::isPointCollision(arg);
    if (arg.mIsCollision)
    {
        mbOnWall = true;
        mWallNormal = arg.mNormal;
        // The hit point lies at mDeltaRatio along the segment. Standing 0.2 above a floor at z 0,
        // the segment runs from 1.7 to -1.3, the ratio is about 0.567 and the object lands on z 0.
        buildMatrix(arg.mPosition + arg.mDelta * arg.mDeltaRatio, forward, arg.mNormal);
    }
    else
    {
        mbOnWall = false;
        // The fall starts from mLastPosition, so sideways movement made by the actor this tick is
        // discarded. Speed builds up through mWorldVelocity: with gravity 10 and ticks of 0.1
        // seconds, a fall from rest has vz -1, then -2.
        const float vz = mWorldVelocity.z - gGravity * deltaSec;
        const ClVector3d start = mLastPosition + ClVector3d(0.0f, 0.0f, scProbe);
        const ClVector3d fallen = mLastPosition + ClVector3d(0.0f, 0.0f, vz * deltaSec);
        // Starts from a fresh argument so that nothing of the failed probe carries over into the
        // fall query.
        arg = ClCollisionArg();
        arg.setSegment(start, fallen);
        arg.mExclusionFlagMask = 0;
        arg.mInclusionFlagMask = 1;
        ClWorld::isPointCollision(arg);
        // Landing aligns the object at once, but mbOnWall stays false until the next tick's probe
        // finds the surface.
        if (arg.mIsCollision)
        {
            buildMatrix(arg.mPosition + arg.mDelta * arg.mDeltaRatio, forward, arg.mNormal);
        }
        else
        {
            setPosition(fallen);
        }
    }
    // A zero-length tick keeps the old velocity instead of dividing by zero.
    if (deltaSec > 0.0f)
    {
        mWorldVelocity = (mLocation.mPosition - mLastPosition) * (1.0f / deltaSec);
    }
    mLastPosition = mLocation.mPosition;
    // Here arg holds whichever query ran last, the probe or the fall. The figure is tinted with
    // the colour of the triangle at the contact point; with no contact it keeps its previous tint.
    if (arg.mIsCollision && arg.mpCollisionTriangle && mpDrawAttrib)
    {
        ClVector3d colour(1.0f, 1.0f, 1.0f);
        arg.mpCollisionTriangle->modulationColor(arg.mPosition + arg.mDelta * arg.mDeltaRatio, colour,
                                                 arg.mSectorIndex);
        mpDrawAttrib->mState.setModulationColor(colour);
    }
}

// While the cooldown runs there is no search at all. Otherwise every script object found within
// the radius is bitten in the same pass, and a single bite is enough to start the 1.5 second
// cooldown.
void ClCockroachObj::updateCharacterCollision(float deltaSec)
{
    if (mLastStruckPlayerTimer > 0.0f)
    {
        mLastStruckPlayerTimer -= deltaSec;
        return;
    }
    if (!mpAttackRecord)
    {
        return;
    }
    ClSphereFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mRadius = scRadius;
    arg.mMask = 1;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    // The count is also bounded by the size of the result array, so the loop cannot read past it.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* const found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClScriptObj::msRTTI))
        {
            continue;
        }
        ClMsgStruckByCockroach bite;
        bite.mpAttacker = this;
        bite.mpAttackRecord = mpAttackRecord;
        found->handleMessage(&bite);
        mLastStruckPlayerTimer = scBiteCooldown;
    }
}

bool ClCockroachObj::handleMessage(const ClMsg* msg)
{
    switch (msg->mType)
    {
    case MSG_STRUCK_BY_PROJECTILE:
    {
        die();
        const auto& hit = *static_cast<const ClMsgStruckByProjectile*>(msg);
        if (hit.mpFirer && hit.mpFirer->isKindOf(&ClCharacterObj::msRTTI) && sVlNeedleCockroach.isHeld())
        {
            ClVoiceLogic::say(static_cast<const ClCharacterObj*>(hit.mpFirer), sVlNeedleCockroach.get());
        }
        return true;
    }
    // A near miss only alerts, measured from the projectile to the surface of the bounding sphere.
    case MSG_PROJECTILE_STRUCK_NEARBY:
    {
        const auto& near = *static_cast<const ClMsgProjectileStruckNearby*>(msg);
        if (mpCollisionAttrib && near.mpProjectile)
        {
            const ClVector3d apart = near.mpProjectile->mLocation.mPosition - mpCollisionAttrib->mBoundingCenter;
            if (std::sqrt(dotProduct3d(apart, apart)) - mpCollisionAttrib->mBoundingRadius < mfAlertRange)
            {
                alert();
            }
        }
        return true;
    }
    case MSG_TARGET:
    {
        const auto& target = *static_cast<const ClMsgTarget*>(msg);
        if (auto* const targetable = static_cast<ClTargetableAttrib*>(findAttribute(eAttribTargetable)))
        {
            if (target.mType == TARGET_ADD)
            {
                targetable->mTargetMeList.addToTargetMeList(target.mpObj);
            }
            else if (target.mType == TARGET_REMOVE)
            {
                targetable->mTargetMeList.removeFromTargetMeList(target.mpObj);
            }
        }
        return true;
    }
    case ClMsg::MSG_SERVICE:
        if (msg->mpName && std::strcmp(msg->mpName, "DeathFade") == 0)
        {
            death();
        }
        return true;
    case ClMsg::MSG_RUVO:
    {
        const auto& ruvo = *static_cast<const ClMsgRuvoClient*>(msg);
        switch (ruvo.mTrigType)
        {
        case IRuvoTriggerCallback::eEndOfAnimation:
            // The end is recognised by animation id, so the die entry needs an id of its own:
            // another animation sharing it would start the fade as well.
            if (ruvo.mAnimId == mAnimIds[COCKROACH_ANIM_DIE])
            {
                fadeOut();
            }
            return true;
        case IRuvoTriggerCallback::eAnimationTrigger:
            return handleAnimTrigger(ruvo.mpTriggerData, ruvo.mBoneIndex, ruvo.mAnimId);
        case IRuvoTriggerCallback::eSoundTrigger:
        {
            ClAudio::ClCueParameters params;
            params.mPosition = mLocation.mPosition;
            params.mBankID = ruvo.soundParams.mBankId;
            params.mCueID = ruvo.soundParams.mCueId;
            params.mIs3D = true;
            ClAudio::playCue(params);
            return true;
        }
        default:
            return true;
        }
    }
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

// Sorts out the two particle kinds and ignores the rest. The bone index is passed on for both
// kinds, and attach tells the helper which one it is.
bool ClCockroachObj::handleAnimTrigger(const ClAnimTriggerData* pTriggerData, int boneIndex, int)
{
    if (!pTriggerData)
    {
        return true;
    }
    const int kind = pTriggerData->mTriggerType.get();
    const bool loose = isKind(sTrigParticle, kind);
    const bool attach = isKind(sTrigParticleAttach, kind);
    if (!loose && !attach)
    {
        return true;
    }
    const auto* const p = reinterpret_cast<const ClParticleParams*>(pTriggerData->mpTriggerParams.get());
    // The size is checked before any field is read, since the parameters are raw bytes viewed as a
    // struct.
    if (!p || pTriggerData->mTriggerDataSize.get() < sizeof(ClParticleParams))
    {
        ClDevConsole::printf("ClCockroachObj: {yWARNING}: particle trigger without its %u parameter bytes: skipped\n",
                             unsigned(sizeof(ClParticleParams)));
        return true;
    }
    // Converts degrees to radians: 90 becomes about 1.5708.
    const ClVector3d rot = ClVector3d(p->mRotX.get(), p->mRotY.get(), p->mRotZ.get()) * 0.0174533f;
    QzStartNoteTrackParticle(*this, mpRuvoActor, p->mType.get(), rot, boneIndex, attach,
                             p->mUseRelativeVelocity.get() != 0);
    return true;
}

// Parameters are taken in the order in which the script passes them; a missing name becomes
// SYMBOL_NULL.
void ClCockroachObj::sauCockroachInit()
{
    const char* first = nullptr;
    const char* second = nullptr;
    ClScript::getParam(first);
    ClScript::getParam(second);
    initializeBySymbol(first ? QzMakeSymbol(first) : SYMBOL_NULL, second ? QzMakeSymbol(second) : SYMBOL_NULL);
}

void ClCockroachObj::sauSetAnimId()
{
    int type = 0;
    int id = 0;
    ClScript::getParam(type);
    ClScript::getParam(id);
    // Guards the write into mAnimIds: types 0 to 3 are accepted and 4 is refused.
    if (type < 0 || type >= NUM_COCKROACH_ANIMS)
    {
        ClDevConsole::printf("ClCockroachObj: {yWARNING}: animation type %d is not one of 0 to %d: ignored\n", type,
                             NUM_COCKROACH_ANIMS - 1);
        return;
    }
    mAnimIds[type] = id;
}

// A null objective makes updateAI fall back to idling. The wait is 5 to 10 seconds for a QzRandf
// between 0 and 1, so creatures given objectives together do not all set off at once.
void ClCockroachObj::sauSetObjective()
{
    ClScriptObj* objective = nullptr;
    ClScript::getParam(objective);
    mpObjectiveObj = objective;
    mObjectiveTimer = 5.0f + 5.0f * QzRandf();
}

void ClCockroachObj::sauSetAlertRange()
{
    ClScript::getParam(mfAlertRange);
}

// The strings are the names scripts call, so renaming one here breaks the scripts that use it. The
// table is static and outlives the call.
void ClCockroachObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClCockroachObj> scaMethods[] = {
        {"sauCockroachInit", &ClCockroachObj::sauCockroachInit}, {"sauSetPosition", &ClCockroachObj::sauSetPosition},
        {"sauSetRotation", &ClCockroachObj::sauSetRotation},     {"sauSetSector", &ClCockroachObj::sauSetSector},
        {"sauSetAnimId", &ClCockroachObj::sauSetAnimId},         {"sauSetObjective", &ClCockroachObj::sauSetObjective},
        {"sauSetAlertRange", &ClCockroachObj::sauSetAlertRange},
    };
    QzBindScriptMethods("ClCockroachObj", scaMethods);
}
