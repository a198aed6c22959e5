// The weapons' collision and trails, the weapon at a bone, attached
// particles and projectiles, impact particles and the held projectile's frame.
// Leans on Weapons for the slots and on Blows for what a hit sends.
#include <algorithm>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/GameObjs/Character/ClKillAttachedParticlesVisitor.h"
#include "Tarvo/GameObjs/Character/ClKillAttachedProjectilesVisitor.h"
#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"
#include "Tarvo/GameObjs/Character/ClWeaponDetectionVisitor.h"
#include "Tarvo/GameObjs/Character/ClWeaponTrailVisitor.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

namespace
{
// Axes along the direction (y), level to the side (x = y cross up) and up
// (z = x cross y), all of unit length; no translation.
ClMatrix uprightFrame(const ClVector3d& direction)
{
    ClVector3d y = direction;
    normalize3d(y);
    // For direction (0, 3, 4), y is (0, 0.6, 0.8), x comes out as (0.6, 0, 0) and is scaled to (1,
    // 0, 0), and z is (0, -0.8, 0.6). The third component of x is zero for every direction, which
    // keeps the side axis level.
    ClVector3d x = crossProduct3d(y, ClVector3d(0.0f, 0.0f, 1.0f));
    normalize3d(x);
    ClVector3d z = crossProduct3d(x, y);
    normalize3d(z);
    ClMatrix frame;
    frame.loadIdentity();
    frame.setAxes(x, y, z);
    return frame;
}
} // namespace

// The null test sits in the loop condition so that a null weapon gives -1 instead of matching an
// empty slot.
int ClCharacterObj::getWeaponSlot(const ClWeaponObj* weapon) const
{
    for (int i = 0; weapon && i < scWeaponCount; ++i)
    {
        if (mpWeapon[i] == weapon)
        {
            return i;
        }
    }
    return -1;
}

// Ends the character's own collision first, then that of each weapon in a slot, whether or not the
// weapon is in use.
void ClCharacterObj::stopAllWeaponCollision()
{
    stopWeaponCollision();
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponCollision();
        }
    }
}

// Only the weapons get the pending form of the stop; the character's own collision is ended by the
// same call as in stopAllWeaponCollision.
void ClCharacterObj::stopAllWeaponCollisionPending()
{
    stopWeaponCollision();
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponCollisionPending();
        }
    }
}

// Trails belong to the weapons alone, so there is no call for the character itself as there is for
// collision.
void ClCharacterObj::stopAllWeaponTrails()
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponTrail();
        }
    }
}

void ClCharacterObj::stopAllWeaponTrailsPending()
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponTrailPending();
        }
    }
}

// Sweeps points on the line between the two extents from their place under prevMatrix to their
// place under matrix, and tests each path against the figure's boxes. Returns the index of the
// struck box, or -1 without a figure or a hit; collisionPoint is written only on a hit.
int ClCharacterObj::sampleWeaponCollision(const ClMatrix& matrix, const ClMatrix& prevMatrix,
                                          const ClVector3d& minExtent, const ClVector3d& maxExtent, int numSamples,
                                          ClVector3d& collisionPoint) const
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return -1;
    }
    // A count below 2 would divide by zero; hits past the tenth are not kept.
    constexpr int scMaxHits = 10;
    const int samples = std::max(numSamples, 2);
    ClVector3d hitPoints[scMaxHits];
    int hitBoxes[scMaxHits];
    int hits = 0;
    for (int i = 0; i < samples && hits < scMaxHits; ++i)
    {
        // The samples run from maxExtent to minExtent with both ends included: five samples give t
        // = 0, 0.25, 0.5, 0.75 and 1.
        const float t = float(i) / float(samples - 1);
        const ClVector3d point = maxExtent * (1.0f - t) + minExtent * t;
        const ClVector3d now = matrix.transform4x3(point);
        const ClVector3d before = prevMatrix.transform4x3(point);
        const ClVector3d delta = now - before;
        // A point that moved less than 0.01 has no useful path to test, so a weapon at rest hits
        // nothing.
        if (delta.magnitude3d() < 0.01f)
        {
            continue;
        }
        ClVector3d normal(0.0f, 0.0f, 0.0f);
        float ratio = 1.0f;
        float radius = 0.0f;
        const int box = actor->handleOBBCollision(before, delta, normal, ratio, radius);
        if (box != -1)
        {
            // The ratio is the part of the path covered at contact: 0.25 on a path of 4 puts the
            // point 1 from its start.
            hitPoints[hits] = before + delta * ratio;
            hitBoxes[hits] = box;
            ++hits;
        }
    }
    if (hits == 0)
    {
        return -1;
    }
    // The middle hit in sample order stands for the whole contact: index 1 of three hits, index 2
    // of four. Point and box come from the same index and so belong together.
    collisionPoint = hitPoints[hits / 2];
    return hitBoxes[hits / 2];
}

