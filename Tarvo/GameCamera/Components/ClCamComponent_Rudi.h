#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// The camera of the cinematic that plays; leaving gives back the field of
// view it found.
class ClCamComponent_Rudi : public ClCamComponent
{
public:
    ClCamComponent_Rudi(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onActivate(const ClCameraParams& in, ClCameraParams& out) override
    {
        mfFOV = in.fov;
        ClCamComponent::onActivate(in, out);
    }
    void onDeactivate(ClCameraParams& in, ClCameraParams& out) override
    {
        out.fov = mfFOV;
        ClCamComponent::onDeactivate(in, out);
    }
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}

    float mfFOV = 45.0f;
};
