#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Fades the followed character out as the camera comes close, so the camera
// never looks through a solid body. Only characters are taken as subjects.
class ClCamComponent_CamSubjectAlpha : public ClCamComponent
{
public:
    ClCamComponent_CamSubjectAlpha(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    // Any other object leaves the previous subject in place.
    void setCameraSubject(ClAttributeObj* subject) override;
    void buildFromRecord(const ClCameraRecord* record) override;

    ClAttributeObj* mpCameraSubject = nullptr;
    float mAlphaInDistance = 3.0f;
    float mAlphaOutDistance = 0.3f;
    float mSmallestAlphaAllowed = 0.0f;
    float mFrameAlphaValue = 1.0f;
};
