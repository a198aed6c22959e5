// What the projectile does when it meets something: the collision queries,
// strikes on objects and the area around them, deflections, breaking into
// pieces and blowing up. Leans on ClProjectileObjFlight.cpp for the deflected
// velocity.
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

namespace
{
// Seconds the pieces of a broken missile live on.
constexpr float scPiecesTime = 5.0f;
// onDeflect() takes no surface, so a deflection cue is played with this one material whatever was
// hit.
constexpr int scDeflectMaterial = 3;

// The surface types for which strike() tries the record's water particle first.
bool isWaterSurface(int surface)
{
    return surface == 6 || surface == 15 || surface == 16;
}

// A one-shot 3D cue at `position`; nothing unless bank and cue both name one.
void playCueAt(const ClVector3d& position, int material, int bank, int cue)
{
    if (bank <= 0 || cue <= 0)
    {
        return;
    }
    ClAudio::ClCueParameters params;
    params.mPosition = position;
    params.mMaterial = material;
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = true;
    ClAudio::playCue(params);
}
} // namespace

// Splits the missile into one piece per sub-object, up to scMaxSubobjs. With fewer than two
// sub-objects nothing happens and mState keeps its value.
void ClProjectileObj::goToPieces()
{
    if (mNumSubobjs < 2)
    {
        return;
    }
    const ClProp* const prop = mMissileBody.mpDrawData;
    const int count = mNumSubobjs < scMaxSubobjs ? mNumSubobjs : scMaxSubobjs;
    for (int i = 0; prop && i < count; ++i)
    {
        ClPropPiece* const piece = ClPropPieceManager::allocatePropPiece();
        if (!piece)
        {
            // Running out of pieces ends the split early but is no failure: the pieces made so far
            // stay in mPieceList and the state still becomes STATE_EXPLODED.
            break;
        }
        mPieceList.addAtTail(piece);
        ClVector3d offset;
        ClVector3d extents;
        float radius = 0.0f;
        const ClProp::ClObject* const object = prop->getSubObject(i);
        // A sub-object the prop lacks still yields a piece, with radius 0.
        if (object)
        {
            object->getExtentInfo(offset, extents, radius);
        }
        piece->initialize(offset, extents, radius, maSubobjMatrices[i]);
    }
    mState = STATE_EXPLODED;
}

// Breaks the missile up, then kicks each piece that has a body roughly along `dir`. The impulse
// acts on the side of the piece that faces a point 5 units below the missile, not on its middle,
// so pieces can spin as well as fly.
void ClProjectileObj::blowUp(const ClVector3d& dir)
{
    goToPieces();
    const ClVector3d centre = mLocation.mPosition - ClVector3d(0.0f, 0.0f, 5.0f);
    for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext)
    {
        auto* const piece = static_cast<ClPropPiece*>(e);
        if (!piece->mpBody)
        {
            continue;
        }
        const ClVector3d p = piece->mpBody->getPosition() - piece->mLocalOffset;
        // The same three random factors skew both the contact point and the push direction, axis
        // by axis, so pieces given one `dir` still scatter.
        const float r1 = ClMathUtil::randf();
        const float r2 = ClMathUtil::randf();
        const float r3 = ClMathUtil::randf();
        const ClVector3d toCentre = centre - p;
        const ClVector3d v = unitOf({toCentre.x * r3, toCentre.y * r2, toCentre.z * r1});
        const ClVector3d point = p + v * piece->mRadius;
        const ClVector3d d = unitOf({dir.x * r3, dir.y * r2, dir.z * r1});
        const float strength = mpProjectileRecord->mExplosionScale * (1.0f + ClMathUtil::randf());
        piece->mpBody->applyImpulse(d * strength, point);
    }
}

void ClProjectileObj::onDeflect() const
{
    playCueAt(mLocation.mPosition, scDeflectMaterial, mpProjectileRecord->mDeflectBankID,
              mpProjectileRecord->mDeflectCueID);
}

