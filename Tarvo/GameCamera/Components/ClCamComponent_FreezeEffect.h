#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// Holds the camera exactly as it stood when the component was activated,
// frame time included.
class ClCamComponent_FreezeEffect : public ClCamComponent
{
public:
    ClCamComponent_FreezeEffect(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onInitialize() override {}
    void onActivate(const ClCameraParams& in, ClCameraParams&) override { mySavedParams = in; }
    void onDeactivate(ClCameraParams&, ClCameraParams&) override {}
    void onCameraTick(const ClCameraParams&, ClCameraParams& out) override { out = mySavedParams; }
    void buildFromRecord(const ClCameraRecord*) override {}

    ClCameraParams mySavedParams;
};
