#include "Tarvo/GameCamera/ClCameraDefinitionObj.h"

const ClRTTI ClCameraDefinitionObj::msRTTI = {"ClCameraDefinitionObj", &ClScriptObj::msRTTI};

ClCameraDefinitionObj::ClCameraDefinitionObj()
{
    mpRTTI = &msRTTI;
}
