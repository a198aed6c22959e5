#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"

const ClRTTI ClFireSalamanderObj::msRTTI = {"ClFireSalamanderObj", &ClCharacterObj::msRTTI};

ClFireSalamanderObj::ClFireSalamanderObj()
{
    mpRTTI = &msRTTI;
}
