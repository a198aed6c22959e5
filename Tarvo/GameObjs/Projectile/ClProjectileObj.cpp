#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

const ClRTTI ClProjectileObj::msRTTI = {"ClProjectileObj", &ClAttributeObj::msRTTI};

ClProjectileObj::ClProjectileObj()
{
    mpRTTI = &msRTTI;
}