// Reaches the weapons by sending a visitor through the transform graph, not by the slots, so the
// transforms must exist first; without them the call does nothing.
void ClCharacterObj::visitWeaponsAtBone(bool collision, bool start, int bone)
{
    if (!createTransforms() || !mpTransformNode)
    {
        return;
    }
    if (collision)
    {
        ClWeaponCollisionVisitor visitor(start, bone);
        mpTransformNode->accept(&visitor);
    }
    else
    {
        ClWeaponTrailVisitor visitor(start, bone);
        mpTransformNode->accept(&visitor);
    }
}

// The result 0 covers several cases: no weapon found at the bone, a weapon without a record, or a
// slot out of range.
int ClCharacterObj::getAttackTypeFromWeaponAtBone(int boneIndex, int weaponAttackSlot)
{
    // Only a weapon in use at the bone gives its attacks; one put away does not.
    ClWeaponDetectionVisitor visitor(boneIndex);
    if (createTransforms() && mpTransformNode)
    {
        mpTransformNode->accept(&visitor);
    }
    const ClWeaponObj* const weapon = visitor.mHeldWeaponOnBone;
    const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
    // A slot from animation data outside the six gives attack type 0.
    if (!record || weaponAttackSlot < 0 || weaponAttackSlot >= ClWeaponRecord::scAttackSlots)
    {
        return 0;
    }
    return record->mWeaponAttackSlots[weaponAttackSlot];
}

// With several active weapons the one in the lowest slot is returned.
ClWeaponObj* ClCharacterObj::getActiveWeapon()
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon && weapon->isActive())
        {
            return weapon;
        }
    }
    return nullptr;
}

// Weapons store a bone id while the caller passes a bone index, so each id is turned into an index
// through the figure first. The weapon's state is not asked for, unlike in
// getAttackTypeFromWeaponAtBone.
ClWeaponObj* ClCharacterObj::getWeaponObjAttachedToBone(int boneIndex) const
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return nullptr;
    }
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon && actor->getBoneIndex(weapon->getBoneId(), 0) == boneIndex)
        {
            return weapon;
        }
    }
    return nullptr;
}

// The visitor type decides what is removed; the text only fills the warning. The two methods below
// are its users here.
template <typename Visitor> void ClCharacterObj::killAttached(const char* what)
{
    if (!createTransforms())
    {
        return;
    }
    // The search starts at the parent of the character's leaf when there is one, and otherwise at
    // the character's own node.
    ClTransformNode* const above =
        mpTransformLeaf && mpTransformLeaf->mpParent ? mpTransformLeaf->mpParent : mpTransformNode;
    if (!above)
    {
        return;
    }
    if (QzKillAttached<Visitor>(above))
    {
        return;
    }
    // A failed detach is only reported; the caller gets no result and carries on.
    ClDevConsole::printf("ClCharacterObj: {yWARNING}: %s: an attached %s would not detach\n",
                         mpObjName ? mpObjName : "", what);
}

void ClCharacterObj::killAttachedParticles()
{
    killAttached<ClKillAttachedParticlesVisitor>("particle");
}

void ClCharacterObj::killAttachedProjectiles()
{
    killAttached<ClKillAttachedProjectilesVisitor>("projectile");
}

// Clearing the entries and the count together lets addHeldProjectile fill the list again from
// index 0. Entries below the count are never null, so they are used without a test.
void ClCharacterObj::destroyProjectiles()
{
    for (int i = 0; i < mNumHeldProjectiles; ++i)
    {
        mapHeldProjectiles[i]->destroy();
        mapHeldProjectiles[i] = nullptr;
    }
    mNumHeldProjectiles = 0;
}

// Needs a figure, a box with a matrix and a particle id other than 0; otherwise nothing is made.
// The effect starts at the translation of the box matrix, with its y axis along collisionDelta.
void ClCharacterObj::emitImpactPfx(int iParticleId, int iObbIndex, const ClVector3d& collisionDelta)
{
    ClRuvoActor* const actor = getRuvoActor();
    const ClMatrix* const box = actor && iObbIndex >= 0 ? actor->getOBBToWorldMatrix(iObbIndex) : nullptr;
    if (iObbIndex == -1 || iParticleId == 0 || !box)
    {
        return;
    }
    ClMatrix orient = uprightFrame(collisionDelta);
    const unsigned int handle = ClParticleManager::generateParticle(
        iParticleId, ClVector3d(box->_41, box->_42, box->_43), orient.getEulerAngles(), mSectorIndex, -1.0f, false);
    ClParticleObj* const particle = ClParticleManager::getParticleObject(handle);
    const ClMatrix* const toBox = actor->getWorldToOBBMatrix(iObbIndex);
    const int bone = actor->getBoneIndexByOBBIndex(iObbIndex);
    // The particle has already been generated here, so leaving early means it plays where it was
    // made and is not attached.
    if (!particle || !toBox || bone < 0)
    {
        return;
    }
    // It follows the struck body part.
    orient.multMatrix3x3(*toBox);
    // The frame was built in world axes and has just been multiplied by the world-to-box rotation,
    // because it is about to serve as a local matrix. The transforms are created first so that
    // there is a node to receive it.
    particle->createTransforms();
    particle->attachToBone(this, static_cast<unsigned int>(bone));
    if (particle->mpTransformNode)
    {
        particle->mpTransformNode->setLocalSpaceMatrix(orient);
    }
}