// Replaces this projectile by a new one fired by the deflecting character, handing this one's
// firer to fireProjectile(). A type of 0, or one without a record, reuses the current record; the
// missile asset is kept in either case. This projectile is finished whatever fireProjectile()
// returns, so callers must go on with the returned pointer.
ClProjectileObj* ClProjectileObj::switchTargetOnDeflect(ClCharacterObj* pDeflectingChar, const ClMatrix& startMat,
                                                        int projectileType)
{
    const ClProjectileRecord* record =
        projectileType != 0 ? ClProjectileDB::instance().getRecordFromType(projectileType) : nullptr;
    if (!record)
    {
        record = mpProjectileRecord;
    }
    ClProjectileObj* const sent =
        ClProjectileManager::fireProjectile(pDeflectingChar, startMat, getFirer(), record, mpMissileAsset, 1.0f,
                                            -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
    onDeflect();
    setDone();
    return sent;
}

// Leaves the projectile attached to a bone of the struck object. The attachment comes first,
// because the relative matrix only makes sense once the node hangs from that bone.
void ClProjectileObj::strike(ClAttributeObj* pStruckObj, int bone, const ClMatrix& relativeMatrix)
{
    attachToBone(pStruckObj, static_cast<unsigned int>(bone));
    // The object's own node carries the pose relative to the bone.
    if (mpTransformNode)
    {
        mpTransformNode->setLocalSpaceMatrix(relativeMatrix);
    }
    strike(pStruckObj, 2);
    // Must follow strike(), which picks a state of its own: hitting a ClPropObj may set
    // STATE_DONE, for instance. Setting the state and mDone here keeps the attached missile alive.
    mState = STATE_ATTACHED;
    mDone = false;
    endParticle(true);
}

// Gives 0x400 when the projectile is behind the object's facing, else 0. Facing is (sin h, -cos
// h), and height is ignored. With heading 0 and the object at the origin, a projectile at (0, 5)
// gives -5 and so 0x400, while one at (0, -5) gives 5 and so 0. Exactly abreast counts as not
// behind.
int ClProjectileObj::behindBit(const ClAttributeObj* object) const
{
    const float h = object->mLocation.getRotation().z;
    const ClVector3d& from = object->mLocation.mPosition;
    const ClVector3d& to = mLocation.mPosition;
    const float dot = std::sin(h) * (to.x - from.x) - std::cos(h) * (to.y - from.y);
    return dot < 0.0f ? 0x400 : 0;
}

// Sets what the point, head and tail queries have in common; only the segment and the inclusion
// mask differ between callers. The radius is not set here, so a caller that needs one must add it.
void ClProjectileObj::fillHitQuery(ClCollisionArg& arg, const ClVector3d& from, const ClVector3d& to,
                                   uint32_t mask) const
{
    arg.setSegment(from, to);
    arg.mpSelfCollObj = mapDontCollideWith[0];
    arg.mpOtherCollObj = mapDontCollideWith[1];
    arg.mObjectInclusionMask = mask;
    arg.mObjectExclusionMask = 0x100000;
    arg.mExclusionFlagMask = 4;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
}

// Sweeps from `from` to `to` and passes a hit on to the virtual handleCollision(). True means that
// something was met, not that it was damaged: the hit may still end in a deflection.
bool ClProjectileObj::checkPointCollision(float dt, const ClVector3d& from, const ClVector3d& to, bool sphere,
                                          float radius)
{
    if (!mpProjectileRecord->mDoCollision)
    {
        return false;
    }
    ClCollisionArg arg;
    fillHitQuery(arg, from, to, static_cast<uint32_t>(mCollisionMask));
    arg.mRadius = radius;
    arg.mRadiusSquared = radius * radius;
    if (sphere)
    {
        ClCollisionManager::smManager.isSpherePenetratingAll(arg);
    }
    else
    {
        ClCollisionManager::smManager.isPointCollisionAll(arg);
    }
    if (!arg.mIsCollision)
    {
        return false;
    }
    // Stored before handleCollision(), since strike() puts the impact particle at mImpactPosition.
    // A start x of 0, a delta of 10 and a ratio of 0.25 give x = 2.5.
    mImpactPosition = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    mbImpactPositionValid = true;
    handleCollision(dt, arg);
    return true;
}

// The base class ignores hits; a subclass such as ClShaftProjectile overrides this and forwards to
// handlePointCollision().
void ClProjectileObj::handleCollision(float, ClCollisionArg&)
{
}

// Sorts a hit into two cases. An object gets a message and decides by its answer whether the
// projectile glances off; plain geometry is struck or deflects according to the record. strike()
// is not called here for objects.
void ClProjectileObj::handlePointCollision(ClCollisionArg& arg, bool withRadius)
{
    if (arg.mpCollAttrib)
    {
        ClAttributeObj* const owner = arg.mpCollAttrib->mpOwner;
        if (!owner)
        {
            return;
        }
        ClMsgStruckByProjectile msg;
        msg.mpFirer = getFirer();
        msg.mpProjectile = this;
        msg.mFactionId = mFactionId;
        // Adding 0.5 before the cast rounds to the nearest whole number: damage 10 with modifier
        // 1.25 is 12.5, sent as 13.
        msg.mDamage = static_cast<int>(float(mpAttackRecord->mDamage) * mDamageModifier + 0.5f);
        msg.mpAttackRecord = mpAttackRecord;
        msg.mAttackMask = static_cast<int>(mpAttackRecord->mAttackMask) | behindBit(owner);
        msg.mPos = mLocation.mPosition;
        msg.mLastPos = arg.mPosition;
        msg.mCollisionNormal = arg.mNormal;
        msg.mCollisionDeltaRatio = arg.mDeltaRatio;
        msg.mRadius = withRadius ? arg.mRadius : 0.0f;
        msg.mSkipObbTest = mpProjectileRecord->mbSkipOBBTest;
        // A zero answer means the object did not take the hit, so the projectile glances off it.
        if (!owner->handleMessage(&msg))
        {
            deflect(arg.mNormal, arg.mDeltaRatio);
        }
        return;
    }
    if (!mpProjectileRecord->mbDoneOnGeoImpact)
    {
        deflect(arg.mNormal, arg.mDeltaRatio);
        return;
    }
    const ClCollisionTriangle* const triangle = arg.mpCollisionTriangle;
    strike(nullptr, triangle ? triangle->mSurfaceType : 2);
    // Sticking needs a real triangle with its lowest flag bit set. A hit without a triangle is
    // struck as surface 2 and goes no further.
    if (mpProjectileRecord->mbStickOnStrike && triangle && (triangle->mCollisionFlags & 1u))
    {
        // Back along its Y axis by its length from the impact point.
        const ClVector3d impact = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
        const ClMatrix& m = mLocation.mMatrix;
        const float length = getLength();
        ClMatrix at = m;
        at._41 = impact.x - m._21 * length;
        at._42 = impact.y - m._22 * length;
        at._43 = impact.z - m._23 * length;
        setMatrix(at);
        stick();
    }
}

// Carries out an impact: splash damage, particle, sound and decal, then the next state, and last
// the notice to nearby objects. A null pStruckObj means that geometry was hit.
void ClProjectileObj::strike(ClAttributeObj* pStruckObj, int collisionSurfaceType)
{
    const ClAttackRecord& attack = *mpAttackRecord;
    strike_HandleAOE(pStruckObj, static_cast<int>(attack.mAOEAttackMask), attack.mAOERadius, float(attack.mAOEDamage),
                     static_cast<int>(attack.mAOEMetaAttackMask));
    // The second splash has its own mask, radius and damage but shares the first one's meta mask.
    if (attack.mAOEDamage_2 != 0)
    {
        strike_HandleAOE(pStruckObj, static_cast<int>(attack.mAOEAttackMask_2), attack.mAOERadius_2,
                         float(attack.mAOEDamage_2), static_cast<int>(attack.mAOEMetaAttackMask));
    }
    const ClProjectileRecord& record = *mpProjectileRecord;
    int particle = isWaterSurface(collisionSurfaceType) ? record.mWaterImpactParticleID : -1;
    // A water surface whose record has no water particle (-1) falls back to the ordinary one. If
    // that is -1 too, no particle is made.
    if (particle == -1)
    {
        particle = record.mImpactParticleID;
    }
    if (particle != -1)
    {
        ClParticleManager::generateParticle(particle, mImpactPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
    }
    playCueAt(mLocation.mPosition, QzGetAudioGroundMaterial(collisionSurfaceType), record.mImpactBankID,
              record.mImpactCueID);
    if (mpDecalAsset)
    {
        ClVector3d at = mLocation.mPosition;
        ClDecal::addDecal(&at, mDecalSize, mDecalLiveTime, mpDecalAsset, mDecalFadeTime);
    }
    // The order of the branches matters: breaking into pieces wins over the secondary stage, which
    // is for geometry hits only, and both win over simply being done. An object that is no
    // ClPropObj, hit without mbDoneOnImpact, leaves the state as it was.
    if (hasPieces())
    {
        endParticle(true);
        blowUp(getVelocity());
        // goToPieces() has set STATE_EXPLODED by now; the projectile stays for this time so that
        // its pieces can be seen.
        setTimeLeft(scPiecesTime);
    }
    else if (!pStruckObj && record.mHasSecondary)
    {
        endParticle(true);
        mState = STATE_SECONDARY_DELAY;
        mTimer = record.mSecondaryDelay;
        if (record.mSecondaryDelayParticleId != 0)
        {
            mParticleHandle = static_cast<int>(startParticle(record.mSecondaryDelayParticleId));
        }
    }
    else if (pStruckObj)
    {
        if (record.mbDoneOnImpact || pStruckObj->isKindOf(&ClPropObj::msRTTI))
        {
            mState = STATE_DONE;
        }
    }
    else if (record.mbDoneOnGeoImpact)
    {
        mState = STATE_DONE;
    }
    // Comes after the state change, so receivers that look at the projectile see its new state. A
    // distance of 0 turns the notice off.
    if (record.mStrikeNotifyDistance > 0.0f)
    {
        ClSphereFindArg arg;
        arg.mPosition = mLocation.mPosition;
        arg.mRadius = record.mStrikeNotifyDistance;
        arg.mMask = 7;
        ClCollisionManager::smManager.findObjectsSphere(arg);
        for (int i = 0; i < arg.mNumObjects; ++i)
        {
            ClMsgProjectileStruckNearby msg;
            msg.mpProjectile = this;
            arg.mapObjects[i]->handleMessage(&msg);
        }
    }
}

// Sends splash damage to the objects found in a cylinder as high as its radius. The struck object
// is not singled out, so it can take splash on top of its direct hit. Damage does not fall off
// with distance.
void ClProjectileObj::strike_HandleAOE(ClAttributeObj*, int attackMask, float radius, float damage,
                                       int metaAttackMask)
{
    // Lets strike() make its first call without testing the damage; with none, no query is run.
    if (damage <= 0.0f)
    {
        return;
    }
    ClCylinderFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mRadius = radius;
    arg.mHeight = radius;
    arg.mMask = static_cast<uint32_t>(mCollisionMask);
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    for (int i = 0; i < arg.mNumObjects; ++i)
    {
        ClAttributeObj* const object = arg.mapObjects[i];
        ClMsgStruckBySplashDamage msg;
        msg.mpAttacker = getFirer();
        msg.mpImplement = this;
        msg.mFactionId = mFactionId;
        msg.mDamage = static_cast<int>(damage * mDamageModifier + 0.5f);
        msg.mpAttackRecord = mpAttackRecord;
        // Worked out per object, since one blast can lie behind one object and in front of
        // another.
        msg.mAttackMask = attackMask | behindBit(object);
        msg.mMetaAttackMask = metaAttackMask;
        object->handleMessage(&msg);
    }
}

// Acts only while attached, so a call in another state changes nothing. The node is released
// before the projectile is marked done.
void ClProjectileObj::detach()
{
    if (mState == STATE_ATTACHED)
    {
        attachToNode(nullptr);
        mState = STATE_DONE;
    }
}

// Handles the breakup, the sound and the flag, but does not turn the projectile's own velocity;
// ClShaftProjectile::deflect() adds that.
void ClProjectileObj::deflect(const ClVector3d& collisionNormal, float)
{
    if (hasPieces())
    {
        ClVector3d reflected;
        calculateDeflectedVelocity(getVelocity(), collisionNormal, reflected);
        blowUp(reflected);
        // Counted from the present age: a missile that breaks 2 seconds into its life may last
        // until 7.
        mMaxLifeTime = mTotalTimeElapsed + scPiecesTime;
    }
    onDeflect();
    mbHasDeflected = true;
}
