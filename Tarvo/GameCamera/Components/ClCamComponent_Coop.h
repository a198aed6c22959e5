#pragma once
#include "Tarvo/GameCamera/ClCamComponent.h"

// The two-player camera the game camera owns. Its framing joins with the
// two-player work; until then it leaves the camera as it is.
class ClCamComponent_Coop : public ClCamComponent
{
public:
    ClCamComponent_Coop(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner) {}

    void onCameraTick(const ClCameraParams&, ClCameraParams&) override {}
    void buildFromRecord(const ClCameraRecord*) override {}
};
