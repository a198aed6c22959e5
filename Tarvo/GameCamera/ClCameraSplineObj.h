#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Spline.h"

class ClPlayerSplineObj;

// A level's spline camera: the script gives the path in the object's data
// block and activates it to fly the game camera along the path, timed or
// kept level with the player along a tied player spline object.
class ClCameraSplineObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scDataBytes = 400;

    ClCameraSplineObj();

    // Script object: read and ignored.
    void sauInitialize();
    // Binds the data block and hands its points to the component as the path;
    // a refused block leaves the path empty.
    void sauPostInitialize();
    void sauActivate();
    void sauDeactivate();
    // Float: seconds for one run.
    void sauSetDuration();
    // Bool: start again at the end.
    void sauSetLooped();
    // Script object: a player spline object ties the camera to the player's
    // place on its path; anything else is ignored.
    void sauInitializePlayerSpline();
    static void registerScriptMethods();

    ClCamComponent_Spline mCameraSpline;
    const uint8_t* mpNativeScriptData = nullptr;
    ClVector3d maUnpackedControlPoints[ClBSpline::scMaxPoints];
    ClPlayerSplineObj* mpPlayerSplineObj = nullptr;
};
