#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Fades the followed character as the camera comes close. Its fading joins
// with the camera effects; until then it keeps its settings.
class ClCamComponent_CamSubjectAlpha : public ClCamComponent
{
public:
    ClCamComponent_CamSubjectAlpha(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onCameraTick(const ClCameraParams&, ClCameraParams&) override {}
    void setCameraSubject(ClAttributeObj* subject) override { mpCameraSubject = subject; }
    void buildFromRecord(const ClCameraRecord* record) override;

    ClAttributeObj* mpCameraSubject = nullptr;
    float mAlphaInDistance = 3.0f;
    float mAlphaOutDistance = 0.3f;
    float mSmallestAlphaAllowed = 0.0f;
};
