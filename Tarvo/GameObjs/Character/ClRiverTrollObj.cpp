#include "Tarvo/GameObjs/Character/ClRiverTrollObj.h"

const ClRTTI ClRiverTrollObj::msRTTI = {"ClRiverTrollObj", &ClCharacterObj::msRTTI};

ClRiverTrollObj::ClRiverTrollObj()
{
    mpRTTI = &msRTTI;
}
