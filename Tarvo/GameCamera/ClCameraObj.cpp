/*
 * Sets up the class's RTTI record, with ClScriptObj as parent, and stamps it on new objects.
 */
#include "Tarvo/GameCamera/ClCameraObj.h"

const ClRTTI ClCameraObj::msRTTI = {"ClCameraObj", &ClScriptObj::msRTTI};

ClCameraObj::ClCameraObj()
{
    mpRTTI = &msRTTI;
}
