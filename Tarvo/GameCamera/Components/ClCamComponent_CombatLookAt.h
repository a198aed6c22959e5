#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// Leaves the camera where it is and turns it towards the player's head
// target, or the combat target once the two line up.
class ClCamComponent_CombatLookAt : public ClCamComponent
{
public:
    ClCamComponent_CombatLookAt(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner)
    {
        mMyLastFrameWorldMatrix.loadIdentity();
    }

    void onActivate(const ClCameraParams& in, ClCameraParams& out) override
    {
        mMyLastFrameWorldMatrix = in.worldMatrix;
        mFirstFrameActive = true;
        ClCamComponent::onActivate(in, out);
    }
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    // The first human-controlled character, whatever is given.
    void setCameraSubject(ClAttributeObj*) override;
    void buildFromRecord(const ClCameraRecord*) override {}

    ClCharacterObj* mpCameraSubject = nullptr;
    ClMatrix mMyLastFrameWorldMatrix;
    ClVector3d mvTargetLocation = ClVector3d(0.0f, 0.0f, 0.0f);
    bool mFirstFrameActive = true;
};
