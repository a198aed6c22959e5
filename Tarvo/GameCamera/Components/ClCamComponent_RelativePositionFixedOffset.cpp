/*
 * Places the camera from its subject's matrix every tick, after the record or the setters have
 * supplied the offset and flags. For a character the base may first move to a bone, and is then
 * turned half round and by localRotation. The offset is either folded into the world matrix or
 * handed on separately as the camera's local matrix, and deactivation undoes the second form.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

ClCamComponent_RelativePositionFixedOffset::ClCamComponent_RelativePositionFixedOffset(SYMBOL name,
                                                                                       ClCamComponentStack* owner)
    : ClCamComponent(name, owner)
{
    localOffset.loadIdentity();
}

void ClCamComponent_RelativePositionFixedOffset::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    // Only the separate form writes the local matrix in the tick, so only that form has an offset
    // to clear here.
    if (!doUseOffsetWorldSpace)
    {
        out.mCameraLocalMatrix.loadIdentity();
    }
    ClCamComponent::onDeactivate(in, out);
}

void ClCamComponent_RelativePositionFixedOffset::buildFromRecord(const ClCameraRecord* record)
{
    const ClRelativePositionParameters& p = record->mCameraRelativePositionData;
    setLocalOffsetPosition(ClVector3d(p.mLocalOffsetX, p.mLocalOffsetY, p.mLocalOffsetZ));
    doUseOffsetWorldSpace = p.mDoUseOffsetWorldSpace;
    doAlignAxesByWorldSpace = p.mDoAlignAxesByWorldSpace;
    optionalBoneAttachment = p.mBoneIndex;
    doUseBone = p.mDoUseBone;
    // Building drops an earlier rotation, so setLocalRotation has to follow this call to have
    // effect.
    localRotation = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClCamComponent_RelativePositionFixedOffset::setLocalOffsetPosition(const ClVector3d& offset)
{
    localOffset._41 = offset.x;
    localOffset._42 = offset.y;
    localOffset._43 = offset.z;
}

ClVector3d ClCamComponent_RelativePositionFixedOffset::getLocalOffsetPosition() const
{
    return ClVector3d(localOffset._41, localOffset._42, localOffset._43);
}

void ClCamComponent_RelativePositionFixedOffset::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    if (!cameraSubject)
    {
        return;
    }
    ClMatrix base = cameraSubject->mLocation.mMatrix;
    if (cameraSubject->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClCharacterObj* character = static_cast<const ClCharacterObj*>(cameraSubject);
        const ClMatrix head = character->getHeadTarget();
        out.lookAtPoint = ClVector3d(head._41, head._42, head._43);
        if (doUseBone)
        {
            const ClRuvoActor* actor = character->getRuvoActor();
            // A figure without that bone leaves the subject's own matrix.
            const ClMatrix* bone =
                actor ? actor->getBoneToModelMatrix(actor->getBoneIndex(optionalBoneAttachment, 0)) : nullptr;
            if (bone)
            {
                // The bone's matrix is relative to the model; multiplying by the subject's matrix
                // brings it into the world.
                ClMatrix mounted = *bone;
                mounted.multMatrix(base);
                base = mounted;
            }
        }
        base.rotateZLocal(3.14159265f);
        base.rotateLocal(localRotation.x, localRotation.y, localRotation.z);
    }
    if (doUseOffsetWorldSpace)
    {
        ClMatrix placed = localOffset;
        if (doAlignAxesByWorldSpace)
        {
            // Only the position is taken from base, so the offset ignores the subject's turning:
            // offset (0, 5, 2) with base at (10, 20, 0) gives (10, 25, 2).
            placed._41 += base._41;
            placed._42 += base._42;
            placed._43 += base._43;
        }
        else
        {
            // Here the offset turns with the subject.
            placed.multMatrix(base);
        }
        out.worldMatrix = placed;
        return;
    }
    out.worldMatrix = base;
    out.mCameraLocalMatrix = localOffset;
}
