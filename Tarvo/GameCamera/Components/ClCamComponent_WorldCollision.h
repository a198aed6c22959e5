#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Keeps the camera out of walls: sweeps a sphere from the subject's head to
// the wanted camera position and pulls the camera in to the first hit.
class ClCamComponent_WorldCollision : public ClCamComponent
{
public:
    ClCamComponent_WorldCollision(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void setCameraSubject(ClAttributeObj* subject) override { mpCameraSubject = subject; }
    void buildFromRecord(const ClCameraRecord* record) override;
    // Runs once more in the stack that takes it over, then expires.
    void inherit() override { mDuration = -1.0f; }

    void setSweptSphereRadius(float radius) { mRadius = radius; }

    ClAttributeObj* mpCameraSubject = nullptr;
    float mRadius = 1.0f;
    bool mbAllowFirstPerson = false;
};
