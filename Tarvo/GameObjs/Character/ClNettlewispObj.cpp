#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"

const ClRTTI ClNettlewispObj::msRTTI = {"ClNettlewispObj", &ClPlayerObj::msRTTI};

ClNettlewispObj::ClNettlewispObj()
{
    mpRTTI = &msRTTI;
}
