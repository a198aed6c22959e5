/*
 * Sweeps a sphere from a start point near the subject to the camera position the stack has
 * produced, and on a hit moves the camera back along that line. It therefore needs the matrices of
 * the components ticked before it. In first-person mode the subject's own volume can count as a
 * hit too, and the subject is made invisible when the camera ends up inside an object.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_WorldCollision.h"

#include <algorithm>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
void setRadii(ClCollisionArg& arg, float radius)
{
    arg.mRadius = radius;
    arg.mRadiusXY = radius;
    arg.mRadiusZ = radius;
}

void setSubjectAlpha(ClCharacterObj* character, float alpha)
{
    if (ClDrawAttrib* draw = character ? static_cast<ClDrawAttrib*>(character->findAttribute(eAttribDraw)) : nullptr)
    {
        draw->mState.setAlpha(alpha);
    }
}
} // namespace

void ClCamComponent_WorldCollision::buildFromRecord(const ClCameraRecord* record)
{
    setSweptSphereRadius(record->mWorldCollisionData.mSweptSphereRadius);
    mbAllowFirstPerson = record->mWorldCollisionData.mResolveToFirstPerson;
}

void ClCamComponent_WorldCollision::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    ClMatrix full = out.worldMatrix;
    full.multMatrixLocal(out.mCameraLocalMatrix);
    // The position tested is the final one, with the local matrix applied on top of the world
    // matrix.
    const ClVector3d wanted(full._41, full._42, full._43);
    ClCharacterObj* character = mpCameraSubject && mpCameraSubject->isKindOf(&ClCharacterObj::msRTTI)
                                    ? static_cast<ClCharacterObj*>(mpCameraSubject)
                                    : nullptr;
    ClVector3d start;
    if (character)
    {
        const ClMatrix head = character->getHeadTarget();
        start = ClVector3d(head._41, head._42, head._43);
    }
    else if (mpCameraSubject)
    {
        start = mpCameraSubject->mLocation.mPosition;
    }
    else if (out.usingLookAtPoint)
    {
        start = out.lookAtPoint;
    }
    else
    {
        // With no subject and no look-at point, the sweep covers just a hundredth of the second
        // matrix row, which tests little more than the camera's own place.
        start = wanted + ClVector3d(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23) * 0.01f;
    }
    if (mRadius <= 0.0f)
    {
        return;
    }
    ClCollisionArg arg;
    arg.setSegment(start, wanted);
    // The sphere is never smaller than the near plane distance: a radius of 0.2 with a near plane
    // of 0.5 sweeps 0.5.
    setRadii(arg, std::max(mRadius, out.nearPlane));
    arg.mObjectExclusionMask = mbAllowFirstPerson ? 0u : 7u;
    arg.mExclusionFlagMask = 2;
    if (mpCameraSubject)
    {
        arg.mSectorIndex = mpCameraSubject->mSectorIndex;
    }
    // The sweep writes its result into its argument, so arg is kept unchanged for a possible
    // second sweep.
    ClCollisionArg sweep = arg;
    bool counts = ClCollisionManager::smManager.isSweptEllipsoidCollisionAll(sweep);
    if (counts && mbAllowFirstPerson)
    {
        if (sweep.mpCollAttrib && !sweep.mpCollisionTriangle)
        {
            // Only the subject's own volume pulls the camera in.
            counts = sweep.mpCollAttrib->mpOwner == mpCameraSubject;
        }
        else
        {
            // The hit was not an object's volume, so the sweep is repeated with mask 7 excluded,
            // and that result decides.
            sweep = arg;
            sweep.mObjectExclusionMask = 7;
            counts = ClCollisionManager::smManager.isSweptEllipsoidCollisionAll(sweep);
        }
    }
    if (!counts)
    {
        if (mbAllowFirstPerson)
        {
            setSubjectAlpha(character, 1.0f);
        }
        return;
    }
    // The share of the way travelled before the hit: with the wanted position 10 from the start, a
    // ratio of 0.4 leaves the camera 4 away.
    const float ratio = std::clamp(sweep.mDeltaRatio, 0.0f, 1.0f);
    const ClVector3d pulled = start + (wanted - start) * ratio;
    const ClVector3d before(out.worldMatrix._41, out.worldMatrix._42, out.worldMatrix._43);
    out.worldMatrix._41 = pulled.x;
    out.worldMatrix._42 = pulled.y;
    out.worldMatrix._43 = pulled.z;
    out.hasCollided = true;
    if (!mbAllowFirstPerson)
    {
        return;
    }
    out.mCameraLocalMatrix.loadIdentity();
    const ClVector3d toPulled = pulled - start;
    const ClVector3d toBefore = before - start;
    // Squared lengths are enough to compare. The test for being inside an object is needed only if
    // the camera really moved closer to the start.
    if (dotProduct3d(toPulled, toPulled) < dotProduct3d(toBefore, toBefore))
    {
        ClCollisionArg inside;
        // Both ends are the same point, so this tests a resting sphere slightly larger than the
        // near plane distance.
        inside.setSegment(pulled, pulled);
        setRadii(inside, out.nearPlane + ClCameraUtils::mCameraEpsilon);
        inside.mObjectInclusionMask = 7;
        inside.mObjectExclusionMask = 0;
        inside.mExclusionFlagMask = 0;
        inside.mInclusionFlagMask = 0;
        ClCollisionManager::smManager.isSpherePenetratingAll(inside);
        if (inside.mIsCollision)
        {
            // Hides the subject so that its inside isn't drawn across the view. A tick without a
            // counted hit sets the alpha back to 1.
            setSubjectAlpha(character, 0.0f);
        }
    }
}