// Uses the character's own position and rotation, so it needs neither a figure nor a box.
void ClCharacterObj::emitImpactPfxNoAttach(int iParticleId)
{
    if (iParticleId != 0)
    {
        ClParticleManager::generateParticle(iParticleId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f,
                                            false);
    }
}

// Does nothing without a current attack record. Otherwise it gathers the objects in a short sphere
// sweep ahead of the character and sends each owner the record's direct and splash damage.
void ClCharacterObj::tickWeaponCollision(float)
{
    const ClAttackRecord* const record = mpAttackRecord;
    if (!record)
    {
        return;
    }
    const float radius = mpEnemyRecord ? mpEnemyRecord->mSeparationCollisionRadiusXY : 0.0f;
    // Forward is the negated second row of the character's matrix; getHeldProjectileMatrix uses
    // the same convention when it has no target.
    const ClVector3d forward(-mLocation.mMatrix._21, -mLocation.mMatrix._22, -mLocation.mMatrix._23);
    const ClVector3d start =
        mLocation.mPosition + ClVector3d(0.0f, 0.0f, mpEnemyRecord ? mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f);
    ClCollisionIntersectionArg arg;
    // The centre travels half a radius and the sphere adds a full one: with radius 2 the sweep
    // reaches 3 ahead of the start.
    arg.setSegment(start, start + forward * (0.5f * radius));
    arg.mRadius = radius;
    arg.mRadiusXY = radius;
    arg.mRadiusZ = radius;
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = 0x50F;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mCollObjCount = 0;
    ClCollisionManager::smManager.isSphereIntersectionObject(arg);
    // The count is capped at the array size so that a larger reported number cannot lead the loop
    // past the end.
    const int count = std::min(arg.mCollObjCount, int(ClCollisionIntersectionArg::scMaxCollObjs));
    for (int i = 0; i < count; ++i)
    {
        ClAttributeObj* const owner = arg.mapCollObj[i] ? arg.mapCollObj[i]->mpOwner : nullptr;
        if (!owner)
        {
            continue;
        }
        const int behind = behindBit(owner);
        // Direct and splash damage are tested separately, so a record with both sends both to the
        // same owner, and a zero amount sends nothing. Both carry the same mask with the behind
        // bit added.
        if (record->mDamage != 0)
        {
            ClMsgStruckByShoulderCharge charge;
            charge.mpAttacker = this;
            charge.mFactionId = getFactionID();
            charge.mDamage = record->mDamage;
            charge.mpAttackRecord = record;
            charge.mAttackMask = static_cast<int>(record->mAttackMask) | behind;
            owner->handleMessage(&charge);
        }
        if (record->mAOEDamage != 0)
        {
            sendSplash(owner, *record, record->mAOEDamage, static_cast<int>(record->mAttackMask) | behind);
        }
    }
}

// Builds a launch frame whose y axis points at the target, or straight ahead without one. The
// start must be settled first, since the aim is measured from it.
ClMatrix ClCharacterObj::getHeldProjectileMatrix(int boneIndex)
{
    ClVector3d start = mLocation.mPosition;
    if (ClRuvoActor* const actor = getRuvoActor())
    {
        if (const ClMatrix* const bone = actor->getBoneToModelMatrix(boneIndex))
        {
            // The bone matrix leads only to model space, so the character's matrix is applied to
            // reach the world. Without a figure or bone the character's position stands in.
            start = mLocation.mMatrix.transform4x3(bone->getTranslation());
        }
    }
    ClAttributeObj* const target = getTarget();
    ClMatrix launch = uprightFrame(target ? ClActionUtils::getProjectileTarget(target) - start
                                          : mLocation.mMatrix.getRow1() * -1.0f);
    launch._41 = start.x;
    launch._42 = start.y;
    launch._43 = start.z;
    // Moves the start 2 along the frame's y axis, the launch direction. It has to follow the three
    // assignments above, which would otherwise overwrite the shift.
    launch.translateLocal(0.0f, 2.0f, 0.0f);
    return launch;
}
