#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

const ClRTTI ClCapturableObj::msRTTI = {"ClCapturableObj", &ClCharacterObj::msRTTI};

ClCapturableObj::ClCapturableObj()
{
    mpRTTI = &msRTTI;
}
