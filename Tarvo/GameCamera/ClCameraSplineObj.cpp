#include "Tarvo/GameCamera/ClCameraSplineObj.h"

const ClRTTI ClCameraSplineObj::msRTTI = {"ClCameraSplineObj", &ClScriptObj::msRTTI};

ClCameraSplineObj::ClCameraSplineObj()
{
    mpRTTI = &msRTTI;
}
