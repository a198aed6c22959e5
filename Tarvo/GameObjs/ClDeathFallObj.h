#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_FreezeEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TurnTo.h"

// A fall to death: the screen fades to black, the pause book is locked, and
// the camera freezes and turns to the player with its stack locked until
// `sauDeactivate`. Its objects carry the plain script object's type record;
// its methods know their objects by their C++ class.
class ClDeathFallObj : public ClScriptObj
{
public:
    static constexpr float scTiltFov = 60.0f;
    static constexpr float scTiltMaxZoom = 30.0f;
    static constexpr float scTiltMinZoom = 55.0f;
    static constexpr float scTiltSpeed = 5.0f;

    ClDeathFallObj();

    // Fade time (seconds).
    void sauActivate();
    void sauDeactivate();
    static void registerScriptMethods();

    ClCamComponent_FreezeEffect mCameraFreeze;
    ClCamComponent_TurnTo mTiltCamera;
};
