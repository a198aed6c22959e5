#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"

#include "Tarvo/DB/ClCameraDB.h"

ClCamComponent_RelativePositionFixedOffset::ClCamComponent_RelativePositionFixedOffset(SYMBOL name,
                                                                                       ClCamComponentStack* owner)
    : ClCamComponent(name, owner)
{
    localOffset.loadIdentity();
}

void ClCamComponent_RelativePositionFixedOffset::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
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
