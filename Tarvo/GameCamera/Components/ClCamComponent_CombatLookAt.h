#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// Turns the camera towards the player's head or combat target. Its turning
// joins with the camera effects; until then it keeps its state.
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
    void onCameraTick(const ClCameraParams&, ClCameraParams&) override {}
    void buildFromRecord(const ClCameraRecord*) override {}

    ClCharacterObj* mpCameraSubject = nullptr;
    ClMatrix mMyLastFrameWorldMatrix;
    ClVector3d mvTargetLocation = ClVector3d(0.0f, 0.0f, 0.0f);
    bool mFirstFrameActive = true;
};
