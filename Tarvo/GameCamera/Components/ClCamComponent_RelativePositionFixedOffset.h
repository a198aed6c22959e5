/*
 * Holds the offset, flags and subject that the tick combines into a camera placement; without a
 * subject the tick leaves its output as it was.
 */
#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// A mounted camera: fixed to its subject, or to a bone of the subject's
// figure, with a constant offset.
class ClCamComponent_RelativePositionFixedOffset : public ClCamComponent
{
public:
    static constexpr const char* scName = "RelativePosition";

    ClCamComponent_RelativePositionFixedOffset(SYMBOL name, ClCamComponentStack* owner);

    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj* subject) override { cameraSubject = subject; }
    void buildFromRecord(const ClCameraRecord* record) override;

    void setLocalOffsetPosition(const ClVector3d& offset);
    ClVector3d getLocalOffsetPosition() const;
    // Radians.
    void setLocalRotation(const ClVector3d& rotation) { localRotation = rotation; }

    ClAttributeObj* cameraSubject = nullptr;
    bool doUseBone = false;
    bool doUseOffsetWorldSpace = false;
    // Read only while doUseOffsetWorldSpace is set.
    bool doAlignAxesByWorldSpace = false;
    // Looked up only when doUseBone is set and the subject is a character.
    int optionalBoneAttachment = 8;
    ClMatrix localOffset;
    // Applied to character subjects only, after the half turn about Z.
    ClVector3d localRotation = ClVector3d(0.0f, 0.0f, 0.0f);
};
