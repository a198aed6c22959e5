#include "Tarvo/GameObjs/Character/ClStraySodObj.h"

const ClRTTI ClStraySodObj::msRTTI = {"ClStraySodObj", &ClCapturableObj::msRTTI};

ClStraySodObj::ClStraySodObj()
{
    mpRTTI = &msRTTI;
}
